#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

namespace hexstars::test {
namespace {

constexpr long kSeed = 7;
// The main menu's continue and new-game buttons, once the column has landed.
constexpr const char* kContinue = "wait 2.8\ntap 240 180\n";
// From the continue tap: the intro has handed over and a one-row board has landed.
constexpr const char* kToDealt = "wait 6\n";
// From the back key: the cross-fade has ended on the main menu.
constexpr const char* kToMenu = "wait 3\n";
// From a new game's board: the hint's group is selected and popped, and counting has begun.
constexpr const char* kPopTheHint = "key h\nkey enter\nkey enter\nframes 5\n";

// `hexstars store list` as key to value (in the tool's notation).
std::map<std::string, std::string> storedValues(const PlayerRuns& runs) {
    const ProcessResult listed = runs.tool({"store", "list"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    std::map<std::string, std::string> values;
    std::istringstream lines(listed.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t firstTab = line.find('\t');
        const std::size_t secondTab = line.find('\t', firstTab + 1);
        if (secondTab == std::string::npos) continue;
        values[line.substr(0, firstTab)] = line.substr(secondTab + 1);
    }
    return values;
}

std::string boardText(const Board& board) {
    std::string text = "10x11 ";
    bool first = true;
    for (const auto& row : board) {
        for (int code : row) {
            text += (first ? "" : ",") + std::to_string(code);
            first = false;
        }
    }
    return text;
}

int earned(const JsonValue& state) { return state["game"]["score"].asInt() + state["game"]["pendingScore"].asInt(); }

bool contains(const JsonValue& list, const std::string& text) {
    return std::any_of(list.items().begin(), list.items().end(), [&](const JsonValue& item) { return item.asString() == text; });
}

// What a game left mid-play must have kept: the board as it stood, its level and every point
// earned, counted or not.
void expectSavedAsAtState(const PlayerRuns& runs, const JsonValue& state, const std::string& how) {
    const std::map<std::string, std::string> stored = storedValues(runs);
    EXPECT_EQ(stored.count("haveMap") ? stored.at("haveMap") : "(none)", "true") << how;
    EXPECT_EQ(stored.count("currMap") ? stored.at("currMap") : "(none)", boardText(boardOf(state))) << how;
    EXPECT_EQ(stored.count("guanKa") ? stored.at("guanKa") : "(none)", std::to_string(state["game"]["mapNumber"].asInt())) << how;
    EXPECT_EQ(stored.count("score") ? stored.at("score") : "(none)", std::to_string(earned(state))) << how;
}

TEST(PlayerProgress, TheEndOfAScriptMidGameKeepsTheGameForTheNextLaunch) {
    PlayerRuns runs;
    std::vector<JsonValue> states;
    const ProcessResult played = runs.play(std::string(kToNewGame) + kPopTheHint + "state\n", kSeed, states);
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_EQ(states.size(), 1u);
    ASSERT_EQ(states[0]["scene"].asString(), "game");
    ASSERT_GT(states[0]["game"]["pendingScore"].asInt(), 0) << "the hint's group was popped and is being counted";
    expectSavedAsAtState(runs, states[0], "the end of the script");

    std::vector<JsonValue> next;
    const ProcessResult resumed = runs.play(std::string(kContinue) + kToDealt + "state\n", kSeed, next);
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    ASSERT_EQ(next.size(), 1u);
    ASSERT_EQ(next[0]["scene"].asString(), "game") << "the next launch offers continue";
    EXPECT_EQ(boardOf(next[0]), boardOf(states[0]));
    EXPECT_EQ(earned(next[0]), earned(states[0]));
}

class PlayerProgressSignal : public ::testing::TestWithParam<int> {};

// A signal ends the player on the same way out: the frame ends, the game is saved, the stores
// close, and the status is the interrupted one.
TEST_P(PlayerProgressSignal, KeepsTheGameInProgress) {
    PlayerRuns runs;
    const std::filesystem::path script =
        runs.folder().write("script.txt", std::string(kToNewGame) + kPopTheHint + "state\nwait 600\n");
    const std::filesystem::path stateFile = runs.folder() / "state.jsonl";
    ProcessSetup setup;
    setup.terminateOnceWritten = stateFile;
    setup.terminateSignal = GetParam();
    setup.timeLimit = std::chrono::seconds(120);
    const ProcessResult result = runProcessWith(playerBinary(),
                                                {"--headless", "--data-dir", runs.dataDir().string(), "--seed",
                                                 std::to_string(kSeed), "--script", script.string(), "--state-out",
                                                 stateFile.string()},
                                                runs.folder().path(), setup);
    EXPECT_EQ(result.status, 130) << "-1: it did not end within 10 s of the signal; " << result.err;
    EXPECT_NE(result.err.find("hexstars: interrupted"), std::string::npos) << result.err;
    const std::vector<std::string> lines = readLines(stateFile);
    ASSERT_EQ(lines.size(), 1u);
    const std::optional<JsonValue> state = JsonValue::parse(lines[0]);
    ASSERT_TRUE(state) << lines[0].substr(0, 200);
    ASSERT_EQ((*state)["scene"].asString(), "game");
    expectSavedAsAtState(runs, *state, "after the signal");
}

INSTANTIATE_TEST_SUITE_P(Signals, PlayerProgressSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP), [](const auto& info) {
    return std::string(info.param == SIGINT ? "Sigint" : info.param == SIGHUP ? "Sighup" : "Sigterm");
});

// A target reached by points still being counted survives back and continue: the level is won.
TEST(PlayerProgress, ATargetReachedWhilePointsAreCountedIsKeptByBackAndContinue) {
    PlayerRuns runs;
    runs.saveGame(0, 900, bottomRowBoard({1, 1, 1, 1, 1, 2, 3, 4}));
    std::vector<JsonValue> states;
    const std::string script = std::string(kContinue) + kToDealt + tapLine({0, 0}) + tapLine({0, 0}) + "frames 5\nstate\nback\n" +
                               kToMenu + "state\n" + kContinue + "wait 20\nstate\n";
    const ProcessResult result = runs.play(script, kSeed, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 3u);

    const JsonValue& popped = states[0]["game"];
    ASSERT_TRUE(popped["targetReached"].asBool()) << "900 + 125 reaches the target of 1000";
    ASSERT_GT(popped["pendingScore"].asInt(), 0) << "the back key comes while points are counted";
    EXPECT_EQ(states[1]["store"]["host"]["score"]["value"].asInt(), 1025) << "the saved score holds the pending points";

    const JsonValue& next = states[2];
    EXPECT_FALSE(contains(next["sounds"], "sound/gameover2.wav")) << "the resumed level was lost";
    EXPECT_TRUE(contains(next["sounds"], "sound/fire.mp3")) << "the resumed level was won";
    ASSERT_EQ(next["scene"].asString(), "game");
    EXPECT_EQ(next["game"]["mapNumber"].asInt(), 1) << "the next level is played";
    EXPECT_EQ(earned(next), 1025 + 1500) << "three stars left pay 1500";
}

// A lost level is a finished run: no continue replays it, and a new game records it no more.
TEST(PlayerProgress, ALostLevelIsRecordedOnceAndLeavesNoSavedGame) {
    PlayerRuns runs;
    runs.saveGame(0, 100, bottomRowBoard({1, 1, 2, 3, 4}));
    std::vector<JsonValue> states;
    // The pair's 20 points, then the end: three stars cleared, the bonus of 1500 at 1.6 s, the
    // verdict a frame later; 2.5 s after the pop the fail picture is on screen.
    const std::string script = std::string(kContinue) + kToDealt + tapLine({0, 0}) + tapLine({0, 0}) + "wait 2.5\nstate\nback\n" +
                               kToMenu + "state\n" + kContinue + "wait 1\nstate\n" + "tap 240 260\nwait 1\nstate\n";
    const ProcessResult result = runs.play(script, kSeed, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 4u);

    ASSERT_TRUE(contains(states[0]["sounds"], "sound/gameover2.wav")) << "the level was lost before the back key";
    EXPECT_FALSE(states[1]["store"]["host"]["haveMap"]["value"].asBool()) << "the back key saved a lost game";
    EXPECT_EQ(states[2]["scene"].asString(), "main") << "continue replayed the lost level";

    const ProcessResult json = runs.tool({"scores", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const std::optional<JsonValue> list = JsonValue::parse(json.out);
    ASSERT_TRUE(list) << json.out;
    ASSERT_EQ(list->size(), 1u) << "one run, one row: " << json.out;
    EXPECT_EQ((*list)[0]["score"].asInt(), 1620);
    EXPECT_EQ((*list)[0]["level"].asInt(), 1);
}

}  // namespace
}  // namespace hexstars::test
