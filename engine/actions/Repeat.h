#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Retained.h"

namespace engine {

// Runs an action a number of times; each round starts from where the previous one ended.
class Repeat : public ActionInterval {
public:
    // `times` >= 1. Auto-released; nullptr for a missing action.
    static Repeat* create(ActionInterval* action, int times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void updateElapsed(double elapsed) override;
    void stop() override;
    Action* reverse() const override;
    Action* clone() const override;

private:
    Repeat(ActionInterval* action, int times);

    Retained<ActionInterval> inner_;
    int times_;
    int completed_ = 0;
};

}  // namespace engine
