/*
 * Turns summed frame time into progress: step() adds dt, and updateElapsed() passes the fraction
 * from progressOf() to update(). advancePart() lets a composite set a part's elapsed time outright
 * instead of adding to it.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

ActionInterval::ActionInterval(double duration) : duration_(std::max(0.0, duration)) {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += static_cast<double>(dt);
    updateElapsed(elapsed_);
}

bool ActionInterval::isDone() const { return elapsed_ >= duration_ - kTimeEpsilon; }

void ActionInterval::updateElapsed(double elapsed) { update(progressOf(elapsed, duration_)); }

float ActionInterval::progressOf(double elapsed, double duration) {
    // Uses the same tolerance as isDone(), so the finishing step passes exactly 1. Being tested
    // first, it also keeps a zero duration away from the division.
    if (elapsed >= duration - kTimeEpsilon) return 1.0f;
    if (elapsed <= 0) return 0.0f;
    return static_cast<float>(elapsed / duration);
}

void ActionInterval::advancePart(Action* part, double elapsed) {
    if (auto* interval = dynamic_cast<ActionInterval*>(part)) {
        interval->elapsed_ = elapsed;
        interval->updateElapsed(elapsed);
        return;
    }
    // Other parts get a zero-length step until they are done; an instant fires on the first.
    if (!part->isDone()) part->step(0);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    if (done_) return;
    done_ = true;
    execute();
}

}  // namespace engine
