#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/base/Retained.h"

namespace engine {

// Elastic ease-in of progress t (0..1): the time reverse of elasticOut (1 - elasticOut(1 - t)).
float elasticIn(float t, float period = 0.3f);

// Runs an action with elastic ease-in timing (the reverse of ElasticOut).
class ElasticIn : public TimedAction {
public:
    // Auto-released; nullptr for a missing action.
    static ElasticIn* create(TimedAction* action, float period = 0.3f);

    void begin(Node* target) override;
    void update(float t) override;
    void stop() override;
    // An elastic ease-out of the reversed action.
    Action* reverse() const override;
    Action* clone() const override;

    float getPeriod() const { return period_; }

private:
    ElasticIn(TimedAction* action, float period);

    Retained<TimedAction> inner_;
    float period_;
};

}  // namespace engine
