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
    // Seconds left of this frame's interval (0 once the next frame is due).
    double secondsLeft() const;
    // The next frame counts as a first frame (after a pause in the background).
    void restart() { clock_.restart(); }
    // Seconds per frame from now on.
    void setInterval(double interval) { interval_ = interval; }
    double interval() const { return interval_; }
    // Seconds since the current frame began.
    double sinceFrameBegan() const;
    // `frames` frames were stepped at the interval without a beginFrame (a sleep): the next
    // frame is due one interval after the last of them and steps one interval.
    void sleptThrough(long frames);

private:
    Clock::time_point nextFrameDue() const;

    double interval_;
    engine::FrameClock clock_;
    Clock::time_point frameStart_{};
};

}  // namespace hexstars::desktop
