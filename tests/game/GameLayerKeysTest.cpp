/*
 * Drives the game scene by keys, mouse hover and taps, and checks the selection, the hint, the
 * cursor, the colour picker and the pictures shown. Most tests resume a hand-drawn board and call
 * finishDeal first, because keys select nothing while the deal is landing. The key and hover
 * helpers queue their input on the director and run a frame, so the game has handled it before the
 * next check. Glyph mode lives outside the scene, in a setting and a process-wide switch, and
 * TearDown puts both back for the next test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/game/BoardSolver.h"
#include "Classes/game/StarLook.h"
#include "Classes/host/Globals.h"
#include "engine/director/Director.h"
#include "engine/scene/ImageButton.h"
#include "engine/services/KeyCode.h"
#include "tests/game/SceneFixture.h"

namespace hexstars::test {
namespace {

// A group of three 1s at (0,0)-(0,2), a pair of 2s above them at (1,0)-(1,1), a lone 3.
const BoardRows kBoard = {"", "", "", "", "", "", "", "", "22", "1113"};

// A set drops the order of the cells, so the tests compare which cells are in a group and not how
// the game lists them.
std::set<std::pair<int, int>> cellSet(const std::vector<board::Cell>& cells) {
    std::set<std::pair<int, int>> set;
    for (const board::Cell& c : cells) set.insert({c.row, c.col});
    return set;
}

std::set<std::pair<int, int>> selectionOf(const GameLayer& layer) {
    std::set<std::pair<int, int>> set;
    for (const Star* star : layer.cascadeStars) set.insert({star->row, star->col});
    return set;
}

class GameLayerKeys : public SceneTest {
protected:
    void TearDown() override {
        starlook::setGlyphsForProcess(false);
        harness.settings().setInt(starlook::kGlyphSetting, 0);
    }

    void key(engine::KeyCode code) {
        engine::Director::shared().queueKey(code);
        harness.frames(1);
    }
    void hover(engine::Point point) {
        engine::Director::shared().queueHoverAt(point);
        harness.frames(1);
    }
    // Keys that take the cursor from where it first shows, (0, 5), to (row 0, col).
    void cursorTo(int col) {
        // The first Left only shows the cursor at (0, 5), and the loops count from there:
        // cursorTo(1) presses Left once to show it and four times to move. Without that first key
        // cursorCell() would be empty and could not be read.
        key(engine::kKeyLeft);
        for (int c = game()->cursorCell()->col; c > col; --c) key(engine::kKeyLeft);
        for (int c = game()->cursorCell()->col; c < col; ++c) key(engine::kKeyRight);
    }
};

TEST_F(GameLayerKeys, EnterTapsTheCursorsCellThroughTheTouchHandler) {
    resume(kBoard);
    finishDeal();
    cursorTo(1);
    ASSERT_EQ(game()->cursorCell(), (board::Cell{0, 1}));
    // Empties the record of sounds so far, so the check below sees only what Enter played.
    harness.takeSounds();
    key(engine::kKeyEnter);
    EXPECT_EQ(selectionOf(*game()), (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}})) << "the first Enter selects";
    EXPECT_EQ(harness.takeSounds(), std::vector<std::string>{"sound/select2.mp3"});
    EXPECT_TRUE(game()->groupInfoLabel->isVisible());
    key(engine::kKeySpace);
    EXPECT_TRUE(game()->cascadeStars.empty()) << "Space, like a second tap, pops";
    // The points of a pop can sit in either field, so the sum is compared: 45 for a group of
    // three.
    EXPECT_EQ(game()->pendingScore + game()->score, 45);
    EXPECT_EQ(game()->touchRow, 0);
    EXPECT_EQ(game()->touchCol, 1);
    EXPECT_EQ(harness.logCount("1"), 2) << "the handler logged the cell's column for each tap, as for a finger";
}

TEST_F(GameLayerKeys, KeysTapNothingWhileTouchHandlingIsOff) {
    resume(kBoard);
    key(engine::kKeyLeft);
    key(engine::kKeyEnter);
    EXPECT_TRUE(game()->cascadeStars.empty()) << "the deal is still landing";
    key('h');
    EXPECT_FALSE(game()->hintCells().empty()) << "the hint is only shown, so it works at any time";
}

TEST_F(GameLayerKeys, TheHintOutlinesTheBestGroupAndASecondHHidesIt) {
    resume(kBoard);
    finishDeal();
    EXPECT_FALSE(game()->cursorCell()) << "no cursor before a key";
    key('h');
    EXPECT_EQ(cellSet(game()->hintCells()), (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(game()->cursorCell(), (board::Cell{0, 0}));
    EXPECT_TRUE(harness.findSprite(game(), "pic/outline.png")) << "the hinted group is outlined";
    EXPECT_TRUE(harness.findSprite(game(), "pic/cursor.png"));
    const int score = game()->score + game()->pendingScore;
    key('h');
    EXPECT_TRUE(game()->hintCells().empty());
    EXPECT_FALSE(harness.findSprite(game(), "pic/outline.png")) << "the outline went with the hint";
    EXPECT_EQ(game()->score + game()->pendingScore, score) << "the hint costs nothing";
    EXPECT_EQ(game()->cursorCell(), (board::Cell{0, 0})) << "the cursor stays";

    key('h');
    // The hint put the cursor on (0, 0), inside the hinted group, so the first Enter selects the
    // three 1s and the second pops them.
    key(engine::kKeyEnter);
    key(engine::kKeyEnter);
    EXPECT_TRUE(game()->hintCells().empty()) << "the board changed under the hint";
    EXPECT_EQ(game()->score + game()->pendingScore, 45);
}

// The greedy hint pops the three 1s of row 1 and the level ends 1610; the best lines (more than
// one) end 2045, and none starts with those 1s.
const BoardRows kPlannedBoard = {"", "", "", "", "", "", "", "", "111322", "32231"};
constexpr int kPlannedBest = 2045;

// The best score of a line that starts by popping `first` from `rows`.
int bestScoreAfter(const BoardRows& rows, const std::vector<board::Cell>& first) {
    board::ColourMap map{};
    fillMap(map, rows);
    // first must be one whole group of this board: the cells are cleared without a check of their
    // colours or contact, and the points come from their count alone.
    for (const board::Cell& cell : first) map[cell.row][cell.col] = 0;
    board::Steps steps;
    board::settle(map, steps);
    // The solved score already holds the end bonus, so adding the first pop gives the score of the
    // whole level.
    return board::groupPoints(static_cast<int>(first.size())) + board::solve(map, {1000, 1}).line.score;
}

TEST_F(GameLayerKeys, ShiftHOutlinesTheFirstGroupOfTheBestLineAndHKeepsTheGreedyGroup) {
    resume(kPlannedBoard);
    finishDeal();
    // Shift is added to the key's code, so Shift+H reaches the game as a single value.
    key(engine::kKeyShift + 'h');
    const std::vector<board::Cell> planned = game()->hintCells();
    // Several lines tie at 2045, so the group is judged by the score it leads to and not by its
    // cells. An empty hint has to stop the test here, because the untouched board has a best of
    // 2045 as well.
    ASSERT_FALSE(planned.empty());
    EXPECT_EQ(bestScoreAfter(kPlannedBoard, planned), kPlannedBest) << "the hinted group starts a best line";
    EXPECT_TRUE(harness.findSprite(game(), "pic/outline.png"));
    key('h');
    EXPECT_EQ(cellSet(game()->hintCells()), (std::set<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}}))
        << "H shows the greedy group in place of the planned one";
    // Either hint key replaces the other's outline in one press; the outline is hidden by pressing
    // the key whose hint is showing.
    key(engine::kKeyShift + 'h');
    EXPECT_EQ(cellSet(game()->hintCells()), cellSet(planned));
    key(engine::kKeyShift + 'h');
    EXPECT_TRUE(game()->hintCells().empty()) << "a second Shift+H hides it";
    EXPECT_FALSE(harness.findSprite(game(), "pic/outline.png"));
    EXPECT_EQ(game()->score + game()->pendingScore, 0) << "the hint costs nothing";
}

TEST_F(GameLayerKeys, AShiftedKeyTheGameHasNoUseForActsAsTheKeyAlone) {
    resume(kBoard);
    finishDeal();
    // With Shift added the code is no longer that of plain M, so the press works only if the game
    // falls back to the key without Shift.
    key(engine::kKeyShift + 'm');
    EXPECT_TRUE(game()->magicMode) << "Shift+M presses the magic-star button as M does";
}

TEST_F(GameLayerKeys, ATouchHidesTheCursor) {
    resume(kBoard);
    finishDeal();
    key(engine::kKeyUp);
    // Without this check the last one would also pass if the cursor had never shown.
    ASSERT_TRUE(game()->cursorCell());
    harness.tap(240, 760);
    EXPECT_FALSE(game()->cursorCell());
}

TEST_F(GameLayerKeys, MAndRPressThePropButtonsAndDigitsPickColours) {
    resume(kBoard);
    finishDeal();
    key('3');
    EXPECT_FALSE(game()->magicMode) << "no picker, no colour";
    key('m');
    ASSERT_TRUE(game()->magicMode);
    key('5');
    EXPECT_EQ(game()->magicColor, 5);
    key(engine::kKeyLeft);
    EXPECT_EQ(game()->cursorCell(), (board::Cell{0, 5})) << "with a colour picked the arrows steer the cursor";
    key('m');
    EXPECT_FALSE(game()->magicMode);
    // Reopening must start with no colour picked, or the arrows would steer the cursor as they did
    // above. The first Right shows the focus on colour 1, the second moves it to 2 and Enter picks
    // it.
    key('m');
    key(engine::kKeyRight);
    key(engine::kKeyRight);
    key(engine::kKeyEnter);
    EXPECT_EQ(game()->magicColor, 2) << "the first arrow shows the picker's focus, the second moves it";
    // Read just before the press, so the test does not depend on how many refreshes the game
    // starts with.
    const int refreshes = storedRefreshes();
    key('r');
    EXPECT_EQ(storedRefreshes(), refreshes - 1);
}

TEST_F(GameLayerKeys, TheCancelKeyClosesAnOpenPickerAndIsLeftAloneWithoutOne) {
    resume(kBoard);
    finishDeal();
    key('m');
    ASSERT_TRUE(game()->magicMode);
    // Called directly because the answer matters: true means the game used the key, false that it
    // did not. The key helper gives no answer back.
    EXPECT_TRUE(game()->onKeyDown(engine::kKeyCancel)) << "the game takes the cancel key while the picker is open";
    EXPECT_FALSE(game()->magicMode) << "it closed the picker, as M again does";
    EXPECT_FALSE(game()->onKeyDown(engine::kKeyCancel)) << "with no picker open the cancel key is left to be the back key";
}

TEST_F(GameLayerKeys, SFlipsTheSoundAndTheLoudspeakersPicture) {
    resume(kBoard);
    finishDeal();
    // Read first so that the test works from either state; the second press below puts the global
    // back.
    const bool before = HAVESOUND;
    key('s');
    EXPECT_EQ(HAVESOUND, !before);
    EXPECT_EQ(texturePath(game()->soundIcon), before ? "pic/labano.png" : "pic/labaok.png");
    key('s');
    EXPECT_EQ(HAVESOUND, before);
}

TEST_F(GameLayerKeys, HoverOutlinesTheGroupUnderThePointerWithoutSelectingIt) {
    resume(kBoard);
    finishDeal();
    // Shows the cursor, so that finding none after the hover proves the mouse hid it.
    key(engine::kKeyLeft);
    harness.takeSounds();
    hover(cellPoint(1, 1));
    EXPECT_EQ(cellSet(game()->hoverCells()), (std::set<std::pair<int, int>>{{1, 0}, {1, 1}}));
    EXPECT_TRUE(game()->cascadeStars.empty());
    EXPECT_TRUE(harness.takeSounds().empty()) << "no sound";
    EXPECT_FALSE(game()->cursorCell()) << "the mouse hides the cursor";
    // A lone star is outlined as a group of one, although it cannot be popped.
    hover(cellPoint(0, 3));
    EXPECT_EQ(cellSet(game()->hoverCells()), (std::set<std::pair<int, int>>{{0, 3}}));
    tapCell(0, 0);
    EXPECT_EQ(selectionOf(*game()).size(), 3u) << "the first tap selects as ever";
    EXPECT_FALSE(game()->hoverCells().empty()) << "and the outline stays";
    hover(cellPoint(5, 5));
    EXPECT_TRUE(game()->hoverCells().empty()) << "over an empty cell nothing is outlined";
    // The hover over the empty cell left no outline, so one is needed again before the pointer
    // leaves, or the last check would prove nothing.
    hover(cellPoint(0, 3));
    engine::Director::shared().queueHoverEnd();
    harness.frames(1);
    EXPECT_TRUE(game()->hoverCells().empty()) << "the pointer left";
}

TEST_F(GameLayerKeys, GlyphsDressEveryStarOnTheBoardAndInThePicker) {
    // Written before resume, so the stars it puts on the board already wear their glyphs.
    harness.settings().setInt(starlook::kGlyphSetting, 1);
    resume(kBoard);
    finishDeal();
    for (const Star* star : harness.findAll<Star>(game())) {
        EXPECT_EQ(texturePath(star), "pic/g" + std::to_string(star->type) + ".png");
    }
    tapCell(0, 0);
    // A selected star's picture has a B before the extension, and so has the picker's highlight
    // below.
    EXPECT_EQ(texturePath(game()->cascadeStars.front()), "pic/g1B.png");
    tapMagicButton();
    std::vector<std::string> buttons;
    for (const auto* button : harness.findAll<engine::ImageButton>(game()->pickerMenu.get())) {
        buttons.push_back(texturePath(button->normalImage()));
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"pic/g1.png", "pic/g2.png", "pic/g3.png", "pic/g4.png", "pic/g5.png"}));
    // Picks colour 4, so the tap on the lone 3 at (0, 3) must change that star's picture to glyph
    // 4.
    tapPickerColour(4);
    EXPECT_EQ(texturePath(game()->pickerHighlight.get()), "pic/g4B.png");
    tapCell(0, 3);
    EXPECT_EQ(texturePath(game()->getStarFormRC(0, 3)), "pic/g4.png") << "the recoloured star wears its new glyph";
}

TEST_F(GameLayerKeys, WithoutGlyphsTheStarsAreTodays) {
    resume(kBoard);
    finishDeal();
    for (const Star* star : harness.findAll<Star>(game())) {
        EXPECT_EQ(texturePath(star), "pic/s" + std::to_string(star->type) + ".png");
    }
    EXPECT_EQ(starlook::tutorialCard("pic/pack3.png"), "pic/pack3.png");
    // Turns glyphs on through the process-wide switch alone, leaving the setting as it is; the
    // card names must follow at once.
    starlook::setGlyphsForProcess(true);
    EXPECT_EQ(starlook::tutorialCard("pic/pack3.png"), "pic/pack3g.png");
    EXPECT_EQ(starlook::tutorialCard("pic/pack2.png"), "pic/pack2g.png");
    EXPECT_EQ(starlook::tutorialCard("pic/pack1.png"), "pic/pack1.png") << "the first card shows no stars";
}

}  // namespace
}  // namespace hexstars::test
