#include <gtest/gtest.h>

#include <cstdio>

#include "tests/soak/SoakRun.h"

namespace hexstars::test {
namespace {

// The bounded run of the test suite; scripts/soak runs any seed for any length.
constexpr unsigned long kSeed = 20240917;
constexpr long kFrames = 200'000;

TEST(Soak, SeededPlayerBreaksNoRuleIn200000Frames) {
    const SoakReport report = runSoak({kSeed, kFrames});
    std::fputs(describe(report).c_str(), stdout);
    ASSERT_FALSE(report.failure) << describe(report);
    EXPECT_EQ(report.frames, kFrames);
    // A run that never finishes a level or resumes a save would check little.
    EXPECT_GT(report.stats.levelsWon, 0) << "no level was won";
    EXPECT_GT(report.stats.levelsLost, 0) << "no level was lost";
    EXPECT_GT(report.stats.resumes, 0) << "no saved game was resumed";
    EXPECT_GT(report.stats.leakChecks, 1) << "the main menu never came back";
}

}  // namespace
}  // namespace hexstars::test
