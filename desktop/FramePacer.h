#pragma once

#include <chrono>

#include "engine/director/FrameClock.h"

namespace hexstars::desktop {

// Paces a windowed player's frames: the time each frame steps (the engine's frame clock over
// the steady clock), and the wait before the next one so frames come no faster than the frame
// interval.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // `interval` seconds per frame (the director's frame interval).
    explicit FramePacer(double interval);

    // Seconds to step for the frame beginning now (the frame clock's rule: one interval for
    // the first frame and after restart(), else the time since the previous frame, clamped).
    double beginFrame();
    // Sleeps what is left of this frame's interval.
    void waitForNextFrame();
    // The next frame counts as a first frame (after a pause in the background).
    void restart() { clock_.restart(); }
    // Seconds per frame from now on.
    void setInterval(double interval) { interval_ = interval; }

private:
    double interval_;
    engine::FrameClock clock_;
    Clock::time_point frameStart_{};
};

}  // namespace hexstars::desktop
