#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/base/Retained.h"

namespace engine {

// Runs an inner action with its progress bent by an elastic curve; ElasticIn and ElasticOut
// differ only in the curve and in which of them is the other's reverse.
class ElasticAction : public TimedAction {
public:
    void begin(Node* target) override;
    void update(float t) override;
    void stop() override;

    // The oscillation period in units of progress.
    float period() const { return period_; }

protected:
    ElasticAction(TimedAction* action, float period);

    // The curve: progress t (0..1) to the inner action's progress.
    virtual float ease(float t) const = 0;

    Retained<TimedAction> inner_;
    float period_;
};

}  // namespace engine
