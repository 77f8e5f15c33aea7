#include "engine/actions/ScaleAction.h"

#include "engine/scene/Node.h"

namespace engine {

void ScaleAction::begin(Node* target) {
    TimedAction::begin(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
    endX_ = endScale(startX_, x_);
    endY_ = endScale(startY_, y_);
}

void ScaleAction::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

}  // namespace engine
