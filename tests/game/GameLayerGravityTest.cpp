/*
 * Tests how stars fall and shift on a game layer, both in its board data and on the screen. A
 * board goes in through putBoard, a move method is called straight on the layer, and the harness
 * then runs the clock. The data (starMap, starGrid and each star's row and column) must be final
 * when the call returns, while the sprites arrive later. So the grid is checked against the map at
 * once, but positions only after time has passed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/game/CoreLayerFixture.h"

namespace hexstars::test {
namespace {

class GameLayerGravity : public CoreLayerTest {};

struct FallCase {
    board::Cell from;
    board::Cell to;
};

// Even rows sit half a column to the right of odd ones. The same step therefore keeps the column
// number from an odd row, (3,4) to (2,4), and adds one from an even row, (6,7) to (5,8).
TEST_F(GameLayerGravity, OneStepDownRightMovesTheStarOneRowDownAndHalfAColumnRight) {
    for (const FallCase& c : {FallCase{{3, 4}, {2, 4}}, FallCase{{6, 7}, {5, 8}}}) {
        BoardRows rows{};
        // The braces alone leave null pointers, and fillMap builds a std::string from each entry,
        // which must not be null.
        rows.fill("");
        std::string line(static_cast<std::size_t>(c.from.col), '.');
        line += '2';
        rows[kBoardRows - 1 - c.from.row] = line.c_str();
        putBoard(rows);
        Star* star = starAt(c.from.row, c.from.col);
        const engine::Point start = star->position();

        layer->calcuMoveDownAndRight();
        EXPECT_EQ(star->row, c.to.row);
        EXPECT_EQ(star->col, c.to.col);
        EXPECT_EQ(starAt(c.to.row, c.to.col), star);
        EXPECT_EQ(starAt(c.from.row, c.from.col), nullptr);
        EXPECT_EQ(layer->starMap[c.to.row][c.to.col], 2);
        EXPECT_EQ(layer->starMap[c.from.row][c.from.col], 0);

        harness.advance(1.6);
        EXPECT_NEAR(star->position().x - start.x, 20.784609, 0.001);
        EXPECT_NEAR(star->position().y - start.y, -36, 0.001);
        EXPECT_EQ(star->actionCount(), 0) << "a fall lasts 1.6 s";
    }
}

TEST_F(GameLayerGravity, EvenRowStarAgainstTheRightEdgeStays) {
    // String 7 is row 9 - 7 = 2. A step from this even row would lead to column 11, past the last
    // column, 10.
    putBoard({"", "", "", "", "", "", "", "..........4", "", ""});
    layer->calcuMoveDownAndRight();
    EXPECT_EQ(starAt(2, 10)->row, 2);
    EXPECT_EQ(starAt(2, 10)->actionCount(), 0);
}

// The hole at (0,5) is filled along one diagonal: (1,5) drops into it, (2,4) into (1,5), (3,4)
// into (2,4) and so on up to (9,1). Those are the nine moving stars, and (9,1) is left empty.
TEST_F(GameLayerGravity, FullDiagonalFallsTogetherInOnePass) {
    fillBoard(1);
    layer->removeChild(starAt(0, 5));
    layer->starGrid[board::cellIndex(0, 5)] = nullptr;
    layer->starMap[0][5] = 0;
    layer->calcuMoveDownAndRight();
    int moving = 0;
    for (const Star* star : GameHarness::findAll<Star>(layer)) moving += star->actionCount() > 0 ? 1 : 0;
    EXPECT_EQ(moving, 9);
    EXPECT_EQ(layer->starMap[9][1], 0);
    expectGridMirrorsMap();
    harness.advance(1.6);
    expectStarsAtRest();
}

TEST_F(GameLayerGravity, ColumnShiftTakesAThirdOfASecond) {
    // Bottom line 7 empty: everything right of it shifts one column left.
    fillBoard(2);
    for (int row = 0; row < kBoardRows; ++row) {
        const int col = board::bottomLineColumn(7, row);
        layer->removeChild(starAt(row, col));
        layer->starGrid[board::cellIndex(row, col)] = nullptr;
        layer->starMap[row][col] = 0;
    }
    layer->calcuMoveDisToLeft();
    expectGridMirrorsMap();
    harness.advance(0.3);
    expectStarsAtRest();
    for (const Star* star : GameHarness::findAll<Star>(layer)) EXPECT_EQ(star->actionCount(), 0);
}

TEST_F(GameLayerGravity, SettleBoardMakesTheMovesOfTheBoardRule) {
    putBoard({"1", "2", "3", "4", "5", "1", "2", "3", "4", "5.........1"});
    board::ColourMap expected;
    // Copied before settleBoard changes starMap, so the rule and the layer start from the same
    // board.
    std::copy(&layer->starMap[0][0], &layer->starMap[0][0] + kBoardCells, &expected[0][0]);
    board::Steps steps;
    board::settle(expected, steps);
    layer->settleBoard();
    EXPECT_TRUE(std::equal(&expected[0][0], &expected[0][0] + kBoardCells, &layer->starMap[0][0])) << mapText(layer->starMap);
    expectGridMirrorsMap();
    harness.advance(1.61);
    expectStarsAtRest();
}

// Plays random pops on full boards: right after each pop the board data is final, and once
// the movements have played out every star stands on its cell.
TEST_F(GameLayerGravity, AfterEveryPopTheDataIsFinalAndTheStarsLandOnTheirCells) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> colour(1, 5);
    for (int game = 0; game < 6; ++game) {
        BoardRows rows;
        std::array<std::string, kBoardRows> text;
        for (int i = 0; i < kBoardRows; ++i) {
            for (int c = 0; c < kBoardCols; ++c) text[i] += static_cast<char>('0' + colour(rng));
            // rows keeps bare pointers into text, so text must outlive putBoard, and each string
            // must be complete before its pointer is taken, as growing it could move the
            // characters.
            rows[i] = text[i].c_str();
        }
        putBoard(rows);
        // Pops alone cannot reach this cap: 110 cells lose at least two stars a pop, so a game has
        // at most 55.
        for (int popCount = 0; popCount < 60; ++popCount) {
            std::vector<board::Cell> starts;
            for (int r = 0; r < kBoardRows; ++r)
                for (int c = 0; c < kBoardCols; ++c)
                    if (layer->starMap[r][c] != 0) starts.push_back({r, c});
            std::shuffle(starts.begin(), starts.end(), rng);
            bool popped = false;
            for (board::Cell s : starts) {
                layer->calCascadeStar(s.row, s.col);
                if (layer->cascadeStars.size() < 2) continue;
                const std::string before = mapText(layer->starMap);
                layer->touchRow = s.row;
                layer->touchCol = s.col;
                layer->removeCascadeStar();
                board::ColourMap settled;
                std::copy(&layer->starMap[0][0], &layer->starMap[0][0] + kBoardCells, &settled[0][0]);
                board::Steps more;
                board::settle(settled, more);
                ASSERT_TRUE(more.empty()) << "board not final after the pop\n" << before;
                expectGridMirrorsMap(before);
                // A tap may come at once; every second pop waits for the movements.
                if (popCount % 2 == 1) {
                    // Just past the 1.6 s of a fall. After an even count the next pop starts while
                    // stars are still moving.
                    harness.advance(1.61);
                    expectStarsAtRest(before);
                }
                popped = true;
                break;
            }
            if (!popped) break;
            // A failed ASSERT in a helper leaves only that helper, so this is what ends the test
            // after the first bad pop.
            if (HasFailure()) return;
        }
        harness.advance(1.61);
        expectStarsAtRest();
    }
}

}  // namespace
}  // namespace hexstars::test
