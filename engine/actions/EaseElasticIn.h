#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Retained.h"

namespace engine {

// Elastic ease-in of progress t (0..1): the time reverse of elasticOut (1 - elasticOut(1 - t)).
float elasticIn(float t, float period = 0.3f);

// Runs an action with elastic ease-in timing (the reverse of EaseElasticOut).
class EaseElasticIn : public ActionInterval {
public:
    // Auto-released; nullptr for a missing action.
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    // An elastic ease-out of the reversed action.
    Action* reverse() const override;
    Action* clone() const override;

    float getPeriod() const { return period_; }

private:
    EaseElasticIn(ActionInterval* action, float period);

    Retained<ActionInterval> inner_;
    float period_;
};

}  // namespace engine
