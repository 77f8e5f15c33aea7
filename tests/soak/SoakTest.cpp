#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/soak/SoakRun.h"

namespace hexstars::test {
namespace {

// The bounded runs of the test suite, each 200,000 frames; scripts/soak runs any seed for any
// length. The seeds start from different states: a 1080 x 1920 window; an install whose
// tutorial meets an empty magic-star count (it spends to -1, as its rule allows); a landscape
// window with letterbox borders.
constexpr long kFrames = 200'000;

class Soak : public testing::TestWithParam<unsigned long> {};

TEST_P(Soak, SeededPlayerBreaksNoRule) {
    const SoakReport report = runSoak({GetParam(), kFrames});
    std::fputs(describe(report).c_str(), stdout);
    ASSERT_FALSE(report.failure) << describe(report);
    EXPECT_EQ(report.frames, kFrames);
    // A run that never finishes a level or resumes a save would check little.
    EXPECT_GT(report.stats.levelsWon, 0) << "no level was won";
    EXPECT_GT(report.stats.levelsLost, 0) << "no level was lost";
    EXPECT_GT(report.stats.resumes, 0) << "no saved game was resumed";
    EXPECT_GT(report.stats.leakChecks, 1) << "the main menu never came back";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, testing::Values(20240917UL, 5UL, 8UL),
                         [](const testing::TestParamInfo<unsigned long>& info) { return "seed" + std::to_string(info.param); });

}  // namespace
}  // namespace hexstars::test
