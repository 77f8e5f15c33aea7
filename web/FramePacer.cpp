#include "web/FramePacer.h"

#include <cmath>
#include <cstdint>

namespace hexstars::web {

std::optional<double> FramePacer::frame(double nowMs, double interval) {
    const double intervalMs = interval * 1000.0;
    const bool clockWentBack = lastMs_ && nowMs < *lastMs_;
    if (dueMs_ && !clockWentBack && nowMs < *dueMs_ - intervalMs * kEarlyShare) return std::nullopt;
    // Steps keep their cadence from one due time to the next; after a stall the next one is
    // a whole interval away.
    const bool onTime = dueMs_ && !clockWentBack && nowMs - *dueMs_ < intervalMs;
    dueMs_ = (onTime ? *dueMs_ : nowMs) + intervalMs;
    lastMs_ = nowMs;
    return clock_.next(static_cast<std::int64_t>(std::llround(nowMs * 1e6)), interval);
}

void FramePacer::restart() {
    dueMs_.reset();
    lastMs_.reset();
    clock_.restart();
}

}  // namespace hexstars::web
