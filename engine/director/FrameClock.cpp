#include "engine/director/FrameClock.h"

#include <algorithm>

namespace engine {

double FrameClock::next(std::int64_t frameTimeNanos, double interval) {
    const std::optional<std::int64_t> previous = last_;
    last_ = frameTimeNanos;
    if (!previous) return interval;
    if (frameTimeNanos < *previous) {
        // Neither reading can be trusted to measure the next frame from: the next steps one
        // interval, as after a restart, instead of the whole clamp.
        last_.reset();
        return 0.0;
    }
    const double seconds = static_cast<double>(frameTimeNanos - *previous) * 1e-9;
    return std::min(seconds, maxStep_);
}

}  // namespace engine
