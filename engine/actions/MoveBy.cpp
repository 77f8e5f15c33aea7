#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Point delta) { return autoreleased(new MoveBy(duration, delta)); }

MoveBy::MoveBy(double duration, Point delta) : TimedAction(duration), delta_(delta) {}

void MoveBy::begin(Node* target) {
    TimedAction::begin(target);
    start_ = previous_ = target->position();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the node since our last step (another move) is carried along.
    const Point current = target_->position();
    start_ = start_ + (current - previous_);
    const Point next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

Action* MoveBy::reverse() const { return create(static_cast<float>(duration_), delta_ * -1.0f); }

Action* MoveBy::clone() const { return create(static_cast<float>(duration_), delta_); }

}  // namespace engine
