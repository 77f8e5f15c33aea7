#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/TimedAction.h"
#include "engine/base/Retained.h"

namespace engine {

// Runs an action again and again until stopped; time left over at the end of a round goes
// into the next one.
class Forever : public Action {
public:
    // Auto-released; nullptr for a missing action.
    static Forever* create(TimedAction* action);

    void begin(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    Action* reverse() const override;
    Action* clone() const override;
    double duration() const override;

    TimedAction* action() const { return inner_.get(); }

private:
    explicit Forever(TimedAction* action);

    Retained<TimedAction> inner_;
};

}  // namespace engine
