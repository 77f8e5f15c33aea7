/*
 * Turns frame deltas into progress: step() adds each dt to a running total, which updateElapsed()
 * maps to update(t), while composites drive their parts through advancePart() instead.
 */
#include "engine/actions/TimedAction.h"

#include <algorithm>

namespace engine {

TimedAction::TimedAction(double duration) : duration_(std::max(0.0, duration)) {}

void TimedAction::begin(Node* target) {
    Action::begin(target);
    elapsed_ = 0;
}

void TimedAction::step(float dt) {
    elapsed_ += static_cast<double>(dt);
    updateElapsed(elapsed_);
}

bool TimedAction::isDone() const { return elapsed_ >= duration_ - kTimeEpsilon; }

void TimedAction::updateElapsed(double elapsed) { update(progressOf(elapsed, duration_)); }

float TimedAction::progressOf(double elapsed, double duration) {
    // Tested first, so a zero duration gives 1 at once and never reaches the division.
    if (elapsed >= duration - kTimeEpsilon) return 1.0f;
    if (elapsed <= 0) return 0.0f;
    return static_cast<float>(elapsed / duration);
}

void TimedAction::advancePart(Action* part, double elapsed) {
    if (!part) return;
    if (auto* interval = dynamic_cast<TimedAction*>(part)) {
        // Overwritten, not added to, so the part's isDone() follows the composite's clock.
        interval->elapsed_ = elapsed;
        interval->updateElapsed(elapsed);
        return;
    }
    if (!part->isDone()) part->step(0);
}

}  // namespace engine
