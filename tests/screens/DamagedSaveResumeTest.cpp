/*
 * Runs the continue button against saved games that are each damaged in one way, and checks what
 * is taken up, shown, logged and saved again. SetUp stores a sound save and lets the case spoil
 * one key, all before the launch. The single test then walks from the menu through the intro into
 * the game and back out, holding each stage against the case's expected board, score and level.
 * Best score and prop counts are never damaged, so they must come through unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/game/GameLayer.h"
#include "Classes/game/LevelTarget.h"
#include "Classes/screens/LayerBetweenMainAndGame.h"
#include "Classes/screens/MainLayer.h"
#include "engine/platform/SettingsStore.h"
#include "tests/screens/ScreenTimes.h"
#include "tests/support/GameHarness.h"

namespace hexstars::test {
namespace {

// The best score lies above the saved score, so playing on at 1200 gives no reason to raise it.
constexpr int kBestScore = 5000;
constexpr int kMagicStars = 2;
constexpr int kRefreshes = 3;
// Level indexes count from 0, so index 2 is the third level.
constexpr int kSavedLevel = 2;
constexpr int kSavedScore = 1200;
// Frames of a full board's deal: its last star lands after 3.0 s.
constexpr int kDealFrames = 180;

// A sound board, row by row, with empty cells and all five colours.
std::vector<int> soundBoard() {
    // The first 66 cells cycle through the codes 1 to 5 (cell 0 holds 1, cell 4 holds 5, cell 5
    // holds 1 again) and the other 44 stay 0. Those zeros tell a kept board from a newly dealt
    // one, which has none.
    std::vector<int> cells(110, 0);
    for (int i = 0; i < 66; ++i) cells[static_cast<std::size_t>(i)] = 1 + i % 5;
    return cells;
}

// Spoils one cell of an otherwise sound board, so that the logged code and cell number can only
// come from that cell.
std::vector<int> withCell(int index, int code) {
    std::vector<int> cells = soundBoard();
    cells[static_cast<std::size_t>(index)] = code;
    return cells;
}

std::vector<int> longerBoard() {
    std::vector<int> cells = soundBoard();
    // Adds 22 cells of code 4 after the sound 110, so cutting the board back to 110 gives
    // soundBoard() exactly.
    cells.resize(132, 4);
    return cells;
}

// How a damaged saved game is taken up: the board kept (its first 110 cells) or a new one
// dealt, the score and level index played on with, and the log line that says what was wrong.
struct DamagedSaveCase {
    const char* name;
    // Runs on the host after the sound save is stored, and so overrides just the key it names.
    std::function<void(MemoryHostStore&)> damage;
    bool boardKept;
    int score;
    // The index expected after the resume, which is 0 for a stored negative one; large indexes are
    // kept as they are, up to INT_MAX.
    int level;
    // Null where the case expects no particular line; the log is then not looked at.
    const char* logLine;
};

// gtest finds this by argument lookup and names the case in its messages; without it the struct
// would be printed as raw bytes.
void PrintTo(const DamagedSaveCase& c, std::ostream* os) { *os << c.name; }

// The board cases pair a wrong length, code or type with the line expected for it. A level or
// score stored under the wrong type, or a missing score, is expected to be reported as -1, just
// like a stored -1.
const DamagedSaveCase kCases[] = {
    {"board of 50 cells", [](MemoryHostStore& h) { h.putInts("currMap", std::vector<int>(50, 1)); }, false, kSavedScore,
     kSavedLevel, "saved game has no board: dealing a new board"},
    {"board of no cells", [](MemoryHostStore& h) { h.putInts("currMap", {}); }, false, kSavedScore, kSavedLevel,
     "saved game has no board: dealing a new board"},
    {"board of 132 cells", [](MemoryHostStore& h) { h.putInts("currMap", longerBoard()); }, true, kSavedScore, kSavedLevel,
     nullptr},
    {"code 6", [](MemoryHostStore& h) { h.putInts("currMap", withCell(17, 6)); }, false, kSavedScore, kSavedLevel,
     "saved board has code 6 in cell 17: dealing a new board"},
    {"code -1", [](MemoryHostStore& h) { h.putInts("currMap", withCell(0, -1)); }, false, kSavedScore, kSavedLevel,
     "saved board has code -1 in cell 0: dealing a new board"},
    {"code INT_MIN", [](MemoryHostStore& h) { h.putInts("currMap", withCell(109, INT_MIN)); }, false, kSavedScore, kSavedLevel,
     "saved board has code -2147483648 in cell 109: dealing a new board"},
    {"board stored as an int", [](MemoryHostStore& h) { h.putInt("currMap", 3); }, false, kSavedScore, kSavedLevel,
     "saved game has no board: dealing a new board"},
    {"level index -1", [](MemoryHostStore& h) { h.putInt("guanKa", -1); }, true, kSavedScore, 0,
     "continue: stored level -1 is not a level; starting from level index 0"},
    {"level index INT_MIN", [](MemoryHostStore& h) { h.putInt("guanKa", INT_MIN); }, true, kSavedScore, 0,
     "continue: stored level -2147483648 is not a level; starting from level index 0"},
    {"level index stored as ints", [](MemoryHostStore& h) { h.putInts("guanKa", {7}); }, true, kSavedScore, 0,
     "continue: stored level -1 is not a level; starting from level index 0"},
    {"level index 1000000", [](MemoryHostStore& h) { h.putInt("guanKa", 1000000); }, true, kSavedScore, 1000000, nullptr},
    {"level index INT_MAX", [](MemoryHostStore& h) { h.putInt("guanKa", INT_MAX); }, true, kSavedScore, INT_MAX, nullptr},
    {"score -1", [](MemoryHostStore& h) { h.putInt("score", -1); }, true, 0, kSavedLevel,
     "saved score -1 is below 0: the game goes on from 0"},
    {"score missing", [](MemoryHostStore& h) { h.erase("score"); }, true, 0, kSavedLevel,
     "saved score -1 is below 0: the game goes on from 0"},
    {"score stored as a bool", [](MemoryHostStore& h) { h.putBool("score", true); }, true, 0, kSavedLevel,
     "saved score -1 is below 0: the game goes on from 0"},
};

class DamagedSaveResume : public testing::TestWithParam<DamagedSaveCase> {
protected:
    void SetUp() override {
        MemoryHostStore& host = game.host();
        host.putBool("notFirstRun", true);
        host.putInt("maxScore", kBestScore);
        host.putBool("haveMap", true);
        host.putInts("currMap", soundBoard());
        host.putInt("guanKa", kSavedLevel);
        host.putInt("score", kSavedScore);
        // Must follow the sound values above, or they would overwrite the damage.
        GetParam().damage(host);
        game.settings().setInt("pop_magic_nums", kMagicStars);
        game.settings().setInt("pop_refreash_nums", kRefreshes);
        game.settings().flush();
    }

    std::vector<int> cells(const GameLayer& layer) const {
        std::vector<int> out;
        // Flattens row after row, the order in which currMap is stored, so the result can be
        // compared with soundBoard() cell by cell.
        for (const auto& row : layer.starMap) out.insert(out.end(), std::begin(row), std::end(row));
        return out;
    }

    static HarnessOptions afterFirstLaunch() {
        HarnessOptions options;
        options.freshInstall = false;
        return options;
    }

    // Built before SetUp runs but launched only in the test body, which leaves SetUp room to fill
    // the host first.
    GameHarness game{afterFirstLaunch()};
};

// The continue button takes up a damaged save without a crash, keeps the best score and the
// prop counts, and plays on with what can be trusted.
TEST_P(DamagedSaveResume, ContinuePlaysOnAndKeepsBestScoreAndProps) {
    const DamagedSaveCase& c = GetParam();
    game.launch();
    game.frames(kPanelShows);
    ASSERT_NE(game.layer<MainLayer>(), nullptr);
    // Presses the continue button; the single frame after it lets the intro come in as the
    // incoming layer of a transition.
    game.tap(240, 180);
    game.frames(1);
    auto* intro = game.incomingLayer<LayerBetweenMainAndGame>();
    ASSERT_NE(intro, nullptr) << c.name;
    EXPECT_EQ(intro->mapNumber, c.level) << c.name;
    const std::string shownLevel = levelNumberText(c.level);
    const std::string introText = intro->levelLabel->text();
    // Compares only the end of the text, since a caption may stand before the number: "Level 3"
    // has 7 characters and "3" has 1, so substr starts at 6. The min keeps the start from wrapping
    // below 0 when the text is shorter than the number.
    EXPECT_EQ(introText.substr(introText.size() - std::min(introText.size(), shownLevel.size())), shownLevel) << c.name;
    EXPECT_EQ(intro->targetLabel->text(), std::to_string(levelTarget(c.level))) << c.name;

    game.frames(kIntroHandsOver);
    GameLayer* layer = game.layer<GameLayer>();
    ASSERT_NE(layer, nullptr) << c.name;
    // Stays false even where the case expects a new deal, because the flag tells how the game was
    // entered and not where the cells came from.
    EXPECT_FALSE(layer->newBoard);
    EXPECT_EQ(layer->mapNumber, c.level) << c.name;
    EXPECT_EQ(layer->score, c.score) << c.name;
    if (c.boardKept) {
        EXPECT_EQ(cells(*layer), soundBoard()) << c.name << ": the saved cells are played on";
    } else {
        // Code 0 fails here, so a sound board kept by mistake would be caught by its empty cells.
        for (int code : cells(*layer)) EXPECT_TRUE(code >= 1 && code <= 5) << c.name << ": a full new board";
    }
    if (c.logLine) {
        // Exactly one line is wanted: a problem reported twice fails just as one that is never
        // reported.
        EXPECT_EQ(game.logCount(c.logLine), 1) << c.name << ": " << c.logLine;
    }
    EXPECT_EQ(game.host().boolValue("haveMap"), false) << c.name << ": the save is consumed";

    // Lets the deal run out before the labels are read, with one frame to spare.
    game.frames(kDealFrames + 1);
    ASSERT_NE(layer->bestScoreLabel, nullptr) << c.name;
    EXPECT_EQ(layer->bestScoreLabel->text(), std::to_string(kBestScore)) << c.name;
    EXPECT_EQ(layer->scoreLabel->text(), std::to_string(c.score)) << c.name;
    EXPECT_EQ(layer->magicStarCountLabel->text(), std::to_string(kMagicStars)) << c.name;
    EXPECT_EQ(layer->refreshCountLabel->text(), std::to_string(kRefreshes)) << c.name;
    engine::Sprite* caption = GameHarness::findSprite(layer, "pic/level.png");
    ASSERT_NE(caption, nullptr);
    // The level number is expected as the first child of the caption sprite; another child put
    // before it would make the cast give null.
    auto* levelNumber = dynamic_cast<engine::Label*>(caption->children().front());
    ASSERT_NE(levelNumber, nullptr);
    EXPECT_EQ(levelNumber->text(), shownLevel) << c.name;

    // Leaving with back writes the game out again. The checks below therefore see the corrected
    // level and score: a stored -1 for the level has become 0.
    game.back();
    EXPECT_EQ(game.host().intValue("maxScore"), kBestScore) << c.name;
    // The 1 passed here differs from both expected counts, 2 and 3, so it cannot pass for a stored
    // value.
    EXPECT_EQ(game.settings().getInt("pop_magic_nums", 1), kMagicStars) << c.name;
    EXPECT_EQ(game.settings().getInt("pop_refreash_nums", 1), kRefreshes) << c.name;
    EXPECT_EQ(game.host().intValue("guanKa"), c.level) << c.name << ": saved again as played";
    EXPECT_EQ(game.host().intValue("score"), c.score) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedSaveResume, testing::ValuesIn(kCases), [](const testing::TestParamInfo<DamagedSaveCase>& info) {
    std::string name;
    // gtest takes only letters, digits and underscores in these names, so "code -1" becomes
    // "code__1". The names must also stay distinct after the change. The cast is needed because
    // isalnum is undefined for negative char values.
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

}  // namespace
}  // namespace hexstars::test
