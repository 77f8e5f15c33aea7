#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Retained.h"
#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action again and again until stopped; time left over at the end of a round goes
// into the next one.
class RepeatForever : public Action {
public:
    // Auto-released; nullptr for a missing action.
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    Action* reverse() const override;
    Action* clone() const override;
    double getDuration() const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    explicit RepeatForever(ActionInterval* action);

    Retained<ActionInterval> inner_;
};

}  // namespace engine
