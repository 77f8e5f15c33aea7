/*
 * Times frames from one stored start, frameStart_: beginFrame sets it, and the wait, the time left
 * and the time elapsed are worked out from it. The step itself comes from the engine's clock.
 */
#include "desktop/FramePacer.h"

#include <algorithm>
#include <thread>

namespace hexstars::desktop {

FramePacer::FramePacer(double interval) : interval_(interval) {}

double FramePacer::beginFrame() {
    frameStart_ = Clock::now();
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(frameStart_.time_since_epoch());
    return clock_.next(nanos.count(), interval_);
}

FramePacer::Clock::time_point FramePacer::nextFrameDue() const {
    return frameStart_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval_));
}

void FramePacer::waitForNextFrame() { std::this_thread::sleep_until(nextFrameDue()); }

void FramePacer::sleptThrough(long frames) {
    if (frames <= 0) return;
    // With an interval of 0.5 s, 3 frames move the start by 1.5 s, so the next is due 2 s after
    // the old start. The restart keeps the slept time out of the next step.
    frameStart_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval_ * frames));
    clock_.restart();
}

double FramePacer::sinceFrameBegan() const {
    const std::chrono::duration<double> since = Clock::now() - frameStart_;
    return since.count();
}

double FramePacer::secondsLeft() const {
    const std::chrono::duration<double> left = nextFrameDue() - Clock::now();
    return std::max(0.0, left.count());
}

}  // namespace hexstars::desktop
