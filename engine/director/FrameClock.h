#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// Turns a host's frame times into the time each frame steps, the one rule every host follows.
// A frame clock stalls (a long GC pause, a debugger, a dragged window, a slow first frame); a
// stall must not let the game jump ahead by seconds, and a clock read out of order must not
// step backwards.
class FrameClock {
public:
    // The longest step one frame may take, seconds.
    static constexpr double kMaxStep = 0.1;

    explicit FrameClock(double maxStepSeconds = kMaxStep) : maxStep_(maxStepSeconds) {}

    // The next frame steps one frame interval, whatever time it carries (after the surface
    // was made and after the app came back).
    void restart() { last_.reset(); }

    // Seconds to step for the frame stamped `frameTimeNanos` (a monotonic clock): `interval`
    // after a restart, else the time since the previous frame clamped to [0, maxStepSeconds].
    // A reading earlier than the previous one steps 0, and the frame after it one interval.
    double next(std::int64_t frameTimeNanos, double interval);

private:
    std::optional<std::int64_t> last_;
    double maxStep_;
};

}  // namespace engine
