/*
 * Measures a frame's step from the previous stamp; the new stamp is stored before clamping, so a
 * stall's excess is dropped.
 */
#include "engine/director/FrameClock.h"

#include <algorithm>

namespace engine {

double FrameClock::next(std::int64_t frameTimeNanos, double interval) {
    const std::optional<std::int64_t> previous = last_;
    last_ = frameTimeNanos;
    if (!previous) return interval;
    const double seconds = static_cast<double>(frameTimeNanos - *previous) * 1e-9;
    return std::clamp(seconds, 0.0, maxStep_);
}

}  // namespace engine
