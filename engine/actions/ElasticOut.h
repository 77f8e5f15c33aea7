#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/base/Retained.h"

namespace engine {

// Elastic ease-out of progress t (0..1): overshoots and settles; 0 -> 0 and 1 -> 1 exactly.
// `period` is the oscillation period in units of t (0.3 by default).
float elasticOut(float t, float period = 0.3f);

// Runs an action with elastic ease-out timing.
class ElasticOut : public TimedAction {
public:
    // Auto-released; nullptr for a missing action.
    static ElasticOut* create(TimedAction* action, float period = 0.3f);

    void begin(Node* target) override;
    void update(float t) override;
    void stop() override;
    // An elastic ease-in of the reversed action.
    Action* reverse() const override;
    Action* clone() const override;

    float getPeriod() const { return period_; }

private:
    ElasticOut(TimedAction* action, float period);

    Retained<TimedAction> inner_;
    float period_;
};

}  // namespace engine
