/*
 * Wraps an interval and bends its timing: update() maps t through elasticIn() and feeds the result
 * straight to the inner action's update(), bypassing its step(). Start and stop are forwarded so
 * both stay on one target.
 */
#include "engine/actions/EaseElasticIn.h"

#include "engine/actions/EaseElasticOut.h"

namespace engine {

// Dips below 0 late in the run: with period 0.3, t = 0.85 gives 1 - elasticOut(0.15), about
// -0.354.
float elasticIn(float t, float period) { return 1.0f - elasticOut(1.0f - t, period); }

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    if (!action) return nullptr;
    return autoreleased(new EaseElasticIn(action, period));
}

EaseElasticIn::EaseElasticIn(ActionInterval* action, float period)
    : ActionInterval(action->getDuration()), inner_(action), period_(period) {}

void EaseElasticIn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseElasticIn::update(float t) {
    if (target_) inner_->update(elasticIn(t, period_));
}

void EaseElasticIn::stop() {
    inner_->stop();
    ActionInterval::stop();
}

Action* EaseElasticIn::reverse() const {
    return EaseElasticOut::create(static_cast<ActionInterval*>(inner_->reverse()), period_);
}

Action* EaseElasticIn::clone() const { return create(static_cast<ActionInterval*>(inner_->clone()), period_); }

}  // namespace engine
