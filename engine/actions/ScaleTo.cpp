/*
 * Interpolates each axis in a straight line from the scale found in begin() to a fixed end scale.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

ScaleTo::ScaleTo(double duration, float scaleX, float scaleY) : TimedAction(duration), endX_(scaleX), endY_(scaleY) {}

void ScaleTo::begin(Node* target) {
    // The start is read here rather than at creation, so earlier actions may change the scale
    // first.
    TimedAction::begin(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // From 1 to 3, t = 0.25 gives 1.5.
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

Action* ScaleTo::reverse() const { return clone(); }

Action* ScaleTo::clone() const { return create(static_cast<float>(duration_), endX_, endY_); }

}  // namespace engine
