/*
 * Plays the opening deal of a game layer frame by frame and checks when it ends and what the top
 * bar then holds. The deal or resume helper makes the layer, and harness.frames moves time on at
 * 60 frames a second. The bar is built and touch enabled only when the last star lands, so tests
 * of the bar call finishDeal before they look for its parts. Stored scores and the sound switch
 * are set before the deal begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Menu.h"
#include "shell/Globals.h"
#include "tests/scene/SceneFixture.h"

namespace hexstars::test {
namespace {

// The loudspeaker stands for the whole bar: its pointer stays null until the bar is built.
bool topBarBuilt(const GameLayer& layer) { return layer.soundIcon != nullptr; }

// A star has landed when its position equals the resting place worked out from its own row and
// column.
bool atRest(const Star& star) {
    const engine::Point rest = board::restingPosition(star.row, star.col, {0, 0});
    return star.getPosition() == rest;
}

using GameLayerDeal = SceneTest;

TEST_F(GameLayerDeal, FullBoardLandsItsLastStarTopRightAfterThreeSeconds) {
    GameLayer* layer = deal();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(starCount(*layer), board::kCells);
    // The grid is stored row by row, so (9, 10) is at 9 * 11 + 10 = 109, the last of the 110
    // cells.
    Star* last = layer->starGrid[9 * board::kCols + 10];
    ASSERT_NE(last, nullptr);

    // Stops one frame short. With the single frame after it, this pins the landing to an exact
    // frame, so a deal that is early or late by one fails.
    harness.frames(kFullDealFrames - 1);
    EXPECT_FALSE(topBarBuilt(*layer)) << "the top bar came before the last star landed";
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(atRest(*last));

    harness.frames(1);
    EXPECT_TRUE(topBarBuilt(*layer)) << "no top bar when (9, 10) landed after 3.0 s";
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(atRest(*last));
    for (Star* star : layer->starGrid) {
        ASSERT_NE(star, nullptr);
        EXPECT_TRUE(atRest(*star)) << "star (" << star->row << ", " << star->col << ") still moving";
    }
}

TEST_F(GameLayerDeal, RestoredBoardEndsWithTheHighestColumnOfItsTopRow) {
    // Rows are listed from the top. Row 9 is empty and row 8 has seven stars in columns 0 to 6, so
    // the last to land is (8, 6).
    GameLayer* layer = resume({
        "",
        "1212123",
        "34343434343",
        "12121212121",
        "34343434343",
        "12121212121",
        "34343434343",
        "12121212121",
        "34343434343",
        "12121212121",
    });
    ASSERT_NE(layer, nullptr);
    Star* last = layer->starGrid[8 * board::kCols + 6];
    ASSERT_NE(last, nullptr);

    // 2.9 s is 174 frames. The deal ends sooner than the 3.0 s of a full board because its last
    // star sits lower.
    harness.frames(173);  // 2.9 s less one frame
    EXPECT_FALSE(topBarBuilt(*layer));
    EXPECT_FALSE(atRest(*last));
    harness.frames(1);
    EXPECT_TRUE(topBarBuilt(*layer)) << "the deal of a board topped by row 8 ends after 2.9 s";
    EXPECT_TRUE(layer->isTouchEnabled());
    const engine::Point rest = last->getPosition();
    // Written out in numbers instead of calling restingPosition, which atRest already relies on.
    // Column 6 gives 249.42 - 1.5 + 20.78, about 268.7, and row 8 gives 288.
    EXPECT_FLOAT_EQ(rest.x, 6 * 24 * 1.7320508f - 1.5f + 20.784609f) << "an even row rests half a column right";
    EXPECT_FLOAT_EQ(rest.y, 36 * 8);
}

TEST_F(GameLayerDeal, TapsDuringTheDealDoNothing) {
    GameLayer* layer = deal();
    // One second into a deal of three, while touch is still off.
    harness.frames(60);
    tapCell(0, 0);
    EXPECT_TRUE(layer->cascadeStars.empty());
    EXPECT_TRUE(harness.takeSounds().empty());
}

// One level to deal. The index counts from 0 and the shown number from 1, so index 3 is shown as
// "4".
struct LevelCase {
    int mapNumber;
    const char* shownLevel;
    const char* target;
};

// GoogleTest finds this by its name and namespace and uses it to describe the parameter; otherwise
// it would print the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level index " << c.mapNumber; }

class GameLayerTopBarLevel : public SceneTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(GameLayerTopBarLevel, ShowsLevelNumberAndTargetOfItsRange) {
    const LevelCase& c = GetParam();
    GameLayer* layer = deal(c.mapNumber);
    finishDeal();
    engine::Sprite* caption = GameHarness::findSprite(layer, "pic/level.png");
    ASSERT_NE(caption, nullptr);
    // The level number has to be the caption's only child, which also makes front() valid on the
    // next line.
    ASSERT_EQ(caption->getChildren().size(), 1u);
    auto* levelNumber = dynamic_cast<engine::Label*>(caption->getChildren().front());
    ASSERT_NE(levelNumber, nullptr);
    EXPECT_EQ(levelNumber->getString(), c.shownLevel);

    // The label is looked up by its text, so a wrong target shows up as a null pointer here.
    engine::Label* target = GameHarness::findLabel(layer, c.target);
    ASSERT_NE(target, nullptr) << "no target label " << c.target << " for index " << c.mapNumber;
    EXPECT_EQ(target->getPosition(), (engine::Point{280, 665}));
    EXPECT_EQ(target->getAnchorPoint(), (engine::Point{0, 0}));
}

// The cases sit on both sides of each change in the step between levels: 7000 to 9000 is 2000,
// 9000 to 11500 is 2500, 21500 to 24500 is 3000, and 36500 to 40500 is 4000.
INSTANTIATE_TEST_SUITE_P(TargetRuleSeams, GameLayerTopBarLevel,
                         testing::Values(LevelCase{0, "1", "1000"}, LevelCase{3, "4", "7000"}, LevelCase{4, "5", "9000"},
                                         LevelCase{5, "6", "11500"}, LevelCase{9, "10", "21500"}, LevelCase{10, "11", "24500"},
                                         LevelCase{14, "15", "36500"}, LevelCase{15, "16", "40500"}));

struct SoundIconCase {
    bool soundOn;
    const char* picture;
};

void PrintTo(const SoundIconCase& c, std::ostream* os) { *os << (c.soundOn ? "sound on" : "sound off"); }

class GameLayerLoudspeaker : public SceneTest, public testing::WithParamInterface<SoundIconCase> {};

TEST_P(GameLayerLoudspeaker, ShowsTheSwitch) {
    // Set before the deal so that the loudspeaker is built from this value.
    HAVESOUND = GetParam().soundOn;
    GameLayer* layer = deal();
    finishDeal();
    ASSERT_NE(layer->soundIcon, nullptr);
    EXPECT_EQ(texturePath(layer->soundIcon), GetParam().picture);
    EXPECT_EQ(layer->soundIcon->getPosition(), (engine::Point{30, 590}));
    EXPECT_EQ(layer->soundIcon->getAnchorPoint(), (engine::Point{0, 0}));
    // The switch is a global that outlives the test, so it is turned back on for those that
    // follow.
    HAVESOUND = true;
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, GameLayerLoudspeaker,
                         testing::Values(SoundIconCase{true, "pic/labaok.png"}, SoundIconCase{false, "pic/labano.png"}));

using GameLayerTopBar = SceneTest;

// Walks the children in building order with two counters. A row end must find the frames of the
// row before it complete; it then opens the next row, and the frames after it are counted from 0.
TEST_F(GameLayerTopBar, RowEndsEachFollowedByTheirElevenCellFrames) {
    GameLayer* layer = deal();
    finishDeal();
    // Children draw by z-order first; the building order is their arrival.
    std::vector<engine::Node*> built = layer->getChildren();
    // Sorts a copy, so the layer's own drawing order is left alone.
    std::sort(built.begin(), built.end(), [](engine::Node* a, engine::Node* b) { return a->getArrival() < b->getArrival(); });
    int row = 0;
    // Starts full so that the first row end, which has no row before it, passes the check.
    int framesInRow = board::kCols;
    for (engine::Node* child : built) {
        // Null for children that are not sprites, so texturePath has to accept a null pointer.
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        const std::string path = texturePath(sprite);
        if (path == "pic/hui.png") {
            ASSERT_EQ(framesInRow, board::kCols) << "row " << row - 1 << " has not all its frames before the next row end";
            ASSERT_LT(row, board::kRows);
            EXPECT_EQ(sprite->getZOrder(), 4);
            // Even rows end at the left edge and odd ones at the right: row 3 gives (478.5, 36 * 3
            // + 24 = 132).
            EXPECT_EQ(sprite->getPosition(), (engine::Point{row % 2 == 0 ? 0.5f : 478.5f, 36.0f * row + 24}));
            ++row;
            framesInRow = 0;
        } else if (path == "pic/biankuang.png") {
            EXPECT_EQ(sprite->getZOrder(), 2);
            EXPECT_EQ(sprite->getAnchorPoint(), (engine::Point{0, 0}));
            // row has already moved on, so the frames belong to row - 1. The count so far serves
            // as the column, which also demands that frames are built from left to right.
            EXPECT_EQ(sprite->getPosition(), board::restingPosition(row - 1, framesInRow, {0, 0}))
                << "frame " << framesInRow << " of row " << row - 1;
            ++framesInRow;
        }
    }
    EXPECT_EQ(row, board::kRows);
    // No row end follows the last row, so its frames are checked here.
    EXPECT_EQ(framesInRow, board::kCols);
}

TEST_F(GameLayerTopBar, FadesInOverTwoSecondsAndShowsTheStoredBestScore) {
    harness.host().putInt("maxScore", 7730);
    CONTINUESCORE = 240;
    GameLayer* layer = deal();
    // Put back to 0 at once, yet the label must still read 240 below: the layer has taken the
    // score over by the time deal returns.
    CONTINUESCORE = 0;
    finishDeal();
    ASSERT_NE(layer->bestScoreLabel, nullptr);
    EXPECT_EQ(layer->bestScore, 7730);
    EXPECT_EQ(layer->bestScoreLabel->getString(), "7730");
    EXPECT_EQ(layer->scoreLabel->getString(), "240");
    EXPECT_EQ(layer->magicStarCountLabel->getPosition(), (engine::Point{455, 700}));
    EXPECT_EQ(layer->refreshCountLabel->getPosition(), (engine::Point{455, 630}));

    // The two scores are checked together with the nodes that hold them, and the prop counts on
    // their own.
    const std::vector<engine::Node*> fading = {layer->bestScoreLabel, layer->bestScoreLabel->getParent(), layer->scoreLabel,
                                               layer->scoreLabel->getParent(), layer->magicStarCountLabel,
                                               layer->refreshCountLabel};
    harness.frames(1);
    for (engine::Node* node : fading) EXPECT_LT(node->getOpacity(), 64);
    EXPECT_EQ(layer->soundIcon->getOpacity(), 255) << "the loudspeaker does not fade in";
    // 1 + 118 + 1 frames make 120, or 2 s. At frame 119 an even fade stands at about 253, so full
    // opacity is due only on the last one.
    harness.frames(118);
    for (engine::Node* node : fading) EXPECT_LT(node->getOpacity(), 255);
    harness.frames(1);
    for (engine::Node* node : fading) EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(GameLayerTopBar, PropButtonsSitInAMenuAtTheirPlaces) {
    GameLayer* layer = deal();
    finishDeal();
    const auto menus = GameHarness::findAll<engine::Menu>(layer);
    // Both size checks stop the test before a missing entry could be indexed.
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0]->getZOrder(), 4);
    ASSERT_EQ(menus[0]->getChildren().size(), 2u);
    // The buttons share their heights, 700 and 630, with the two count labels at x 455, so moving
    // one calls for moving the other.
    EXPECT_EQ(menus[0]->getChildren()[0]->getPosition(), (engine::Point{400, 700}));
    EXPECT_FLOAT_EQ(menus[0]->getChildren()[0]->getScale(), 0.9f);
    EXPECT_EQ(menus[0]->getChildren()[1]->getPosition(), (engine::Point{400, 630}));
}

}  // namespace
}  // namespace hexstars::test
