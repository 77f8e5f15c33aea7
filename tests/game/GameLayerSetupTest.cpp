/*
 * Checks what the player sees when a game scene starts: the stars falling into place, the top bar
 * that appears once the last one lands, and the moving background stars. Most tests deal or
 * restore a board, run frames up to or past the end of the deal, and compare nodes with exact
 * positions, sizes and draw orders. Timing is pinned by looking one frame before and one frame
 * after an event, at 60 frames a second. Values that feed the top bar, such as the level, the
 * sound switch and the stored best score, are set before the deal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/host/Globals.h"
#include "engine/scene/Menu.h"
#include "tests/game/SceneFixture.h"

namespace hexstars::test {
namespace {

// The sound icon stays null until the top bar is built, so it stands for the whole bar in the
// timing checks.
bool topBarBuilt(const GameLayer& layer) { return layer.soundIcon != nullptr; }

// The comparison is exact, so a star counts as landed only when its movement has put it precisely
// on the resting position of its cell, not merely near it.
bool atRest(const Star& star) {
    const engine::Point rest = board::restingPosition(star.row, star.col, {0, 0});
    return star.position() == rest;
}

using GameLayerDeal = SceneTest;

TEST_F(GameLayerDeal, FullBoardLandsItsLastStarTopRightAfterThreeSeconds) {
    GameLayer* layer = deal();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(starCount(*layer), board::kCells);
    // The grid is one array in row order, with index row * kCols + col. Column 10 is even, yet
    // this star lands at 3.0 s, a tenth later than the even-column timing in GameLayerDealDuration
    // gives. Touches and the top bar wait for it.
    Star* last = layer->starGrid[9 * board::kCols + 10];
    ASSERT_NE(last, nullptr);

    harness.frames(kFullDealFrames - 1);
    EXPECT_FALSE(topBarBuilt(*layer)) << "the top bar came before the last star landed";
    EXPECT_FALSE(layer->acceptsTouches());
    EXPECT_FALSE(atRest(*last));

    harness.frames(1);
    EXPECT_TRUE(topBarBuilt(*layer)) << "no top bar when (9, 10) landed after 3.0 s";
    EXPECT_TRUE(layer->acceptsTouches());
    EXPECT_TRUE(atRest(*last));
    for (Star* star : layer->starGrid) {
        ASSERT_NE(star, nullptr);
        EXPECT_TRUE(atRest(*star)) << "star (" << star->row << ", " << star->col << ") still moving";
    }
}

TEST_F(GameLayerDeal, RestoredBoardEndsWithTheHighestColumnOfItsTopRow) {
    // The first string is row 9, left empty here. Row 8 is therefore the top row, its seven stars
    // fill columns 0 to 6, and (8, 6) is the last to land.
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

    // The last star takes 2.0 + 0.1 * (8 + 1) = 2.9 s, or 174 frames, although its column is even.
    harness.frames(173);  // 2.9 s less one frame
    EXPECT_FALSE(topBarBuilt(*layer));
    EXPECT_FALSE(atRest(*last));
    harness.frames(1);
    EXPECT_TRUE(topBarBuilt(*layer)) << "the deal of a board topped by row 8 ends after 2.9 s";
    EXPECT_TRUE(layer->acceptsTouches());
    const engine::Point rest = last->position();
    // Columns are 24 * 1.7320508, about 41.57, apart and half of that is 20.78, so x comes to
    // about 268.7. Rows are 36 apart.
    EXPECT_FLOAT_EQ(rest.x, 6 * 24 * 1.7320508f - 1.5f + 20.784609f) << "an even row rests half a column right";
    EXPECT_FLOAT_EQ(rest.y, 36 * 8);
}

TEST_F(GameLayerDeal, TapsDuringTheDealDoNothing) {
    GameLayer* layer = deal();
    // After one second even (0, 0), which needs 2.0 s, is still falling, so the tap meets a board
    // in motion.
    harness.frames(60);
    tapCell(0, 0);
    EXPECT_TRUE(layer->cascadeStars.empty());
    EXPECT_TRUE(harness.takeSounds().empty());
}

// landingFrame is the first frame after which the star is exactly at rest. The frame before is
// checked too, so a shift of one frame either way fails. For (4, 7) it is 2.0 + 0.1 * 5 = 2.5 s,
// or 150 frames.
struct DealCase {
    int row;
    int col;
    int landingFrame;
};

void PrintTo(const DealCase& c, std::ostream* os) { *os << "cell (" << c.row << ", " << c.col << ")"; }

class GameLayerDealDuration : public SceneTest, public testing::WithParamInterface<DealCase> {};

TEST_P(GameLayerDealDuration, LastsTwoSecondsPlusATenthPerRowOddColumnsOneRowMore) {
    const DealCase& c = GetParam();
    GameLayer* layer = deal();
    Star* star = layer->starGrid[c.row * board::kCols + c.col];
    ASSERT_NE(star, nullptr);
    harness.frames(c.landingFrame - 1);
    EXPECT_FALSE(atRest(*star)) << "landed early";
    harness.frames(1);
    EXPECT_TRUE(atRest(*star)) << "not landed after " << c.landingFrame << " frames";
}

// Frames of 1/60 s: 2.0 + 0.1 row seconds in an even column, 2.0 + 0.1 (row + 1) in an odd one.
INSTANTIATE_TEST_SUITE_P(EvenAndOddColumns, GameLayerDealDuration,
                         testing::Values(DealCase{0, 0, 120}, DealCase{0, 1, 126}, DealCase{4, 6, 144}, DealCase{4, 7, 150},
                                         DealCase{9, 8, 174}, DealCase{9, 9, 180}));

// mapNumber counts from 0, while the level shown to the player counts from 1.
struct LevelCase {
    int mapNumber;
    const char* shownLevel;
    const char* target;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level index " << c.mapNumber; }

class GameLayerTopBarLevel : public SceneTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(GameLayerTopBarLevel, ShowsLevelNumberAndTargetOfItsRange) {
    const LevelCase& c = GetParam();
    GameLayer* layer = deal(c.mapNumber);
    finishDeal();
    engine::Sprite* caption = GameHarness::findSprite(layer, "pic/level.png");
    ASSERT_NE(caption, nullptr);
    ASSERT_EQ(caption->children().size(), 1u);
    auto* levelNumber = dynamic_cast<engine::Label*>(caption->children().front());
    ASSERT_NE(levelNumber, nullptr);
    EXPECT_EQ(levelNumber->text(), c.shownLevel);

    engine::Label* target = GameHarness::findLabel(layer, c.target);
    ASSERT_NE(target, nullptr) << "no target label " << c.target << " for index " << c.mapNumber;
    EXPECT_EQ(target->position(), (engine::Point{280, 665}));
    EXPECT_EQ(target->anchorPoint(), (engine::Point{0, 0}));
}

// The indices lie on both sides of each change in the step between targets. These values fit steps
// of 2000 up to index 4, 2500 up to 9, 3000 up to 14, and 4000 into 15: 7000 + 2000 = 9000, then
// 9000 + 2500 = 11500.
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
    HAVESOUND = GetParam().soundOn;
    GameLayer* layer = deal();
    finishDeal();
    ASSERT_NE(layer->soundIcon, nullptr);
    EXPECT_EQ(texturePath(layer->soundIcon), GetParam().picture);
    EXPECT_EQ(layer->soundIcon->position(), (engine::Point{30, 590}));
    EXPECT_EQ(layer->soundIcon->anchorPoint(), (engine::Point{0, 0}));
    // The switch is a global that outlives the test, so it goes back to on for the tests that
    // follow.
    HAVESOUND = true;
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, GameLayerLoudspeaker,
                         testing::Values(SoundIconCase{true, "pic/labaok.png"}, SoundIconCase{false, "pic/labano.png"}));

using GameLayerTopBar = SceneTest;

TEST_F(GameLayerTopBar, RowEndsEachFollowedByTheirElevenCellFrames) {
    GameLayer* layer = deal();
    finishDeal();
    // Children draw by z-order first; the building order is their arrival.
    std::vector<engine::Node*> built = layer->children();
    std::sort(built.begin(), built.end(), [](engine::Node* a, engine::Node* b) { return a->arrival() < b->arrival(); });
    int row = 0;
    // Starting from a full count lets the very first row end pass the check that the row before it
    // was complete.
    int framesInRow = board::kCols;
    for (engine::Node* child : built) {
        // For children that are not sprites the cast gives null, so the loop relies on texturePath
        // accepting null and returning neither of the two paths below.
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        const std::string path = texturePath(sprite);
        if (path == "pic/hui.png") {
            ASSERT_EQ(framesInRow, board::kCols) << "row " << row - 1 << " has not all its frames before the next row end";
            ASSERT_LT(row, board::kRows);
            EXPECT_EQ(sprite->zOrder(), 4);
            // Row ends alternate sides: even rows rest half a column to the right and get theirs
            // at the left edge, odd rows at the right. Row 0 gives (0.5, 24), row 1 gives (478.5,
            // 60).
            EXPECT_EQ(sprite->position(), (engine::Point{row % 2 == 0 ? 0.5f : 478.5f, 36.0f * row + 24}));
            ++row;
            framesInRow = 0;
        } else if (path == "pic/biankuang.png") {
            EXPECT_EQ(sprite->zOrder(), 2);
            EXPECT_EQ(sprite->anchorPoint(), (engine::Point{0, 0}));
            // The row counter has already moved on when its row end was met, so the frames that
            // follow belong to row - 1.
            EXPECT_EQ(sprite->position(), board::restingPosition(row - 1, framesInRow, {0, 0}))
                << "frame " << framesInRow << " of row " << row - 1;
            ++framesInRow;
        }
    }
    EXPECT_EQ(row, board::kRows);
    EXPECT_EQ(framesInRow, board::kCols);
}

TEST_F(GameLayerTopBar, FadesInOverTwoSecondsAndShowsTheStoredBestScore) {
    harness.host().putInt("maxScore", 7730);
    // The carried score is cleared again before the top bar exists, so the 240 on the label proves
    // that the layer took its copy during deal().
    CONTINUESCORE = 240;
    GameLayer* layer = deal();
    CONTINUESCORE = 0;
    finishDeal();
    ASSERT_NE(layer->bestScoreLabel, nullptr);
    EXPECT_EQ(layer->bestScore, 7730);
    EXPECT_EQ(layer->bestScoreLabel->text(), "7730");
    EXPECT_EQ(layer->scoreLabel->text(), "240");
    EXPECT_EQ(layer->magicStarCountLabel->position(), (engine::Point{455, 700}));
    EXPECT_EQ(layer->refreshCountLabel->position(), (engine::Point{455, 630}));

    const std::vector<engine::Node*> fading = {layer->bestScoreLabel, layer->bestScoreLabel->parent(), layer->scoreLabel,
                                               layer->scoreLabel->parent(), layer->magicStarCountLabel,
                                               layer->refreshCountLabel};
    // The fade takes 120 frames, checked here after 1, 119 and 120. The parent bars are in the
    // list too, because each node is checked for its own opacity.
    harness.frames(1);
    for (engine::Node* node : fading) EXPECT_LT(node->opacity(), 64);
    EXPECT_EQ(layer->soundIcon->opacity(), 255) << "the loudspeaker does not fade in";
    harness.frames(118);
    for (engine::Node* node : fading) EXPECT_LT(node->opacity(), 255);
    harness.frames(1);
    for (engine::Node* node : fading) EXPECT_EQ(node->opacity(), 255);
}

struct TopBarSpriteCase {
    const char* picture;
    engine::Point anchor;
    engine::Point position;
    float scaleX;
    float scaleY;
    int zOrder;
};

void PrintTo(const TopBarSpriteCase& c, std::ostream* os) { *os << c.picture; }

class GameLayerTopBarSprite : public SceneTest, public testing::WithParamInterface<TopBarSpriteCase> {};

TEST_P(GameLayerTopBarSprite, SitsAtItsPlace) {
    const TopBarSpriteCase& c = GetParam();
    GameLayer* layer = deal();
    finishDeal();
    engine::Sprite* sprite = GameHarness::findSprite(layer, c.picture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->parent(), layer);
    EXPECT_EQ(sprite->anchorPoint(), c.anchor);
    EXPECT_EQ(sprite->position(), c.position);
    EXPECT_FLOAT_EQ(sprite->scaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(sprite->scaleY(), c.scaleY);
    EXPECT_EQ(sprite->zOrder(), c.zOrder);
}

// The cases are named by index because GoogleTest allows only letters, digits and underscores in
// test names, and the picture paths contain slashes and dots.
INSTANTIATE_TEST_SUITE_P(
    Elements, GameLayerTopBarSprite,
    testing::Values(TopBarSpriteCase{"pic/maxrecord.png", {0, 0}, {5, 700}, 1, 1, 5},
                    TopBarSpriteCase{"pic/maxscore.png", {0, 0}, {2, 700}, 1.5f, 1, 4},
                    TopBarSpriteCase{"pic/guoguan.png", {0, 0}, {0, 660}, 1, 1, 5},
                    TopBarSpriteCase{"pic/level.png", {0, 0}, {5, 660}, 1, 1, 4},
                    TopBarSpriteCase{"pic/target.png", {0, 0}, {140, 660}, 1, 1, 4},
                    TopBarSpriteCase{"pic/defenbar.png", {0.5f, 0.5f}, {240, 625}, 1, 1.3f, 4}),
    [](const testing::TestParamInfo<TopBarSpriteCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(GameLayerTopBar, NumbersUseTheLabelFontAtTheirSizesAndPlaces) {
    // Level index 3 gives the texts 4 and 7000, by which the two labels without a field of their
    // own are found.
    GameLayer* layer = deal(3);
    finishDeal();
    struct Expected {
        engine::Label* label;
        float size;
        engine::Point position;
        int zOrder;
    };
    engine::Label* levelNumber = GameHarness::findLabel(GameHarness::findSprite(layer, "pic/level.png"), "4");
    engine::Label* target = GameHarness::findLabel(layer, "7000");
    ASSERT_NE(levelNumber, nullptr);
    ASSERT_NE(target, nullptr);
    // Labels that sit inside a bar have positions relative to that sprite, which is why the
    // parents of the score labels are checked as well.
    const std::vector<Expected> labels = {{layer->bestScoreLabel, 20, {150, 14}, 0}, {levelNumber, 20, {90, 14}, 0},
                                          {target, 20, {280, 665}, 5},            {layer->scoreLabel, 20, {117, 14}, 0},
                                          {layer->magicStarCountLabel, 28, {455, 700}, 4},
                                          {layer->refreshCountLabel, 28, {455, 630}, 4}};
    for (const Expected& e : labels) {
        ASSERT_NE(e.label, nullptr);
        EXPECT_EQ(e.label->fontName(), "fonts/Marker Felt.ttf") << e.label->text();
        EXPECT_FLOAT_EQ(e.label->fontSize(), e.size) << e.label->text();
        EXPECT_EQ(e.label->position(), e.position) << e.label->text();
        EXPECT_EQ(e.label->zOrder(), e.zOrder) << e.label->text();
    }
    EXPECT_EQ(layer->scoreLabel->parent(), GameHarness::findSprite(layer, "pic/defenbar.png"));
    EXPECT_EQ(layer->bestScoreLabel->parent(), GameHarness::findSprite(layer, "pic/maxscore.png"));
}

TEST_F(GameLayerTopBar, PropButtonsSitInAMenuAtTheirPlaces) {
    GameLayer* layer = deal();
    finishDeal();
    const auto menus = GameHarness::findAll<engine::Menu>(layer);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0]->zOrder(), 4);
    ASSERT_EQ(menus[0]->children().size(), 2u);
    // The buttons share their heights, 700 and 630, with the magic star and refresh counts, which
    // stand 55 to the right.
    EXPECT_EQ(menus[0]->children()[0]->position(), (engine::Point{400, 700}));
    EXPECT_FLOAT_EQ(menus[0]->children()[0]->scale(), 0.9f);
    EXPECT_EQ(menus[0]->children()[1]->position(), (engine::Point{400, 630}));
}

using GameLayerScenery = SceneTest;

TEST_F(GameLayerScenery, TenDecorativeStarsOnTheBackgroundMoveFourAtATimeEveryTwoSeconds) {
    GameLayer* layer = deal();
    engine::Sprite* background = GameHarness::findSprite(layer, "pic/mainbackS.png");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->zOrder(), 0);
    EXPECT_EQ(background->anchorPoint(), (engine::Point{0, 0}));
    EXPECT_EQ(background->position(), layer->visibleOrigin);
    std::vector<engine::Point> before;
    for (engine::Sprite* star : layer->twinkleStars) {
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->parent(), background);
        EXPECT_EQ(star->zOrder(), 1);
        before.push_back(star->position());
    }

    // Counts the stars whose position differs from the start, so one that moves twice in a round
    // still counts once.
    auto movedSince = [&] {
        int moved = 0;
        for (std::size_t i = 0; i < before.size(); ++i) moved += layer->twinkleStars[i]->position() == before[i] ? 0 : 1;
        return moved;
    };
    harness.advance(1.9);
    EXPECT_EQ(movedSince(), 0) << "moved before 2.0 s";
    // At 2.1 s exactly one round has passed, and the next is not due until 4.0 s, so the upper
    // limit of four applies to a single round.
    harness.advance(0.2);
    EXPECT_GE(movedSince(), 1);
    EXPECT_LE(movedSince(), 4);
}

}  // namespace
}  // namespace hexstars::test
