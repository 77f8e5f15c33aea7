/*
 * Checks how the game layer counts points, raises the level-passed banner, clears the leftover
 * stars for a bonus, gives the verdict and praises big groups. The tests set the layer's fields
 * directly, then either start both timers and let the harness run frames, or call a single step by
 * hand to watch it alone. Clearing starCanTouch hands the board to the end-of-level tick, which
 * removes the stars, pays the bonus and leaves a marker sprite; the verdict follows one frame
 * later. Results are read back from fields, nodes, recorded sounds and recorded host calls.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>

#include "Classes/app/SceneManager.h"
#include "Classes/game/LevelTarget.h"
#include "Classes/screens/LayerBetweenMainAndGame.h"
#include "Classes/screens/MainLayer.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Transition.h"
#include "engine/platform/SettingsStore.h"
#include "tests/game/CoreLayerFixture.h"

namespace hexstars::test {
namespace {

class GameLayerScoring : public CoreLayerTest {
protected:
    // The two timers the set-up schedules, under the keys it uses.
    void startTimers() {
        // The order matters: in a frame where both timers are due, changeScore has already run
        // when the end-of-level tick pays its bonus. The test of a target reached only by the
        // bonus depends on this.
        layer->everyFrame([this](float dt) { layer->changeScore(dt); }, "changeScore");
        layer->schedule([this](float dt) { layer->playDongHuaCanNotTouch(dt); }, "playDongHuaCanNotTouch", 0.4f);
    }

    // Keeps the order of the recorded calls, so a test sees each intermediate value and not just
    // the last one.
    std::vector<int> storedBestScores() {
        std::vector<int> values;
        for (const HostCall& call : harness.host().callsOf("saveInt")) {
            if (call.key == "maxScore") values.push_back(std::stoi(call.value));
        }
        return values;
    }

    engine::Sprite* sprite(const std::string& path) { return GameHarness::findSprite(layer, path); }

    std::vector<engine::Label*> bonusLabels() {
        std::vector<engine::Label*> found;
        for (engine::Label* label : GameHarness::findAll<engine::Label>(layer)) {
            // With a start position of 0, rfind can match only at the beginning of the text, which
            // makes this a prefix test.
            if (label->text().rfind("Bonus ", 0) == 0) found.push_back(label);
        }
        return found;
    }

    // The end of the level as the touch handler starts it.
    void endLevel() { layer->starCanTouch = false; }
};

TEST_F(GameLayerScoring, CounterMovesFivePointsPerFrame) {
    layer->bestScore = 100000;
    // At 5 points a frame, 500 points take exactly 100 frames; the 5 extra frames show that
    // counting stops once nothing is pending.
    layer->pendingScore = 500;
    startTimers();
    harness.frames(1);
    EXPECT_EQ(layer->score, 5);
    EXPECT_EQ(layer->scoreLabel->text(), "5");
    harness.frames(99);
    EXPECT_EQ(layer->score, 500);
    EXPECT_EQ(layer->pendingScore, 0);
    harness.frames(5);
    EXPECT_EQ(layer->score, 500);
    EXPECT_TRUE(storedBestScores().empty()) << "below the best score nothing is stored";
}

// The sum decides: 900 + 100 meets the target of 1000, 900 + 95 = 995 does not, and 999 with
// nothing pending misses by one.
struct BannerCase {
    int score;
    int pending;
    bool raised;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BannerCase for failures to print readable values.
void PrintTo(const BannerCase& c, std::ostream* os) { *os << "score " << c.score << " + pending " << c.pending; }

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time beside the fixture's own base.
class LevelPassedBanner : public GameLayerScoring, public testing::WithParamInterface<BannerCase> {};

TEST_P(LevelPassedBanner, RisesInTheFirstFrameScoreAndPendingReachTheTarget) {
    const BannerCase& c = GetParam();
    layer->mapNumber = 0;
    layer->bestScore = 100000;
    layer->score = c.score;
    layer->pendingScore = c.pending;
    startTimers();
    harness.takeSounds();
    harness.frames(1);
    EXPECT_EQ(layer->targetReached, c.raised) << c.score << " + " << c.pending;
    engine::Sprite* banner = sprite("pic/ggsuccess.png");
    EXPECT_EQ(banner != nullptr, c.raised);
    if (!c.raised) return;
    EXPECT_EQ(harness.takeSounds(), std::vector<std::string>{"sound/win.WAV"});
    EXPECT_EQ(banner->zOrder(), 4);
    EXPECT_EQ(banner->position(), (engine::Point{240, 400}));
    EXPECT_FALSE(engine::Director::shared().isDepthTest());
    harness.advance(0.9);
    EXPECT_NEAR(banner->position().x, 420, 0.01);
    EXPECT_NEAR(banner->position().y, 540, 0.01);
    // Score plus pending stays above the target for three more frames, so a check that forgot the
    // first banner would add further sprites.
    layer->pendingScore += 500;
    harness.frames(3);
    EXPECT_EQ(GameHarness::findAll<engine::Sprite>(layer).size(), 1u) << "raised once per level";
}

INSTANTIATE_TEST_SUITE_P(TargetOfLevelOne, LevelPassedBanner,
                         testing::Values(BannerCase{900, 100, true}, BannerCase{900, 95, false}, BannerCase{1000, 0, true},
                                         BannerCase{999, 0, false}, BannerCase{0, 1000, true}));

TEST_F(GameLayerScoring, BannerComesBeforeTheCountingHasCaughtUp) {
    layer->mapNumber = 1;  // target 3000
    layer->score = 2600;
    layer->bestScore = 100000;
    putBoard({"", "", "", "", "", "", "", "", "", "1111111111"});
    startTimers();
    // The banner looks at the sum: 2600 + 500 = 3100 passes 3000, while the counter itself has
    // moved by only 5 after one frame.
    pop(0, 0);  // ten stars, 500 points
    harness.frames(1);
    EXPECT_TRUE(layer->targetReached);
    EXPECT_EQ(layer->score, 2605);
}

TEST_F(GameLayerScoring, BestScoreIsStoredOnEveryStepAtOrAboveIt) {
    layer->bestScore = 100;
    layer->score = 90;
    // The steps are 95, 100, 105, 110 and 115. The first is below the best score and is not
    // stored; 100 equals it and is, so the comparison includes equality.
    layer->pendingScore = 25;
    startTimers();
    harness.frames(5);
    EXPECT_EQ(storedBestScores(), (std::vector<int>{100, 105, 110, 115}));
    EXPECT_EQ(layer->bestScore, 115);
    EXPECT_EQ(layer->bestScoreLabel->text(), "115");
    EXPECT_EQ(layer->scoreLabel->text(), "115");
}

// The bonus shrinks as more stars are left; 7 and 8 are the last count that pays and the first
// that does not.
struct BonusCase {
    int starsLeft;
    int bonus;
};

void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.starsLeft << " stars left"; }

class EndBonus : public GameLayerScoring, public testing::WithParamInterface<BonusCase> {};

TEST_P(EndBonus, PaysTheTableEntryForTheStarsLeft) {
    const BonusCase& c = GetParam();
    // Row 0 gets at most ten stars, which leaves its eleventh column empty. A full row is cleared
    // within one tick and would upset the timing below. Twelve stars become ten in row 0 and two
    // in row 1.
    std::string row0(static_cast<std::size_t>(std::min(c.starsLeft, 10)), '1');
    std::string row1(static_cast<std::size_t>(std::max(c.starsLeft - 10, 0)), '2');
    putBoard({"", "", "", "", "", "", "", "", row1.c_str(), row0.c_str()});
    layer->bestScore = 100000;
    layer->score = 50;
    endLevel();
    startTimers();
    // One tick of 0.4 s for each star, one more that finds the board empty, and 0.1 s for the
    // verdict to follow. Three stars need 0.4 * 4 + 0.1 = 1.7 s.
    harness.advance(0.4 * (c.starsLeft + 1) + 0.1);
    EXPECT_EQ(layer->score, 50 + c.bonus) << c.starsLeft << " stars left";
    EXPECT_EQ(starCount(), 0);
    EXPECT_EQ(bursts().size(), static_cast<std::size_t>(c.starsLeft));
    EXPECT_FALSE(layer->hasTimer("playDongHuaCanNotTouch")) << "the verdict stops the end-of-level tick";
    EXPECT_NE(sprite("pic/fail.png"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, EndBonus,
                         testing::Values(BonusCase{0, 1920}, BonusCase{1, 1820}, BonusCase{3, 1500}, BonusCase{7, 380},
                                         BonusCase{8, 0}, BonusCase{12, 0}));

TEST_F(GameLayerScoring, ThreeStarsLeftShowThreeBonusLabelsTopRightFirst) {
    putBoard({"", "", "", "", "", "", "", "", "3", "1.2"});
    layer->bestScore = 100000;
    endLevel();
    harness.takeSounds();
    // putBoard takes the top row first, so the last string is row 0. The scan goes from the
    // highest row down and from right to left within a row.
    const std::vector<board::Cell> order{{1, 0}, {0, 2}, {0, 0}};
    std::vector<std::string> texts;
    for (const board::Cell& cell : order) {
        layer->playDongHuaCanNotTouch(0.4f);
        EXPECT_EQ(layer->starMap[cell.row][cell.col], 0) << "cleared (" << cell.row << "," << cell.col << ")";
        for (engine::Label* label : bonusLabels()) texts.push_back(label->text());
        // A tick interval of 24 frames outlasts a label's 0.2 s, so each pass collects only the
        // label of its own star.
        harness.frames(24);
    }
    // Each label shows the bonus before its star is counted: 1920 for none, 1820 after one, 1680
    // after two. The 1500 for all three is paid by the fourth tick, which finds the board empty.
    EXPECT_EQ(texts, (std::vector<std::string>{"Bonus 1920", "Bonus 1820", "Bonus 1680"}));
    EXPECT_EQ(harness.takeSounds(), std::vector<std::string>(3, "sound/broken.mp3"));
    EXPECT_EQ(layer->score, 0);
    layer->playDongHuaCanNotTouch(0.4f);
    EXPECT_EQ(layer->score, 1500);
    EXPECT_TRUE(bonusLabels().empty());
}

TEST_F(GameLayerScoring, BonusLabelPopsUpAtTheCentreAndGoesAfterAFifthOfASecond) {
    putBoard({"", "", "", "", "", "", "", "", "", "1"});
    layer->bestScore = 100000;
    endLevel();
    layer->playDongHuaCanNotTouch(0.4f);
    const std::vector<engine::Label*> labels = bonusLabels();
    ASSERT_EQ(labels.size(), 1u);
    engine::Label* label = labels.front();
    EXPECT_EQ(label->text(), "Bonus 1920");
    EXPECT_EQ(label->fontName(), "fonts/Marker Felt.ttf");
    EXPECT_EQ(label->fontSize(), 25);
    EXPECT_EQ(label->position(), (engine::Point{240, 400}));
    EXPECT_EQ(label->zOrder(), 4);
    harness.frames(6);
    EXPECT_NEAR(label->scale(), 1.2f, 1e-4) << "grown after 0.1 s";
    // The label is still there at frame 11 and goes at frame 12, which completes 0.2 s. The checks
    // search the layer again, since the old pointer must not be used after the removal.
    harness.frames(5);
    ASSERT_EQ(bonusLabels().size(), 1u);
    harness.frames(1);
    EXPECT_TRUE(bonusLabels().empty()) << "shrunk to 0.9 and gone after 0.2 s";
}

TEST_F(GameLayerScoring, FinishLeavesAMarkerThatGivesTheVerdictInTheNextFrame) {
    endLevel();
    layer->playDongHuaCanNotTouch(0.4f);
    engine::Sprite* marker = sprite("pic/stars.png");
    ASSERT_NE(marker, nullptr) << "an empty board finishes at once";
    EXPECT_EQ(marker->position(), (engine::Point{240, 600}));
    EXPECT_EQ(sprite("pic/fail.png"), nullptr);
    harness.frames(1);
    EXPECT_EQ(sprite("pic/stars.png"), nullptr) << "the marker goes with the verdict";
    EXPECT_NE(sprite("pic/fail.png"), nullptr);
}

TEST_F(GameLayerScoring, FullRowsAreClearedInOneTickAndTheScanGoesOn) {
    // Row 1 fills all eleven columns. Clearing a full row does not end the tick, so the scan goes
    // on to row 0, takes (0, 1) and stops there: 11 + 1 = 12 stars at once, while bonusStep stops
    // at 8.
    putBoard({"", "", "", "", "", "", "", "", "44444444444", "12"});
    layer->bestScore = 100000;
    endLevel();
    layer->playDongHuaCanNotTouch(0.4f);
    EXPECT_EQ(starCount(), 1) << "the full row and the first star of the next row go in one tick";
    EXPECT_EQ(layer->starMap[0][0], 1);
    EXPECT_EQ(layer->bonusStep, 8);
    EXPECT_EQ(bonusLabels().size(), 8u) << "bonus labels for at most eight stars";
    EXPECT_EQ(sprite("pic/stars.png"), nullptr) << "not finished yet";

    putBoard({"", "", "", "", "", "", "", "", "", "55555555555"});
    // Both values are reset so that the score of 0 checked below comes from this second board
    // alone.
    layer->bonusStep = 0;
    layer->score = 0;
    layer->playDongHuaCanNotTouch(0.4f);
    EXPECT_EQ(starCount(), 0);
    EXPECT_EQ(layer->score, 0) << "eleven stars cleared: no bonus";
    EXPECT_NE(sprite("pic/stars.png"), nullptr) << "a full bottom row reaches the finish in the same tick";
}

TEST_F(GameLayerScoring, NothingHappensWhileStarsCanStillBeTouched) {
    putBoard({"", "", "", "", "", "", "", "", "", "1"});
    // The tick is also scheduled during play, so the starCanTouch check is what keeps it from
    // clearing a live board.
    layer->playDongHuaCanNotTouch(0.4f);
    EXPECT_EQ(starCount(), 1);
    EXPECT_EQ(layer->bonusStep, 0);
}

TEST_F(GameLayerScoring, TargetReachedOnlyByTheBonusIsLostAndTheBannerRisesJustAfter) {
    layer->mapNumber = 0;
    layer->score = 0;
    layer->bestScore = 0;
    endLevel();
    startTimers();
    harness.takeSounds();
    // In frame 24 changeScore runs before the tick pays 1920, so targetReached is still false. In
    // frame 25 the verdict comes first and reads that flag as a loss; then changeScore sees 1920
    // against a target of 1000 and raises the banner.
    harness.frames(24);  // the first tick: the board is clear
    EXPECT_EQ(layer->score, 1920);
    EXPECT_FALSE(layer->targetReached);
    EXPECT_EQ(sprite("pic/fail.png"), nullptr);
    harness.frames(1);
    EXPECT_NE(sprite("pic/fail.png"), nullptr);
    EXPECT_NE(sprite("pic/ggsuccess.png"), nullptr);
    EXPECT_EQ(harness.takeSounds(), (std::vector<std::string>{"sound/gameover2.wav", "sound/win.WAV"}));
    EXPECT_EQ(CONTINUESCORE, 0);
    EXPECT_EQ(harness.host().intValue("maxScore"), 1920) << "the score and best score include the bonus";
}

TEST_F(GameLayerScoring, LosingNeverLowersTheStoredBestScore) {
    harness.host().putInt("maxScore", 5000);
    layer->bestScore = 5000;
    layer->score = 100;
    endLevel();
    startTimers();
    // One second covers the tick at 0.4 s and the verdict a frame later. The score ends at 100 +
    // 1920 = 2020, still below the stored 5000.
    harness.advance(1.0);
    EXPECT_NE(sprite("pic/fail.png"), nullptr);
    EXPECT_EQ(harness.host().intValue("maxScore"), 5000);
    EXPECT_EQ(layer->score, 2020);
}

TEST_F(GameLayerScoring, AWinCarriesTheFullScoreAndFiresThreeExplosions) {
    layer->targetReached = true;
    layer->score = 3000;
    layer->pendingScore = 40;
    harness.takeSounds();
    // The same seed is set again below so that the loop can repeat the draws. This holds only
    // while vectoryOrFailed draws two numbers per explosion, x before y, and none before them; one
    // more draw would shift the expected positions.
    engine::seedRandom(77);
    layer->vectoryOrFailed();
    EXPECT_EQ(CONTINUESCORE, 3040) << "points still being counted are carried";
    EXPECT_EQ(harness.takeSounds(), (std::vector<std::string>{"sound/fire.mp3", "sound/win.mp3"}));

    engine::seedRandom(77);
    const std::vector<engine::ParticleSystem*> fireworks = bursts();
    ASSERT_EQ(fireworks.size(), 3u);
    for (const engine::ParticleSystem* system : fireworks) {
        const long r1 = engine::randomNext();
        const long r2 = engine::randomNext();
        EXPECT_EQ(system->zOrder(), 1);
        EXPECT_EQ(system->texture()->path(), "pic/snow.png");
        EXPECT_EQ(system->position(), (engine::Point{kOrigin.x + r1 % 480, kOrigin.y + r2 % 776}));
    }
    EXPECT_NE(sprite("pic/win.png"), nullptr);
}

TEST_F(GameLayerScoring, ALossCarriesNothing) {
    // Starting from a value other than 0 shows that a loss clears the carried score. The unset
    // targetReached makes this a loss, whatever the score is.
    CONTINUESCORE = 1234;
    layer->score = 3000;
    layer->pendingScore = 40;
    layer->vectoryOrFailed();
    EXPECT_EQ(CONTINUESCORE, 0);
}

struct VerdictCase {
    bool won;
    int nextLevel;  // -1: the main menu
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << (c.won ? "won" : "lost"); }

class Verdict : public GameLayerScoring, public testing::WithParamInterface<VerdictCase> {};

TEST_P(Verdict, LeadsOnTwoPointEightSecondsLater) {
    // The layer keeps a pointer to this local object, so the frames that lead to the scene change
    // must run while it is in scope.
    SceneManager manager;
    layer->sceneManager = &manager;
    layer->mapNumber = 4;
    layer->targetReached = GetParam().won;
    layer->vectoryOrFailed();
    const char* picture = GetParam().won ? "pic/win.png" : "pic/fail.png";
    engine::Sprite* verdict = sprite(picture);
    ASSERT_NE(verdict, nullptr);
    EXPECT_EQ(verdict->position(), (engine::Point{240, 900}));
    harness.advance(1.0);
    EXPECT_NEAR(verdict->position().y, 400, 0.01);
    // 2.8 s are 168 frames. The second above used 60, so 107 more stop at frame 167, one before
    // the change.
    harness.frames(167 - 60);
    EXPECT_FALSE(harness.isTransitioning()) << "still on the game scene at 2.8 s minus a frame";
    harness.frames(1);
    ASSERT_TRUE(harness.isTransitioning()) << "the next scene comes 2.8 s after the verdict";
    if (GetParam().won) {
        auto* intro = harness.incomingLayer<LayerBetweenMainAndGame>();
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->mapNumber, GetParam().nextLevel);
        EXPECT_TRUE(intro->newBoard);
    } else {
        EXPECT_NE(harness.incomingLayer<MainLayer>(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, Verdict, testing::Values(VerdictCase{true, 5}, VerdictCase{false, -1}));

// In these cases a magic star is added from 12 stars and a refresh as well at 14. Both pointers
// are null together when a group gets no praise.
struct PraiseCase {
    int n;
    const char* picture;  // null: none
    const char* sound;
    int magicStars;  // counts afterwards, from 1 each
    int refreshes;
};

void PrintTo(const PraiseCase& c, std::ostream* os) { *os << "group of " << c.n; }

class Praise : public GameLayerScoring, public testing::WithParamInterface<PraiseCase> {};

TEST_P(Praise, ShowsThePictureAndAwardsProps) {
    const PraiseCase& c = GetParam();
    harness.takeSounds();
    layer->giveGuLI(c.n);
    EXPECT_EQ(layer->GetMagicStarNum(), c.magicStars) << c.n << " stars";
    EXPECT_EQ(layer->GetMagicButtonNum(), c.refreshes) << c.n << " stars";
    // Returning here also keeps a null sound away from the std::string built below, which must not
    // be made from a null pointer.
    if (!c.picture) {
        EXPECT_TRUE(GameHarness::findAll<engine::Sprite>(layer).empty());
        EXPECT_TRUE(harness.takeSounds().empty());
        EXPECT_TRUE(harness.host().writes().empty());
        return;
    }
    engine::Sprite* shown = sprite(c.picture);
    ASSERT_NE(shown, nullptr) << c.n << " stars";
    EXPECT_EQ(shown->position(), (engine::Point{240, 520}));
    EXPECT_EQ(shown->zOrder(), 4);
    EXPECT_EQ(harness.takeSounds(), std::vector<std::string>{c.sound});
    harness.advance(0.51);
    EXPECT_EQ(sprite(c.picture), nullptr) << "the praise removes itself after 0.5 s";
}

INSTANTIATE_TEST_SUITE_P(
    GroupSizes, Praise,
    testing::Values(PraiseCase{3, nullptr, nullptr, 1, 1}, PraiseCase{4, "pic/good.png", "sound/good_1.mp3", 1, 1},
                    PraiseCase{7, "pic/great.png", "sound/good_2.mp3", 1, 1},
                    PraiseCase{9, "pic/excellent.png", "sound/good_3.mp3", 1, 1},
                    PraiseCase{10, "pic/amazing.png", "sound/good_4.mp3", 1, 1},
                    PraiseCase{12, "pic/unbelieveable.png", "sound/good_5.mp3", 2, 1},
                    PraiseCase{14, "pic/unbelieveable.png", "sound/good_5.mp3", 2, 2}));

TEST_F(GameLayerScoring, LargestGroupsAwardTheRefreshFirstThenTheMagicStar) {
    layer->giveGuLI(14);
    const std::vector<HostCall> expected{{"saveInt", "magicButtonNum", "2"}, {"saveInt", "magicStarNum", "2"}};
    EXPECT_EQ(harness.host().writes(), expected);
    EXPECT_EQ(layer->magicStarCountLabel->text(), "2");
    EXPECT_EQ(layer->refreshCountLabel->text(), "2");
    // Reading the file from disk makes the test fail if the counts are held only in memory. Its
    // keys differ from the host's keys for the same counts and are matched exactly as spelt.
    std::ifstream file(harness.settingsPath());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("pop_magic_nums 2"), std::string::npos) << "flushed:\n" << text.str();
    EXPECT_NE(text.str().find("pop_refreash_nums 2"), std::string::npos) << "flushed:\n" << text.str();
}

TEST_F(GameLayerScoring, PropCountsHaveNoBound) {
    // The argument is a change, not a new total: 1 - 3 = -2 here, and 1 - 1 = 0 for the refreshes.
    layer->SaveMagicStarNum(-3);
    EXPECT_EQ(layer->GetMagicStarNum(), -2);
    EXPECT_EQ(harness.host().intValue("magicStarNum"), -2);
    layer->SaveMagicButtonNum(-1);
    EXPECT_EQ(layer->GetMagicButtonNum(), 0);
    EXPECT_EQ(layer->refreshCountLabel->text(), "0");
}

TEST_F(GameLayerScoring, NoSoundPlaysWhileTheSwitchIsOff) {
    HAVESOUND = false;
    putBoard({"", "", "", "", "", "", "", "", "", "11111111111111"});
    harness.takeSounds();
    layer->giveGuLI(14);
    layer->pendingScore = 1000;
    startTimers();
    harness.frames(1);
    // This and the check for the win picture prove that the banner and the verdict happened;
    // otherwise an empty sound list could mean that nothing ran.
    ASSERT_TRUE(layer->targetReached);
    endLevel();
    harness.advance(1.0);
    ASSERT_NE(sprite("pic/win.png"), nullptr);
    EXPECT_TRUE(harness.takeSounds().empty());
}

struct PairLogCase {
    BoardRows rows;
    const char* line;
    bool found;
};

void PrintTo(const PairLogCase& c, std::ostream* os) { *os << "expecting " << c.line; }

class MovesLeft : public GameLayerScoring, public testing::WithParamInterface<PairLogCase> {};

TEST_P(MovesLeft, NamesTheFirstMatchInTheLog) {
    putBoard(GetParam().rows);
    // The buffer is shared, so older lines are dropped first; the comparison then demands exactly
    // one line from the search.
    engine::LogBuffer::shared().clear();
    EXPECT_EQ(layer->panDuanStarCanTouchForPlay(), GetParam().found);
    EXPECT_EQ(engine::LogBuffer::shared().lines(), std::vector<std::string>{GetParam().line});
}

// Even rows sit half a column to the right, so (0, 0) touches both (1, 0) and (1, 1), and (1, 1)
// touches (2, 0) above it. The step2 and step5 cases use these two diagonals. The alternating row
// has gaps, so none of its stars touch each other.
INSTANTIATE_TEST_SUITE_P(
    Neighbours, MovesLeft,
    testing::Values(PairLogCase{{"", "", "", "", "", "", "", "", "", "11"}, "setp1", true},
                    PairLogCase{{"", "", "", "", "", "", "", "", "1", "1"}, "setp1", true},
                    PairLogCase{{"", "", "", "", "", "", "", "", ".1", "1"}, "step2", true},
                    PairLogCase{{"", "", "", "", "", "", "", "", "", ".2"}, "panduan false", false},
                    PairLogCase{{"", "", "", "", "", "", "", "3", "", "1.2.1.2.1.2"}, "panduan false", false},
                    // The lower star of a diagonal pair is met first, from its own row.
                    PairLogCase{{"", "", "", "", "", "", "", "3", ".3", ""}, "step5", true},
                    PairLogCase{{"", "", "", "", "", "", "", "", "", ""}, "panduan false", false}));

}  // namespace
}  // namespace hexstars::test
