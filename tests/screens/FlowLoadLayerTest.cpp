/*
 * Pins the timing of the loading screen to the frame: it stays until 0.5 s, then cross-fades into
 * the menu for 0.8 s. Both tests stop one frame short of a change, check that nothing has happened
 * yet, and step once more. The second does so after a burst of touches and back presses, which may
 * neither act nor shift the hand-over.
 */
#include <gtest/gtest.h>

#include "Classes/screens/FlowLoadLayer.h"
#include "Classes/screens/MainLayer.h"
#include "engine/director/Transition.h"
#include "tests/screens/ScreenTimes.h"
#include "tests/support/GameHarness.h"

namespace hexstars::test {
namespace {

TEST(FlowLoadLayer, CrossFadesIntoTheMenuFromHalfASecondForEightTenths) {
    GameHarness game;
    game.launch();
    ASSERT_NE(game.layer<FlowLoadLayer>(), nullptr);

    game.frames(kMenuEnters - 1);
    EXPECT_NE(game.layer<FlowLoadLayer>(), nullptr) << "still loading after 29 frames";

    game.frames(1);
    auto* fade = dynamic_cast<engine::Transition*>(game.runningScene());
    ASSERT_NE(fade, nullptr) << "the cross-fade starts at 0.5 s";
    EXPECT_EQ(fade->style(), engine::TransitionStyle::CrossFade);
    EXPECT_NE(game.incomingLayer<MainLayer>(), nullptr);

    // The frame that started the fade is already counted in kMenuEnters, so this stops one frame
    // before the end.
    game.frames(kMenuFadeEnds - kMenuEnters - 1);
    EXPECT_TRUE(game.isTransitioning());
    game.frames(1);
    EXPECT_NE(game.layer<MainLayer>(), nullptr) << "the menu runs 0.8 s later";
}

TEST(FlowLoadLayer, TouchesAndBackChangeNothing) {
    GameHarness game;
    game.launch();
    game.frames(5);
    game.tap(240, 400);
    game.back();
    game.tap(40, 70);
    game.down(240, 260);
    game.frames(1);
    game.up(240, 260);
    game.back();
    // The input calls step frames of their own, so the rest is worked out from the harness's count
    // to land on frame 29.
    game.frames(kMenuEnters - 1 - static_cast<int>(game.framesStepped()));

    EXPECT_NE(game.layer<FlowLoadLayer>(), nullptr);
    EXPECT_TRUE(game.bridge().calls().empty());
    EXPECT_TRUE(game.sounds().empty());
    game.frames(1);
    EXPECT_TRUE(game.isTransitioning()) << "the hand-over keeps its time";
}

}  // namespace
}  // namespace hexstars::test
