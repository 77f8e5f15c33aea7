#pragma once

#include <chrono>

namespace hexstars::desktop {

// Paces a windowed player's frames: how long each frame lasted, and the wait before the next
// one so frames come no faster than the frame interval.
class FrameClock {
public:
    using Clock = std::chrono::steady_clock;

    // `interval` seconds per frame (the director's animation interval).
    explicit FrameClock(double interval);

    // Seconds since the previous frame began, at most kMaxStep; one interval for the first
    // frame and after restart(), so time does not jump.
    double beginFrame();
    // Sleeps what is left of this frame's interval.
    void waitForNextFrame();
    // The next frame counts as a first frame (after a pause in the background).
    void restart() { started_ = false; }
    // Seconds per frame from now on.
    void setInterval(double interval) { interval_ = interval; }

    // A frame longer than this (a stall, a dragged window) is counted as this long, seconds.
    static constexpr double kMaxStep = 0.1;

private:
    double interval_;
    bool started_ = false;
    Clock::time_point frameStart_{};
};

}  // namespace hexstars::desktop
