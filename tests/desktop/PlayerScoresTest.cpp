/*
 * Runs the player binary on a hand-made saved game and checks the list of finished runs that the
 * `scores` tool prints. Both tests store the same lost board with `store set`, drive the menu with
 * a script of timed taps, and read the result back as text, as JSON or from the script's state
 * lines. The stores have to be written before the player starts, since the menu tap acts on the
 * saved game found there. A run ends here in two ways: its level is lost, or a new game is started
 * over it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

namespace hexstars::test {
namespace {

// The main menu's continue and new-game buttons, once the column has landed.
constexpr const char* kContinue = "wait 2.8\ntap 240 180\n";
constexpr const char* kNewGame = "wait 2.8\ntap 240 260\n";

// A saved level-1 game (past the first launch, which would clear it) with eleven lone stars in the bottom row: no move is left, and with
// more than seven stars no bonus is paid, so the level is lost at once.
void saveLostGame(PlayerRuns& runs, int score) {
    std::string cells;
    // The eleven stars alternate 1,2,1,...,1, so no two neighbours match; the other 99 of the
    // 10x11 cells are 0. The comma goes before each cell but the first, so the list has no
    // trailing comma.
    for (int i = 0; i < 110; ++i) cells += std::string(i ? "," : "") + (i < 11 ? (i % 2 ? "2" : "1") : "0");
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"store", "set", "isFirst", "bool", "false"},
             {"store", "set", "haveMap", "bool", "true"},
             {"store", "set", "currMap", "ints", "10x11", cells},
             {"store", "set", "guanKa", "int", "0"},
             {"store", "set", "score", "int", std::to_string(score)}}) {
        const ProcessResult set = runs.tool(words);
        // ASSERT_EQ leaves the function without a value, so this helper has to stay void.
        ASSERT_EQ(set.status, 0) << set.err;
    }
}

TEST(PlayerScores, ALostLevelEndsARunThatTheScoresTableLists) {
    PlayerRuns runs;
    saveLostGame(runs, 120);
    const ProcessResult before = runs.tool({"scores"});
    ASSERT_EQ(before.status, 0) << before.err;
    EXPECT_EQ(before.out, "no finished runs yet\n");

    std::vector<JsonValue> states;
    const ProcessResult played = runs.play(std::string(kContinue) + "wait 14\nstate\n", 5, states);
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_EQ(states.size(), 1u);
    ASSERT_EQ(states[0]["scene"].asString(), "main") << "the lost level led back to the menu";

    const ProcessResult table = runs.tool({"scores"});
    ASSERT_EQ(table.status, 0) << table.err;
    // rfind with position 0 matches only at the start of the text. The expected text stops after
    // the "20" of the year, so the check does not depend on the day the test runs.
    EXPECT_EQ(table.out.rfind("rank  score  level  finished\n   1    120      1  20", 0), 0u) << table.out;
    const ProcessResult json = runs.tool({"scores", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const std::optional<JsonValue> list = JsonValue::parse(json.out);
    ASSERT_TRUE(list) << json.out;
    ASSERT_EQ(list->size(), 1u) << "continuing the saved game ended no run of its own";
    EXPECT_EQ((*list)[0]["score"].asInt(), 120);
    EXPECT_EQ((*list)[0]["level"].asInt(), 1);
    EXPECT_EQ((*list)[0]["rank"].asInt(), 1);
    EXPECT_EQ((*list)[0]["finished"].asString().size(), 20u) << "YYYY-MM-DDTHH:MM:SSZ";
    EXPECT_EQ(states[0]["store"]["host"]["maxScore"]["value"].asInt(), 120) << "the best score is kept as ever";
}

TEST(PlayerScores, NewGameOverASavedGameEndsThatRun) {
    PlayerRuns runs;
    saveLostGame(runs, 345);
    // Replaces the level index 0 that saveLostGame stored, so it has to come after that call.
    ASSERT_EQ(runs.tool({"store", "set", "guanKa", "int", "2"}).status, 0);
    std::vector<JsonValue> states;
    const ProcessResult played = runs.play(std::string(kNewGame) + "wait 1\nstate\n", 5, states);
    ASSERT_EQ(played.status, 0) << played.err;
    const ProcessResult json = runs.tool({"scores", "--json"});
    const std::optional<JsonValue> list = JsonValue::parse(json.out);
    ASSERT_TRUE(list) << json.out;
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0]["score"].asInt(), 345);
    EXPECT_EQ((*list)[0]["level"].asInt(), 3) << "level index 2 is the third level";
    ASSERT_EQ(states.size(), 1u);
    EXPECT_FALSE(states[0]["store"]["host"].has("runs")) << "runs are no host store key";
}

}  // namespace
}  // namespace hexstars::test
