/*
 * Tests the board solver on ten small hand-drawn boards, where a full search gives the true best,
 * and on boards dealt from a seed. The solver turns a ColourMap into a line of pops with a score,
 * a bonus and the stars left. Several tests then play that line again, through playLine or by
 * clearing and settling the map here. Each pop's cell refers to the board as the pops before it
 * left it, so a line must be replayed in order from its starting map.
 */
#include "Classes/game/BoardSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>

#include "Classes/game/BoardHint.h"
#include "engine/base/Random.h"
#include "tests/game/BoardText.h"

namespace hexstars::board {
namespace {

// The text has one character for each cell, so two boards share a key just when their cells match.
std::string key(const ColourMap& map) { return test::mapText(map); }

int starsOn(const ColourMap& map) {
    int stars = 0;
    for (const auto& row : map) stars += static_cast<int>(std::count_if(std::begin(row), std::end(row), [](int c) { return c != 0; }));
    return stars;
}

// The best line's score by trying every pop of every state (remembered per board).
int exhaustiveBest(const ColourMap& map, std::map<std::string, int>& known) {
    // The best score from here on depends only on the cells, not on the pops that led to them. One
    // stored result therefore serves each order of pops that reaches the same board.
    const std::string text = key(map);
    if (auto found = known.find(text); found != known.end()) return found->second;
    int best = -1;
    bool seen[kRows][kCols] = {};
    // Each call needs its own group: C++ does not fix which side of the sum below runs first, so
    // group.size may be read after the recursive call has done its own searches.
    Group group;
    Steps steps;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            if (map[row][col] == 0 || seen[row][col]) continue;
            findGroup(map, {row, col}, group);
            // Marks the whole group, a lone star too, so it is tried once and not once for each of
            // its stars. In 1221 the 2s are found at column 1 and column 2 is skipped.
            for (int i = 0; i < group.size; ++i) seen[group.cells[i].row][group.cells[i].col] = true;
            if (group.size < 2) continue;
            ColourMap child;
            std::copy(&map[0][0], &map[0][0] + kCells, &child[0][0]);
            for (int i = 0; i < group.size; ++i) child[group.cells[i].row][group.cells[i].col] = 0;
            settle(child, steps);
            best = std::max(best, groupPoints(group.size) + exhaustiveBest(child, known));
        }
    }
    // best is still -1 when no group of two or more was found, so the line ends here with the
    // bonus alone. The board 12 comes here at once: two stars left give 1680.
    if (best < 0) best = endBonus(starsOn(map));
    known.emplace(text, best);
    return best;
}

struct SmallBoard {
    const char* name;
    test::BoardRows rows;
    // The best line's score, as the exhaustive search finds it.
    int best;
};

std::ostream& operator<<(std::ostream& out, const SmallBoard& c) { return out << c.name; }

class SolverOnSmallBoards : public ::testing::TestWithParam<SmallBoard> {};

TEST_P(SolverOnSmallBoards, FindsTheLineTheExhaustiveSearchFinds) {
    const SmallBoard& c = GetParam();
    ColourMap map{};
    test::fillMap(map, c.rows);
    std::map<std::string, int> known;
    // Checks the table before the solver, so a wrong expected value or a changed board rule is not
    // taken for a solver error.
    ASSERT_EQ(exhaustiveBest(map, known), c.best) << "the table's best is not the exhaustive search's on\n" << test::mapText(map);

    const Solution solution = solve(map, {1000, 1});
    EXPECT_EQ(solution.line.score, c.best) << test::mapText(map);
    EXPECT_TRUE(solution.exhaustive) << "a beam of 1000 holds every state of a board this small";

    // The line is one the game can play: replayed pop by pop it makes the same points.
    std::vector<Cell> cells;
    for (const Pop& pop : solution.line.pops) cells.push_back(pop.cell);
    const std::optional<Line> replayed = playLine(map, cells);
    ASSERT_TRUE(replayed) << "the solved line cannot be played on\n" << test::mapText(map);
    EXPECT_EQ(replayed->score, c.best);
    EXPECT_EQ(replayed->pops, solution.line.pops);
    const int bonus = endBonus(solution.line.starsLeft);
    EXPECT_EQ(solution.line.bonus, bonus);
    // total runs up over the pops, so the last one holds their sum. For 1221 that is 20 + 20, and
    // 1920 for the empty board makes 1960. The board 12 has no pops and needs the 0.
    EXPECT_EQ(solution.line.score, (solution.line.pops.empty() ? 0 : solution.line.pops.back().total) + bonus);
}

// Rows run from the top down, so the last string is row 0. Tests are named by index because gtest
// allows only letters, digits and underscores in a name; the descriptions reach the failure
// messages through operator<<.
INSTANTIATE_TEST_SUITE_P(
    Table, SolverOnSmallBoards,
    ::testing::Values(
        SmallBoard{"no group: the bonus for the stars left", {"", "", "", "", "", "", "", "", "", "12"}, 1680},
        SmallBoard{"one pair: cleared", {"", "", "", "", "", "", "", "", "", "11"}, 1940},
        SmallBoard{"a middle pair first joins the outer stars", {"", "", "", "", "", "", "", "", "", "1221"}, 1960},
        SmallBoard{"two rows of three colours", {"", "", "", "", "", "", "", "", "31213", "12321"}, 1340},
        SmallBoard{"a column of pairs", {"", "", "", "", "", "", "2", "1", "2", "11211"}, 2030},
        SmallBoard{"three rows", {"", "", "", "", "", "", "", "1232", "23113", "31221"}, 2150},
        SmallBoard{"greedy ends 435 lower", {"", "", "", "", "", "", "", "", "111322", "32231"}, 2045},
        SmallBoard{"greedy ends 410 lower", {"", "", "", "", "", "", "", "", "1113131", "31121222"}, 2120},
        SmallBoard{"greedy ends 945 lower", {"", "", "", "", "", "", "", "1113133", "1223", "3123321"}, 2270},
        SmallBoard{"greedy ends 1050 lower", {"", "", "", "", "", "", "", "11132212", "21122112", "3232"}, 2040}),
    [](const ::testing::TestParamInfo<SmallBoard>& info) { return "Board" + std::to_string(info.index); });

// A board dealt from a fresh source seeded with `seed`, as `hexstars solve --seed` deals it.
struct Dealt {
    // map is zeroed by its initialiser before this body runs, although it is declared below.
    explicit Dealt(long seed) {
        engine::PrivateRandom source(seed);
        dealBoard(map, [&source] { return source.next(); });
    }
    ColourMap map{};
};

// Pops are compared as well as scores: a tie settled by whichever thread finishes first could give
// another line with the same score.
TEST(Solver, GivesTheSameLineForAnyThreadCount) {
    for (const long seed : {1L, 2L}) {
        const Dealt board(seed);
        const ColourMap& map = board.map;
        const Solution one = solve(map, {40, 1});
        for (const int threads : {2, 5}) {
            const Solution many = solve(map, {40, threads});
            EXPECT_EQ(many.line.pops, one.line.pops) << "seed " << seed << ", " << threads << " threads";
            EXPECT_EQ(many.line.score, one.line.score) << "seed " << seed << ", " << threads << " threads";
            EXPECT_EQ(many.expanded, one.expanded) << "seed " << seed << ", " << threads << " threads";
        }
    }
}

// The strict GT holds for the boards of seeds 4 and 5, not for each possible board: on one without
// a group both lines score the same.
TEST(Solver, IsNeverWorseThanTheGreedyLineAndAWiderBeamPlaysOn) {
    for (const long seed : {4L, 5L}) {
        const Dealt board(seed);
        const ColourMap& map = board.map;
        const Line greedy = greedyLine(map);
        const Solution narrow = solve(map, {1, 1});
        const Solution wide = solve(map, {200, 1});
        EXPECT_GE(narrow.line.score, greedy.score) << "seed " << seed;
        EXPECT_GT(wide.line.score, greedy.score) << "seed " << seed;
        EXPECT_FALSE(wide.exhaustive) << "a full board has more states than a beam of 200";
        EXPECT_TRUE(playLine(map, [&] {
            std::vector<Cell> cells;
            for (const Pop& pop : wide.line.pops) cells.push_back(pop.cell);
            return cells;
        }())) << "seed " << seed;
    }
}

TEST(Solver, TheGreedyLinePopsTheHintedGroupEachTime) {
    Dealt board(6);
    ColourMap& map = board.map;
    // Worked out before the loop, which clears and settles the same map pop by pop. Each hint then
    // sees the board its pop was made on, and the map ends as the line's last board.
    const Line greedy = greedyLine(map);
    Steps steps;
    for (const Pop& pop : greedy.pops) {
        const std::optional<Hint> hint = bestGroup(map);
        ASSERT_TRUE(hint);
        EXPECT_EQ(pop.cell, hint->anchor);
        EXPECT_EQ(pop.stars, hint->group.size);
        for (int i = 0; i < hint->group.size; ++i) map[hint->group.cells[i].row][hint->group.cells[i].col] = 0;
        settle(map, steps);
    }
    EXPECT_FALSE(bestGroup(map)) << "the greedy line stops only when no group is left";
    EXPECT_EQ(greedy.starsLeft, starsOn(map));
}

TEST(Solver, PlayLineRefusesALineTheGameCannotPlay) {
    ColourMap map{};
    test::fillMap(map, {"", "", "", "", "", "", "", "", "", "1221"});
    EXPECT_FALSE(playLine(map, {{0, 0}})) << "a lone star is no pop";
    EXPECT_FALSE(playLine(map, {{0, 9}})) << "an empty cell is no pop";
    EXPECT_FALSE(playLine(map, {{-1, 0}})) << "a cell off the board is no pop";
    EXPECT_FALSE(playLine(map, {})) << "a group is still left: the level has not ended";
    const Solution solved = solve(map, {10, 1});
    // Popping the 2s lets the right-hand 1 close up to the left-hand one, which makes the second
    // pair.
    ASSERT_EQ(solved.line.pops.size(), 2u);
    EXPECT_EQ(solved.line.pops[0].cell, (Cell{0, 1})) << "the middle pair first";
    const std::optional<Line> line = playLine(map, {solved.line.pops[0].cell, solved.line.pops[1].cell});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->score, 20 + 20 + 1920);
}

TEST(Solver, DealsTheBoardTheSharedSourceDealsWithTheSameSeed) {
    // No number may be drawn between seeding and dealing, or the two deals would differ.
    engine::seedRandom(77);
    ColourMap shared{};
    dealBoard(shared, engine::randomNext);
    const Dealt fresh(77);
    EXPECT_EQ(key(fresh.map), key(shared));
    EXPECT_EQ(starsOn(fresh.map), kCells) << "a dealt board is full";
    EXPECT_EQ(key(Dealt(77).map), key(fresh.map)) << "the same seed deals the same board";
    EXPECT_NE(key(Dealt(78).map), key(fresh.map));
}

TEST(Solver, PlanFindsTheBestFirstPopOfASmallBoardWithinItsBudget) {
    ColourMap map{};
    test::fillMap(map, {"", "", "", "", "", "", "", "", "111322", "32231"});
    const Line planned = planLine(map, std::chrono::milliseconds(100));
    EXPECT_EQ(planned.score, 2045);
    const Line greedy = greedyLine(map);
    EXPECT_LT(greedy.score, planned.score) << "this board is one the greedy line plays worse";
    ColourMap cleared{};
    EXPECT_TRUE(planLine(cleared, std::chrono::milliseconds(100)).pops.empty());
}

}  // namespace
}  // namespace hexstars::board
