/*
 * Checks the two calculations behind resting between frames: in which frame the next change falls,
 * and how many frames to step on waking. The result of the first is passed to the second, as in
 * the table of cases.
 */
#include <gtest/gtest.h>

#include "engine/director/FrameSleep.h"

namespace engine::test {
namespace {

constexpr double kInterval = 1.0 / 60;

struct SleepCase {
    const char* name;
    // Time until something changes; 0 means there is nothing to wait for.
    double quietSeconds;
    double secondsSinceFrame;  // when the host wakes, after the last stepped frame began
    long expectedNextChange;
    long expectedSlept;
};

class FrameSleepTest : public ::testing::TestWithParam<SleepCase> {};

TEST_P(FrameSleepTest, RestsUntilTheChangeAndStepsTheFramesDue) {
    const SleepCase& c = GetParam();
    const long nextChange = framesToNextChange(c.quietSeconds, kInterval);
    EXPECT_EQ(nextChange, c.expectedNextChange) << c.name << ": the frame of the next change";
    EXPECT_EQ(framesSlept(nextChange, c.secondsSinceFrame, kInterval), c.expectedSlept)
        << c.name << ": the frames stepped unseen on waking";
}

// With 0.5 s of quiet the change falls in frame 30, so at most 29 frames are stepped on waking,
// however late. Part frames round up for the change, 1.5 intervals giving 2, and down for the
// frames due, 4.6 intervals giving 4.
INSTANTIATE_TEST_SUITE_P(
    Stretches, FrameSleepTest,
    ::testing::Values(
        SleepCase{"NothingQuietMeansNoRest", 0.0, 5 * kInterval, 0, 0},
        SleepCase{"ATimerDueNextFrameMeansNoRest", kInterval, 5 * kInterval, 1, 0},
        SleepCase{"ATimerJustPastOneFrameIsInTheSecond", kInterval * 1.5, kInterval, 2, 1},
        SleepCase{"WholeFramesReadBackShortStillCount", 3 * kInterval, 2 * kInterval, 3, 2},
        SleepCase{"WakingOnTimeStepsAllButTheChange", 0.5, 0.5, 30, 29},
        SleepCase{"WakingLateNeverStepsTheChange", 0.5, 3.0, 30, 29},
        SleepCase{"InputWakesEarlyAndStepsOnlyFramesDue", 0.5, 4.6 * kInterval, 30, 4},
        SleepCase{"WakingWithinTheFirstFrameStepsNone", 0.5, 0.4 * kInterval, 30, 0},
        SleepCase{"AClockGoneBackStepsNone", 0.5, -kInterval, 30, 0},
        SleepCase{"TheLongestRestIsTheDirectorsCap", 1.0, 1.0, 60, 59}),
    [](const ::testing::TestParamInfo<SleepCase>& info) { return info.param.name; });

// An interval of zero must give 0 from both functions, since there is no frame length to divide
// by.
TEST(FrameSleepTest, NoIntervalMeansNoRest) {
    EXPECT_EQ(framesToNextChange(0.5, 0.0), 0);
    EXPECT_EQ(framesSlept(30, 0.5, 0.0), 0);
}

}  // namespace
}  // namespace engine::test
