#pragma once

#include <cstdint>
#include <optional>

namespace hexstars {

// Turns the host's frame times into the time each frame steps. A phone's frame clock stalls
// (a long GC pause, a debugger, a slow first frame); a stall must not let the game jump ahead
// by seconds, and a clock read out of order must not step backwards.
class FrameClock {
public:
    // `maxStepSeconds`: the longest step one frame may take.
    explicit FrameClock(double maxStepSeconds = 0.1) : maxStep_(maxStepSeconds) {}

    // The next frame steps one animation interval, whatever time it carries (after the
    // surface was made and after the app came back).
    void restart() { last_.reset(); }

    // Seconds to step for the frame stamped `frameTimeNanos` (a monotonic clock): `interval`
    // after a restart, else the time since the previous frame clamped to [0, maxStepSeconds].
    double next(std::int64_t frameTimeNanos, double interval);

private:
    std::optional<std::int64_t> last_;
    double maxStep_;
};

}  // namespace hexstars
