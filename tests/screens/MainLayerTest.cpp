/*
 * Steps the main menu frame by frame through a game harness and checks what it shows, plays and
 * asks of the host. The fixture launches the game and runs it to a named frame; a test then taps
 * at fixed design points and reads the recorded sounds, host calls and scenes. The first tests pin
 * the exact frames at which the header, the buttons and the panel arrive, and the later ones lean
 * on the same frame counts. Host values that a test needs go in before the launch.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

#include "Classes/app/SceneManager.h"
#include "Classes/host/Globals.h"
#include "Classes/screens/LayerBetweenMainAndGame.h"
#include "Classes/screens/MainLayer.h"
#include "engine/director/Transition.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/screens/ScreenTimes.h"
#include "tests/support/GameHarness.h"

namespace hexstars::test {
namespace {

const std::string kClick = "sound/button.mp3";
constexpr engine::Point kNewGame{240, 260};
constexpr engine::Point kContinue{240, 180};
constexpr engine::Point kExit{240, 100};
constexpr engine::Point kMoreGames{40, 70};
constexpr engine::Point kAbout{440, 70};
constexpr engine::Point kSoundIcon{440, 700};

// A missing sprite or texture gives "(none)", so a comparison fails with a readable text instead
// of following a null pointer.
std::string texturePath(engine::Sprite* sprite) {
    return sprite && sprite->texture() ? sprite->texture()->path() : std::string("(none)");
}

class MainMenu : public ::testing::Test {
protected:
    // An install past its first launch, so values put into the host before launch stay.
    explicit MainMenu(HarnessOptions options = {.freshInstall = false}) : game(options) {}

    void launchTo(int frame) {
        game.launch();
        game.frames(frame);
    }
    MainLayer* menu() { return game.layer<MainLayer>(); }
    // Stops at the frame where the panel appears, then empties the sound, bridge and host records,
    // so later checks see only what follows. It returns void because a failing ASSERT returns from
    // the function it stands in.
    void toPanel() {
        launchTo(kPanelShows);
        ASSERT_NE(menu(), nullptr);
        ASSERT_NE(menu()->soundIcon, nullptr) << "the panel shows when the top button lands";
        game.takeSounds();
        game.bridge().clearCalls();
        game.host().clearCalls();
    }
    // Places follow the order of the column's children: 0 is new game, 1 continue, 2 exit. The
    // cast is unchecked, so the child asked for must be an ImageButton, and the column must
    // already exist.
    engine::ImageButton* item(int place) {
        return static_cast<engine::ImageButton*>(menu()->buttonColumn->children().at(place));
    }

    GameHarness game;
};

TEST_F(MainMenu, HeaderSlidesInThenTheColumnStarts) {
    launchTo(kMenuEnters);
    engine::Sprite* header = GameHarness::findSprite(game.incomingLayer<MainLayer>(), "pic/blink1.png");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->position(), (engine::Point{-250, 500}));
    EXPECT_FLOAT_EQ(header->scale(), 0.8f);
    game.frames(30);
    EXPECT_NEAR(header->position().x, 240, 1e-3);
    // This runs 90 - 30 - 31 = 29 frames, which makes 30 + 30 + 29 = 89 since launch, the last
    // frame without a column.
    game.frames(kColumnStarts - kMenuEnters - 31);
    EXPECT_EQ(menu()->buttonColumn, nullptr);
    game.frames(1);
    EXPECT_NE(menu()->buttonColumn, nullptr) << "the column starts 1.0 s after the menu entered";
}

// Landing times count from the frame the column starts. The top button's 69 is its 24-frame wait
// plus its 45-frame move.
struct Arrival {
    int place;
    const char* picture;
    float targetY;
    int framesAfterColumnStart;
};

TEST_F(MainMenu, ColumnLandsBottomFirstAndTheTopButtonShowsThePanel) {
    launchTo(kColumnStarts);
    const Arrival arrivals[] = {
        {2, "pic/exitgame.png", 100, 15},
        {1, "pic/resume2.png", 180, 42},
        {0, "pic/newgame.png", 260, 69},
    };
    for (const Arrival& a : arrivals) {
        EXPECT_EQ(texturePath(item(a.place)->normalImage()), a.picture);
        EXPECT_EQ(item(a.place)->position(), (engine::Point{240, 850}));
    }
    // stepped holds the frames already run since the column started, so each turn stops one frame
    // short of a landing. For the second button that is 42 - 1 - 15 = 26 frames, then one more
    // reaches 42.
    int stepped = 0;
    for (const Arrival& a : arrivals) {
        game.frames(a.framesAfterColumnStart - 1 - stepped);
        stepped = a.framesAfterColumnStart;
        EXPECT_GT(item(a.place)->position().y, a.targetY + 0.01f) << a.picture << " not yet landed";
        EXPECT_EQ(menu()->soundIcon, nullptr);
        game.frames(1);
        EXPECT_NEAR(item(a.place)->position().y, a.targetY, 1e-3) << a.picture;
        EXPECT_NEAR(item(a.place)->position().x, 240, 1e-3) << a.picture;
    }
    EXPECT_NE(menu()->soundIcon, nullptr) << "panel shown as the top button lands";
    EXPECT_TRUE(menu()->acceptsTouches());
}

// At the panel's first frame the fade has barely begun, hence the opacity below 10. The two
// advances make 10 s in all, and 12 degrees a second gives 120; the tolerance of 0.5 covers about
// two frames of 0.2 degrees each.
TEST_F(MainMenu, PanelFadesInAndTheLightTurnsTwelveDegreesASecond) {
    toPanel();
    engine::Sprite* caption = GameHarness::findSprite(menu(), "pic/maxrecord.png");
    engine::Sprite* light = GameHarness::findSprite(menu(), "pic/img_light.png");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(caption->position(), (engine::Point{5, 690}));
    EXPECT_EQ(light->position(), (engine::Point{240, 100}));
    EXPECT_LT(caption->opacity(), 10);
    game.advance(1.5);
    EXPECT_EQ(caption->opacity(), 255);
    EXPECT_EQ(menu()->soundIcon->opacity(), 255);
    EXPECT_EQ(light->opacity(), 255);
    game.advance(8.5);
    EXPECT_NEAR(light->rotation(), 120, 0.5);
}

TEST_F(MainMenu, ContinueWithoutASavedGameOnlyClicks) {
    toPanel();
    EXPECT_EQ(texturePath(item(1)->normalImage()), "pic/resume2.png");
    EXPECT_EQ(texturePath(item(1)->pressedImage()), "pic/resume2.png");

    game.tap(kContinue);
    game.frames(1);

    EXPECT_EQ(game.takeSounds(), std::vector<std::string>{kClick});
    EXPECT_FALSE(game.isTransitioning());
    EXPECT_NE(menu(), nullptr);
    // The exact list fixes the order of the reads, level first and then the board flag, and shows
    // that the tap made no other recorded host call.
    const std::vector<HostCall> reads = {{"getInt", "guanKa", "-1"}, {"getBool", "haveMap", "false"}};
    EXPECT_EQ(game.host().calls(), reads);
}

// passed is the level index the intro must receive: a stored index below 0 becomes 0, the others
// go through unchanged. The operator lets gtest print a failing case in readable form.
struct SavedLevel {
    int stored;
    int passed;
    friend std::ostream& operator<<(std::ostream& out, const SavedLevel& s) {
        return out << "stored level " << s.stored << " passes " << s.passed;
    }
};

class ContinueWithASave : public MainMenu, public ::testing::WithParamInterface<SavedLevel> {};

TEST_P(ContinueWithASave, PassesTheStoredLevelAndRestoresTheBoard) {
    // Both values go in before the launch, because the continue button's picture is already
    // settled when the panel shows.
    game.host().putBool("haveMap", true);
    game.host().putInt("guanKa", GetParam().stored);
    toPanel();
    EXPECT_EQ(texturePath(item(1)->normalImage()), "pic/resume.png");
    EXPECT_EQ(texturePath(item(1)->pressedImage()), "pic/resume_p.png");

    game.tap(kContinue);
    game.frames(1);

    auto* tiles = dynamic_cast<engine::Transition*>(game.runningScene());
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->style(), engine::TransitionStyle::TilesTurnOff);
    auto* intro = game.incomingLayer<LayerBetweenMainAndGame>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->mapNumber, GetParam().passed);
    EXPECT_FALSE(intro->newBoard);
    EXPECT_EQ(game.takeSounds(), std::vector<std::string>{kClick});
    EXPECT_EQ(game.logContains("continue: stored level"), GetParam().stored < 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ContinueWithASave,
                         ::testing::Values(SavedLevel{0, 0}, SavedLevel{7, 7}, SavedLevel{-1, 0}));

class BestScore : public MainMenu, public ::testing::WithParamInterface<int> {};

TEST_P(BestScore, ShowsEveryDigitOnThePlate) {
    game.host().putInt("maxScore", GetParam());
    toPanel();
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", GetParam());
    engine::Sprite* plate = GameHarness::findSprite(menu(), "pic/maxscore.png");
    ASSERT_NE(plate, nullptr);
    engine::Label* label = GameHarness::findLabel(plate, digits);
    ASSERT_NE(label, nullptr) << digits;
    EXPECT_EQ(label->parent(), plate);
    EXPECT_EQ(label->position(), (engine::Point{128, 14}));
    EXPECT_EQ(label->fontName(), "fonts/Marker Felt.ttf");
    EXPECT_FLOAT_EQ(label->fontSize(), 20);
}

INSTANTIATE_TEST_SUITE_P(Digits, BestScore, ::testing::Values(0, 98765, 123456, 2147483647));

// Three taps leave the switch off, and the empty host record shows that toggling is not written
// back. The new visit then steps 159 - 30 + 1 = 130 frames, the time from entering the menu to its
// panel plus one, after which the switch follows the host again.
TEST_F(MainMenu, SoundSwitchTogglesSilentlyAndTheHostSwitchWinsOnTheNextVisit) {
    toPanel();
    EXPECT_TRUE(HAVESOUND);
    EXPECT_EQ(texturePath(menu()->soundIcon), "pic/labaok.png");

    game.tap(kSoundIcon);
    EXPECT_FALSE(HAVESOUND);
    EXPECT_EQ(texturePath(menu()->soundIcon), "pic/labano.png");
    game.tap(kSoundIcon);
    EXPECT_TRUE(HAVESOUND);
    game.tap(kSoundIcon);
    EXPECT_FALSE(HAVESOUND);
    EXPECT_TRUE(game.sounds().empty());
    EXPECT_TRUE(game.bridge().calls().empty());
    EXPECT_TRUE(game.host().writes().empty());

    game.sceneManager()->goToMainScene();
    game.frames(kPanelShows - kMenuEnters + 1);
    ASSERT_NE(menu(), nullptr);
    ASSERT_NE(menu()->soundIcon, nullptr);
    EXPECT_TRUE(HAVESOUND) << "set again from the host's music switch";
    EXPECT_EQ(texturePath(menu()->soundIcon), "pic/labaok.png");
}

class MainMenuMusicOff : public MainMenu {
protected:
    MainMenuMusicOff() : MainMenu(HarnessOptions{.freshInstall = false, .musicOn = false}) {}
};

TEST_F(MainMenuMusicOff, PanelSwitchesSoundOffAndButtonsStaySilent) {
    toPanel();
    EXPECT_FALSE(HAVESOUND);
    EXPECT_EQ(texturePath(menu()->soundIcon), "pic/labano.png");
    game.back();
    EXPECT_EQ(game.bridge().countOf("exitGame"), 1);
    EXPECT_TRUE(game.sounds().empty());
}

TEST_F(MainMenu, BackDuringTheHeaderEntranceExitsOnceWithTwoClicks) {
    // Frame 80 lies after the end of the fade at 78 and before the column starts at 90.
    launchTo(kMenuFadeEnds + 2);
    ASSERT_NE(menu(), nullptr);
    ASSERT_EQ(menu()->buttonColumn, nullptr) << "still entering";
    game.back();
    EXPECT_EQ(game.bridge().calls(), std::vector<std::string>{"exitGame"});
    EXPECT_EQ(game.sounds(), (std::vector<std::string>{kClick, kClick}));
    EXPECT_TRUE(game.logContains("exitGame"));
}

// name also becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct HostButton {
    const char* name;
    engine::Point at;
    const char* call;
    int frame;
    friend std::ostream& operator<<(std::ostream& out, const HostButton& b) { return out << b.name; }
};

class HostButtons : public MainMenu, public ::testing::WithParamInterface<HostButton> {};

TEST_P(HostButtons, ClickAndAskTheHostOnce) {
    launchTo(GetParam().frame);
    game.bridge().clearCalls();
    game.takeSounds();
    game.tap(GetParam().at);
    game.frames(1);
    EXPECT_EQ(game.bridge().calls(), std::vector<std::string>{GetParam().call});
    EXPECT_EQ(game.takeSounds(), std::vector<std::string>{kClick});
    EXPECT_FALSE(game.isTransitioning());
}

// The first two cases tap at frame 78, before the column exists. The moving exit button falls from
// 850 to 100 in 15 frames, so after 8 frames at an even pace it is at 850 - 750 * 8 / 15 = 450,
// where the last case taps.
INSTANTIATE_TEST_SUITE_P(
    Buttons, HostButtons,
    ::testing::Values(HostButton{"MoreGamesBeforeTheColumn", kMoreGames, "moreGame", kMenuFadeEnds},
                      HostButton{"AboutBeforeTheColumn", kAbout, "about", kMenuFadeEnds},
                      HostButton{"ExitWhenReady", kExit, "exitGame", kPanelShows},
                      HostButton{"ExitWhileItIsStillMoving", {240, 450}, "exitGame", kColumnStarts + 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenu, ATouchOnNothingDoesNothing) {
    toPanel();
    game.tap(100, 500);
    game.tap(470, 790);
    game.frames(1);
    EXPECT_TRUE(game.sounds().empty());
    EXPECT_TRUE(game.bridge().calls().empty());
    EXPECT_FALSE(menu()->columnHoldsTouch);
    EXPECT_FALSE(game.isTransitioning());
}

TEST_F(MainMenu, NewGameClearsTheCarriedScoreAndOpensLevelOne) {
    toPanel();
    CONTINUESCORE = 4500;
    game.tap(kNewGame);
    game.frames(1);
    EXPECT_EQ(CONTINUESCORE, 0);
    EXPECT_EQ(game.takeSounds(), std::vector<std::string>{kClick});
    auto* tiles = dynamic_cast<engine::Transition*>(game.runningScene());
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->style(), engine::TransitionStyle::TilesTurnOff);
    // The expected value is the float 0.8f widened to double, about 0.80000001; a plain 0.8 would
    // differ by more than the few last-place units this comparison allows.
    EXPECT_DOUBLE_EQ(tiles->duration(), 0.8f);
    auto* intro = game.incomingLayer<LayerBetweenMainAndGame>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->mapNumber, 0);
    EXPECT_TRUE(intro->newBoard);
    EXPECT_EQ(intro->levelLabel->text(), "Level 1");
    EXPECT_EQ(intro->targetLabel->text(), "1000");
}

}  // namespace
}  // namespace hexstars::test
