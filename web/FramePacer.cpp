#include "web/FramePacer.h"

#include <cmath>
#include <cstdint>

namespace hexstars::web {

std::optional<double> FramePacer::frame(double nowMs, double interval) {
    const double dueAfterMs = interval * 1000.0 * (1.0 - kEarlyShare);
    if (lastMs_ && nowMs >= *lastMs_ && nowMs - *lastMs_ < dueAfterMs) return std::nullopt;
    lastMs_ = nowMs;
    return clock_.next(static_cast<std::int64_t>(std::llround(nowMs * 1e6)), interval);
}

void FramePacer::restart() {
    lastMs_.reset();
    clock_.restart();
}

}  // namespace hexstars::web
