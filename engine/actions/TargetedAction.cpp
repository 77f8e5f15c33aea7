/*
 * Runs an inner action on a stored node while being started on another one. Time given to this
 * action is passed on to the inner one, and stopping it stops the inner one first. The node it was
 * started on only decides whether updates still go through.
 */
#include "engine/actions/TargetedAction.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

TargetedAction* TargetedAction::create(Node* target, Action* action) {
    if (!target || !action) return nullptr;
    return autoreleased(new TargetedAction(target, action));
}

TargetedAction::TargetedAction(Node* target, Action* action)
    : ActionInterval(action->getDuration()), forced_(target), inner_(action) {}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(forced_.get());
}

void TargetedAction::update(float t) { updateElapsed(static_cast<double>(t) * duration_); }

void TargetedAction::updateElapsed(double elapsed) {
    // The cap keeps the inner action from being advanced beyond its own duration.
    if (target_) advancePart(inner_.get(), std::min(elapsed, duration_));
}

void TargetedAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

Action* TargetedAction::reverse() const { return create(forced_.get(), inner_->reverse()); }

Action* TargetedAction::clone() const { return create(forced_.get(), inner_->clone()); }

}  // namespace engine
