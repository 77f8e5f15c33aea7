#include "engine/actions/Forever.h"

#include <limits>

namespace engine {

Forever* Forever::create(TimedAction* action) {
    if (!action) return nullptr;
    return autoreleased(new Forever(action));
}

Forever::Forever(TimedAction* action) : inner_(action) {}

void Forever::begin(Node* target) {
    Action::begin(target);
    inner_->begin(target);
}

void Forever::step(float dt) {
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    const double over = inner_->elapsed() - inner_->duration();
    inner_->stop();
    inner_->begin(target_);
    // The time past the end of a round starts the next one, so rounds do not drift.
    if (over > kTimeEpsilon && inner_->duration() > over) inner_->step(static_cast<float>(over));
}

void Forever::stop() {
    inner_->stop();
    Action::stop();
}

Action* Forever::reverse() const { return create(static_cast<TimedAction*>(inner_->reverse())); }

Action* Forever::clone() const { return create(static_cast<TimedAction*>(inner_->clone())); }

double Forever::duration() const { return std::numeric_limits<double>::infinity(); }

}  // namespace engine
