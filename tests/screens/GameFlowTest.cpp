/*
 * Follows the ways from one screen to the next around a game: a passed level to the next intro, a
 * failed level to the menu, and a new game started while a save exists. The first two call the
 * layer's own callbacks instead of playing a level to its end. The third goes through the menu
 * button and checks both the new game and the untouched save.
 */
#include <gtest/gtest.h>

#include "Classes/game/GameLayer.h"
#include "Classes/host/Globals.h"
#include "Classes/screens/LayerBetweenMainAndGame.h"
#include "Classes/screens/MainLayer.h"
#include "engine/director/Transition.h"
#include "tests/screens/ScreenTimes.h"
#include "tests/support/GameHarness.h"

namespace hexstars::test {
namespace {

class GameFlow : public ::testing::Test {
protected:
    // Null while a plain scene is running, so callers assert it before reading the style.
    engine::Transition* transition() { return dynamic_cast<engine::Transition*>(game.runningScene()); }

    GameHarness game{HarnessOptions{.freshInstall = false}};
};

TEST_F(GameFlow, APassedLevelLeadsToTheNextLevelsIntroWithANewBoard) {
    game.launch();
    GameLayer* level = game.goToGame(4, true);
    ASSERT_NE(level, nullptr);
    level->callFuncToNextGameScene(nullptr, nullptr);
    game.frames(1);
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(transition()->style(), engine::TransitionStyle::TilesTurnOff);
    auto* intro = game.incomingLayer<LayerBetweenMainAndGame>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->mapNumber, 5);
    EXPECT_TRUE(intro->newBoard);
    // Index 5 is the first of its range: 2500 * 5 - 1000 = 11500.
    EXPECT_EQ(intro->targetLabel->text(), "11500");

    game.frames(kIntroHandsOver);
    GameLayer* next = game.layer<GameLayer>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->mapNumber, 5);
}

TEST_F(GameFlow, AFailedLevelLeadsBackToTheMainMenu) {
    game.launch();
    GameLayer* level = game.goToGame(2, true);
    ASSERT_NE(level, nullptr);
    level->callFuncToMainScene(nullptr, nullptr);
    game.frames(1);
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(transition()->style(), engine::TransitionStyle::CrossFade);
    EXPECT_NE(game.incomingLayer<MainLayer>(), nullptr);
    game.frames(kMenuFadeEnds - kMenuEnters);
    EXPECT_NE(game.layer<MainLayer>(), nullptr);
}

TEST_F(GameFlow, NewGameAfterASavedGameStartsLevelOneAtZeroAndKeepsTheSave) {
    const std::vector<int> savedBoard(110, 3);
    game.host().putBool("haveMap", true);
    game.host().putInt("guanKa", 6);
    game.host().putInt("score", 16000);
    game.host().putInts("currMap", savedBoard);
    game.launch();
    game.frames(kPanelShows);
    ASSERT_NE(game.layer<MainLayer>(), nullptr);
    // The global holds the old score as the button is pressed, so a new game that took its score
    // from there would start at 16000 and not at 0.
    CONTINUESCORE = 16000;

    game.tap(240, 260);
    // One frame for the intro to enter, then its full time until the game scene takes over.
    game.frames(kIntroHandsOver + 1);

    GameLayer* level = game.layer<GameLayer>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->mapNumber, 0);
    EXPECT_EQ(level->score, 0);
    EXPECT_TRUE(level->newBoard);
    // The save must survive the start of the new game with all four keys as they were put in
    // before the launch.
    EXPECT_EQ(game.host().boolValue("haveMap"), true);
    EXPECT_EQ(game.host().intValue("guanKa"), 6);
    EXPECT_EQ(game.host().intValue("score"), 16000);
    EXPECT_EQ(game.host().intsValue("currMap"), savedBoard);
}

}  // namespace
}  // namespace hexstars::test
