/*
 * Steps the inner action directly and starts it again on the same target each time it is done,
 * until this action is stopped.
 */
#include "engine/actions/RepeatForever.h"

#include <limits>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // The inner step may have ended this action, which leaves no target to restart on.
    if (!target_ || !inner_->isDone()) return;
    // Taken before the restart. A 1 s round that reached 1.1 s passes 0.1 s on; a leftover of a
    // whole round or more is dropped.
    const double over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    // The time past the end of a round starts the next one, so rounds do not drift.
    if (over > kTimeEpsilon && inner_->getDuration() > over) inner_->step(static_cast<float>(over));
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

Action* RepeatForever::reverse() const { return create(static_cast<ActionInterval*>(inner_->reverse())); }

Action* RepeatForever::clone() const { return create(static_cast<ActionInterval*>(inner_->clone())); }

// Infinite, in line with isDone() never being true.
double RepeatForever::getDuration() const { return std::numeric_limits<double>::infinity(); }

}  // namespace engine
