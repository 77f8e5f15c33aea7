/*
 * Feeds lists of clock readings to a FrameClock and compares the step it gives for each frame. The
 * cases cover the first frame, normal gaps, a long stall, readings that go back and restarts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/director/FrameClock.h"

namespace engine::test {
namespace {

constexpr double kInterval = 1.0 / 60;
constexpr std::int64_t kSecond = 1'000'000'000;
constexpr std::int64_t kMs = 1'000'000;

struct ClockCase {
    const char* name;
    std::vector<std::int64_t> frameTimes;  // nanoseconds; -1 marks a restart before the next frame
    std::vector<double> expectedSteps;
};

class FrameClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FrameClockTest, StepsFollowTheClockWithinBounds) {
    const ClockCase& c = GetParam();
    FrameClock clock;
    std::vector<double> steps;
    for (std::int64_t time : c.frameTimes) {
        if (time < 0) {
            // A restart gives no step of its own, so a case with -1 in it expects one step fewer
            // than it has entries.
            clock.restart();
            continue;
        }
        steps.push_back(clock.next(time, kInterval));
    }
    // Fatal, because the loop below indexes both lists with the same position.
    ASSERT_EQ(steps.size(), c.expectedSteps.size()) << c.name;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_NEAR(steps[i], c.expectedSteps[i], 1e-9) << c.name << ": frame " << i;
    }
}

// In the case with five readings, the one at 500 ms steps 0. The next, at 1033 ms, steps one
// interval and not the 533 ms since the odd reading, and 1049 ms then steps the usual 16 ms.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameClockTest,
    ::testing::Values(
        ClockCase{"FirstFrameStepsOneInterval", {5 * kSecond}, {kInterval}},
        ClockCase{"LaterFramesStepTheTimeBetween", {0, kSecond / 50, kSecond / 50 + kSecond / 40}, {kInterval, 0.02, 0.025}},
        ClockCase{"AStallStepsAtMostATenth", {0, 3 * kSecond}, {kInterval, FrameClock::kMaxStep}},
        ClockCase{"AClockReadOutOfOrderNeverStepsBackwards", {kSecond, kSecond / 2}, {kInterval, 0.0}},
        ClockCase{"TheFrameAfterAReadingThatWentBackStepsOneInterval",
                  {1000 * kMs, 1016 * kMs, 500 * kMs, 1033 * kMs, 1049 * kMs},
                  {kInterval, 0.016, 0.0, kInterval, 0.016}},
        ClockCase{"ARestartStepsOneIntervalWhateverTheGap", {0, kSecond / 60, -1, 500 * kSecond}, {kInterval, kInterval, kInterval}}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::test
