/*
 * Measures frames and sleeps out their interval, both from the start time beginFrame stores, so
 * call beginFrame before waiting.
 */
#include "desktop/FrameClock.h"

#include <algorithm>
#include <thread>

namespace hexstars::desktop {

FrameClock::FrameClock(double interval) : interval_(interval) {}

double FrameClock::beginFrame() {
    const Clock::time_point now = Clock::now();
    double step = interval_;
    // A stall of 0.25 s counts as 0.1 s.
    if (started_) step = std::clamp(std::chrono::duration<double>(now - frameStart_).count(), 0.0, kMaxStep);
    started_ = true;
    frameStart_ = now;
    return step;
}

void FrameClock::waitForNextFrame() {
    const auto due =
        frameStart_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval_));
    // Returns at once when `due` has passed.
    std::this_thread::sleep_until(due);
}

}  // namespace hexstars::desktop
