/*
 * Checks the rules of a staggered board of 10 rows and 11 columns, where 0 is an empty cell and
 * other numbers are colours. Small boards drawn as text pin neighbour order, group search, point
 * lookup, single gravity and closing passes, the end of a level and the scoring tables. The passes
 * change the map in place and append their moves to a Steps list, so tests compare the moves and
 * their order as well as the board. Whole settling is also run on random boards against a plain
 * reference and by replaying its moves star by star.
 */
#include "Classes/game/BoardRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <random>
#include <set>

#include "tests/game/BoardText.h"

namespace hexstars::board {
namespace {

using test::BoardRows;
using test::fillAll;
using test::fillMap;
using test::mapText;

std::string cellText(Cell c) { return "(" + std::to_string(c.row) + "," + std::to_string(c.col) + ")"; }

// Builds failure messages with one move per line, such as "(3,4)->(2,4) fall". A kind other than
// Fall and ShiftLeft prints as "right", so a new kind would need its own word here.
std::string stepsText(const Steps& steps) {
    std::string text;
    for (const Step& s : steps) {
        const char* kind = s.kind == StepKind::Fall ? "fall" : s.kind == StepKind::ShiftLeft ? "left" : "right";
        text += cellText(cellAt(s.from)) + "->" + cellText(cellAt(s.to)) + " " + kind + "\n";
    }
    return text;
}

Step step(int fromRow, int fromCol, int toRow, int toCol, StepKind kind) {
    // Cell indices run from 0 to 109 on this board, so the narrowing casts lose nothing. A board
    // of more than 256 cells would no longer fit.
    return {static_cast<std::uint8_t>(cellIndex(fromRow, fromCol)), static_cast<std::uint8_t>(cellIndex(toRow, toCol)), kind};
}

// --- adjacency -------------------------------------------------------------------------------

struct NeighbourCase {
    Cell cell;
    // These may lie off the board: neighbourCell does not clip, so (0, 0) lists (0, -1) and (-1,
    // 0). Bounds have to be checked before such a cell is used to index a map.
    std::array<Cell, kNeighbours> expected;
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it to name the failing parameter,
// so it has to stay in the parameter type's namespace.
void PrintTo(const NeighbourCase& c, std::ostream* os) { *os << "(" << c.cell.row << "," << c.cell.col << ")"; }

class NeighbourOrder : public testing::TestWithParam<NeighbourCase> {};

TEST_P(NeighbourOrder, FollowsLeftAboveRightBelowThenTheRowsDiagonals) {
    const NeighbourCase& c = GetParam();
    // The number k has a fixed meaning for 0 to 3, but 4 and 5 depend on the row. For even (2, 4)
    // they are above right (3, 5) and below right (1, 5); for odd (3, 4) they are below left (2,
    // 3) and above left (4, 3). Group search order and the number findFirstPair returns both rest
    // on this order.
    for (int k = 0; k < kNeighbours; ++k) {
        EXPECT_EQ(neighbourCell(c.cell.row, c.cell.col, k), c.expected[k])
            << "neighbour " << k << " of " << cellText(c.cell) << " is " << cellText(neighbourCell(c.cell.row, c.cell.col, k));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EvenAndOddRows, NeighbourOrder,
    testing::Values(
        NeighbourCase{{2, 4}, {{{2, 3}, {3, 4}, {2, 5}, {1, 4}, {3, 5}, {1, 5}}}},
        NeighbourCase{{3, 4}, {{{3, 3}, {4, 4}, {3, 5}, {2, 4}, {2, 3}, {4, 3}}}},
        NeighbourCase{{0, 0}, {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, 1}, {-1, 1}}}},
        NeighbourCase{{9, 10}, {{{9, 9}, {10, 10}, {9, 11}, {8, 10}, {8, 9}, {10, 9}}}}));

struct JoinCase {
    Cell start;
    Cell other;
    bool joined;
};

void PrintTo(const JoinCase& c, std::ostream* os) { *os << "(" << c.start.row << "," << c.start.col << ") with (" << c.other.row << "," << c.other.col << ")"; }

class PairJoins : public testing::TestWithParam<JoinCase> {};

TEST_P(PairJoins, OnlyThroughTheSixNeighboursOfTheRowsParity) {
    const JoinCase& c = GetParam();
    ColourMap map{};
    // These two cells hold the only stars, so the group found from start has size 2 exactly when
    // they touch.
    map[c.start.row][c.start.col] = 2;
    map[c.other.row][c.other.col] = 2;
    Group group;
    findGroup(map, c.start, group);
    EXPECT_EQ(group.size, c.joined ? 2 : 1) << cellText(c.start) << " with " << cellText(c.other);
}

// The two parities mirror each other: (2, 4) joins (3, 5) but not (3, 3), while (3, 4) joins (4,
// 3) but not (4, 5). Using one row's offsets for the other would fail both a joined and an
// unjoined case.
INSTANTIATE_TEST_SUITE_P(StaggeredGrid, PairJoins,
                         testing::Values(JoinCase{{2, 4}, {3, 5}, true}, JoinCase{{2, 4}, {1, 5}, true},
                                         JoinCase{{2, 4}, {3, 3}, false}, JoinCase{{2, 4}, {1, 3}, false},
                                         JoinCase{{3, 4}, {2, 3}, true}, JoinCase{{3, 4}, {4, 3}, true},
                                         JoinCase{{3, 4}, {4, 5}, false}, JoinCase{{3, 4}, {2, 5}, false},
                                         JoinCase{{0, 10}, {1, 10}, true}, JoinCase{{1, 0}, {0, 0}, true},
                                         JoinCase{{4, 6}, {4, 8}, false}));

// --- group search ----------------------------------------------------------------------------

std::vector<Cell> groupCells(const Group& g) { return {g.cells.begin(), g.cells.begin() + g.size}; }

TEST(FindGroup, IsDepthFirstInTheExaminationOrder) {
    // Row 1 (odd) holds (1, 0); row 0 holds (0, 0) (0, 1) (0, 2).
    // From (0, 1) [even]: left (0,0) push, above (1,1) empty, right (0,2) push, below off,
    // above right (1,2) empty, below right off. Stack: (0,0) (0,2).
    // Take (0,2): nothing new. Take (0,0): left off, above (1,0) push. Take (1,0).
    ColourMap map{};
    fillMap(map, BoardRows{"", "", "", "", "", "", "", "", "1", "111"});
    Group group;
    findGroup(map, {0, 1}, group);
    // The order matters as well as the set: the cell pushed last is taken first, which puts (0, 2)
    // ahead of (0, 0). A queue in place of the stack would swap them.
    const std::vector<Cell> expected{{0, 1}, {0, 2}, {0, 0}, {1, 0}};
    EXPECT_EQ(groupCells(group), expected);
}

TEST(FindGroup, EmptyOrOffBoardCellGivesNoGroup) {
    ColourMap map{};
    fillAll(map, 3);
    map[5][5] = 0;
    Group group;
    // The rest of the board is one colour, so a start that was not rejected would give a large
    // group instead of 0. The off-board starts step just past each of the four edges.
    for (Cell c : {Cell{5, 5}, Cell{-1, 0}, Cell{10, 0}, Cell{0, -1}, Cell{0, 11}}) {
        findGroup(map, c, group);
        EXPECT_EQ(group.size, 0) << cellText(c);
    }
}

TEST(FindGroup, WholeBoardOfOneColourIsOneGroupOfEveryCell) {
    ColourMap map{};
    fillAll(map, 4);
    Group group;
    findGroup(map, {4, 7}, group);
    ASSERT_EQ(group.size, kCells);
    EXPECT_EQ(group.cells[0], (Cell{4, 7}));
    std::set<int> seen;
    for (Cell c : groupCells(group)) seen.insert(cellIndex(c.row, c.col));
    // A size of 110 alone could hide a cell listed twice and another missed; 110 distinct indices
    // rule that out.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kCells));
}

TEST(FindGroup, StopsAtOtherColours) {
    ColourMap map{};
    fillMap(map, BoardRows{"", "", "", "", "", "", "", "", "", "11211"});
    Group group;
    findGroup(map, {0, 0}, group);
    // Sharing a colour is not enough: the 2 in column 2 cuts off the 1s in columns 3 and 4, so the
    // search from column 0 finds 2 cells, not 4.
    EXPECT_EQ(group.size, 2);
    // The same Group is used again and its size goes from 2 to 1, so a search starts afresh
    // instead of adding to what the last one left.
    findGroup(map, {0, 2}, group);
    EXPECT_EQ(group.size, 1);
}

// --- cell at a point -------------------------------------------------------------------------

struct PointCase {
    double x, y;
    Cell expected;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << "at (" << c.x << ", " << c.y << ")"; }

class CellAtPoint : public testing::TestWithParam<PointCase> {};

TEST_P(CellAtPoint, TruncatesRowThenShiftedColumn) {
    const PointCase& c = GetParam();
    // The table fits rows 36 high and columns 41.6 wide, with even rows shifted by 20.8. For (100,
    // 10) the row is 0 and (100 - 20.8) / 41.6 = 1.9 gives column 1. For (20, 0) the quotient is
    // -0.02, and truncation towards zero gives column 0 where rounding down would give -1. Results
    // such as (9, 11) and (22, 0) are off the board, so callers need isOnBoard before using the
    // cell.
    EXPECT_EQ(cellAtPoint(c.x, c.y), c.expected) << "at (" << c.x << ", " << c.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Board, CellAtPoint,
                         testing::Values(PointCase{100, 40, {1, 2}}, PointCase{100, 10, {0, 1}},
                                         PointCase{0, 0, {0, 0}}, PointCase{20, 0, {0, 0}},
                                         PointCase{479, 359.9, {9, 11}}, PointCase{10, 800, {22, 0}},
                                         PointCase{41.6, 36, {1, 1}}, PointCase{62.4, 72, {2, 1}}));

TEST(CellAtPointGuard, FarOffPointsStayOffTheBoardWithoutOverflow) {
    // Converting a double that does not fit in an int is undefined in C++, so values this large
    // have to be caught before the conversion.
    EXPECT_FALSE(isOnBoard(cellAtPoint(1e30, 1e30).row, cellAtPoint(1e30, 1e30).col));
    EXPECT_FALSE(isOnBoard(cellAtPoint(-1e30, 5).row, cellAtPoint(-1e30, 5).col));
    // NaN compares false with everything, so a range check written as "too small or too large"
    // would let it through; it needs to end up off the board too.
    const Cell nan = cellAtPoint(std::nan(""), std::nan(""));
    EXPECT_FALSE(isOnBoard(nan.row, nan.col));
}

// --- moves-left test -------------------------------------------------------------------------

TEST(FindFirstPair, ScansRowsBottomUpAndNamesTheMatchingNeighbour) {
    ColourMap map{};
    // (2, 4) even with (3, 5) above right: neighbour 4. Nothing below row 2 pairs.
    fillMap(map, BoardRows{"", "", "", "", "", "", ".....1", "....1", "", "1.2.3"});
    const auto pair = findFirstPair(map);
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->cell, (Cell{2, 4}));
    // The number is an index in neighbourCell's order, where 4 means above right for this even
    // row. For an odd row the same number would mean below left.
    EXPECT_EQ(pair->neighbour, 4);
}

TEST(FindFirstPair, NoneOnABoardWithoutPairs) {
    ColourMap map{};
    // Stars in a row have an empty cell between them, and row 1 is empty, so no two stars touch
    // whatever their colours.
    fillMap(map, BoardRows{"", "", "", "", "", "", "", "1.2.1.2.1.2", "", "2.1.2.1.2.1"});
    EXPECT_FALSE(findFirstPair(map).has_value());
    ColourMap empty{};
    EXPECT_FALSE(findFirstPair(empty).has_value());
}

// --- gravity and closing ---------------------------------------------------------------------

TEST(GravityPass, StepsToTheLowerRightNeighbourOfTheRowsParity) {
    ColourMap map{};
    map[3][4] = 1;  // odd row: straight down to (2, 4)
    map[6][7] = 2;  // even row: down and one column right to (5, 8)
    Steps steps;
    EXPECT_TRUE(gravityPass(map, steps));
    // Moves are listed from the lower row upwards, and each star moves a single row per pass even
    // when there is more empty space beneath it.
    const Steps expected{step(3, 4, 2, 4, StepKind::Fall), step(6, 7, 5, 8, StepKind::Fall)};
    EXPECT_EQ(steps, expected) << stepsText(steps);
    EXPECT_EQ(map[2][4], 1);
    EXPECT_EQ(map[5][8], 2);
    EXPECT_EQ(map[3][4], 0);
    EXPECT_EQ(map[6][7], 0);
}

TEST(GravityPass, EvenRowStarAgainstTheRightEdgeDoesNotFall) {
    ColourMap map{};
    map[2][10] = 5;
    Steps steps;
    // From an even row the star would step to column 11, which is off the board. It stays put
    // although (1, 10) straight below is empty: there is no second direction to try.
    EXPECT_FALSE(gravityPass(map, steps));
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(map[2][10], 5);
}

TEST(GravityPass, FullDiagonalAboveOneEmptiedCellFallsTogether) {
    ColourMap map{};
    fillAll(map, 1);
    map[0][5] = 0;
    Steps steps;
    // One pass carries the whole diagonal because lower rows go first: (1, 5) drops into (0, 5),
    // which frees (1, 5) for (2, 4), and so on up to row 9. Going from the top down, only the star
    // at (1, 5) could move in this pass.
    gravityPass(map, steps);
    // The diagonal ending in (0, 5): every star steps into the cell just left below it.
    const Steps expected{step(1, 5, 0, 5, StepKind::Fall), step(2, 4, 1, 5, StepKind::Fall),
                         step(3, 4, 2, 4, StepKind::Fall), step(4, 3, 3, 4, StepKind::Fall),
                         step(5, 3, 4, 3, StepKind::Fall), step(6, 2, 5, 3, StepKind::Fall),
                         step(7, 2, 6, 2, StepKind::Fall), step(8, 1, 7, 2, StepKind::Fall),
                         step(9, 1, 8, 1, StepKind::Fall)};
    EXPECT_EQ(steps, expected) << stepsText(steps);
    EXPECT_EQ(map[9][1], 0);
}

TEST(BottomAndWallLines, FollowTheirTables) {
    const int bottom[4][10] = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                               {1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
                               {3, 3, 2, 2, 1, 1, 0, 0, 0, 0},
                               {7, 7, 6, 6, 5, 5, 4, 4, 3, 3}};
    const int lines[4] = {0, 1, 3, 7};
    for (int i = 0; i < 4; ++i)
        for (int row = 0; row < kRows; ++row)
            EXPECT_EQ(bottomLineColumn(lines[i], row), bottom[i][row]) << "line " << lines[i] << " row " << row;
    const std::vector<Cell> wall1{{1, 10}, {2, 9}, {3, 9}, {4, 8}, {5, 8}, {6, 7}, {7, 7}, {8, 6}, {9, 6}};
    const std::vector<Cell> wall6{{6, 10}, {7, 10}, {8, 9}, {9, 9}};
    for (const Cell& c : wall1) EXPECT_EQ(wallLineColumn(1, c.row), c.col) << cellText(c);
    for (const Cell& c : wall6) EXPECT_EQ(wallLineColumn(6, c.row), c.col) << cellText(c);
}

// A full board of colour 1 with one line's cells emptied.
void fullBoardWithout(ColourMap& map, const std::vector<Cell>& cells) {
    fillAll(map, 1);
    for (const Cell& c : cells) map[c.row][c.col] = 0;
}

std::vector<Cell> bottomLine(int g) {
    std::vector<Cell> cells;
    for (int row = 0; row < kRows; ++row) cells.push_back({row, bottomLineColumn(g, row)});
    return cells;
}

TEST(ClosingPass, EmptyBottomLineOfTheLeftHalfPullsTheStarsLeftOfItRight) {
    ColourMap map{};
    fullBoardWithout(map, bottomLine(3));
    Steps steps;
    closingPass(map, steps);
    // In each row the star nearest the gap moves first, so every move lands on a cell that is
    // already empty: in row 0, 2 goes to 3, then 1 to 2, then 0 to 1. From row 6 up the line is at
    // column 0 and has nothing to its left.
    Steps expected;
    for (int row : {0, 1})
        for (int col : {2, 1, 0}) expected.push_back(step(row, col, row, col + 1, StepKind::ShiftRight));
    for (int row : {2, 3})
        for (int col : {1, 0}) expected.push_back(step(row, col, row, col + 1, StepKind::ShiftRight));
    for (int row : {4, 5}) expected.push_back(step(row, 0, row, 1, StepKind::ShiftRight));
    EXPECT_EQ(steps, expected) << stepsText(steps);
}

TEST(ClosingPass, EmptyBottomLineOfTheRightHalfPullsTheStarsRightOfItLeft) {
    ColourMap map{};
    fullBoardWithout(map, bottomLine(7));
    Steps steps;
    closingPass(map, steps);
    // The mirror of the left half: columns go upwards, again starting beside the gap. In row 0
    // column 8 moves to 7, then 9 to 8, then 10 to 9.
    Steps expected;
    for (int row = 0; row < kRows; ++row)
        for (int col = bottomLineColumn(7, row) + 1; col < kCols; ++col)
            expected.push_back(step(row, col, row, col - 1, StepKind::ShiftLeft));
    EXPECT_EQ(steps, expected) << stepsText(steps);
}

TEST(ClosingPass, BottomGapAtColumnZeroShiftsNothing) {
    ColourMap map{};
    fullBoardWithout(map, bottomLine(0));
    Steps steps;
    EXPECT_FALSE(closingPass(map, steps)) << stepsText(steps);
}

TEST(ClosingPass, ClosesOnlyTheRightmostBottomGap) {
    ColourMap map{};
    std::vector<Cell> cells = bottomLine(2);
    for (Cell c : bottomLine(8)) cells.push_back(c);
    fullBoardWithout(map, cells);
    Steps steps;
    closingPass(map, steps);
    ASSERT_FALSE(steps.empty());
    for (const Step& s : steps) EXPECT_EQ(s.kind, StepKind::ShiftLeft) << stepsText(steps);
    EXPECT_EQ(map[0][2], 0) << mapText(map);
}

TEST(ClosingPass, EmptyWallLinePullsTheRowsBeyondItLeft) {
    ColourMap map{};
    fullBoardWithout(map, {{2, 10}, {3, 10}, {4, 9}, {5, 9}, {6, 8}, {7, 8}, {8, 7}, {9, 7}});
    Steps steps;
    closingPass(map, steps);
    const Steps expected{step(4, 10, 4, 9, StepKind::ShiftLeft), step(5, 10, 5, 9, StepKind::ShiftLeft),
                         step(6, 9, 6, 8, StepKind::ShiftLeft),  step(6, 10, 6, 9, StepKind::ShiftLeft),
                         step(7, 9, 7, 8, StepKind::ShiftLeft),  step(7, 10, 7, 9, StepKind::ShiftLeft),
                         step(8, 8, 8, 7, StepKind::ShiftLeft),  step(8, 9, 8, 8, StepKind::ShiftLeft),
                         step(8, 10, 8, 9, StepKind::ShiftLeft), step(9, 8, 9, 7, StepKind::ShiftLeft),
                         step(9, 9, 9, 8, StepKind::ShiftLeft),  step(9, 10, 9, 9, StepKind::ShiftLeft)};
    EXPECT_EQ(steps, expected) << stepsText(steps);
}

TEST(ClosingPass, KeepsTheEmptyCellsBetweenShiftedStars) {
    ColourMap map{};
    // Line 7 is empty; row 1 has stars at 8 and 10 with 9 empty between them.
    fillMap(map, BoardRows{"", "", "", "", "", "", "", "", "1111111.1.1", "1111111.111"});
    Steps steps;
    closingPass(map, steps);
    // Each star moves exactly one column rather than closing up to the next star: 8 goes to 7 and
    // 10 to 9, so the hole between them moves from column 9 to column 8.
    EXPECT_EQ(map[1][7], 1) << mapText(map);
    EXPECT_EQ(map[1][8], 0) << mapText(map);
    EXPECT_EQ(map[1][9], 1) << mapText(map);
    EXPECT_EQ(map[1][10], 0) << mapText(map);
}

// --- settling as a whole ---------------------------------------------------------------------

// The literal settle: every pass of every phase, without stopping early.
void literalSettle(ColourMap& map, Steps& steps) {
    for (int i = 0; i < kSettlePasses; ++i) gravityPass(map, steps);
    for (int i = 0; i < kSettlePasses; ++i) closingPass(map, steps);
    for (int i = 0; i < kSettlePasses; ++i) {
        gravityPass(map, steps);
        closingPass(map, steps);
    }
}

void randomMap(ColourMap& map, std::mt19937& rng, int emptyPercent) {
    std::uniform_int_distribution<int> percent(0, 99), colour(1, 5);
    for (auto& row : map)
        for (int& cell : row) cell = percent(rng) < emptyPercent ? 0 : colour(rng);
}

// Pops random groups of two or more from a full board, settling after each, as play would.
template <class Visit>
void playRandomGames(int games, unsigned seed, Visit visit) {
    std::mt19937 rng(seed);
    for (int game = 0; game < games; ++game) {
        ColourMap map{};
        std::uniform_int_distribution<int> colour(1, 5);
        for (auto& row : map)
            for (int& cell : row) cell = colour(rng);
        for (;;) {
            std::vector<Cell> starts;
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kCols; ++c)
                    if (map[r][c] != 0) starts.push_back({r, c});
            // Trying the starts in random order picks the group to pop at random, with larger
            // groups more likely since they hold more starts.
            std::shuffle(starts.begin(), starts.end(), rng);
            Group group;
            bool popped = false;
            for (Cell s : starts) {
                findGroup(map, s, group);
                if (group.size < 2) continue;
                for (int i = 0; i < group.size; ++i) map[group.cells[i].row][group.cells[i].col] = 0;
                popped = true;
                break;
            }
            // No start belongs to a group of two or more, so the game is over. Each round before
            // that removes at least two stars, which guarantees an end.
            if (!popped) break;
            // The visitor gets the game's own map, not a copy, so what it changes is the board the
            // next pop is chosen from.
            visit(map);
        }
    }
}

TEST(Settle, StoppingEachPhaseEarlyGivesTheLiteralPassesMovesOnRandomBoards) {
    std::mt19937 rng(20261223);
    for (int i = 0; i < 3000; ++i) {
        ColourMap a{};
        // Cycles through 0 to 89 percent empty, so both crowded and sparse boards are covered.
        randomMap(a, rng, i % 90);
        ColourMap b;
        std::copy(&a[0][0], &a[0][0] + kCells, &b[0][0]);
        // Taken as text now because settle changes the map, and a failure has to show the starting
        // board.
        const std::string before = mapText(a);
        Steps fast, literal;
        settle(a, fast);
        literalSettle(b, literal);
        // Comparing the moves in order is stricter than comparing final boards: it shows that
        // stopping a phase early left out no pass that would still have moved a star.
        ASSERT_EQ(fast, literal) << "board\n" << before;
        ASSERT_TRUE(std::equal(&a[0][0], &a[0][0] + kCells, &b[0][0])) << "board\n" << before;
    }
}

TEST(Settle, StoppingEarlyGivesTheLiteralPassesMovesInPlayedGames) {
    playRandomGames(200, 7, [](ColourMap& map) {
        ColourMap copy;
        std::copy(&map[0][0], &map[0][0] + kCells, &copy[0][0]);
        const std::string before = mapText(map);
        Steps fast, literal;
        settle(map, fast);
        literalSettle(copy, literal);
        ASSERT_EQ(fast, literal) << "board\n" << before;
    });
}

void expectSettled(const ColourMap& map, const std::string& before) {
    for (int r = 1; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            if (map[r][c] == 0) continue;
            const bool even = r % 2 == 0;
            // An even row's star in the last column has no lower right cell and may rest there, so
            // it is not held to the rule below. For others, (2, 4) looks at (1, 5) and (3, 4) at
            // (2, 4).
            if (even && c == kCols - 1) continue;
            const int below = even ? c + 1 : c;
            EXPECT_NE(map[r - 1][below], 0) << "star at " << cellText({r, c}) << " over an empty cell\nbefore\n"
                                            << before << "after\n" << mapText(map);
        }
    }
}

std::map<int, int> colourCounts(const ColourMap& map) {
    std::map<int, int> counts;
    for (const auto& row : map)
        for (int cell : row)
            if (cell != 0) ++counts[cell];
    return counts;
}

TEST(Settle, LeavesNoStarOverAnEmptyLowerRightCellAndKeepsEveryStar) {
    auto check = [](const ColourMap& start) {
        ColourMap map;
        std::copy(&start[0][0], &start[0][0] + kCells, &map[0][0]);
        const std::string before = mapText(map);
        // Follow each star by its own id through the moves.
        int ids[kCells];
        // An id is the star's starting index, and -1 marks an empty cell. A fall from (3, 4) to
        // (2, 4) goes from index 37 to 26, so ids[26] becomes 37 and ids[37] becomes -1.
        for (int i = 0; i < kCells; ++i) ids[i] = (&map[0][0])[i] != 0 ? i : -1;
        Steps steps;
        settle(map, steps);
        for (const Step& s : steps) {
            // Checked move by move, so each step has to be valid on the board as it stands at that
            // moment. A correct list in the wrong order fails here even when the final board is
            // right.
            ASSERT_NE(ids[s.from], -1) << "a move from an empty cell " << cellText(cellAt(s.from)) << "\n" << before;
            ASSERT_EQ(ids[s.to], -1) << "a move onto a star " << cellText(cellAt(s.to)) << "\n" << before;
            ids[s.to] = ids[s.from];
            ids[s.from] = -1;
        }
        for (int i = 0; i < kCells; ++i) {
            const int colour = (&map[0][0])[i];
            ASSERT_EQ(colour != 0, ids[i] != -1) << "cell " << cellText(cellAt(i)) << "\n" << before;
            if (ids[i] == -1) continue;
            // The id leads back to the cell where the star began, so its colour there has to match
            // the colour now found where the moves left it.
            ASSERT_EQ(colour, (&start[0][0])[ids[i]]) << "cell " << cellText(cellAt(i)) << "\n" << before;
        }
        EXPECT_EQ(colourCounts(map), colourCounts(start)) << before;
        expectSettled(map, before);
    };
    std::mt19937 rng(99);
    for (int i = 0; i < 2000; ++i) {
        ColourMap map{};
        randomMap(map, rng, i % 95);
        check(map);
        // A failed ASSERT leaves only the lambda, so without this the loop would go on to the
        // remaining boards.
        if (testing::Test::HasFailure()) return;
    }
    playRandomGames(100, 11, [&](ColourMap& map) { check(map); });
}

TEST(Settle, NothingToSettleMakesNoMove) {
    ColourMap map{};
    fillAll(map, 2);
    Steps steps;
    settle(map, steps);
    EXPECT_TRUE(steps.empty());
    ColourMap empty{};
    // Every line of this board is empty, yet there is no star to shift, so an empty line alone
    // must not produce a move.
    settle(empty, steps);
    EXPECT_TRUE(steps.empty());
}

// --- end of level ----------------------------------------------------------------------------

struct EndTickCase {
    const char* name;
    BoardRows rows;
    std::vector<Cell> cleared;
    // False whenever the scan stopped at a single star, even the last one: a lone star at (0, 0)
    // is cleared with finished false, while an empty board gives true with nothing cleared.
    bool finished;
};

void PrintTo(const EndTickCase& c, std::ostream* os) { *os << c.name; }

class EndTickScan : public testing::TestWithParam<EndTickCase> {};

TEST_P(EndTickScan, ClearsFullRowsWholeAndStopsAtTheFirstStarOfAnyOtherRow) {
    const EndTickCase& c = GetParam();
    ColourMap map{};
    fillMap(map, c.rows);
    EndTick tick;
    // The scan goes from the top row down and from right to left. A full row is cleared whole and
    // the scan goes on; in any other row the first star is cleared and the scan stops. With row 1
    // full and "3.4" below it, that is eleven cells of row 1, then (0, 2), leaving the 3 for
    // later.
    endTick(map, tick);
    // Only the first count entries belong to this tick.
    const std::vector<Cell> got(tick.cleared.begin(), tick.cleared.begin() + tick.count);
    EXPECT_EQ(got, c.cleared) << c.name;
    EXPECT_EQ(tick.finished, c.finished) << c.name;
}

std::vector<Cell> fullRow(int row) {
    std::vector<Cell> cells;
    // Right to left, matching the scan, since the cleared cells are compared in order.
    for (int col = kCols - 1; col >= 0; --col) cells.push_back({row, col});
    return cells;
}

std::vector<Cell> joined(std::vector<Cell> a, const std::vector<Cell>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, EndTickScan,
    testing::Values(EndTickCase{"empty board", {"", "", "", "", "", "", "", "", "", ""}, {}, true},
                    EndTickCase{"top right first", {"", "", "", "", "", "", "", "1..2", "", "3"}, {{2, 3}}, false},
                    EndTickCase{"last star at (0, 0)", {"", "", "", "", "", "", "", "", "", "3"}, {{0, 0}}, false},
                    EndTickCase{"full bottom row", {"", "", "", "", "", "", "", "", "", "11111111111"}, fullRow(0), true},
                    EndTickCase{"full row, then the next row's first star",
                                {"", "", "", "", "", "", "", "", "22222222222", "3.4"},
                                joined(fullRow(1), {{0, 2}}),
                                false},
                    EndTickCase{"two full rows", {"", "", "", "", "", "", "", "", "22222222222", "33333333333"},
                                joined(fullRow(1), fullRow(0)), true}));

// --- points, bonus, praise -------------------------------------------------------------------

TEST(GroupPoints, AreFiveTimesTheSquare) {
    const std::pair<int, int> cases[] = {{2, 20}, {5, 125}, {10, 500}, {110, 60500}};
    for (auto [n, points] : cases) EXPECT_EQ(groupPoints(n), points) << n << " stars";
}

TEST(EndBonus, FollowsTheTableAndClamps) {
    // Nine entries, one for each count from 0 to 8 stars. The loop below reads up to kBonusSteps,
    // so raising that constant means extending this table.
    const int table[] = {1920, 1820, 1680, 1500, 1280, 1020, 720, 380, 0};
    for (int k = 0; k <= kBonusSteps; ++k) EXPECT_EQ(endBonus(k), table[k]) << k << " stars";
    // Counts beyond the table earn nothing, and the negative count below is treated as 0 stars.
    EXPECT_EQ(endBonus(9), 0);
    EXPECT_EQ(endBonus(110), 0);
    EXPECT_EQ(endBonus(-1), 1920);
}

struct PraiseCase {
    int n;
    const char* picture;  // null: no praise
    int sound;
    bool magic;
    bool refresh;
};

void PrintTo(const PraiseCase& c, std::ostream* os) { *os << "group of " << c.n; }

class PraiseTable : public testing::TestWithParam<PraiseCase> {};

TEST_P(PraiseTable, GivesPictureSoundAndAwards) {
    const PraiseCase& c = GetParam();
    const auto praise = praiseFor(c.n);
    // For sizes without praise the other expected fields are not looked at, and the absent result
    // must not be dereferenced.
    if (!c.picture) {
        EXPECT_FALSE(praise.has_value()) << c.n << " stars";
        return;
    }
    ASSERT_TRUE(praise.has_value()) << c.n << " stars";
    EXPECT_STREQ(praise->picture, c.picture) << c.n << " stars";
    EXPECT_EQ(praise->sound, c.sound) << c.n << " stars";
    EXPECT_EQ(praise->awardsMagicStar, c.magic) << c.n << " stars";
    EXPECT_EQ(praise->awardsRefresh, c.refresh) << c.n << " stars";
}

// The sizes sit on both sides of each threshold: 3 and 4, 5 and 6, 7 and 8, 9 and 10, 11 and 12.
// The top picture stays the same from 12 up, but the awards differ: 12 and 13 give only the magic
// star, and 14 adds the refresh.
INSTANTIATE_TEST_SUITE_P(
    GroupSizes, PraiseTable,
    testing::Values(PraiseCase{0, nullptr, 0, false, false}, PraiseCase{3, nullptr, 0, false, false},
                    PraiseCase{4, "pic/good.png", 12, false, false}, PraiseCase{5, "pic/good.png", 12, false, false},
                    PraiseCase{6, "pic/great.png", 18, false, false}, PraiseCase{7, "pic/great.png", 18, false, false},
                    PraiseCase{8, "pic/excellent.png", 13, false, false},
                    PraiseCase{9, "pic/excellent.png", 13, false, false},
                    PraiseCase{10, "pic/amazing.png", 19, false, false},
                    PraiseCase{11, "pic/amazing.png", 19, false, false},
                    PraiseCase{12, "pic/unbelieveable.png", 20, true, false},
                    PraiseCase{13, "pic/unbelieveable.png", 20, true, false},
                    PraiseCase{14, "pic/unbelieveable.png", 20, true, true},
                    PraiseCase{110, "pic/unbelieveable.png", 20, true, true}));

}  // namespace
}  // namespace hexstars::board
