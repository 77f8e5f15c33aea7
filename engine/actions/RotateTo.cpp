#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) { return autoreleased(new RotateTo(duration, degrees)); }

RotateTo::RotateTo(double duration, float degrees) : TimedAction(duration), end_(degrees) {}

void RotateTo::begin(Node* target) {
    TimedAction::begin(target);
    start_ = std::fmod(target->rotation(), 360.0f);
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

Action* RotateTo::reverse() const { return clone(); }

Action* RotateTo::clone() const { return create(static_cast<float>(duration_), end_); }

}  // namespace engine
