#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

namespace hexstars::test {
namespace {

// A saved level-0 game at its target (1000) with ten lone stars on the bottom row: no group is
// left, so the continued game goes straight into its end sequence, which begins with ten stars
// and so pays no bonus. From the continue tap the intro takes 2.5 s, the deal 2.1 s, the ten
// end ticks 4 s, and the verdict comes about 8.8 s after the tap.
constexpr int kSavedScore = 1000;
const std::vector<int> kTenLoneStars{1, 2, 1, 2, 1, 2, 1, 2, 1, 2};

// The menu's column takes touches 2.65 s after the menu came.
constexpr const char* kContinue = "wait 2.8\ntap 240 180\n";
// From the continue tap: one star left on the board (the ninth tick has run, the tenth not yet).
constexpr const char* kToOneStarLeft = "wait 8.35\n";
// From the continue tap: 1 s into the verdict.
constexpr const char* kIntoTheVerdict = "wait 9.8\n";
// From the back key: the cross-fade has ended on the main menu.
constexpr const char* kToMenu = "wait 3\n";
// From the continue tap of a game that ends as the saved one does: the next level is played.
constexpr const char* kToNextLevel = "wait 15\n";

bool contains(const JsonValue& list, const std::string& text) {
    return std::any_of(list.items().begin(), list.items().end(),
                       [&](const JsonValue& item) { return item.asString() == text; });
}

std::vector<std::string> strings(const JsonValue& list) {
    std::vector<std::string> texts;
    for (const JsonValue& item : list.items()) texts.push_back(item.asString());
    return texts;
}

int storedInt(const JsonValue& state, const std::string& key, int missing) {
    const JsonValue& host = state["store"]["host"];
    return host.has(key) ? host[key]["value"].asInt() : missing;
}

class PlayerLevelEnd : public ::testing::Test {
protected:
    void SetUp() override { runs.saveGame(0, kSavedScore, bottomRowBoard(kTenLoneStars)); }

    PlayerRuns runs;
    std::vector<JsonValue> states;
};

struct LeaveMoment {
    const char* name;
    const char* fromContinue;
    int starsLeft;
};

void PrintTo(const LeaveMoment& moment, std::ostream* os) { *os << moment.name; }

class PlayerLevelEndLeft : public PlayerLevelEnd, public ::testing::WithParamInterface<LeaveMoment> {};

// Leaving in the end sequence and continuing resumes the end as it began: the same ten stars,
// the score before the bonus, so the next level starts with the one bonus the level earned.
TEST_P(PlayerLevelEndLeft, ContinuingPaysTheBonusOfTheBoardTheEndBeganWith) {
    const LeaveMoment& moment = GetParam();
    const std::string script = std::string(kContinue) + moment.fromContinue + "state\nback\n" + kToMenu + "state\n" +
                               kContinue + kToNextLevel + "state\n";
    const ProcessResult result = runs.play(script, 5, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 3u);

    const JsonValue& left = states[0];
    ASSERT_EQ(left["scene"].asString(), "game") << moment.name;
    ASSERT_EQ(starCount(boardOf(left)), moment.starsLeft) << moment.name << ": the back key came at another moment";
    ASSERT_FALSE(left["game"]["starCanTouch"].asBool());

    const JsonValue& menu = states[1];
    ASSERT_EQ(menu["scene"].asString(), "main");
    EXPECT_EQ(storedInt(menu, "score", -1), kSavedScore) << moment.name << ": the score before the bonus is saved";
    Board saved{};
    const JsonValue& cells = menu["store"]["host"]["currMap"]["value"];
    for (std::size_t i = 0; i < cells.size() && i < 110; ++i) saved[i / 11][i % 11] = cells[i].asInt();
    EXPECT_EQ(saved, bottomRowBoard(kTenLoneStars)) << moment.name << ": the board the end sequence began with is saved";

    const JsonValue& next = states[2];
    ASSERT_EQ(next["scene"].asString(), "game") << moment.name;
    EXPECT_EQ(next["game"]["mapNumber"].asInt(), 1) << moment.name;
    EXPECT_EQ(next["game"]["score"].asInt(), kSavedScore) << moment.name << ": ten stars left pay no bonus";
    EXPECT_EQ(next["globals"]["CONTINUESCORE"].asInt(), kSavedScore) << moment.name;
    EXPECT_EQ(storedInt(next, "maxScore", 0), kSavedScore) << moment.name << ": the best score is raised by what was earned";
}

INSTANTIATE_TEST_SUITE_P(Moments, PlayerLevelEndLeft,
                         ::testing::Values(LeaveMoment{"one star left", kToOneStarLeft, 1},
                                           LeaveMoment{"during the verdict", kIntoTheVerdict, 0}),
                         [](const ::testing::TestParamInfo<LeaveMoment>& info) { return info.index == 0 ? "OneStarLeft" : "DuringTheVerdict"; });

// Once the back key has saved and asked for the menu, the game scene plays nothing more: no
// burst, no verdict, no sounds over the menu, no carried score, no store writes.
TEST_F(PlayerLevelEnd, ALevelLeftInItsEndPlaysNoFurtherDuringTheCrossFade) {
    const std::string script = std::string(kContinue) + kToOneStarLeft + "state\nback\nstate\nwait 0.4\nstate\n" + kToMenu + "state\n";
    const ProcessResult result = runs.play(script, 5, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 4u);
    ASSERT_EQ(starCount(boardOf(states[0])), 1);

    EXPECT_EQ(strings(states[1]["sounds"]), std::vector<std::string>{"sound/select2.mp3"}) << "the back key's own click";
    for (std::size_t i = 1; i < states.size(); ++i) {
        if (i > 1) EXPECT_TRUE(states[i]["sounds"].items().empty()) << "state " << i << " heard the left game";
        EXPECT_EQ(states[i]["globals"]["CONTINUESCORE"].asInt(), 0) << "state " << i;
        EXPECT_EQ(storedInt(states[i], "maxScore", 0), 0) << "state " << i << ": a bonus paid after leaving reached the best score";
        EXPECT_EQ(storedInt(states[i], "score", -1), kSavedScore) << "state " << i;
        EXPECT_TRUE(states[i]["store"]["host"]["haveMap"]["value"].asBool()) << "state " << i;
    }
    EXPECT_EQ(states[3]["scene"].asString(), "main");
    EXPECT_FALSE(contains(states[3]["sounds"], "sound/win.mp3"));
}

// The back key 0.5 s before the last star lands: the landing falls inside the cross-fade.
TEST_F(PlayerLevelEnd, ALevelLeftInItsDealBuildsNoTopBarAndTestsNoMoves) {
    const std::string script = std::string(kContinue) + "wait 4.1\nstate\nback\nwait 2\nstate\n";
    const ProcessResult result = runs.play(script, 5, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 2u);
    ASSERT_EQ(states[0]["scene"].asString(), "game");
    ASSERT_FALSE(states[0]["game"]["touchEnabled"].asBool()) << "the deal is still falling";

    const std::vector<std::string> log = strings(states[1]["log"]);
    EXPECT_EQ(std::count(log.begin(), log.end(), "panduan false"), 0) << "the left layer ran the moves-left test";
    EXPECT_EQ(strings(states[1]["sounds"]), std::vector<std::string>{"sound/select2.mp3"});
    EXPECT_TRUE(states[1]["store"]["host"]["haveMap"]["value"].asBool());
}

}  // namespace
}  // namespace hexstars::test
