/*
 * Tests the screen that shows a level's number and target before the game starts: its texts, the
 * slide of its labels, its stars, the hand-over to the game scene, and what it shows when texts
 * are missing. The LevelIntro fixture owns the game and, where a test needs its own assets, their
 * folder. Its open() leads to the moment the intro has entered, and the frame counts in the tests
 * start from there. Parameterised fixtures derive from it to repeat a check for several levels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include <unistd.h>

#include "Classes/app/SceneManager.h"
#include "Classes/game/GameLayer.h"
#include "Classes/screens/LayerBetweenMainAndGame.h"
#include "Classes/screens/MainLayer.h"
#include "engine/director/Transition.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/screens/ScreenTimes.h"
#include "tests/support/GameHarness.h"

namespace hexstars::test {
namespace {

std::string texturePath(engine::Sprite* sprite) {
    return sprite && sprite->texture() ? sprite->texture()->path() : std::string("(none)");
}

class LevelIntro : public ::testing::Test {
protected:
    // An install past its first launch, so values put into the host before launch stay.
    explicit LevelIntro(HarnessOptions options = {.freshInstall = false})
        : folder(options.assetRoot), game(options) {}
    ~LevelIntro() override {
        // With an error code remove_all reports a failed removal through it and does not throw,
        // which would end the program from inside a destructor.
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }

    // Launches to the menu and opens the intro of `level`; the intro has entered when this
    // returns (the first frame of its transition has been stepped).
    LayerBetweenMainAndGame* open(int level, bool newBoard) {
        game.launch();
        // The menu has to be fully in before the intro is asked for, or two transitions would
        // overlap.
        game.frames(kMenuFadeEnds);
        game.sceneManager()->goToBetweenScene(level, newBoard);
        game.frames(1);
        // Drops the sounds and bridge calls made on the way here, so a test that expects none sees
        // the intro's alone.
        game.takeSounds();
        game.bridge().clearCalls();
        return game.incomingLayer<LayerBetweenMainAndGame>();
    }
    int logLinesWith(const std::string& text) const {
        int n = 0;
        // Adds 1 for each line that holds the text, however often the text occurs in it.
        for (const std::string& line : game.logLines()) n += line.find(text) != std::string::npos;
        return n;
    }
    LayerBetweenMainAndGame* intro() {
        // During the transition the intro is only the incoming layer, afterwards it is the running
        // one; looking in both places works at either time.
        if (auto* running = game.layer<LayerBetweenMainAndGame>()) return running;
        return game.incomingLayer<LayerBetweenMainAndGame>();
    }

    // Taken from the same options as the game, and removed with its contents when the fixture
    // goes; an empty name means there is nothing to remove.
    std::string folder;
    GameHarness game;
};

TEST_F(LevelIntro, FirstLevelShowsItsNumberCaptionAndTarget) {
    LayerBetweenMainAndGame* layer = open(0, true);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->levelLabel->text(), "Level 1");
    EXPECT_EQ(layer->captionLabel->text(), "Target");
    EXPECT_EQ(layer->targetLabel->text(), "1000");
    for (engine::Label* label : {layer->levelLabel, layer->captionLabel, layer->targetLabel}) {
        EXPECT_EQ(label->fontName(), "fonts/Marker Felt.ttf");
        EXPECT_FLOAT_EQ(label->fontSize(), 40);
        EXPECT_EQ(label->colour(), (engine::Rgb8{255, 255, 255}));
        EXPECT_EQ(label->zOrder(), 2);
    }
}

// One level index and the target expected for it, picked around the points where the target
// formula changes. Neighbouring formulas agree at the last index of a range: at 4 both 2000n +
// 1000 and 2500n - 1000 give 9000. The first index of the next range tells them apart: at 5 they
// give 11000 and 11500.
struct Seam {
    int level;
    int target;
    friend std::ostream& operator<<(std::ostream& out, const Seam& s) {
        return out << "level index " << s.level << " target " << s.target;
    }
};

class TargetSeams : public LevelIntro, public ::testing::WithParamInterface<Seam> {};

TEST_P(TargetSeams, ShowTheTargetOfTheirOwnRange) {
    game.launch();
    // Builds the scene without running it. The texts are set on creation, so no frame has to be
    // stepped before they are read.
    game.sceneManager()->createBetweenScene(GetParam().level, true);
    auto* layer = dynamic_cast<LayerBetweenMainAndGame*>(game.sceneManager()->betweenScene->children().front());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->targetLabel->text(), std::to_string(GetParam().target));
    EXPECT_EQ(layer->levelLabel->text(), "Level " + std::to_string(GetParam().level + 1));
}

// 2000n + 1000 up to 4, 2500n - 1000 up to 9, 3000n - 5500 up to 14, then 4000n - 19500.
INSTANTIATE_TEST_SUITE_P(Levels, TargetSeams,
                         ::testing::Values(Seam{0, 1000}, Seam{3, 7000}, Seam{4, 9000}, Seam{5, 11500},
                                           Seam{9, 21500}, Seam{10, 24500}, Seam{14, 36500}, Seam{15, 40500}));

// Where a label starts and ends, and the frames in which it slides, counted from 1 and with both
// ends included.
struct LabelStop {
    const char* name;
    engine::Point start;
    engine::Point end;
    int firstFrame;  // after the intro entered
    int lastFrame;
};

TEST_F(LevelIntro, LabelsSlideInOneAfterAnother) {
    LayerBetweenMainAndGame* layer = open(2, true);
    ASSERT_NE(layer, nullptr);
    struct Track {
        engine::Label* label;
        LabelStop stop;
    };
    // Each slide takes 30 frames and begins on the frame after the one before has ended.
    const Track tracks[] = {
        {layer->levelLabel, {"level", {580, 600}, {240, 600}, 1, 30}},
        {layer->captionLabel, {"caption", {600, 500}, {240, 500}, 31, 60}},
        {layer->targetLabel, {"target", {580, 400}, {240, 400}, 61, 90}},
    };
    for (const Track& t : tracks) EXPECT_EQ(t.label->position(), t.stop.start) << t.stop.name;
    int stepped = 0;
    for (const Track& t : tracks) {
        // Steps to the frame before this slide begins. With the present table that is 0 each time,
        // for instance 31 - 1 - 30 for the caption; it matters once a gap is put between two
        // slides.
        game.frames(t.stop.firstFrame - 1 - stepped);
        // The sequence carries a frame's overshoot of a few microseconds into the next part.
        EXPECT_NEAR(t.label->position().x, t.stop.start.x, 0.05) << t.stop.name << " waits its turn";
        game.frames(t.stop.lastFrame - t.stop.firstFrame + 1);
        stepped = t.stop.lastFrame;
        EXPECT_NEAR(t.label->position().x, t.stop.end.x, 1e-3) << t.stop.name;
        EXPECT_NEAR(t.label->position().y, t.stop.end.y, 1e-3) << t.stop.name;
    }
}

// The level and board flag given to the intro, which must reach the game layer unchanged.
struct HandOver {
    int level;
    bool newBoard;
    friend std::ostream& operator<<(std::ostream& out, const HandOver& h) {
        return out << "level index " << h.level << (h.newBoard ? " new board" : " saved board");
    }
};

class HandsOver : public LevelIntro, public ::testing::WithParamInterface<HandOver> {};

TEST_P(HandsOver, ToTheGameSceneTwoAndAHalfSecondsAfterEntering) {
    // A save is present for both parameters, so newBoard has to come from the flag passed to
    // open() and not from whether a save exists.
    game.host().putBool("haveMap", true);
    game.host().putInt("guanKa", GetParam().level);
    game.host().putInt("score", 2500);
    game.host().putInts("currMap", std::vector<int>(110, 2));
    ASSERT_NE(open(GetParam().level, GetParam().newBoard), nullptr);

    // The four steps add up to kIntroHandsOver, with a check on each side of both changes: the end
    // of the tiles and the arrival of the game.
    game.frames(kIntroTransitionEnds - 1);
    EXPECT_TRUE(game.isTransitioning());
    game.frames(1);
    ASSERT_NE(game.layer<LayerBetweenMainAndGame>(), nullptr) << "tiles gone after 0.8 s";
    game.frames(kIntroHandsOver - kIntroTransitionEnds - 1);
    EXPECT_NE(game.layer<LayerBetweenMainAndGame>(), nullptr) << "one frame before 2.5 s";
    game.frames(1);
    EXPECT_FALSE(game.isTransitioning()) << "the game scene comes in without a transition";
    GameLayer* layer = game.layer<GameLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->mapNumber, GetParam().level);
    EXPECT_EQ(layer->newBoard, GetParam().newBoard);
}

INSTANTIATE_TEST_SUITE_P(Flags, HandsOver, ::testing::Values(HandOver{0, true}, HandOver{3, false}));

TEST_F(LevelIntro, TouchesAndBackAreIgnored) {
    ASSERT_NE(open(0, true), nullptr);
    // Each round takes 22 frames, 20 stepped here and 2 by the tap and the back press, so six
    // rounds use 132 and spread the input over most of the intro.
    for (int i = 0; i < 6; ++i) {
        game.frames(20);
        game.tap(240, 400);
        game.back();
    }
    EXPECT_NE(intro(), nullptr);
    EXPECT_TRUE(game.bridge().calls().empty());
    EXPECT_TRUE(game.sounds().empty());
    // Takes off the 132 frames already used and stops one frame before the hand-over; input that
    // delayed or hastened it would fail one of the two checks below.
    game.frames(kIntroHandsOver - 1 - static_cast<int>(6 * 22));
    EXPECT_NE(game.layer<LayerBetweenMainAndGame>(), nullptr);
    game.frames(1);
    EXPECT_NE(game.layer<GameLayer>(), nullptr);
}

TEST_F(LevelIntro, FourStarsMayJumpEveryTwoSeconds) {
    LayerBetweenMainAndGame* layer = open(0, true);
    ASSERT_NE(layer, nullptr);
    std::vector<engine::Point> before;
    for (engine::Sprite* star : layer->stars) {
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(texturePath(star), "pic/stars.png");
        before.push_back(star->position());
    }
    // Two seconds are 120 frames. No star may have moved after 119, and the next frame brings the
    // jump.
    game.frames(119);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(layer->stars[i]->position(), before[i]);
    game.frames(1);
    int moved = 0;
    // Counts the stars whose place changed. A star may stay where it is, so any count from 1 to 4
    // passes.
    for (std::size_t i = 0; i < before.size(); ++i) moved += layer->stars[i]->position() != before[i];
    EXPECT_GE(moved, 1);
    EXPECT_LE(moved, 4);
}

// An asset folder holding only the given strings.xml (or none): pictures and fonts are
// missing and draw as nothing.
HarnessOptions assetsWithStrings(const char* strings) {
    // The process id keeps test programs running side by side apart, and the counter does so for
    // calls within one program.
    static int serial = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hexstars-intro-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(dir);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a harness reads it.
    if (strings) std::ofstream(dir / "strings.xml") << strings;
    HarnessOptions options;
    options.freshInstall = false;
    options.assetRoot = dir.string();
    return options;
}

// Supplies the caption's text but none for the level key. The folder is made while the base's
// argument is evaluated, and so exists before the game is built.
class IntroLackingTheLevelText : public LevelIntro {
protected:
    IntroLackingTheLevelText() : LevelIntro(assetsWithStrings("<dict><key>mubiao</key><string>Goal</string></dict>")) {}
};

// A null text leaves the folder empty, so there is no strings.xml to open at all.
class IntroWithoutStrings : public LevelIntro {
protected:
    IntroWithoutStrings() : LevelIntro(assetsWithStrings(nullptr)) {}
};

TEST_F(IntroLackingTheLevelText, ShowsTheNumberAloneWithALogLine) {
    LayerBetweenMainAndGame* layer = open(4, true);
    ASSERT_NE(layer, nullptr);
    // Without its text the label falls back to the bare number, index 4 plus 1, while the caption
    // still takes "Goal" from the file.
    EXPECT_EQ(layer->levelLabel->text(), "5");
    EXPECT_EQ(layer->captionLabel->text(), "Goal");
    EXPECT_EQ(layer->targetLabel->text(), "9000");
    EXPECT_EQ(logLinesWith("guanka"), 1) << "one line names the missing key";
}

TEST_F(IntroWithoutStrings, ShowsTheNumbersAloneAndStillHandsOver) {
    LayerBetweenMainAndGame* layer = open(1, true);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->levelLabel->text(), "2");
    EXPECT_EQ(layer->captionLabel->text(), "");
    EXPECT_EQ(layer->targetLabel->text(), "3000");
    // The whole file is reported once, not once for every text that is looked up.
    EXPECT_EQ(logLinesWith("strings.xml"), 1) << "one line says the texts cannot be read";
    // Missing texts must not hold up the intro: the game scene still comes in at the usual time.
    game.frames(kIntroHandsOver);
    EXPECT_NE(game.layer<GameLayer>(), nullptr);
}

}  // namespace
}  // namespace hexstars::test
