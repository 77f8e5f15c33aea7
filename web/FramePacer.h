#pragma once

#include <optional>

#include "engine/director/FrameClock.h"

namespace hexstars::web {

// Picks the browser's animation frames that step the game. The browser calls back at the
// display's rate (60, 120, 144 Hz...); the game steps no faster than its frame interval, each
// step by the engine's frame clock (one interval after a start or a return from the
// background, at most 0.1 s after a stall).
class FramePacer {
public:
    // Seconds to step for the animation frame stamped `nowMs` (the browser's clock,
    // milliseconds), or none when it comes too soon after the previous step. `interval` in
    // seconds.
    std::optional<double> frame(double nowMs, double interval);
    // The next frame steps, and steps one interval (after the page was hidden).
    void restart();

    // A callback this early before its due time (as a share of the interval) still steps:
    // display frames arrive a little before or after their nominal time.
    static constexpr double kEarlyShare = 0.25;

private:
    engine::FrameClock clock_;
    std::optional<double> dueMs_;
    std::optional<double> lastMs_;
};

}  // namespace hexstars::web
