#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

RotateBy::RotateBy(double duration, float degrees) : TimedAction(duration), degrees_(degrees) {}

void RotateBy::begin(Node* target) {
    TimedAction::begin(target);
    start_ = target->rotation();
}

void RotateBy::update(float t) {
    // Worked out from the start value each time, so rounding does not add up: from 30 by 90
    // degrees, t = 0.5 gives 75.
    if (target_) target_->setRotation(start_ + degrees_ * t);
}

Action* RotateBy::reverse() const { return create(static_cast<float>(duration_), -degrees_); }

Action* RotateBy::clone() const { return create(static_cast<float>(duration_), degrees_); }

}  // namespace engine
