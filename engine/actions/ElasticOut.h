#pragma once

#include "engine/actions/ElasticAction.h"

namespace engine {

// Elastic ease-out of progress t (0..1): overshoots and settles; 0 -> 0 and 1 -> 1 exactly.
// `period` is the oscillation period in units of t (0.3 by default).
float elasticOut(float t, float period = 0.3f);

// Runs an action with elastic ease-out timing.
class ElasticOut : public ElasticAction {
public:
    // Auto-released; nullptr for a missing action.
    static ElasticOut* create(TimedAction* action, float period = 0.3f);

    // An elastic ease-in of the reversed action.
    Action* reverse() const override;
    Action* clone() const override;

private:
    ElasticOut(TimedAction* action, float period) : ElasticAction(action, period) {}

    float ease(float t) const override { return elasticOut(t, period_); }
};

}  // namespace engine
