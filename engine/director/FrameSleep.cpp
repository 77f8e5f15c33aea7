#include "engine/director/FrameSleep.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Seconds are sums of intervals read back as floating point: 3 intervals may come out a hair
// short of 3, and must still count as 3 frames.
constexpr double kFrameSlack = 1e-6;

}  // namespace

long framesToNextChange(double quietSeconds, double interval) {
    if (interval <= 0 || quietSeconds <= 0) return 0;
    return static_cast<long>(std::ceil(quietSeconds / interval - kFrameSlack));
}

long framesSlept(long nextChange, double secondsSinceFrame, double interval) {
    if (interval <= 0 || nextChange <= 1 || secondsSinceFrame <= 0) return 0;
    const auto due = static_cast<long>(std::floor(secondsSinceFrame / interval + kFrameSlack));
    return std::clamp(due, 0L, nextChange - 1);
}

}  // namespace engine
