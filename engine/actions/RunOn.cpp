#include "engine/actions/RunOn.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

RunOn* RunOn::create(Node* target, Action* action) {
    if (!target || !action) return nullptr;
    return autoreleased(new RunOn(target, action));
}

RunOn::RunOn(Node* target, Action* action)
    : TimedAction(action->duration()), forced_(target), inner_(action) {}

void RunOn::begin(Node* target) {
    TimedAction::begin(target);
    inner_->begin(forced_.get());
}

void RunOn::update(float t) { updateElapsed(static_cast<double>(t) * duration_); }

void RunOn::updateElapsed(double elapsed) {
    // Capped so that a late frame does not push the inner action past its end.
    if (target_) advancePart(inner_.get(), std::min(elapsed, duration_));
}

void RunOn::stop() {
    inner_->stop();
    TimedAction::stop();
}

Action* RunOn::reverse() const { return create(forced_.get(), inner_->reverse()); }

Action* RunOn::clone() const { return create(forced_.get(), inner_->clone()); }

}  // namespace engine
