#include <gtest/gtest.h>

#include <string>

#include "Classes/host/Globals.h"
#include "tests/game/SceneFixture.h"

namespace hexstars::test {
namespace {

// (0,0) colour 5, (0,2) colour 2 and a pair of 1 at (0,4)-(0,5); the last star lands after 2.1 s.
const BoardRows kTutorialBoard = {"", "", "", "", "", "", "", "", "", "5.2.11"};
// Frames from the first frame of the scene to the last star's landing on that board.
constexpr int kDealFrames = 126;
// Frames from the top bar to the tutorial's first stage.
constexpr int kFirstStageFrames = 120;

class GameLayerTutorial : public SceneTest {
protected:
    // A first game on a fresh install, stepped to the frame the top bar is built.
    GameLayer* startFirstGame() {
        GameLayer* layer = resume(kTutorialBoard, 0, 0, false);
        harness.frames(kDealFrames);
        return layer;
    }

    // A first game stepped on to its first stage.
    GameLayer* startTutorial() {
        GameLayer* layer = startFirstGame();
        harness.frames(kFirstStageFrames);
        return layer;
    }
};

TEST_F(GameLayerTutorial, FreshInstallShowsHintAndArrowTwoSecondsAfterTheTopBar) {
    GameLayer* layer = startFirstGame();
    ASSERT_NE(layer->soundIcon, nullptr) << "the top bar is built when the last star lands";
    EXPECT_FALSE(layer->notFirstRun);
    harness.frames(kFirstStageFrames - 1);
    EXPECT_FALSE(layer->tutorialPicture);
    harness.frames(1);
    ASSERT_TRUE(layer->tutorialPicture);
    ASSERT_TRUE(layer->tutorialArrow);
    ASSERT_TRUE(layer->tutorialFrame);
    EXPECT_EQ(texturePath(layer->tutorialPicture.get()), "pic/pack1.png");
    EXPECT_EQ(layer->tutorialPicture->position(), (engine::Point{240, 400}));
    EXPECT_EQ(layer->tutorialPicture->zOrder(), 10);
    EXPECT_EQ(texturePath(layer->tutorialArrow.get()), "pic/arrow.png");
    EXPECT_FLOAT_EQ(layer->tutorialArrow->scale(), 0.6f);
    EXPECT_EQ(layer->tutorialArrow->zOrder(), 11);
    EXPECT_EQ(layer->tutorialFrame->position(), (engine::Point{420, 700}));
    EXPECT_EQ(layer->tutorialFrame->zOrder(), 11);
}

TEST_F(GameLayerTutorial, CompletedTutorialMakesNoNodes) {
    GameLayer* layer = resume(kTutorialBoard);
    harness.frames(kDealFrames + kFirstStageFrames + 60);
    EXPECT_TRUE(layer->notFirstRun);
    EXPECT_FALSE(layer->tutorialPicture);
    EXPECT_FALSE(layer->tutorialArrow);
    EXPECT_FALSE(layer->tutorialFrame);
    EXPECT_EQ(GameHarness::findSprite(layer, "pic/pack1.png"), nullptr);
}

TEST_F(GameLayerTutorial, StagesFollowButtonColourAndStar) {
    GameLayer* layer = startTutorial();

    tapMagicButton();
    EXPECT_FALSE(layer->tutorialFrame);
    EXPECT_EQ(GameHarness::findSprite(layer, "pic/packtangle.png"), nullptr);
    EXPECT_EQ(texturePath(layer->tutorialPicture.get()), "pic/pack3.png");
    EXPECT_TRUE(layer->magicMode);
    tapMagicButton();
    EXPECT_TRUE(layer->magicMode) << "the button does not close the picker during the tutorial";

    tapPickerColour(3);
    EXPECT_EQ(texturePath(layer->tutorialPicture.get()), "pic/pack2.png");
    EXPECT_FLOAT_EQ(layer->tutorialArrow->rotation(), 180);
    EXPECT_EQ(layer->magicColor, 3);

    tapCell(0, 0);
    EXPECT_TRUE(layer->notFirstRun);
    EXPECT_EQ(harness.host().boolValue("notFirstRun"), true);
    EXPECT_EQ(layer->starGrid[0]->type, 3);
    EXPECT_EQ(storedMagicStars(), 0) << "the free magic star is spent";
    EXPECT_FALSE(layer->magicMode);
    harness.frames(30);
    EXPECT_EQ(layer->tutorialPicture->opacity(), 0);
    EXPECT_NE(layer->tutorialPicture->parent(), nullptr) << "the faded hint stays in the layer";
    EXPECT_FLOAT_EQ(layer->tutorialArrow->rotation(), 360);
    ASSERT_TRUE(layer->tutorialArrow);

    tapCell(0, 4);
    EXPECT_EQ(layer->cascadeStars.size(), 2u) << "after the tutorial taps select again";
}

TEST_F(GameLayerTutorial, ArrowMovesToEachStageAndAddsABobEachTime) {
    GameLayer* layer = startTutorial();
    ASSERT_TRUE(layer->tutorialArrow);
    engine::Sprite* arrow = layer->tutorialArrow.get();
    // Bobs move the arrow away and back each second; a whole second after a stage every bob
    // is back at its start, so the arrow stands where the stage's move took it.
    auto expectAt = [&](engine::Point at, int bobs, const char* stage) {
        EXPECT_NEAR(arrow->position().x, at.x, 1.5f) << stage;
        EXPECT_NEAR(arrow->position().y, at.y, 1.5f) << stage;
        EXPECT_EQ(arrow->actionCount(), bobs) << stage << ": earlier bobs keep running";
    };
    EXPECT_EQ(arrow->position(), (engine::Point{240, 100})) << "the arrow starts at (240, 100)";
    harness.frames(60);
    expectAt({400, 630}, 1, "onto the refresh button");

    tapMagicButton();
    harness.frames(59);
    expectAt({240, 470}, 2, "below the picker");

    tapPickerColour(3);
    harness.frames(59);
    expectAt({240, 300}, 3, "above the board");
    EXPECT_FLOAT_EQ(arrow->rotation(), 180);

    // The last move starts after the 0.1 s turn, from wherever the bobs have carried the arrow:
    // tapped 0.1 s before they are all back, it starts from the stage's point.
    harness.frames(54);
    tapCell(0, 4);
    harness.frames(65);
    expectAt({400, 570}, 4, "below the refresh button");
    EXPECT_FLOAT_EQ(arrow->rotation(), 360);
}

// A quick player presses on before a stage's move has ended: each stage's move replaces the
// last one, so the arrow reaches the new stage's point and bobs there (bobs are vertical, at
// most 10 + 20 + 10 + 10 points together).
TEST_F(GameLayerTutorial, ArrowReachesEveryStageWhenThePlayerIsQuick) {
    GameLayer* layer = startTutorial();
    ASSERT_TRUE(layer->tutorialArrow);
    engine::Sprite* arrow = layer->tutorialArrow.get();
    auto expectAround = [&](engine::Point at, const char* stage, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            harness.frames(1);
            ASSERT_NEAR(arrow->position().x, at.x, 0.01f) << stage << ", frame " << frame;
            ASSERT_NEAR(arrow->position().y, at.y, 50.0f) << stage << ", frame " << frame;
        }
    };

    harness.frames(18);
    tapMagicButton();
    harness.frames(30);
    expectAround({240, 470}, "below the picker, pressed 0.3 s into the first move", 60);

    tapPickerColour(3);
    harness.frames(30);
    expectAround({240, 300}, "above the board", 30);

    tapPickerColour(2);
    harness.frames(12);
    tapCell(0, 4);
    harness.frames(36);
    expectAround({400, 570}, "below the refresh button, tapped 0.2 s into the move", 90);
}

TEST_F(GameLayerTutorial, SameColourTapEndsItWithoutSpending) {
    GameLayer* layer = startTutorial();
    tapMagicButton();
    tapPickerColour(5);
    tapCell(0, 0);
    EXPECT_TRUE(layer->notFirstRun);
    EXPECT_EQ(storedMagicStars(), 1);
    EXPECT_EQ(layer->starGrid[0]->type, 5);
}

TEST_F(GameLayerTutorial, OtherTapsAreIgnored) {
    GameLayer* layer = startTutorial();
    const std::vector<int> cells = layerCells(*layer);
    tapCell(0, 4);
    EXPECT_TRUE(layer->cascadeStars.empty());
    harness.tap(layer->soundIcon->position());
    EXPECT_TRUE(HAVESOUND) << "the loudspeaker does not respond during the tutorial";

    tapMagicButton();
    tapCell(0, 4);
    harness.tap(20, 300);
    EXPECT_TRUE(layer->magicMode);
    EXPECT_TRUE(layer->cascadeStars.empty());
    EXPECT_FALSE(layer->notFirstRun);

    tapRefreshButton();
    EXPECT_EQ(storedRefreshes(), 1) << "the refresh does nothing during the tutorial";
    EXPECT_FALSE(harness.host().boolValue("firstRedraw").has_value());
    EXPECT_EQ(layerCells(*layer), cells);
}

TEST_F(GameLayerTutorial, FirstRefreshPressRemovesTheArrow) {
    GameLayer* layer = startTutorial();
    tapMagicButton();
    tapPickerColour(5);
    tapCell(0, 0);
    harness.frames(60);
    ASSERT_TRUE(layer->tutorialArrow);

    tapRefreshButton();
    EXPECT_FALSE(layer->tutorialArrow);
    EXPECT_EQ(GameHarness::findSprite(layer, "pic/arrow.png"), nullptr);
    EXPECT_EQ(harness.host().boolValue("firstRedraw"), true);
    EXPECT_EQ(storedRefreshes(), 0);
}

TEST_F(GameLayerTutorial, LeavingWithBackRestartsItNextTime) {
    GameLayer* layer = startTutorial();
    tapMagicButton();
    tapPickerColour(2);
    harness.back();
    EXPECT_EQ(harness.host().boolValue("haveMap"), true);
    EXPECT_NE(harness.host().boolValue("notFirstRun"), true);
    harness.advance(1.0);

    layer = harness.goToGame(0, false);
    ASSERT_NE(layer, nullptr);
    harness.frames(kDealFrames + kFirstStageFrames);
    ASSERT_TRUE(layer->tutorialPicture);
    EXPECT_EQ(texturePath(layer->tutorialPicture.get()), "pic/pack1.png");
}

TEST_F(GameLayerTutorial, EndedBeforeItsFirstStageMakesNoNodes) {
    GameLayer* layer = startFirstGame();
    tapMagicButton();
    tapPickerColour(3);
    tapCell(0, 0);
    ASSERT_TRUE(layer->notFirstRun);
    harness.frames(kFirstStageFrames + 30);
    EXPECT_FALSE(layer->tutorialPicture);
    EXPECT_FALSE(layer->tutorialArrow);
    EXPECT_FALSE(layer->tutorialFrame);
    EXPECT_EQ(GameHarness::findSprite(layer, "pic/pack1.png"), nullptr);
    EXPECT_EQ(GameHarness::findSprite(layer, "pic/arrow.png"), nullptr);
}

}  // namespace
}  // namespace hexstars::test
