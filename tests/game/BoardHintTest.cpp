/*
 * Checks which group the hint picks on boards drawn as text. Each case fills a map, asks bestGroup
 * for a hint and compares its anchor, size and cells, or expects no hint when no two touching
 * stars share a colour. Size decides first, then the lowest row, then the leftmost column.
 */
#include "Classes/game/BoardHint.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "tests/game/BoardText.h"

namespace hexstars::board {
namespace {

struct HintCase {
    const char* name;
    test::BoardRows rows;
    // The hinted group's lowest cell and size; none when no group can be popped.
    std::optional<Cell> anchor;
    // Left at 0 and not compared when there is no anchor.
    int size = 0;
};

std::ostream& operator<<(std::ostream& out, const HintCase& c) { return out << c.name; }

class BestGroup : public ::testing::TestWithParam<HintCase> {};

TEST_P(BestGroup, IsTheGroupWorthTheMostPointsWithTiesToTheLowestThenLeftmost) {
    const HintCase& c = GetParam();
    ColourMap map{};
    test::fillMap(map, c.rows);
    const std::optional<Hint> hint = bestGroup(map);
    if (!c.anchor) {
        EXPECT_FALSE(hint) << "a hint on a board with no group to pop:\n" << test::mapText(map);
        return;
    }
    // An assertion, not an expectation, since the lines below dereference the hint.
    ASSERT_TRUE(hint) << "no hint on\n" << test::mapText(map);
    // In the case where ties are judged by the lowest cell, both groups have 2 stars; the 2s reach
    // (0, 10) while the 5s stay in row 1, so the 2s win although the 5s lie further left.
    EXPECT_EQ(hint->anchor, *c.anchor) << "anchor (" << hint->anchor.row << "," << hint->anchor.col << ") on\n"
                                       << test::mapText(map);
    EXPECT_EQ(hint->group.size, c.size);
    // Popping and searching start from the same cell, so the anchor has to come first in the list
    // and not merely be somewhere in it.
    EXPECT_EQ(hint->group.cells[0], *c.anchor) << "the group is searched from its anchor";
    for (int i = 0; i < hint->group.size; ++i) {
        const Cell cell = hint->group.cells[i];
        EXPECT_EQ(map[cell.row][cell.col], map[c.anchor->row][c.anchor->col]) << "one colour";
    }
}

// Boards are drawn top row (9) first; even rows sit half a column right of odd ones.
INSTANTIATE_TEST_SUITE_P(
    Boards, BestGroup,
    ::testing::Values(
        HintCase{"EmptyBoard", {"", "", "", "", "", "", "", "", "", ""}, std::nullopt},
        HintCase{"OnlySingleStars", {"", "", "", "", "", "", "", "", "", "12345"}, std::nullopt},
        HintCase{"LargerGroupWins", {"", "", "", "", "", "", "", "", "", "11.222"}, Cell{0, 3}, 3},
        HintCase{"LargerGroupHigherUpWins",
                 {"", "", "", "", "", "", "", "3333", "", "11"},
                 Cell{2, 0},
                 4},
        HintCase{"TieGoesToTheLowerGroup", {"", "", "", "", "", "", "", "", "44", "......55"}, Cell{0, 6}, 2},
        HintCase{"TieInOneRowGoesLeftmost", {"", "", "", "", "", "", "", "", "", "..11.22"}, Cell{0, 2}, 2},
        HintCase{"TieJudgedByEachGroupsLowestCell",
                 // The 2-group reaches row 0 on the right; the 5-pair sits in row 1 on the left.
                 {"", "", "", "", "", "", "", "", "55........2", "..........2"},
                 Cell{0, 10},
                 2},
        HintCase{"FullBoardOfOneColourIsOneGroup",
                 {"11111111111", "11111111111", "11111111111", "11111111111", "11111111111", "11111111111",
                  "11111111111", "11111111111", "11111111111", "11111111111"},
                 Cell{0, 0},
                 110}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hexstars::board
