/*
 * Plays the end of a level through taps and timed steps. Each test enters the game with
 * startLevel, sets the score by hand, swaps the dealt board for a tiny one with putBoard and pops
 * its only group by tapping. It then advances the clock in small steps, because clearing, result
 * picture and scene change come one after another, and checks which screen follows.
 */
#include <gtest/gtest.h>

#include "Classes/game/BoardRules.h"
#include "Classes/game/GameLayer.h"
#include "Classes/game/Star.h"
#include "Classes/host/Globals.h"
#include "Classes/screens/LayerBetweenMainAndGame.h"
#include "Classes/screens/MainLayer.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "tests/game/BoardText.h"
#include "tests/support/GameHarness.h"

namespace hexstars::test {
namespace {

// A whole level on the launched game: the real set-up, touch handler and timers around the
// puzzle core, from the last pop to the next screen.
class GameLevelFlow : public testing::Test {
protected:
    static HarnessOptions options() {
        HarnessOptions options;
        options.seed = 3;
        options.freshInstall = false;
        return options;
    }

    GameLevelFlow() : harness(options()) {}

    // `level` counts from 0. The notFirstRun flag is set before the game is entered so that no
    // tutorial gets in the way of the taps. Returns null when the game layer is not reached, so
    // callers assert first.
    GameLayer* startLevel(int level) {
        harness.launch();
        harness.host().putBool("notFirstRun", true);
        GameLayer* layer = harness.goToGame(level, true);
        if (!layer) return nullptr;
        harness.advance(3.1);  // the deal lands and the top bar is built
        return layer;
    }

    // Replaces the dealt board with `rows` (top row first), stars at rest.
    static void putBoard(GameLayer* layer, const BoardRows& rows) {
        // The sprites go first, because starGrid holds the pointers needed to find them.
        for (Star* star : layer->starGrid) {
            if (star) layer->removeChild(star);
        }
        layer->starGrid.fill(nullptr);
        fillMap(layer->starMap, rows);
        for (int row = 0; row < kBoardRows; ++row) {
            for (int col = 0; col < kBoardCols; ++col) {
                const int colour = layer->starMap[row][col];
                if (colour == 0) continue;
                // The line is 20 + row in even columns and 21 + row in odd ones: row 0, column 3
                // gives 21. The star is created up at that line, hence the move to its resting
                // place.
                Star* star = Star::create((col % 2 == 0 ? 20 : 21) + row, col, colour, "pic/s" + std::to_string(colour) + ".png",
                                          layer->visibleOrigin);
                star->setPosition(board::restingPosition(row, col, layer->visibleOrigin));
                layer->addChild(star, 4);
                layer->starGrid[board::cellIndex(row, col)] = star;
            }
        }
    }

    // A design point inside cell (row, col).
    static engine::Point inCell(int row, int col) {
        const float x = col * board::kColumnPitch + (row % 2 == 0 ? board::kEvenRowShift : 0) + 20;
        return {x, row * board::kRowPitch + 18};
    }

    GameHarness harness;
};

TEST_F(GameLevelFlow, LastPopEndsTheLevelAndAPassedLevelLeadsToTheNextIntro) {
    GameLayer* layer = startLevel(0);
    ASSERT_NE(layer, nullptr);
    layer->score = 990;
    // Columns 0 and 1 of the bottom row are the only pair; the gap leaves the 1 as the lone star.
    putBoard(layer, {"", "", "", "", "", "", "", "", "", "22.1"});
    harness.tap(inCell(0, 0));
    ASSERT_EQ(layer->cascadeStars.size(), 2u);
    harness.tap(inCell(0, 1));
    EXPECT_FALSE(layer->starCanTouch) << "no group of two is left";
    EXPECT_EQ(layer->pendingScore, 15) << "the counter took its first step in the same frame";
    EXPECT_TRUE(layer->targetReached) << "990 + 20 reaches 1000";

    harness.advance(0.5);  // one tick clears the last star
    EXPECT_EQ(layer->starMap[0][2], 0);
    harness.advance(0.4);  // the next finds the board clear: 1820 for one star left
    EXPECT_EQ(layer->score, 1010 + 1820);
    EXPECT_NE(GameHarness::findSprite(layer, "pic/win.png"), nullptr);
    EXPECT_EQ(CONTINUESCORE, 1010 + 1820);
    EXPECT_EQ(harness.host().intValue("maxScore"), 1010 + 1820);

    harness.advance(2.8);
    auto* intro = harness.incomingLayer<LayerBetweenMainAndGame>();
    ASSERT_NE(intro, nullptr) << "the intro of the next level";
    EXPECT_EQ(intro->mapNumber, 1);
}

TEST_F(GameLevelFlow, AFailedLevelLeadsBackToTheMainMenu) {
    GameLayer* layer = startLevel(2);
    ASSERT_NE(layer, nullptr);
    layer->score = 0;
    // Popping this pair empties the board, so no lone star has to be cleared first and the result
    // shows within 0.5 s.
    putBoard(layer, {"", "", "", "", "", "", "", "", "", "33"});
    harness.tap(inCell(0, 0));
    harness.tap(inCell(0, 0));
    EXPECT_FALSE(layer->starCanTouch);
    harness.advance(0.5);
    EXPECT_NE(GameHarness::findSprite(layer, "pic/fail.png"), nullptr);
    EXPECT_EQ(CONTINUESCORE, 0);
    harness.advance(2.8);
    EXPECT_NE(harness.incomingLayer<MainLayer>(), nullptr);
}

}  // namespace
}  // namespace hexstars::test
