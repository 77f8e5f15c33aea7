#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/base/Retained.h"

namespace engine {

// Runs an action a number of times; each round starts from where the previous one ended.
class Repeat : public TimedAction {
public:
    // `times` >= 1. Auto-released; nullptr for a missing action.
    static Repeat* create(TimedAction* action, int times);

    void begin(Node* target) override;
    void update(float t) override;
    void updateElapsed(double elapsed) override;
    void stop() override;
    Action* reverse() const override;
    Action* clone() const override;

private:
    Repeat(TimedAction* action, int times);

    Retained<TimedAction> inner_;
    int times_;
    int completed_ = 0;
};

}  // namespace engine
