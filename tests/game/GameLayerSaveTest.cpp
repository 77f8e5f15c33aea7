/*
 * Checks that a game left in the middle comes back as it was, whether the back key or the
 * background interrupts it. Leaving writes haveMap, currMap, guanKa and score to the host;
 * entering the game again reads them and sets haveMap to false, so a save is used once. Points
 * still being counted belong to the saved score. Once the end of a level has begun, the save puts
 * the cleared stars back and leaves out the end bonus, because the resumed level plays its end
 * again. A lost level leaves no save.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/host/Globals.h"
#include "Classes/screens/LayerBetweenMainAndGame.h"
#include "Classes/screens/MainLayer.h"
#include "tests/game/SceneFixture.h"

namespace hexstars::test {
namespace {

// A board half cleared in play, with groups left.
const BoardRows kHalfCleared = {"", "", "", "", "", "3", "21", "4511", "32143.2", "15243321245"};

using GameLayerSave = SceneTest;

TEST_F(GameLayerSave, BackKeySavesAndContinueRestoresLevelScoreAndCells) {
    GameLayer* layer = resume(kHalfCleared, 3, 4560);
    finishDeal();
    ASSERT_EQ(layer->score, 4560);
    // Resuming writes to the host as well, so those calls are dropped to leave only the ones of
    // the back key.
    harness.host().clearCalls();
    harness.takeSounds();

    harness.back();
    std::vector<std::string> written;
    for (const HostCall& call : harness.host().writes()) written.push_back(call.method + " " + call.key);
    EXPECT_EQ(written, (std::vector<std::string>{"saveBool haveMap", "saveIntArr currMap", "saveInt guanKa", "saveInt score"}));
    EXPECT_EQ(harness.host().boolValue("haveMap"), true);
    EXPECT_EQ(harness.host().intsValue("currMap"), savedCells(kHalfCleared));
    EXPECT_EQ(harness.host().intValue("guanKa"), 3);
    EXPECT_EQ(harness.host().intValue("score"), 4560);
    EXPECT_EQ(harness.takeSounds(), std::vector<std::string>{"sound/select2.mp3"});

    harness.advance(1.0);
    EXPECT_EQ(game(), nullptr) << "the back key leaves for the main menu";

    // A level that was not saved would arrive as -1 and fail the check on mapNumber below.
    GameLayer* resumed = harness.goToGame(harness.host().intValue("guanKa").value_or(-1), false);
    ASSERT_NE(resumed, nullptr);
    finishDeal();
    EXPECT_EQ(harness.host().boolValue("haveMap"), false) << "the save is consumed";
    EXPECT_EQ(resumed->mapNumber, 3);
    // mapNumber counts from 0 and the screen from 1, so a saved 3 shows as level 4.
    EXPECT_NE(GameHarness::findLabel(resumed, "7000"), nullptr) << "target of level 4";
    engine::Sprite* caption = GameHarness::findSprite(resumed, "pic/level.png");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(caption->children().front())->text(), "4");
    EXPECT_EQ(resumed->scoreLabel->text(), "4560");
    EXPECT_EQ(layerCells(*resumed), savedCells(kHalfCleared)) << cellsText(layerCells(*resumed));
    for (int i = 0; i < board::kCells; ++i) {
        Star* star = resumed->starGrid[i];
        // starMap decides whether a cell is filled; for a filled one starGrid must hold a star of
        // the same colour.
        if (resumed->starMap[i / board::kCols][i % board::kCols] == 0) continue;
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->type, resumed->starMap[i / board::kCols][i % board::kCols]);
    }
}

TEST_F(GameLayerSave, PointsStillBeingCountedAreSavedWithTheScore) {
    GameLayer* layer = resume({"", "", "", "", "", "", "", "", "22", "11111111113"}, 0, 100);
    finishDeal();
    // The first tap selects the ten stars of colour 1, the second pops them.
    tapCell(0, 0);
    tapCell(0, 0);
    ASSERT_GT(layer->pendingScore, 0);
    // Points move from pendingScore to score while they are counted, so only the sum tells what
    // was earned.
    const int earned = layer->score + layer->pendingScore;
    harness.back();
    EXPECT_EQ(harness.host().intValue("score"), earned) << "the points being counted were earned";
    EXPECT_EQ(earned, 100 + board::groupPoints(10));
}

TEST_F(GameLayerSave, BackKeyDuringTheDealSavesTheBoardAsDealt) {
    GameLayer* layer = deal(2);
    // Thirty frames in, the deal is still running, but the map must already hold the whole board.
    harness.frames(30);
    const std::vector<int> dealt = layerCells(*layer);
    harness.back();
    EXPECT_EQ(harness.host().intsValue("currMap"), dealt);
    EXPECT_EQ(harness.host().intValue("guanKa"), 2);
    for (int code : dealt) EXPECT_TRUE(code >= 1 && code <= 5);
}

struct DamagedBoardCase {
    const char* name;
    std::optional<std::vector<int>> cells;
    // Expected in the log exactly once; an absent array and a short one share the same line.
    const char* logLine;
};

// Gives a good board with one code exchanged. index runs in row order over 11 columns, so 17 is
// row 1, column 6.
std::vector<int> boardWith(int index, int code) {
    std::vector<int> cells = savedCells(kHalfCleared);
    cells[index] = code;
    return cells;
}

void PrintTo(const DamagedBoardCase& c, std::ostream* os) { *os << c.name; }

class GameLayerDamagedSave : public SceneTest, public testing::WithParamInterface<DamagedBoardCase> {};

TEST_P(GameLayerDamagedSave, DealsANewBoardKeepingLevelAndScore) {
    const DamagedBoardCase& c = GetParam();
    skipTutorial();
    harness.host().putBool("haveMap", true);
    if (c.cells) {
        harness.host().putInts("currMap", *c.cells);
    } else {
        harness.host().erase("currMap");
    }
    harness.host().putInt("score", 1234);
    GameLayer* layer = harness.goToGame(2, false);
    ASSERT_NE(layer, nullptr);
    // Only a newly dealt board is full; the saved ones in these cases are half cleared, too short
    // or absent.
    EXPECT_EQ(starCount(*layer), board::kCells) << c.name << ": a full new board";
    for (int code : layerCells(*layer)) EXPECT_TRUE(code >= 1 && code <= 5) << c.name;
    EXPECT_EQ(layer->score, 1234) << c.name;
    EXPECT_EQ(layer->mapNumber, 2) << c.name;
    EXPECT_EQ(harness.logCount(c.logLine), 1) << c.name;
    EXPECT_EQ(harness.host().boolValue("haveMap"), false) << c.name;
    finishDeal();
    EXPECT_EQ(GameHarness::findSprite(layer, "pic/s9.png"), nullptr);
    EXPECT_EQ(layer->scoreLabel->text(), "1234");
}

// The cases are named by index because GoogleTest accepts only letters, digits and underscores in
// test names, and the names given here contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Restore, GameLayerDamagedSave,
    testing::Values(DamagedBoardCase{"no array", std::nullopt, "saved game has no board: dealing a new board"},
                    DamagedBoardCase{"short array", std::vector<int>(50, 1), "saved game has no board: dealing a new board"},
                    DamagedBoardCase{"code 9", boardWith(17, 9), "saved board has code 9 in cell 17: dealing a new board"},
                    DamagedBoardCase{"code -1", boardWith(0, -1), "saved board has code -1 in cell 0: dealing a new board"}),
    [](const testing::TestParamInfo<DamagedBoardCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(GameLayerSave, MissingScoreResumesFromZero) {
    skipTutorial();
    harness.host().putBool("haveMap", true);
    // The board and the flag are stored but no score. It reads as -1, as the log line shows, and
    // the game takes 0 instead without giving up the board.
    harness.host().putInts("currMap", savedCells(kHalfCleared));
    GameLayer* layer = harness.goToGame(1, false);
    EXPECT_EQ(layer->score, 0);
    EXPECT_EQ(harness.logCount("saved score -1 is below 0: the game goes on from 0"), 1);
    EXPECT_EQ(layerCells(*layer), savedCells(kHalfCleared));
    finishDeal();
    EXPECT_EQ(layer->scoreLabel->text(), "0");
}

TEST_F(GameLayerSave, EmptySavedBoardBuildsTheTopBarAndEndsTheLevel) {
    GameLayer* layer = resume({"", "", "", "", "", "", "", "", "", ""}, 0, 300);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->starCanTouch) << "the end never starts during the set-up";
    // The end is held back until the first frame, which also brings the top bar; on other boards
    // the bar waits for the stars to land.
    harness.frames(1);
    EXPECT_NE(layer->soundIcon, nullptr) << "no star lands, so the top bar comes with the first frame";
    EXPECT_FALSE(layer->starCanTouch);
    EXPECT_FALSE(layer->acceptsTouches());
    harness.advance(0.5);
    EXPECT_EQ(layer->score, 300 + 1920) << "a cleared board pays its bonus once";
    harness.advance(3.5);
    EXPECT_EQ(game(), nullptr) << "the verdict leaves the level";
}

TEST_F(GameLayerSave, BoardWithNoGroupEndsOnlyAfterItsDeal) {
    GameLayer* layer = resume({"", "", "", "", "", "", "", "", "", "1212"}, 0, 0);
    // Nothing may end during the deal, although 1212 holds no two equal neighbours and the level
    // is decided from the start.
    harness.frames(60);
    EXPECT_TRUE(layer->starCanTouch);
    EXPECT_EQ(starCount(*layer), 4) << "nothing is cleared during the deal";
    finishDeal();
    EXPECT_NE(layer->soundIcon, nullptr);
    EXPECT_FALSE(layer->starCanTouch);
    EXPECT_FALSE(layer->acceptsTouches());
    harness.advance(2.0);
    EXPECT_EQ(starCount(*layer), 0);
    EXPECT_EQ(layer->score, board::endBonus(4));
    harness.advance(3.0);
    EXPECT_EQ(game(), nullptr);
}

// Where the back key falls in the end of a level whose last pop left one lone star; its
// finish pays the bonus for one star.
enum class EndMoment { Clearing, FinishFrame, Verdict };

struct EndBonusCase {
    const char* name;
    EndMoment moment;
    // Whether the bonus is already among the earned points when the back key comes; the save then
    // has to leave it out.
    bool bonusInScore;
    // 0 loses the level, 990 wins it (the pair's 20 points reach the target of 1000).
    int savedScore;
};

void PrintTo(const EndBonusCase& c, std::ostream* os) { *os << c.name; }

class GameLayerEndBonus : public SceneTest, public testing::WithParamInterface<EndBonusCase> {};

TEST_P(GameLayerEndBonus, IsPaidOnceForTheBoardTheEndBeganWith) {
    const EndBonusCase& c = GetParam();
    const int oneStarBonus = board::endBonus(1);
    GameLayer* layer = resume({"", "", "", "", "", "", "", "", "", "11.3"}, 0, c.savedScore);
    finishDeal();
    tapCell(0, 0);
    tapCell(0, 0);
    ASSERT_FALSE(layer->starCanTouch);
    // The board after the pop and before the clearing, with the lone 3 still on it. The save has
    // to return to this.
    const std::vector<int> endBegan = layerCells(*layer);
    ASSERT_EQ(starCount(*layer), 1);

    // The sum already holds the pair's 20 points, so it reaches this mark only when the bonus has
    // been added. score alone would lag behind while points are being counted.
    auto paid = [&] { return layer->score + layer->pendingScore >= c.savedScore + 20 + oneStarBonus; };
    // Stops in the gap between the clearing of the last star and the finish that pays the bonus.
    // The frame limits here and below keep an end that never comes from looping for ever.
    for (int frame = 0; frame < 120 && !(starCount(*layer) == 0 || paid()); ++frame) harness.frames(1);
    ASSERT_EQ(starCount(*layer), 0);
    ASSERT_FALSE(paid()) << "the last star and the finish came in one tick";
    if (c.moment != EndMoment::Clearing) {
        for (int frame = 0; frame < 60 && !paid(); ++frame) harness.frames(1);
        ASSERT_TRUE(paid());
    }
    if (c.moment == EndMoment::Verdict) harness.advance(1.0);
    ASSERT_EQ(game(), layer);

    const int earned = layer->score + layer->pendingScore;
    harness.back();
    const int saved = harness.host().intValue("score").value_or(-1);
    // The save holds the lone star again and resuming pays for it again, so a bonus left in the
    // score would be paid twice. Starting from 0 the saved score is 20 whether or not the bonus
    // had been paid; starting from 990 it is 1010.
    EXPECT_EQ(saved, c.bonusInScore ? earned - oneStarBonus : earned) << c.name << ": the score before the bonus";
    EXPECT_EQ(harness.host().intsValue("currMap"), endBegan) << c.name << ": the board the end sequence began with";
    harness.advance(1.0);

    GameLayer* resumed = harness.goToGame(0, false);
    ASSERT_NE(resumed, nullptr);
    finishDeal();
    harness.advance(1.0);
    EXPECT_EQ(starCount(*resumed), 0);
    EXPECT_EQ(resumed->score + resumed->pendingScore, saved + oneStarBonus)
        << c.name << ": the resumed end clears the same star and pays the same bonus, once";
}

INSTANTIATE_TEST_SUITE_P(Moments, GameLayerEndBonus,
                         testing::Values(EndBonusCase{"board clear, finish pending", EndMoment::Clearing, false, 0},
                                         EndBonusCase{"frame after the finish", EndMoment::FinishFrame, true, 0},
                                         EndBonusCase{"during a won verdict", EndMoment::Verdict, true, 990}),
                         [](const testing::TestParamInfo<EndBonusCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(GameLayerSave, ALayerLeftInItsEndStopsPlaying) {
    // 990 and the pair's 20 points make 1010, above the target of 1000, so this end would go on to
    // a won verdict if the layer kept playing.
    GameLayer* layer = resume({"", "", "", "", "", "", "", "", "", "11.3.4.5"}, 0, 990);
    finishDeal();
    tapCell(0, 0);
    tapCell(0, 0);
    ASSERT_FALSE(layer->starCanTouch);
    harness.advance(0.5);
    ASSERT_EQ(starCount(*layer), 2) << "one star of the end cleared, two left";
    harness.takeSounds();
    harness.host().clearCalls();
    const int carried = CONTINUESCORE;

    harness.back();
    EXPECT_EQ(harness.takeSounds(), std::vector<std::string>{"sound/select2.mp3"});
    // Drops the writes of the back key's own save, so the check below sees only what the left
    // layer does afterwards.
    harness.host().clearCalls();
    EXPECT_EQ(starCount(*layer), 2);
    harness.advance(3.0);
    EXPECT_EQ(harness.takeSounds(), std::vector<std::string>{}) << "no burst, verdict or fireworks after the back key";
    // The streamed message is evaluated only when the check fails, that is when writes() is not
    // empty, so front() has an element to give.
    EXPECT_TRUE(harness.host().writes().empty()) << "the left layer wrote " << harness.host().writes().front().key;
    EXPECT_EQ(CONTINUESCORE, carried);
    EXPECT_NE(harness.layer<MainLayer>(), nullptr);
}

TEST_F(GameLayerSave, BackKeyJustBeforeAWonVerdictMovesOnStillLeadsToTheMainMenu) {
    GameLayer* layer = resume({"", "", "", "", "", "", "", "", "", "11"}, 0, 990);
    finishDeal();
    tapCell(0, 0);
    tapCell(0, 0);
    ASSERT_FALSE(layer->starCanTouch);
    for (int frame = 0; frame < 120 && GameHarness::findSprite(layer, "pic/win.png") == nullptr; ++frame) harness.frames(1);
    ASSERT_NE(GameHarness::findSprite(layer, "pic/win.png"), nullptr) << "the level is won";

    harness.advance(2.5);  // the verdict moves on 2.8 s after it came, inside the back key's transition
    harness.back();
    bool introCame = false;
    // The back key comes 0.3 s before the verdict would move on. Ninety frames are 1.5 s, so this
    // window takes in that moment and the time after it.
    for (int frame = 0; frame < 90; ++frame) {
        harness.frames(1);
        // The intro is looked for in each frame, both as the incoming side of a transition and as
        // the layer on screen.
        introCame |= harness.incomingLayer<LayerBetweenMainAndGame>() != nullptr || harness.layer<LayerBetweenMainAndGame>() != nullptr;
    }
    EXPECT_FALSE(introCame) << "the verdict sent the player on after the back key";
    EXPECT_NE(harness.layer<MainLayer>(), nullptr) << "the back key leads to the main menu";
    EXPECT_EQ(harness.host().boolValue("haveMap"), true);
}

// A lost verdict ends the game: the save it was continued from is not offered again, the back
// key during the verdict saves nothing, and no later way out brings it back.
TEST_F(GameLayerSave, ALostLevelLeavesNoSavedGame) {
    GameLayer* layer = resume({"", "", "", "", "", "", "", "", "", "11.3.4"}, 0, 100);
    finishDeal();
    tapCell(0, 0);
    tapCell(0, 0);
    for (int frame = 0; frame < 240 && GameHarness::findSprite(layer, "pic/fail.png") == nullptr; ++frame) harness.frames(1);
    ASSERT_NE(GameHarness::findSprite(layer, "pic/fail.png"), nullptr) << "the level is lost";
    EXPECT_EQ(harness.host().boolValue("haveMap"), false) << "a finished game is no save";

    harness.host().clearCalls();
    // Going to the background and pressing the back key each save a running game, so both are
    // tried on the lost one.
    harness.background();
    harness.foreground();
    harness.back();
    EXPECT_TRUE(harness.host().callsOf("saveIntArr").empty()) << "the lost game was saved again";
    EXPECT_EQ(harness.host().boolValue("haveMap"), false);
    harness.advance(1.0);
    EXPECT_NE(harness.layer<MainLayer>(), nullptr) << "the back key still leads to the main menu";
}

// Going to the background saves the game as the back key would, and the game goes on where it
// was; outside the game nothing is written.
TEST_F(GameLayerSave, TheBackgroundSavesTheGameAndStaysInIt) {
    GameLayer* layer = resume(kHalfCleared, 2, 3000);
    finishDeal();
    tapCell(0, 4);
    tapCell(0, 4);
    ASSERT_GT(layer->pendingScore, 0);
    const int earned = layer->score + layer->pendingScore;
    const std::vector<int> board = layerCells(*layer);
    harness.host().clearCalls();

    harness.background();
    std::vector<std::string> written;
    for (const HostCall& call : harness.host().writes()) written.push_back(call.method + " " + call.key);
    EXPECT_EQ(written, (std::vector<std::string>{"saveBool haveMap", "saveIntArr currMap", "saveInt guanKa", "saveInt score"}));
    EXPECT_EQ(harness.host().boolValue("haveMap"), true);
    EXPECT_EQ(harness.host().intsValue("currMap"), board);
    EXPECT_EQ(harness.host().intValue("guanKa"), 2);
    EXPECT_EQ(harness.host().intValue("score"), earned);

    // Some frames pass in the background, and sixty more after the return let the counting finish.
    // The sum stays the same while pendingScore falls to 0.
    harness.frames(10);
    harness.foreground();
    harness.frames(60);
    EXPECT_EQ(game(), layer) << "the game stays on screen";
    EXPECT_EQ(layer->score + layer->pendingScore, earned);
    EXPECT_EQ(layer->pendingScore, 0) << "the counting went on after coming back";
    EXPECT_TRUE(layer->acceptsTouches());

    harness.back();
    harness.advance(1.0);
    ASSERT_NE(harness.layer<MainLayer>(), nullptr);
    harness.host().clearCalls();
    harness.background();
    harness.foreground();
    EXPECT_TRUE(harness.host().writes().empty()) << "the main menu has nothing to save";
}

// A refresh in the end sequence is what the save holds: the board as it stands, with the stars
// the end has cleared put back in their colours.
TEST_F(GameLayerSave, ARefreshInTheEndSequenceIsKeptBySaving) {
    // Three refreshes are stored because a single one may happen to give each standing star its
    // old colour; the loop below uses as many as it needs.
    harness.settings().setInt("pop_refreash_nums", 3);
    GameLayer* layer = resume({"", "", "", "", "", "", "", "", "", "11345345345"}, 0, 0);
    finishDeal();
    tapCell(0, 0);
    tapCell(0, 0);
    ASSERT_FALSE(layer->starCanTouch);
    const std::vector<int> endBegan = layerCells(*layer);
    harness.advance(0.5);
    ASSERT_EQ(starCount(*layer), 8) << "one star of the end cleared";

    auto recoloured = [&] {
        const std::vector<int> cells = layerCells(*layer);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Cells cleared since the end began are passed over; only a standing star with another
            // colour counts as recoloured.
            if (cells[i] != 0 && cells[i] != endBegan[i]) return true;
        }
        return false;
    };
    for (int tries = 0; tries < 3 && !recoloured(); ++tries) tapRefreshButton();
    ASSERT_TRUE(recoloured()) << "no refresh moved a colour";
    ASSERT_EQ(starCount(*layer), 8);

    const std::vector<int> now = layerCells(*layer);
    harness.back();
    // If no board was saved, this becomes an empty one and fails the size check that follows.
    const std::vector<int> saved = harness.host().intsValue("currMap").value_or(std::vector<int>{});
    ASSERT_EQ(saved.size(), now.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        // A standing star is saved with its present colour, and a star cleared by the end with the
        // colour it had when the end began. The popped pair in columns 0 and 1 is 0 in both boards
        // and stays empty.
        const int expected = now[i] != 0 ? now[i] : endBegan[i];
        EXPECT_EQ(saved[i], expected) << "cell " << i << ": saved " << cellsText(saved);
    }
}

}  // namespace
}  // namespace hexstars::test
