/*
 * Checks findGroup against a plain depth-first search on seeded random boards, from every cell of
 * each board. Both results are turned into text and compared, so a different order fails just as a
 * different set of stars does, and the message shows the board. A separate test covers starts that
 * have no group at all.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <cctype>
#include <random>
#include <sstream>
#include <string>

#include "Classes/game/BoardRules.h"

namespace hexstars::board {
namespace {

// The group search as the rule states it: depth first from the start, neighbours examined in
// neighbourCell's order, each star taken when it is popped from the stack.
Group literalGroup(const ColourMap& map, Cell start) {
    Group group;
    // The bounds check must come first, since the map is indexed with the same row and column
    // right after it.
    if (!isOnBoard(start.row, start.col) || map[start.row][start.col] == 0) return group;
    const int colour = map[start.row][start.col];
    std::array<bool, kCells> marked{};
    // Room for every cell is enough: a cell is marked when it is pushed, so it can enter the stack
    // only once.
    std::array<Cell, kCells> stack;
    int depth = 0;
    marked[cellIndex(start.row, start.col)] = true;
    stack[depth++] = start;
    while (depth > 0) {
        // Last in, first out: of the neighbours just pushed, the one with the highest k is taken
        // next. Another order of taking would still find the same stars but list them differently.
        const Cell taken = stack[--depth];
        group.cells[group.size++] = taken;
        for (int k = 0; k < kNeighbours; ++k) {
            const Cell next = neighbourCell(taken.row, taken.col, k);
            if (!isOnBoard(next.row, next.col)) continue;
            const int index = cellIndex(next.row, next.col);
            // Marking here rather than at the pop keeps a star that touches two taken stars from
            // being pushed twice.
            if (marked[index] || map[next.row][next.col] != colour) continue;
            marked[index] = true;
            stack[depth++] = next;
        }
    }
    return group;
}

std::string boardText(const ColourMap& map) {
    std::ostringstream text;
    // Row 0 is the bottom row, so counting down prints the board as it is seen.
    for (int row = kRows - 1; row >= 0; --row) {
        for (int col = 0; col < kCols; ++col) text << map[row][col];
        text << '\n';
    }
    return text.str();
}

std::string cellsText(const Group& group) {
    std::ostringstream text;
    for (int i = 0; i < group.size; ++i) text << '(' << group.cells[i].row << ',' << group.cells[i].col << ')';
    return text.str();
}

struct BoardKind {
    const char* name;
    int colours;       // 1-5
    int emptyPercent;  // share of empty cells
};

void PrintTo(const BoardKind& kind, std::ostream* os) { *os << kind.name; }

class GroupSearchEquivalence : public testing::TestWithParam<BoardKind> {};

// Every start cell of many random boards: the same stars in the same order as the literal
// search, so the selection, the bursts and the points never change.
TEST_P(GroupSearchEquivalence, SameStarsInTheSameOrderFromEveryCell) {
    const BoardKind kind = GetParam();
    // The seed depends on the kind, so a failing board comes up again on the next run: five
    // colours with no holes gives 4242 + 500 + 0 = 4742.
    std::mt19937 rng(4242 + kind.colours * 100 + kind.emptyPercent);
    std::uniform_int_distribution<int> colour(1, kind.colours), percent(0, 99);
    for (int board = 0; board < 300; ++board) {
        ColourMap map{};
        // percent yields 0 to 99, so with emptyPercent 30 the values 0 to 29 empty the cell, and
        // with 0 no cell is ever empty.
        for (auto& row : map)
            for (int& cell : row) cell = percent(rng) < kind.emptyPercent ? 0 : colour(rng);
        for (int index = 0; index < kCells; ++index) {
            Group found;
            findGroup(map, cellAt(index), found);
            const Group expected = literalGroup(map, cellAt(index));
            ASSERT_EQ(cellsText(found), cellsText(expected))
                << kind.name << ", start (" << cellAt(index).row << ',' << cellAt(index).col << ") on\n" << boardText(map);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RandomBoards, GroupSearchEquivalence,
                         testing::Values(BoardKind{"full, five colours", 5, 0}, BoardKind{"full, two colours", 2, 0},
                                         BoardKind{"one colour with holes", 1, 30},
                                         BoardKind{"three colours, half empty", 3, 50}),
                         [](const testing::TestParamInfo<BoardKind>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "full, two colours" becomes "full__two_colours". The results must
                             // also stay distinct.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Starts off the board or on an empty cell find nothing.
TEST(GroupSearchEquivalenceEdges, OffBoardAndEmptyStartsFindNothing) {
    ColourMap map{};
    map[0][0] = 3;
    // One start just past each of the four edges, then an empty cell on the board.
    for (const Cell start : {Cell{-1, 0}, Cell{0, -1}, Cell{kRows, 0}, Cell{0, kCols}, Cell{5, 5}}) {
        Group found;
        // A stale size shows that findGroup resets the caller's group even when it finds nothing.
        found.size = 7;
        findGroup(map, start, found);
        EXPECT_EQ(found.size, 0) << "start (" << start.row << ',' << start.col << ")";
    }
}

}  // namespace
}  // namespace hexstars::board
