#pragma once

#include "engine/actions/ElasticAction.h"

namespace engine {

// Elastic ease-in of progress t (0..1): the time reverse of elasticOut (1 - elasticOut(1 - t)).
float elasticIn(float t, float period = 0.3f);

// Runs an action with elastic ease-in timing (the reverse of ElasticOut).
class ElasticIn : public ElasticAction {
public:
    // Auto-released; nullptr for a missing action.
    static ElasticIn* create(TimedAction* action, float period = 0.3f);

    // An elastic ease-out of the reversed action.
    Action* reverse() const override;
    Action* clone() const override;

private:
    ElasticIn(TimedAction* action, float period) : ElasticAction(action, period) {}

    float ease(float t) const override { return elasticIn(t, period_); }
};

}  // namespace engine
