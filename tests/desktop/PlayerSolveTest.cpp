/*
 * Runs the solve command on dealt, given and saved boards, and checks its refusals, exit statuses
 * and its output as JSON and as a table. It then holds the solver against the game itself: the
 * pops found for a saved board are replayed as taps and must earn the printed points, and the hint
 * on key H must be the solver's first pop. Both of those tests save preparedBoard and solve it
 * before the player starts, because continuing a game uses up the save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

namespace hexstars::test {
namespace {

// EXPECT is used because ASSERT cannot return from a function with a result. On bad output the
// test is marked failed and goes on with an empty value. The exit status is left to the caller.
JsonValue parsed(const ProcessResult& result) {
    std::string problem;
    std::optional<JsonValue> json = JsonValue::parse(result.out, &problem);
    EXPECT_TRUE(json) << problem << ": " << result.out;
    return json ? *json : JsonValue();
}

// One cell stands for each pop, in playing order and placed on the board as it is when that pop's
// turn comes. groupAt finds the rest of the group.
std::vector<Cell> popCells(const JsonValue& solved) {
    std::vector<Cell> cells;
    for (const JsonValue& pop : solved["pops"].items()) cells.push_back({pop["row"].asInt(), pop["col"].asInt()});
    return cells;
}

// 110 is 10 rows of 11 columns. The comma goes before each value but the first, as --board takes
// them.
std::string fullBoardValues(int colour) {
    std::string values;
    for (int i = 0; i < 110; ++i) values += (i ? "," : "") + std::to_string(colour);
    return values;
}

// One refused command line and a piece of the message it must give.
struct BadSolve {
    std::vector<std::string> args;  // after "solve"
    const char* says;
};

// GoogleTest prints a failing case's parameter through this operator; it has to stay in BadSolve's
// namespace to be found.
std::ostream& operator<<(std::ostream& out, const BadSolve& c) {
    for (const std::string& arg : c.args) out << arg << ' ';
    return out;
}

class PlayerSolveArguments : public ::testing::TestWithParam<BadSolve> {};

// Status 2 is for arguments that are refused; a missing or unusable saved game gives 1 instead.
// Standard output must stay empty, so that a script reading it gets no half answer.
TEST_P(PlayerSolveArguments, AreRefusedWithExitStatusTwoAndAMessage) {
    PlayerRuns runs;
    std::vector<std::string> args{"solve"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ProcessResult result = runs.tool(args);
    EXPECT_EQ(result.status, 2) << result.out << result.err;
    EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
}

// No board source and two sources get the same message. The 11x10 case carries the right count of
// 110 values, so only its shape can be refused, and colour 6 is one above the highest code a deal
// uses. Text is matched in part, so a reworded message needs a change here.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerSolveArguments,
    ::testing::Values(BadSolve{{}, "give one board"}, BadSolve{{"--seed", "1", "--saved"}, "give one board"},
                      BadSolve{{"--seed", "seven"}, "--seed takes"}, BadSolve{{"--seed"}, "--seed needs a value"},
                      BadSolve{{"--seed", "1", "--seed", "2"}, "given twice"},
                      BadSolve{{"--seed", "1", "--level", "0"}, "--level takes"},
                      BadSolve{{"--saved", "--level", "2"}, "--level does not go with --saved"},
                      BadSolve{{"--seed", "1", "--beam", "0"}, "--beam takes"},
                      BadSolve{{"--seed", "1", "--threads", "0"}, "--threads takes"},
                      BadSolve{{"--seed", "1", "--fast"}, "unknown word '--fast'"},
                      BadSolve{{"--board", "10x11", "1,2,3"}, "needs 110 values, got 3"},
                      BadSolve{{"--board", "11x10", fullBoardValues(1)}, "a board of 10x11"},
                      BadSolve{{"--board", "10x11", fullBoardValues(6)}, "code 6 in cell 0"},
                      BadSolve{{"--board", "10x11"}, "--board takes"},
                      BadSolve{{"--seed", "1", "--beam", "10000000"}, "give a narrower --beam"}));

// Three steps on one data folder, each leaving a single cause for the refusal: no save at all, a
// whole board whose haveMap is false, then haveMap true with a board of the wrong size.
TEST(PlayerSolve, WithoutASavedGameExitsOne) {
    PlayerRuns runs;
    const ProcessResult none = runs.tool({"solve", "--saved"});
    EXPECT_EQ(none.status, 1) << none.err;
    EXPECT_NE(none.err.find("no saved game"), std::string::npos) << none.err;

    runs.saveGame(0, 0, bottomRowBoard({1, 1}));
    // Only the flag changes and the board stays stored, so the flag alone decides whether there is
    // a saved game.
    ASSERT_EQ(runs.tool({"store", "set", "haveMap", "bool", "false"}).status, 0);
    const ProcessResult consumed = runs.tool({"solve", "--saved"});
    EXPECT_EQ(consumed.status, 1) << "a continued save is no saved game: " << consumed.out;

    ASSERT_EQ(runs.tool({"store", "set", "haveMap", "bool", "true"}).status, 0);
    ASSERT_EQ(runs.tool({"store", "set", "currMap", "ints", "2x2", "1,1,1,1"}).status, 0);
    const ProcessResult damaged = runs.tool({"solve", "--saved"});
    EXPECT_EQ(damaged.status, 1) << damaged.out;
    EXPECT_NE(damaged.err.find("no board of 10x11"), std::string::npos) << damaged.err;
}

TEST(PlayerSolve, ASeedDealsOneBoardAndTheLineIsTheSameForAnyThreadCount) {
    PlayerRuns runs;
    // The first two runs differ in nothing but the thread count, so any difference between their
    // results comes from it.
    const JsonValue one = parsed(runs.tool({"solve", "--seed", "5", "--beam", "30", "--threads", "1", "--json"}));
    const JsonValue four = parsed(runs.tool({"solve", "--seed", "5", "--beam", "30", "--threads", "4", "--json"}));
    const JsonValue other = parsed(runs.tool({"solve", "--seed", "6", "--beam", "30", "--json"}));
    ASSERT_EQ(one["board"]["map"].size(), 10u);
    EXPECT_EQ(one["board"]["map"].items().front().size(), 11u);
    EXPECT_EQ(one["board"]["target"].asInt(), 1000) << "level 1 by default";
    EXPECT_EQ(popCells(one), popCells(four));
    EXPECT_EQ(one["score"].asInt(), four["score"].asInt());
    EXPECT_EQ(one["expanded"].asInt(), four["expanded"].asInt());
    EXPECT_GE(one["score"].asInt(), one["greedy"]["score"].asInt()) << "never below the greedy line";

    // Both maps are copied into plain numbers so that they can be compared whole; index 0 is seed
    // 5, index 1 is seed 6.
    std::vector<std::vector<int>> boards[2];
    for (int i = 0; i < 2; ++i) {
        for (const JsonValue& row : (i == 0 ? one : other)["board"]["map"].items()) {
            std::vector<int> codes;
            for (const JsonValue& code : row.items()) codes.push_back(code.asInt());
            boards[i].push_back(codes);
        }
    }
    EXPECT_NE(boards[0], boards[1]) << "seeds 5 and 6 deal different boards";
    for (const std::vector<int>& row : boards[0]) {
        // Code 0 is an empty cell, so the range also proves that there is no gap.
        for (const int code : row) EXPECT_TRUE(code >= 1 && code <= 5) << "a dealt board is full";
    }

    // The level changes the target but not the deal, so the score of the level 1 run must come
    // back at level 3.
    const ProcessResult table = runs.tool({"solve", "--seed", "5", "--beam", "30", "--level", "3"});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("board   seed 5, level 3 (target 5000)\n"), std::string::npos) << table.out;
    // The newline in front ties the match to the start of a line, and the space behind stops a
    // score from matching the first digits of a longer one.
    EXPECT_NE(table.out.find("\nscore   " + std::to_string(one["score"].asInt()) + " "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("\ngreedy  " + std::to_string(one["greedy"]["score"].asInt()) + " in "), std::string::npos)
        << table.out;
}

// A saved level-1 game with 500 points: three rows on which the greedy line ends 1050 lower
// than the best line (2040 for the board).
constexpr int kSavedScore = 500;
// Cells beyond a string's end stay 0, so row 0 fills four columns, rows 1 and 2 fill eight, and
// the rows from 3 on are empty. The scores expected below belong to exactly this board and have to
// be worked out again if it changes.
Board preparedBoard() {
    const char* rows[] = {"3232", "21122112", "11132212"};  // row 0 first
    Board board{};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; rows[row][col] != '\0'; ++col) board[row][col] = rows[row][col] - '0';
    }
    return board;
}

// The menu's column takes touches 2.65 s after the menu came; then the intro (2.5 s) and the
// deal of three rows (2.3 s).
constexpr const char* kContinueToBoard = "wait 2.8\ntap 240 180\nwait 5.2\n";

TEST(PlayerSolve, TheSolvedLineOfASavedGameReplayedAsTapsReachesThePrintedScore) {
    PlayerRuns runs;
    runs.saveGame(0, kSavedScore, preparedBoard());
    const ProcessResult result = runs.tool({"solve", "--saved", "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const JsonValue solved = parsed(result);
    EXPECT_EQ(solved["board"]["startScore"].asInt(), kSavedScore);
    // Printed scores include the points the game was saved with: 500 + 2040 = 2540 here, and 1490
    // for the greedy line.
    EXPECT_EQ(solved["score"].asInt(), kSavedScore + 2040) << "the exhaustive search's best for this board";
    EXPECT_EQ(solved["greedy"]["score"].asInt(), kSavedScore + 990);

    // Each pop: select, pop, then let the counter count its points before the next pop (a
    // pop's points replace those of the previous one that are still being counted).
    std::string script = std::string(kContinueToBoard) + "state\n";
    for (const JsonValue& pop : solved["pops"].items()) {
        const std::string tap = tapLine({pop["row"].asInt(), pop["col"].asInt()});
        // One frame for every 5 points and five to spare: a pop of 125 points waits 125 / 5 + 5 =
        // 30 frames.
        script += tap + "frames 1\n" + tap + "frames " + std::to_string(pop["points"].asInt() / 5 + 5) + "\nstate\n";
    }
    // The end sequence clears a star every 0.4 s, then pays the bonus.
    script += "wait " + std::to_string(0.4 * (solved["starsLeft"].asInt() + 3)) + "\nstate\n";
    std::vector<JsonValue> states;
    const ProcessResult played = runs.play(script, 1, states);
    ASSERT_EQ(played.status, 0) << played.err;
    const std::size_t pops = solved["pops"].size();
    // One state before the first pop, one after each pop and one after the end sequence.
    ASSERT_EQ(states.size(), pops + 2);
    ASSERT_EQ(states[0]["scene"].asString(), "game");
    EXPECT_EQ(states[0]["game"]["score"].asInt(), kSavedScore);
    for (std::size_t i = 0; i < pops; ++i) {
        const JsonValue& game = states[i + 1]["game"];
        // A pop's score in the solution is the running total from the saved score on. Adding the
        // pending points makes the check hold even if the counter has not finished.
        EXPECT_EQ(game["score"].asInt() + game["pendingScore"].asInt(), solved["pops"][i]["score"].asInt())
            << "after pop " << i + 1;
    }
    const JsonValue& end = states.back()["game"];
    // Read after the bonus is paid, so the solver's score has to include the bonus for the stars
    // left.
    EXPECT_EQ(end["score"].asInt(), solved["score"].asInt()) << "the replayed line ends on the printed score";
    EXPECT_EQ(end["pendingScore"].asInt(), 0);
}

TEST(PlayerSolve, ShiftHInAScriptShowsTheHintThatPlansAheadInTheStateLine) {
    PlayerRuns runs;
    runs.saveGame(0, 0, preparedBoard());
    const JsonValue solved = parsed(runs.tool({"solve", "--saved", "--json"}));
    std::vector<JsonValue> states;
    const ProcessResult played =
        runs.play(std::string(kContinueToBoard) + "key H\nstate\nkey H\nstate\nkey h\nstate\n", 1, states);
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_EQ(states.size(), 3u);
    const JsonValue& planned = states[0]["game"]["hint"];
    ASSERT_FALSE(planned.isNull()) << "key H shows a hint";
    const Board board = preparedBoard();
    std::vector<Cell> hinted;
    // Each entry of the hint is a pair, row first and then column, and the hint lists the whole
    // group.
    for (const JsonValue& pair : planned.items()) hinted.push_back({pair[0].asInt(), pair[1].asInt()});
    // Only one first pop starts a best line on this board: the solver's, a group of five 2s
    // in row 1; the greedy hint is the other group of five, lower down.
    std::vector<Cell> best = groupAt(board, popCells(solved).front());
    // Lists of cells are equal only in the same order, so all of them are sorted, by row and then
    // by column, before they are compared.
    std::vector<Cell> greedy = largestGroup(board);
    std::sort(hinted.begin(), hinted.end());
    std::sort(best.begin(), best.end());
    std::sort(greedy.begin(), greedy.end());
    EXPECT_EQ(hinted, best);
    // The board must keep the two hints apart; if they were the same group, the test could not
    // tell key H from key h.
    EXPECT_NE(hinted, greedy);
    EXPECT_TRUE(states[1]["game"]["hint"].isNull()) << "a second key H hides it";
    std::vector<Cell> shown;
    for (const JsonValue& pair : states[2]["game"]["hint"].items()) shown.push_back({pair[0].asInt(), pair[1].asInt()});
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, greedy) << "key h keeps the greedy hint";
}

}  // namespace
}  // namespace hexstars::test
