#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Point position) { return autoreleased(new MoveTo(duration, position)); }

MoveTo::MoveTo(double duration, Point position) : TimedAction(duration), end_(position) {}

void MoveTo::begin(Node* target) {
    TimedAction::begin(target);
    start_ = previous_ = target->position();
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    if (!target_) return;
    const Point current = target_->position();
    start_ = start_ + (current - previous_);
    const Point next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

Action* MoveTo::reverse() const { return clone(); }

Action* MoveTo::clone() const { return create(static_cast<float>(duration_), end_); }

}  // namespace engine
