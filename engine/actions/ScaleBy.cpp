/*
 * Multiplies the target's scale per axis, interpolating between the scale found in begin() and
 * that scale times the factor.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleBy(duration, scaleX, scaleY));
}

ScaleBy::ScaleBy(double duration, float scaleX, float scaleY)
    : TimedAction(duration), factorX_(scaleX), factorY_(scaleY) {}

void ScaleBy::begin(Node* target) {
    TimedAction::begin(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!target_) return;
    // The factor applies to the start scale, not the current one, so updates do not compound:
    // start 2 and factor 3 give 4 at t = 0.5 and 6 at the end.
    target_->setScaleX(startX_ + (startX_ * factorX_ - startX_) * t);
    target_->setScaleY(startY_ + (startY_ * factorY_ - startY_) * t);
}

Action* ScaleBy::reverse() const {
    // A factor of 0 cannot be undone; the reverse then keeps the scale.
    const float x = factorX_ == 0 ? 1 : 1 / factorX_;
    const float y = factorY_ == 0 ? 1 : 1 / factorY_;
    // A factor of 4 gives 0.25 here, which leads back to the old scale if run after this action.
    return create(static_cast<float>(duration_), x, y);
}

Action* ScaleBy::clone() const { return create(static_cast<float>(duration_), factorX_, factorY_); }

}  // namespace engine
