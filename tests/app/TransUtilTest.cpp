/*
 * Pins what TransUtil::createTransition returns and what it does to the shared director. Numbers 0
 * to 40 give a transition whose style has the same number, while numbers outside that range or a
 * null scene give none. The depth test is a side effect of the call, so the tests look at it
 * through the director afterwards. The last test launches two whole games with different seeds to
 * compare their tile orders and later random draws.
 */
#include <gtest/gtest.h>

#include "Classes/app/SceneManager.h"
#include "Classes/app/TransUtil.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameHarness.h"

namespace hexstars::test {
namespace {

engine::Director& director() { return engine::Director::shared(); }

class TransUtilTest : public ::testing::Test {
protected:
    GameHarness game;
};

TEST_F(TransUtilTest, EveryNumberOfTheTableGivesItsStyleAndDuration) {
    for (int number = 0; number <= 40; ++number) {
        // Switched on before each call, so finding it off afterwards shows that this call cleared
        // it and not an earlier one.
        director().setDepthTest(true);
        auto* transition =
            dynamic_cast<engine::Transition*>(TransUtil::createTransition(number, 1.25f, engine::Scene::create()));
        ASSERT_NE(transition, nullptr) << number;
        EXPECT_EQ(static_cast<int>(transition->style()), number);
        EXPECT_DOUBLE_EQ(transition->duration(), 1.25f) << number;
        EXPECT_EQ(director().isDepthTest(), number == 8 || number == 9) << "depth test after " << number;
    }
}

TEST_F(TransUtilTest, NumbersOutsideTheTableGiveNoneAndTurnTheDepthTestOff) {
    for (int number : {-1, 41, 1000}) {
        director().setDepthTest(true);
        EXPECT_EQ(TransUtil::createTransition(number, 0.8f, engine::Scene::create()), nullptr) << number;
        EXPECT_FALSE(director().isDepthTest()) << number;
    }
}

TEST_F(TransUtilTest, FadeToWhiteUsesWhite) {
    auto* transition = static_cast<engine::Transition*>(TransUtil::createTransition(18, 0.8f, engine::Scene::create()));
    EXPECT_EQ(transition->fadeColour(), (engine::Rgb8{255, 255, 255}));
}

TEST_F(TransUtilTest, NoSceneGivesNone) { EXPECT_EQ(TransUtil::createTransition(7, 0.8f, nullptr), nullptr); }

struct IntroTiles {
    std::vector<int> order;
    std::vector<long> drawsAfter;
};

IntroTiles introTilesAfterLaunch(long seed) {
    GameHarness game(HarnessOptions{.seed = seed});
    game.launch();
    game.sceneManager()->goToBetweenScene(0, true);
    game.frames(2);
    auto* transition = dynamic_cast<engine::Transition*>(game.runningScene());
    // An empty order makes ASSERT_FALSE in the test below stop there, before two empty results
    // could compare as equal.
    if (!transition) return {};
    // Braced initialisers run left to right, so the three draws are taken in sequence, after the
    // transition has made its order.
    return {transition->tileOrder(), {engine::randomNext(), engine::randomNext(), engine::randomNext()}};
}

TEST(TilesTurnOff, KeepsItsTileOrderButLeavesTheSharedSourceAlone) {
    IntroTiles first = introTilesAfterLaunch(11);
    IntroTiles second = introTilesAfterLaunch(12);
    ASSERT_FALSE(first.order.empty());
    EXPECT_EQ(first.order, second.order) << "the tile order is seeded 0 every time";
    EXPECT_NE(first.drawsAfter, second.drawsAfter) << "the shared source was not reseeded";
}

}  // namespace
}  // namespace hexstars::test
