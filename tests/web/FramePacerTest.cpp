/*
 * Feeds a frame pacer made-up clock readings in milliseconds and checks the steps it returns in
 * seconds, where an empty result means the callback is skipped.
 */
#include "web/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace hexstars::web::test {
namespace {

constexpr double kInterval = 1.0 / 60;

struct DisplayCase {
    const char* name;
    double hertz;
    // The lower bound allows for whole callbacks: at 75 Hz one callback (13.3 ms) is too short and
    // two give 37.5 steps a second, and at 144 Hz three give 48.
    double minStepsPerSecond;
    double maxStepsPerSecond;
};

TEST(FramePacerTest, StepsNoFasterThanTheFrameIntervalOnAnyDisplay) {
    const std::vector<DisplayCase> cases = {
        {"30 Hz", 30, 29.9, 30.1}, {"60 Hz", 60, 59.9, 60.1}, {"75 Hz", 75, 37, 60.1},
        {"120 Hz", 120, 59.9, 60.1}, {"144 Hz", 144, 48, 60.1}, {"240 Hz", 240, 59.9, 60.1},
    };
    for (const DisplayCase& display : cases) {
        FramePacer pacer;
        int steps = 0;
        double stepped = 0;
        // Ten seconds of callbacks, hence the division by 10.0 below and the expected total of
        // 10.0.
        const int callbacks = static_cast<int>(display.hertz * 10);
        for (int i = 0; i < callbacks; ++i) {
            // Display callbacks jitter by a few tenths of a millisecond.
            const double nowMs = 1000.0 + i * 1000.0 / display.hertz + (i % 3 - 1) * 0.3;
            if (std::optional<double> step = pacer.frame(nowMs, kInterval)) {
                ++steps;
                stepped += *step;
            }
        }
        EXPECT_GE(steps / 10.0, display.minStepsPerSecond) << display.name;
        EXPECT_LE(steps / 10.0, display.maxStepsPerSecond) << display.name;
        EXPECT_NEAR(stepped, 10.0, 0.1) << display.name << ": the game's time follows the clock";
    }
}

TEST(FramePacerTest, FirstFramesStepOneIntervalAndStallsAreClamped) {
    FramePacer pacer;
    EXPECT_DOUBLE_EQ(*pacer.frame(5000, kInterval), kInterval) << "the first frame";
    EXPECT_NEAR(*pacer.frame(5020, kInterval), 0.020, 1e-9);
    EXPECT_DOUBLE_EQ(*pacer.frame(9000, kInterval), 0.1) << "a stall steps at most 0.1 s";
    EXPECT_FALSE(pacer.frame(9005, kInterval)) << "too soon after the previous step";
    // The result here holds a zero step, unlike the empty one for a frame that comes too soon.
    EXPECT_DOUBLE_EQ(*pacer.frame(8000, kInterval), 0.0) << "a clock read out of order steps nothing";

    // Without the restart, the 11 s gap since 9000 would count as a stall and step 0.1 s.
    pacer.restart();
    EXPECT_DOUBLE_EQ(*pacer.frame(20000, kInterval), kInterval) << "back from the background";
    EXPECT_FALSE(pacer.frame(20001, kInterval));
}

}  // namespace
}  // namespace hexstars::web::test
