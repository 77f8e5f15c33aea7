#include "engine/actions/ElasticOut.h"

#include <cmath>

#include "engine/actions/ElasticIn.h"

namespace engine {

float elasticOut(float t, float period) {
    // The ends are returned outright because the formula misses 1: with period 0.3 it gives about
    // 1.0005 at t = 1, which would leave the target slightly past its end value.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    if (period <= 0) period = 0.3f;
    const float shift = period / 4;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * static_cast<float>(M_PI) / period) + 1.0f;
}

ElasticOut* ElasticOut::create(TimedAction* action, float period) {
    if (!action) return nullptr;
    return autoreleased(new ElasticOut(action, period));
}

Action* ElasticOut::reverse() const {
    return ElasticIn::create(static_cast<TimedAction*>(inner_->reverse()), period_);
}

Action* ElasticOut::clone() const { return create(static_cast<TimedAction*>(inner_->clone()), period_); }

}  // namespace engine
