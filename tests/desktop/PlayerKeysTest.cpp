/*
 * Plays the desktop game from scripts of key presses and checks what the keys did in the menu, on
 * the board and in the colour picker. A test builds a script as text, one command per line, hands
 * it to PlayerRuns::play and first requires exit status 0. Each "state" line in a script yields
 * one entry in the states vector, so the tests read results by position, and adding or moving a
 * "state" line shifts the indexes after it. The last test compares screenshots instead of states.
 * Waits in the scripts let scenes change before the next key arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

namespace hexstars::test {
namespace {

constexpr long kSeed = 7;

// New game pressed with the keyboard: the first Down shows the focus on the top button.
constexpr const char* kToNewGameByKeys =
    "wait 2.8\n"
    "key down\n"
    "key enter\n"
    "wait 6\n";

// Reads each pair as row, then column, and keeps the order of the list: the hint test relies on
// the first cell staying first.
std::vector<Cell> cellsOf(const JsonValue& list) {
    std::vector<Cell> cells;
    for (const JsonValue& pair : list.items()) cells.push_back({pair[0].asInt(), pair[1].asInt()});
    return cells;
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

TEST(PlayerKeys, HintEnterEnterPlaysALevelToItsEndWithKeysAlone) {
    PlayerRuns runs;
    std::vector<JsonValue> states;
    // One state comes before any key in the game, one after H in each of 60 rounds, one after the
    // last round and one after the wait: 1 + 60 + 1 + 1 = 63. States 1 to 60 are therefore taken
    // with a hint just asked for, before that round's two Enters.
    const std::string script = std::string(kToNewGameByKeys) + "state\n" +
                               repeated("key h\nstate\nkey enter\nkey enter\nframes 1\n", 60) + "state\nwait 12\nstate\n";
    const ProcessResult result = runs.play(script, kSeed, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 63u);
    ASSERT_EQ(states[0]["scene"].asString(), "game") << "Down and Enter pressed new game";
    EXPECT_TRUE(states[0]["game"]["cursor"].isNull()) << "no cursor before a key in the game";
    EXPECT_TRUE(states[0]["game"]["hint"].isNull());

    int pops = 0;
    // Stops at i = 60, because each step also reads state i + 1 and the final state, 62, may no
    // longer be in the game.
    for (std::size_t i = 1; i + 1 < states.size() - 1; ++i) {
        const JsonValue& game = states[i]["game"];
        // Sixty rounds are more than the level is expected to need; once touch is off, the
        // remaining rounds have no move to compare.
        if (!game["touchEnabled"].asBool()) break;
        const Board board = boardOf(states[i]);
        const std::vector<Cell> hint = cellsOf(game["hint"]);
        // Compares sizes, not cells, since several groups can tie for the largest and H may show
        // any one of them.
        ASSERT_EQ(hint.size(), largestGroup(board).size()) << "H shows a largest group, state " << i;
        ASSERT_FALSE(game["cursor"].isNull());
        const Cell cursor{game["cursor"][0].asInt(), game["cursor"][1].asInt()};
        EXPECT_EQ(cursor, hint.front()) << "the cursor sits on the hinted group";
        for (const Cell& cell : hint) {
            // Rows count upwards from the bottom. With the cursor at row 2, column 4, a cell at
            // (2, 5) or (3, 1) passes, while (2, 3) or (1, 9) fails.
            EXPECT_TRUE(cell.row > cursor.row || (cell.row == cursor.row && cell.col >= cursor.col))
                << "the cursor is on the group's lowest, leftmost cell";
        }
        const Board next = boardOf(states[i + 1]);
        EXPECT_EQ(starCount(next), starCount(board) - static_cast<int>(hint.size())) << "Enter, Enter popped the hint";
        ++pops;
    }
    // Without this the test would pass with nothing checked if the loop broke at its first state.
    EXPECT_GT(pops, 3);
    // State 61, taken right after the last round and before the 12 s wait; the scene change is
    // looked for only in state 62.
    const JsonValue& ended = states[states.size() - 2]["game"];
    EXPECT_FALSE(ended["starCanTouch"].asBool()) << "no move was left: the level ended";
    EXPECT_NE(states.back()["scene"].asString(), "game") << "the verdict led on from the game";
}

TEST(PlayerKeys, FocusMovesOverTheMainMenuAndPressesContinue) {
    PlayerRuns runs;
    std::vector<JsonValue> states;
    const std::string script = std::string(kToNewGame) + "state\nback\nwait 4\n" +
                               "key down\nkey down\nkey enter\nwait 6\nstate\n";
    const ProcessResult result = runs.play(script, kSeed, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 2u);
    ASSERT_EQ(states[1]["scene"].asString(), "game") << "Down, Down, Enter pressed continue";
    // New game also leads to the "game" scene, so only the equal board proves that continue was
    // pressed.
    EXPECT_EQ(boardOf(states[1]), boardOf(states[0])) << "the saved board came back";
}

TEST(PlayerKeys, OneStepOfTheFocusPressesNewGame) {
    PlayerRuns runs;
    std::vector<JsonValue> states;
    const std::string script = std::string(kToNewGame) + "state\nback\nwait 4\nkey tab\nkey enter\nwait 6\nstate\n";
    const ProcessResult result = runs.play(script, kSeed, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 2u);
    ASSERT_EQ(states[1]["scene"].asString(), "game");
    // Both deals happen in one run, so the fixed seed does not make them equal.
    EXPECT_NE(boardOf(states[1]), boardOf(states[0])) << "Tab focused new game, which dealt a new board";
}

TEST(PlayerKeys, ThePickerIsWorkedByKeys) {
    PlayerRuns runs;
    std::vector<JsonValue> states;
    const std::string script = std::string(kToNewGame) +
                               "state\nkey m\nstate\nkey right\nkey right\nkey enter\nstate\nkey 4\nstate\n"
                               "key left\nkey enter\nstate\nkey m\nkey 3\nkey m\nstate\n";
    const ProcessResult result = runs.play(script, kSeed, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 6u);
    // Row 0, column 5 is where the Left key later shows the cursor, so its colour is noted before
    // the magic star changes it.
    const int before = boardOf(states[0])[0][5];
    EXPECT_TRUE(states[1]["game"]["magicMode"].asBool()) << "M opened the picker";
    EXPECT_EQ(states[1]["game"]["magicColor"].asInt(), 0);
    EXPECT_EQ(states[2]["game"]["magicColor"].asInt(), 2) << "the first Right showed the focus, the second moved it";
    EXPECT_EQ(states[3]["game"]["magicColor"].asInt(), 4) << "4 picked colour 4";
    EXPECT_TRUE(states[3]["game"]["cursor"].isNull()) << "the picker's keys leave the board's cursor alone";

    const JsonValue& applied = states[4]["game"];
    EXPECT_FALSE(applied["magicMode"].asBool()) << "the tap on the cursor's star closed the picker";
    EXPECT_EQ(boardOf(states[4])[0][5], 4) << "the star under the cursor took colour 4";
    EXPECT_EQ(applied["cursor"][0].asInt(), 0);
    EXPECT_EQ(applied["cursor"][1].asInt(), 5);
    // Holds for whatever board the seed deals: the count stays 1 if the star already had colour 4
    // and drops to 0 otherwise.
    EXPECT_EQ(states[4]["store"]["settings"]["pop_magic_nums"].asInt(), before == 4 ? 1 : 0)
        << "a magic star is spent only on a star of another colour";

    EXPECT_FALSE(states[5]["game"]["magicMode"].asBool()) << "M, 3, M: opened, picked, closed";
    EXPECT_EQ(states[5]["game"]["magicColor"].asInt(), 0);
}

TEST(PlayerKeys, EscapeClosesAnOpenPickerFirstAndThenIsTheBackKey) {
    PlayerRuns runs;
    std::vector<JsonValue> states;
    // State 1 follows Escape and state 2 follows Backspace, each pressed with the picker open. The
    // last Escape finds it closed and so leaves the game.
    const std::string script = std::string(kToNewGame) + "key m\nstate\nkey escape\nstate\nkey m\nkey backspace\nstate\n" +
                               "key escape\nwait 2\nstate\n";
    const ProcessResult result = runs.play(script, kSeed, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 4u);
    ASSERT_TRUE(states[0]["game"]["magicMode"].asBool()) << "M opened the picker";
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(states[i]["scene"].asString(), "game") << "state " << i << ": the game stays";
        EXPECT_FALSE(states[i]["game"]["magicMode"].asBool()) << "state " << i << ": Escape or Backspace closed the picker";
        EXPECT_TRUE(states[i]["host"].items().empty()) << "state " << i;
    }
    EXPECT_NE(states[3]["scene"].asString(), "game") << "with no picker open Escape is the back key";
    EXPECT_TRUE(states[3]["store"]["host"]["haveMap"]["value"].asBool()) << "the back key saved the game";
}

TEST(PlayerKeys, TheLoudspeakerIsReachedByTabInTheMenuAndBySInTheGame) {
    PlayerRuns runs;
    std::vector<JsonValue> states;
    // No saved game: new game, exit, then the loudspeaker (the greyed continue is passed by).
    const std::string script = std::string("wait 2.8\nstate\nkey tab\nkey tab\nkey tab\nkey enter\nstate\n") +
                               "key enter\nkey up\nkey up\nkey enter\nwait 6\nstate\nkey s\nstate\nkey s\nstate\n";
    const ProcessResult result = runs.play(script, kSeed, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 5u);
    EXPECT_TRUE(states[0]["globals"]["HAVESOUND"].asBool());
    EXPECT_FALSE(states[1]["globals"]["HAVESOUND"].asBool()) << "Tab, Tab, Tab, Enter pressed the loudspeaker";
    EXPECT_EQ(states[1]["scene"].asString(), "main");
    // The focus stays on the loudspeaker after Enter, so a second Enter restores the sound, and
    // two Ups go back past exit to new game.
    ASSERT_EQ(states[2]["scene"].asString(), "game") << "Enter again (sound on), Up twice to new game, Enter";
    EXPECT_TRUE(states[2]["globals"]["HAVESOUND"].asBool());
    EXPECT_FALSE(states[3]["globals"]["HAVESOUND"].asBool()) << "S turned the sound off";
    EXPECT_TRUE(states[4]["globals"]["HAVESOUND"].asBool()) << "S again turned it on";
}

// Three runs of the same seed, one frame per step: plain frames, a hover over a star and then
// away, a key that shows the cursor. Each ends with a tap off the board, which hides the cursor.
TEST(PlayerKeys, ScreenshotsMatchOnceTheCursorAndTheOutlineAreGone) {
    PlayerRuns runs;
    std::vector<JsonValue> states;
    // Swaps the leading "tap" for "hover" and keeps the coordinates, so the pointer rests on the
    // star that a tap would hit.
    const std::string hoverStar = tapLine(Cell{1, 3}).replace(0, 3, "hover");
    const struct {
        const char* name;
        std::string steps[3];
    } plays[] = {
        {"plain", {"frames 1\n", "frames 1\n", "tap 240 760\n"}},
        {"hover", {hoverStar, "hover 240 760\n", "tap 240 760\n"}},
        {"key", {"key left\n", "frames 1\n", "tap 240 760\n"}},
    };
    for (const auto& play : plays) {
        std::string script = kToNewGame;
        for (int i = 0; i < 3; ++i) {
            // Names such as "hover-1" join the run and the step. All runs share one folder, so the
            // names must differ, and equal step numbers mark the shots to compare.
            script += play.steps[i] + "screenshot " + play.name + "-" + std::to_string(i) + "\n";
        }
        const ProcessResult result = runs.play(script, kSeed, states);
        ASSERT_EQ(result.status, 0) << play.name << ": " << result.err;
    }
    auto shot = [&](const std::string& name) {
        const std::string bytes = readText(runs.folder() / "shots" / (name + ".png"));
        // Two missing files would compare as equal, so emptiness is checked here. EXPECT is needed
        // because ASSERT returns without a value and would not compile in a lambda that returns a
        // string.
        EXPECT_FALSE(bytes.empty()) << name << ".png was not written";
        return bytes;
    };
    EXPECT_NE(shot("hover-0"), shot("plain-0")) << "hovering a star outlines its group";
    EXPECT_EQ(shot("hover-1"), shot("plain-1")) << "hovering off the stars takes the outline away";
    EXPECT_EQ(shot("hover-2"), shot("plain-2"));
    EXPECT_NE(shot("key-0"), shot("plain-0")) << "a key shows the cursor";
    EXPECT_NE(shot("key-1"), shot("plain-1")) << "the cursor stays until the mouse is used";
    EXPECT_EQ(shot("key-2"), shot("plain-2")) << "a tap hides the cursor, and nothing else differs";
}

}  // namespace
}  // namespace hexstars::test
