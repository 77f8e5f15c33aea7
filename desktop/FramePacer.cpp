#include "desktop/FramePacer.h"

#include <thread>

namespace hexstars::desktop {

FramePacer::FramePacer(double interval) : interval_(interval) {}

double FramePacer::beginFrame() {
    frameStart_ = Clock::now();
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(frameStart_.time_since_epoch());
    return clock_.next(nanos.count(), interval_);
}

void FramePacer::waitForNextFrame() {
    const auto due =
        frameStart_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval_));
    std::this_thread::sleep_until(due);
}

}  // namespace hexstars::desktop
