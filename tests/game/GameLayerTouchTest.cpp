/*
 * Plays taps on small resumed boards and checks how the game layer selects, pops, scores and makes
 * sounds in response. A test resumes a board and lets the deal finish, since the layer has no
 * touch handler until then, then taps and reads the layer's state. The first tap on a group
 * selects it and a second tap on a member pops it, so the order of taps decides each outcome. The
 * sound switch is a global shared by the tests, so those that turn it off turn it on again.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Classes/host/Globals.h"
#include "engine/director/Director.h"
#include "engine/services/Touch.h"
#include "tests/game/SceneFixture.h"

namespace hexstars::test {
namespace {

const std::string kSelectSound = "sound/select2.mp3";

// Bottom row: group A (0,0)-(0,1), group B (0,3)-(0,4), a lone star L at (0,6) and a lone
// star M at (0,8); nothing above, so every group lies in row 0.
const BoardRows kRowBoard = {"", "", "", "", "", "", "", "", "", "11.22.3.4.."};

using GameLayerTouch = SceneTest;

struct CellRuleCase {
    engine::Point tap;
    int row;
    int col;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter in failure messages, so it must stay in the same namespace as the struct.
void PrintTo(const CellRuleCase& c, std::ostream* os) { *os << "tap (" << c.tap.x << ", " << c.tap.y << ")"; }

class GameLayerCellRule : public SceneTest, public testing::WithParamInterface<CellRuleCase> {};

// With a single colour on the board, any tap selects every star, so the size says nothing about
// where the tap landed. The front of the selection does: it is the tapped star, from which the
// group is gathered.
TEST_P(GameLayerCellRule, SelectsAroundTheCellUnderTheTap) {
    const CellRuleCase& c = GetParam();
    GameLayer* layer = resume({"11111111111", "11111111111", "11111111111", "11111111111", "11111111111", "11111111111",
                               "11111111111", "11111111111", "11111111111", "11111111111"});
    finishDeal();
    harness.tap(c.tap);
    ASSERT_EQ(layer->cascadeStars.size(), static_cast<std::size_t>(board::kCells));
    EXPECT_EQ(layer->cascadeStars.front()->row, c.row);
    EXPECT_EQ(layer->cascadeStars.front()->col, c.col);
}

// Both taps share x = 100 but expect different columns, 2 in row 1 and 1 in row 0, because
// neighbouring rows are shifted sideways against each other.
INSTANTIATE_TEST_SUITE_P(OddAndEvenRows, GameLayerCellRule,
                         testing::Values(CellRuleCase{{100, 40}, 1, 2}, CellRuleCase{{100, 10}, 0, 1}));

struct Cell2 {
    int row;
    int col;
};

struct TransitionCase {
    const char* name;
    // Played in order; the last tap is the transition under test and the ones before it only set
    // up the starting state.
    std::vector<Cell2> taps;
    std::size_t selectionAfter;
    bool groupTextShown;
    int starsAfter;
};

void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }

class GameLayerTapTransitions : public SceneTest, public testing::WithParamInterface<TransitionCase> {};

TEST_P(GameLayerTapTransitions, FollowTheSelectionTable) {
    const TransitionCase& c = GetParam();
    GameLayer* layer = resume(kRowBoard);
    finishDeal();
    for (const Cell2& cell : c.taps) tapCell(cell.row, cell.col);
    EXPECT_EQ(layer->cascadeStars.size(), c.selectionAfter) << c.name;
    EXPECT_EQ(layer->groupInfoLabel->isVisible(), c.groupTextShown) << c.name;
    EXPECT_EQ(starCount(*layer), c.starsAfter) << c.name;
    EXPECT_TRUE(layer->acceptsTouches()) << c.name << ": group B or the rest is left, so touch stays on";
    for (int row = 0; row < board::kRows; ++row) {
        for (int col = 0; col < board::kCols; ++col) {
            // Empty cells are skipped before their star is dereferenced.
            if (layer->starMap[row][col] == 0) continue;
            Star* star = layer->starGrid[row * board::kCols + col];
            // Checking every remaining star also catches a highlight left behind: after taps on
            // (0,6) and then (0,8), star 3 must be back to "pic/s3.png" while star 4 shows
            // "pic/s4B.png".
            const bool selected = layer->starIsExsit(row, col);
            const std::string normal = "pic/s" + std::to_string(star->type) + ".png";
            const std::string lit = "pic/s" + std::to_string(star->type) + "B.png";
            EXPECT_EQ(texturePath(star), selected ? lit : normal) << c.name << ": star (" << row << ", " << col << ")";
        }
    }
}

// The board starts with 6 stars, and only the case that taps a selected group again drops to 4.
// Tests are named by index because the case names contain spaces and commas, which GoogleTest does
// not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    SelectionStates, GameLayerTapTransitions,
    testing::Values(TransitionCase{"none, tap a group", {{0, 0}}, 2, true, 6},
                    TransitionCase{"none, tap a lone star", {{0, 6}}, 1, false, 6},
                    TransitionCase{"single, tap it again", {{0, 6}, {0, 6}}, 0, false, 6},
                    TransitionCase{"single, tap another lone star", {{0, 6}, {0, 8}}, 1, false, 6},
                    TransitionCase{"single, tap a group", {{0, 6}, {0, 3}}, 2, true, 6},
                    TransitionCase{"group, tap a member", {{0, 3}, {0, 4}}, 0, false, 4},
                    TransitionCase{"group, tap a lone star", {{0, 3}, {0, 6}}, 1, false, 6},
                    TransitionCase{"group, tap another group", {{0, 3}, {0, 0}}, 2, true, 6}),
    [](const testing::TestParamInfo<TransitionCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(GameLayerTouch, RegistersWhenTheDealEndsAndNeverClaimsATouch) {
    GameLayer* layer = resume(kRowBoard);
    engine::TouchRouter& router = engine::Director::shared().touchRouter();
    EXPECT_FALSE(router.hasHandler(layer)) << "touch handling is off during the deal";
    finishDeal();
    ASSERT_TRUE(router.hasHandler(layer));

    const engine::Point icon = layer->soundIcon->position();
    const std::vector<engine::Point> taps = {cellPoint(0, 0), cellPoint(0, 0), cellPoint(0, 6), cellPoint(5, 5),
                                             {icon.x + 2, icon.y + 2}};
    // The handler is called directly, not through the harness, so that its return value can be
    // checked for each kind of target: a group, a selected group, a single star, an empty cell and
    // the loudspeaker.
    for (const engine::Point& at : taps) {
        engine::Touch touch(0, at);
        EXPECT_FALSE(layer->onTouchBegan(touch)) << "claimed the tap at (" << at.x << ", " << at.y << ")";
    }
    EXPECT_EQ(starCount(*layer), 4) << "the second tap on group A popped it";
    // The last tap in the list hits the loudspeaker and flips this global, so it is set back on.
    HAVESOUND = true;
}

TEST_F(GameLayerTouch, GroupTextShowsCountAndPoints) {
    GameLayer* layer = resume(kRowBoard);
    finishDeal();
    tapCell(0, 0);
    ASSERT_TRUE(layer->groupInfoLabel->isVisible());
    EXPECT_EQ(layer->groupInfoLabel->text(), layer->pinJieCountAndScoreString());
    EXPECT_EQ(layer->cascadeStars.front()->row, 0);
    EXPECT_EQ(layer->cascadeStars.front()->col, 0);
}

TEST_F(GameLayerTouch, SecondTapOnALoneStarRemovesNothingAndPlaysTheSelectSound) {
    GameLayer* layer = resume(kRowBoard);
    finishDeal();
    tapCell(0, 6);
    // Discards the sound of the first tap, so the check below sees only what the second one plays.
    harness.takeSounds();
    tapCell(0, 6);
    EXPECT_TRUE(layer->cascadeStars.empty());
    EXPECT_EQ(harness.takeSounds(), std::vector<std::string>{kSelectSound});
    EXPECT_EQ(texturePath(layer->starGrid[6]), "pic/s3.png");
    EXPECT_EQ(layer->pendingScore, 0);
}

TEST_F(GameLayerTouch, PoppingRecordsTheTappedCell) {
    GameLayer* layer = resume(kRowBoard);
    finishDeal();
    tapCell(0, 3);
    tapCell(0, 4);
    EXPECT_EQ(layer->touchRow, 0);
    EXPECT_EQ(layer->touchCol, 4);
    // The sum is compared because points may still be pending or already added to the score;
    // either way a pair is worth 20.
    EXPECT_EQ(layer->pendingScore + layer->score, 20);
}

TEST_F(GameLayerTouch, LastRemovableGroupSwitchesTouchOff) {
    // One pair and two single stars of different colours: once the pair is gone, no group can
    // form.
    GameLayer* layer = resume({"", "", "", "", "", "", "", "", "", "11.3.4"});
    finishDeal();
    ASSERT_TRUE(layer->acceptsTouches());
    tapCell(0, 0);
    tapCell(0, 1);
    EXPECT_FALSE(layer->acceptsTouches());
    EXPECT_FALSE(layer->starCanTouch);
    harness.takeSounds();
    // Sweeps the whole bottom row, so the two remaining stars are tapped wherever they now stand.
    for (int col = 0; col < board::kCols; ++col) tapCell(0, col);
    EXPECT_TRUE(layer->cascadeStars.empty());
    EXPECT_EQ(soundCount(harness.takeSounds(), kSelectSound), 0) << "a tap reached the handler after the last group";
}

TEST_F(GameLayerTouch, LoudspeakerFlipsOnlyTheSwitch) {
    GameLayer* layer = resume(kRowBoard);
    finishDeal();
    // Leaves a group selected, so that a loudspeaker tap that also reached the board would show up
    // as a changed selection.
    tapCell(0, 0);
    const std::vector<int> cells = layerCells(*layer);
    ASSERT_TRUE(HAVESOUND);
    const engine::Point icon = layer->soundIcon->position();
    const engine::Size size = layer->rect().size;
    // The icon's position is its lower left corner, so half the size is added to reach the middle.
    const engine::Point middle{icon.x + size.width / 2, icon.y + size.height / 2};
    harness.host().clearCalls();

    harness.tap(middle);
    EXPECT_FALSE(HAVESOUND);
    EXPECT_EQ(texturePath(layer->soundIcon), "pic/labano.png");
    EXPECT_EQ(layer->cascadeStars.size(), 2u) << "the selection changed";
    EXPECT_TRUE(layer->groupInfoLabel->isVisible());
    EXPECT_FALSE(layer->magicMode);
    EXPECT_EQ(layerCells(*layer), cells);
    EXPECT_EQ(harness.host().callsOf("saveBool").size(), 0u) << "the switch is not stored";

    harness.tap(middle);
    EXPECT_TRUE(HAVESOUND);
    EXPECT_EQ(texturePath(layer->soundIcon), "pic/labaok.png");
}

TEST_F(GameLayerTouch, SoundOffPlaysNothingButStillSelects) {
    GameLayer* layer = resume(kRowBoard);
    finishDeal();
    HAVESOUND = false;
    harness.takeSounds();
    tapCell(0, 0);
    tapCell(0, 1);
    // The sounds are recorded as they play, so turning the switch on here does not affect the
    // check that follows.
    HAVESOUND = true;
    EXPECT_TRUE(harness.takeSounds().empty());
    // Four stars left prove that both taps worked: the first selected the pair and the second
    // popped it.
    EXPECT_EQ(starCount(*layer), 4);
}

}  // namespace
}  // namespace hexstars::test
