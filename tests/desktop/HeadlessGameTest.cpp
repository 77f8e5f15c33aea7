/*
 * Plays one game through the player program and checks the state lines it writes. The suite setup
 * does all the playing once, and the tests then only read the stored results, so they can run in
 * any order. Each state line belongs to one named moment, and tests compare moments with each
 * other, for instance the board at the pop with the board once settled. Expected scores are
 * derived from the size of the group that was found, so no board or score is written down here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

namespace hexstars::test {
namespace {

// Both runs must use this same seed, since the group found in the first is tapped in the second.
constexpr long kSeed = 20240611;

bool contains(const JsonValue& list, const std::string& text) {
    return std::any_of(list.items().begin(), list.items().end(),
                       [&](const JsonValue& item) { return item.asString() == text; });
}

// Each selection entry is a pair of row and column. A set drops the order, so two selections
// compare equal whatever order their stars were listed in.
std::set<Cell> selectionOf(const JsonValue& state) {
    std::set<Cell> cells;
    for (const JsonValue& pair : state["game"]["selection"].items()) cells.insert({pair[0].asInt(), pair[1].asInt()});
    return cells;
}

// One seeded game played through the real binary: a first run finds the largest group on the
// dealt board, a second run with the same seed taps it twice, lets the score count, leaves with
// the back key and continues the saved game from the main menu.
class HeadlessGame : public ::testing::Test {
protected:
    // State lines of the second run, by moment.
    enum Moment { Dealt, Selected, Popped, TenFramesLater, Settled, BackInMenu, Continued, kMoments };

    // A failed assertion here only leaves this function. The states then stay empty, and SetUp
    // stops each test instead of letting it read them.
    static void SetUpTestSuite() {
        runs_ = std::make_unique<PlayerRuns>();
        std::vector<JsonValue> scouting;
        const ProcessResult scout = runs_->play(std::string(kToNewGame) + "state\n", kSeed, scouting);
        ASSERT_EQ(scout.status, 0) << scout.err;
        ASSERT_EQ(scouting.size(), 1u);
        scoutedBoard_ = boardOf(scouting[0]);
        group_ = largestGroup(scoutedBoard_);
        ASSERT_GE(group_.size(), 2u) << "the dealt board has no group to pop";

        // The same tap is sent twice: the first selects the group, the second pops it. Any cell of
        // the group would do, but a test below relies on this being the front one.
        const std::string tap = tapLine(group_.front());
        // The script asks for seven state lines, and their order must match the Moment values one
        // for one. Adding a state line means adding a moment at the same place.
        const std::string script = std::string(kToNewGame) +
                                   "state\n" + tap + "state\n" + tap + "state\n"
                                   "frames 10\nstate\n"
                                   "wait 2\nstate\n"
                                   "back\nwait 3\nstate\n"
                                   "tap 240 180\nwait 6\nstate\n";
        result_ = runs_->play(script, kSeed, states_);
    }

    static void TearDownTestSuite() { runs_.reset(); }

    // Runs before each test. The size check is what makes the unchecked indexing in at() valid.
    void SetUp() override {
        ASSERT_EQ(result_.status, 0) << result_.err;
        ASSERT_EQ(states_.size(), static_cast<std::size_t>(kMoments)) << result_.err;
    }

    static const JsonValue& at(Moment moment) { return states_[moment]; }
    // A group of n stars is worth 5 times n squared, so 2 stars give 20 points and 4 give 80.
    static int points() { return 5 * static_cast<int>(group_.size() * group_.size()); }

    static std::unique_ptr<PlayerRuns> runs_;
    static Board scoutedBoard_;
    static std::vector<Cell> group_;
    static ProcessResult result_;
    static std::vector<JsonValue> states_;
};

std::unique_ptr<PlayerRuns> HeadlessGame::runs_;
Board HeadlessGame::scoutedBoard_;
std::vector<Cell> HeadlessGame::group_;
ProcessResult HeadlessGame::result_;
std::vector<JsonValue> HeadlessGame::states_;

TEST_F(HeadlessGame, TheSameSeedDealsTheSameBoard) {
    EXPECT_EQ(at(Dealt)["scene"].asString(), "game");
    EXPECT_EQ(boardOf(at(Dealt)), scoutedBoard_);
    // A full board has 10 rows of 11 stars, hence 110.
    EXPECT_EQ(starCount(boardOf(at(Dealt))), 110);
    EXPECT_TRUE(at(Dealt)["game"]["touchEnabled"].asBool()) << "the deal has landed";
}

TEST_F(HeadlessGame, AFirstTapSelectsTheGroupWithItsSound) {
    const std::set<Cell> expected(group_.begin(), group_.end());
    EXPECT_EQ(selectionOf(at(Selected)), expected);
    // The set comparison above ignores order, so the first entry is checked on its own.
    EXPECT_EQ(at(Selected)["game"]["selection"][0][0].asInt(), group_.front().row) << "the tapped star comes first";
    EXPECT_EQ(at(Selected)["game"]["selection"][0][1].asInt(), group_.front().col);
    EXPECT_TRUE(contains(at(Selected)["sounds"], "sound/select2.mp3"));
    EXPECT_EQ(boardOf(at(Selected)), scoutedBoard_) << "selecting removes nothing";
}

TEST_F(HeadlessGame, ASecondTapPopsTheGroupAndTheBoardSettlesAtOnce) {
    const Board popped = boardOf(at(Popped));
    EXPECT_EQ(starCount(popped), 110 - static_cast<int>(group_.size()));
    EXPECT_TRUE(at(Popped)["game"]["selection"].items().empty());
    EXPECT_TRUE(contains(at(Popped)["sounds"], "sound/broken.mp3"));
    EXPECT_EQ(boardOf(at(Settled)), popped) << "the board data is final in the frame of the pop";
    // Settled: no star has an empty lower-right neighbour (odd rows step straight down in
    // index, even rows one column right; column 10 of an even row has none).
    for (int r = 1; r < 10; ++r) {
        for (int c = 0; c < 11; ++c) {
            // The star at 3,4 rests on 2,4, while the one at 4,4 rests on 3,5. For 4,10 the result
            // is 11, which is off the board and skipped.
            const int below = r % 2 == 1 ? c : c + 1;
            if (popped[r][c] == 0 || below > 10) continue;
            EXPECT_NE(popped[r - 1][below], 0) << "the star at " << r << "," << c << " could still fall";
        }
    }
}

TEST_F(HeadlessGame, TheScoreCountsFivePointsAFrame) {
    const JsonValue& game = at(Popped)["game"];
    // Some points may already be counted in the frame of the pop, so only the sum of counted and
    // pending points is certain.
    EXPECT_EQ(game["score"].asInt() + game["pendingScore"].asInt(), points());
    const int counted = at(TenFramesLater)["game"]["score"].asInt() - game["score"].asInt();
    // Ten frames at 5 points make 50 at most. With only 20 points pending the count stops at 20,
    // which is why the smaller number is expected.
    EXPECT_EQ(counted, std::min(50, game["pendingScore"].asInt()));
    EXPECT_EQ(at(Settled)["game"]["score"].asInt(), points());
    EXPECT_EQ(at(Settled)["game"]["pendingScore"].asInt(), 0);
    EXPECT_EQ(at(Settled)["game"]["bestScore"].asInt(), points());
    EXPECT_EQ(at(Settled)["store"]["host"]["maxScore"]["value"].asInt(), points());
}

TEST_F(HeadlessGame, TheBackKeySavesTheBoardAndReturnsToTheMainMenu) {
    const JsonValue& menu = at(BackInMenu);
    EXPECT_EQ(menu["scene"].asString(), "main");
    EXPECT_TRUE(menu["game"].isNull());
    const JsonValue& host = menu["store"]["host"];
    EXPECT_TRUE(host["haveMap"]["value"].asBool());
    EXPECT_EQ(host["guanKa"]["value"].asInt(), 0);
    EXPECT_EQ(host["score"]["value"].asInt(), points());
    ASSERT_EQ(host["currMap"]["rows"].asInt(), 10);
    ASSERT_EQ(host["currMap"]["cols"].asInt(), 11);
    const Board settled = boardOf(at(Settled));
    // The saved map is one flat list, row after row. Index 25 is row 2, column 3, because 25 / 11
    // is 2 with 3 left over.
    for (int i = 0; i < 110; ++i) {
        EXPECT_EQ(host["currMap"]["value"][i].asInt(), settled[i / 11][i % 11]) << "cell " << i / 11 << "," << i % 11;
    }
}

TEST_F(HeadlessGame, ContinueRestoresTheBoardCellForCell) {
    const JsonValue& resumed = at(Continued);
    ASSERT_EQ(resumed["scene"].asString(), "game");
    EXPECT_EQ(boardOf(resumed), boardOf(at(Settled)));
    EXPECT_EQ(resumed["game"]["score"].asInt(), points());
    // Continuing clears the saved-map flag, which the previous moment had found set.
    EXPECT_FALSE(resumed["store"]["host"]["haveMap"]["value"].asBool()) << "a save is continued once";
}

}  // namespace
}  // namespace hexstars::test
