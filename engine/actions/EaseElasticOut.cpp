/*
 * Wraps an interval so that its progress overshoots 1 and settles. The outer action keeps the time
 * and drives the inner update() with the eased value, so the inner action must accept progress
 * above 1.
 */
#include "engine/actions/EaseElasticOut.h"

#include <cmath>

#include "engine/actions/EaseElasticIn.h"

namespace engine {

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    if (period <= 0) period = 0.3f;
    // A quarter-period shift puts the sine at -1 when t = 0, so the curve starts at 0. With period
    // 0.3, t = 0.15 puts it at +1 and gives 2^-1.5 + 1, about 1.354.
    const float shift = period / 4;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * static_cast<float>(M_PI) / period) + 1.0f;
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    if (!action) return nullptr;
    return autoreleased(new EaseElasticOut(action, period));
}

EaseElasticOut::EaseElasticOut(ActionInterval* action, float period)
    : ActionInterval(action->getDuration()), inner_(action), period_(period) {}

void EaseElasticOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseElasticOut::update(float t) {
    if (target_) inner_->update(elasticOut(t, period_));
}

void EaseElasticOut::stop() {
    inner_->stop();
    ActionInterval::stop();
}

Action* EaseElasticOut::reverse() const {
    return EaseElasticIn::create(static_cast<ActionInterval*>(inner_->reverse()), period_);
}

Action* EaseElasticOut::clone() const { return create(static_cast<ActionInterval*>(inner_->clone()), period_); }

}  // namespace engine
