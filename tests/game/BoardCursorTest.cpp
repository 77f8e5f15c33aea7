/*
 * Drives one Cursor through a string of moves on a staggered board and checks the cell it ends on.
 * The cursor is changed in place and keeps an aim besides its cell, so a step up or down can
 * depend on the steps before it, and a whole path has to run on the same object.
 */
#include "Classes/game/BoardCursor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace hexstars::board {
namespace {

struct CursorCase {
    const char* name;
    Cell start;
    // L, R, U, D in order.
    const char* moves;
    Cell end;
};

std::ostream& operator<<(std::ostream& out, const CursorCase& c) { return out << c.name; }

class CursorSteps : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorSteps, EndOnTheExpectedCell) {
    const CursorCase& c = GetParam();
    Cursor cursor = cursorAt(c.start);
    std::string path;
    for (const char* m = c.moves; *m; ++m) {
        // Any letter other than L, R and U counts as down, so a typing slip in a case moves the
        // cursor down instead of failing.
        const CursorMove move = *m == 'L' ? CursorMove::Left : *m == 'R' ? CursorMove::Right : *m == 'U' ? CursorMove::Up : CursorMove::Down;
        // For UUUURRU from (0, 5), four ups end on (4, 5), two rights on (4, 7), and the last up
        // leans right to (5, 8) because the sideways steps reset the aim.
        moveCursor(cursor, move);
        path += " (" + std::to_string(cursor.cell.row) + "," + std::to_string(cursor.cell.col) + ")";
    }
    EXPECT_EQ(cursor.cell, c.end) << c.moves << " went" << path;
}

// Even rows sit half a column right of odd rows: (0, 5) touches (1, 5) and (1, 6) above.
INSTANTIATE_TEST_SUITE_P(
    StaggeredBoard, CursorSteps,
    ::testing::Values(
        CursorCase{"LeftAndRightStayInTheRow", {4, 5}, "LLR", {4, 4}},
        CursorCase{"LeftStopsAtTheEdge", {3, 1}, "LLL", {3, 0}},
        CursorCase{"RightStopsAtTheEdge", {3, 9}, "RRR", {3, 10}},
        CursorCase{"FirstStepUpFromAnEvenRowLeansRight", {0, 5}, "U", {1, 6}},
        CursorCase{"StepsUpZigzagStraightUp", {0, 5}, "UUUU", {4, 5}},
        CursorCase{"StepsDownZigzagStraightDown", {9, 4}, "DDDD", {5, 4}},
        CursorCase{"UpThenDownComesBack", {0, 5}, "UD", {0, 5}},
        CursorCase{"TiesAlternateBetweenTheTwoCells", {0, 5}, "URU", {2, 6}},
        CursorCase{"AlongARowResetsTheAim", {0, 5}, "UUUURRU", {5, 8}},
        CursorCase{"UpFromTheLeftEdgeOfAnOddRowTakesTheOnlyCell", {1, 0}, "U", {2, 0}},
        CursorCase{"UpFromTheRightEdgeOfAnEvenRowTakesTheOnlyCell", {0, 10}, "U", {1, 10}},
        CursorCase{"TopAndBottomRowsStop", {9, 3}, "UU", {9, 3}},
        CursorCase{"BottomRowStops", {0, 3}, "D", {0, 3}}),
    [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hexstars::board
