/*
 * Checks how SceneManager builds scenes and switches between them. The create methods only build a
 * scene and store it in a member, while the goTo methods also hand it to the director, and the
 * tests step a frame before they look at the result. During an animated switch the running scene
 * is the transition itself, which holds the incoming scene. The fixture launches a whole game, so
 * the scenes are built with real layers.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "Classes/app/SceneManager.h"
#include "Classes/game/GameLayer.h"
#include "Classes/screens/LayerBetweenMainAndGame.h"
#include "Classes/screens/MainLayer.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "tests/support/GameHarness.h"

namespace hexstars::test {
namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.launch();
        // Past the loading pause, whose hand-over would otherwise cut into the switches tested.
        game.advance(1.5);
        manager = game.sceneManager();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use manager
        // without checking it.
        ASSERT_NE(manager, nullptr);
    }
    // Null when no animated switch is running, because the running scene is then an ordinary
    // scene.
    engine::Transition* transition() const {
        return dynamic_cast<engine::Transition*>(game.runningScene());
    }

    GameHarness game;
    SceneManager* manager = nullptr;
};

TEST_F(SceneManagerTest, EachCreateBuildsANewSceneWithItsLayerAsOnlyChild) {
    manager->createMainScene();
    engine::Scene* first = manager->mainScene;
    manager->createMainScene();
    engine::Scene* second = manager->mainScene;
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    ASSERT_EQ(second->children().size(), 1u);
    auto* layer = dynamic_cast<MainLayer*>(second->children().front());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->sceneManager, manager);
    EXPECT_EQ(layer->zOrder(), 0);
}

TEST_F(SceneManagerTest, GoingToTheMainMenuTwiceBuildsTwoScenesAndKeepsTheSecond) {
    manager->goToMainScene();
    engine::Scene* first = manager->mainScene;
    // No frame is stepped between the two calls, so both requests are pending together and the
    // later one must win.
    manager->goToMainScene();
    engine::Scene* second = manager->mainScene;
    EXPECT_NE(first, second);
    game.frames(1);
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(transition()->incoming(), second);
}

TEST_F(SceneManagerTest, BetweenSceneGetsItsLevelManagerAndFlagBeforeItsTexts) {
    manager->createBetweenScene(6, false);
    auto* layer = dynamic_cast<LayerBetweenMainAndGame*>(manager->betweenScene->children().front());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->mapNumber, 6);
    EXPECT_FALSE(layer->newBoard);
    EXPECT_EQ(layer->sceneManager, manager);
    ASSERT_NE(layer->levelLabel, nullptr);
    // Map numbers count from 0 and the label from 1, so map 6 is shown as 7. The digit appears
    // only if the number was set before the text was made.
    EXPECT_NE(layer->levelLabel->text().find('7'), std::string::npos);
}

// One animated switch and the style expected of it. A plain function pointer is enough because the
// lambdas below capture nothing, and the stream operator makes gtest print the name instead of raw
// bytes.
struct AnimatedSwitch {
    const char* name;
    void (*go)(SceneManager&);
    engine::TransitionStyle style;
    friend std::ostream& operator<<(std::ostream& out, const AnimatedSwitch& s) { return out << s.name; }
};

class AnimatedSwitches : public SceneManagerTest, public ::testing::WithParamInterface<AnimatedSwitch> {};

TEST_P(AnimatedSwitches, LastEightTenthsOfASecond) {
    GetParam().go(*manager);
    // The first frame puts the transition on screen and does not count towards its length: 0.8 s
    // at 60 frames a second is 48 more.
    game.frames(1);
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(transition()->style(), GetParam().style);
    // The f matters: the duration is a float value, and 0.8f widened to double differs from 0.8 by
    // more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(transition()->duration(), 0.8f);
    game.frames(47);
    EXPECT_TRUE(game.isTransitioning()) << "still running after 47 frames";
    game.frames(1);
    EXPECT_FALSE(game.isTransitioning()) << "done after 48 frames";
}

INSTANTIATE_TEST_SUITE_P(
    Switches, AnimatedSwitches,
    ::testing::Values(AnimatedSwitch{"MainMenuCrossFades", [](SceneManager& m) { m.goToMainScene(); },
                                     engine::TransitionStyle::CrossFade},
                      AnimatedSwitch{"IntroTurnsTilesOff", [](SceneManager& m) { m.goToBetweenScene(0, true); },
                                     engine::TransitionStyle::TilesTurnOff}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneManagerTest, GameSceneReplacesAtOnceWithoutTransition) {
    manager->goToGameScene(2, true);
    // Kept before the frame is stepped, so the check compares the running scene with the one this
    // call built.
    engine::Scene* scene = manager->gameScene;
    game.frames(1);
    EXPECT_FALSE(game.isTransitioning());
    EXPECT_EQ(game.runningScene(), scene);
    GameLayer* layer = game.layer<GameLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->mapNumber, 2);
    EXPECT_TRUE(layer->newBoard);
    EXPECT_EQ(layer->sceneManager, manager);
}

// The first visit sets the baseline, so anything created once and kept is already counted. Three
// seconds per visit are ample for the 0.8 second cross-fade to end and the old menu to be let go;
// a single node kept per visit would raise the count by 3.
TEST_F(SceneManagerTest, ReplacedScenesAreReleased) {
    auto visitMenu = [this] {
        manager->goToMainScene();
        game.advance(3.0);
    };
    visitMenu();
    ASSERT_NE(game.layer<MainLayer>(), nullptr);
    const int live = engine::RefCounted::liveObjects();
    for (int i = 0; i < 3; ++i) visitMenu();
    EXPECT_EQ(engine::RefCounted::liveObjects(), live) << "each replaced menu is released with all its nodes";
}

}  // namespace
}  // namespace hexstars::test
