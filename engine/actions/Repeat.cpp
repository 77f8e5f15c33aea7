#include "engine/actions/Repeat.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(TimedAction* action, int times) {
    if (!action) return nullptr;
    return autoreleased(new Repeat(action, std::max(1, times)));
}

Repeat::Repeat(TimedAction* action, int times)
    : TimedAction(action->duration() * times), inner_(action), times_(times) {}

void Repeat::begin(Node* target) {
    TimedAction::begin(target);
    completed_ = 0;
    inner_->begin(target);
}

void Repeat::update(float t) { updateElapsed(static_cast<double>(t) * duration_); }

void Repeat::updateElapsed(double elapsed) {
    const double round = inner_->duration();
    while (target_ && completed_ < times_ && elapsed >= (completed_ + 1) * round - kTimeEpsilon) {
        advancePart(inner_.get(), round);
        if (!target_) return;
        inner_->stop();
        ++completed_;
        if (completed_ < times_) inner_->begin(target_);
    }
    if (target_ && completed_ < times_) advancePart(inner_.get(), elapsed - completed_ * round);
}

void Repeat::stop() {
    // After the last round the inner action has already been stopped, so it is not stopped twice.
    if (completed_ < times_) inner_->stop();
    completed_ = times_;
    TimedAction::stop();
}

Action* Repeat::reverse() const {
    return create(static_cast<TimedAction*>(inner_->reverse()), times_);
}

Action* Repeat::clone() const { return create(static_cast<TimedAction*>(inner_->clone()), times_); }

}  // namespace engine
