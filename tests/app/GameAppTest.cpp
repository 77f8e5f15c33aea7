/*
 * Checks what a launch of the game leaves behind and what later lifecycle events may change. Each
 * test builds a GameHarness, prepares the host or the globals, launches, and then compares the
 * recorded host calls, the director's state and the running scene. Time moves only when the
 * harness is told to step frames or advance, so frame counts are exact. The globals, the director
 * and the notifications are shared by the process, so the tests set the values they depend on.
 */
#include <gtest/gtest.h>

#include "Classes/app/GameApp.h"
#include "Classes/app/NativeStart.h"
#include "Classes/host/Globals.h"
#include "Classes/screens/FlowLoadLayer.h"
#include "Classes/screens/MainLayer.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/Notifications.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/ImageCache.h"
#include "tests/support/GameHarness.h"

namespace hexstars::test {
namespace {

engine::Director& director() { return engine::Director::shared(); }

TEST(Launch, FreshInstallWritesTheFirstRunValuesInOrder) {
    GameHarness game;
    game.launch();
    // The whole call list is compared, so an extra call or a changed order fails too. The
    // first-run flag is read with default true and cleared last, after the other values are in
    // place.
    const std::vector<HostCall> expected = {
        {"getBool", "isFirst", "true"},
        {"saveBool", "haveMap", "false"},
        {"saveInt", "maxScore", "0"},
        {"saveBool", "isFirst", "false"},
    };
    EXPECT_EQ(game.host().calls(), expected);
}

TEST(Launch, LaterLaunchesWriteNothing) {
    GameHarness game(HarnessOptions{.freshInstall = false});
    game.host().putInt("maxScore", 4200);
    game.launch();
    // Only writes are ruled out here; a later launch may still read the store.
    EXPECT_TRUE(game.host().writes().empty());
    EXPECT_EQ(game.host().intValue("maxScore"), 4200);
}

TEST(Launch, AHostWithoutTheStoreMethodsGetsNoFirstRunValues) {
    GameHarness game;
    game.host().setLacksMethods(true);
    game.launch();
    EXPECT_TRUE(game.host().keys().empty());
    EXPECT_NE(game.runningScene(), nullptr);
}

TEST(Launch, SetsGlobalsViewPathsAndFrameAndRunsTheLoadingScene) {
    // Both globals start with values the launch has to overwrite, so the checks below cannot pass
    // on leftovers.
    HAVESOUND = false;
    CONTINUESCORE = 777;
    GameHarness game;
    game.launch();

    EXPECT_TRUE(HAVESOUND);
    EXPECT_EQ(CONTINUESCORE, 0);
    EXPECT_EQ(director().view().designSize(), DESIGNSIZE);
    EXPECT_EQ(director().view().policy(), engine::FitPolicy::Letterbox);
    EXPECT_EQ(engine::AssetPaths::shared().roots(),
              (std::vector<std::string>{"", "", "", "pic", "sound", "fonts"}));
    EXPECT_DOUBLE_EQ(director().frameInterval(), 1.0 / 60);
    EXPECT_FALSE(game.isTransitioning());
    EXPECT_NE(game.layer<FlowLoadLayer>(), nullptr);
    ASSERT_NE(game.sceneManager(), nullptr);
    EXPECT_EQ(game.runningScene(), game.sceneManager()->loadScene);
}

TEST(Launch, LetterboxesAWideWindow) {
    // The width would allow a scale of 960 / 480 = 2 but the height only 1, and letterboxing takes
    // the smaller. The 480 pixels left over are split, 240 on each side.
    GameHarness game(HarnessOptions{.frameWidth = 960, .frameHeight = 800});
    game.launch();
    const engine::Rect viewport = director().view().viewport();
    EXPECT_FLOAT_EQ(director().view().scale(), 1.0f);
    EXPECT_FLOAT_EQ(viewport.origin.x, 240.0f);
    EXPECT_FLOAT_EQ(viewport.size.width, 480.0f);
}

TEST(SecondNativeStart, ReloadsResourcesOnlyAndPostsForegroundOnce) {
    GameHarness game;
    game.launch();
    // Two seconds take the game past the loading scene, so the menu's pictures are in the image
    // cache when the second surface arrives.
    game.advance(2.0);
    GameApp* app = startedApp();
    engine::Scene* scene = game.runningScene();
    HAVESOUND = false;
    CONTINUESCORE = 1234;
    int posts = 0;
    engine::Notifications::shared().addObserver(&posts, "event_come_to_foreground",
                                                [&posts](engine::RefCounted*) { ++posts; });
    // The cast relies on the harness running the game with a NullRenderer, whose counters the test
    // reads.
    auto& renderer = static_cast<engine::NullRenderer&>(*director().renderer());
    const std::size_t hostCalls = game.host().calls().size();

    game.secondSurface();

    EXPECT_EQ(startedApp(), app);
    EXPECT_EQ(game.runningScene(), scene);
    EXPECT_FALSE(HAVESOUND);
    EXPECT_EQ(CONTINUESCORE, 1234);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(renderer.invalidations, 1);
    EXPECT_EQ(renderer.shaderReloads, 1);
    EXPECT_EQ(renderer.primitiveReinits, 1);
    EXPECT_GE(renderer.defaultStates, 1);
    // One upload per cached image. The next check keeps 0 == 0 from passing when the cache is
    // empty.
    EXPECT_EQ(renderer.textureUploads, static_cast<int>(engine::ImageCache::shared().size()));
    EXPECT_GT(renderer.textureUploads, 0) << "the menu's pictures are uploaded again";
    EXPECT_EQ(game.host().calls().size(), hostCalls) << "the launch handler did not run again";
    // The observer refers to the local counter, so it has to go before the test returns.
    engine::Notifications::shared().removeAllObservers(&posts);
}

TEST(Lifecycle, BackgroundStopsFramesAndForegroundResumesTheSameScene) {
    GameHarness game;
    game.launch();
    game.frames(10);
    engine::Scene* loading = game.runningScene();

    game.background();
    EXPECT_FALSE(director().framesRunning());
    game.advance(5.0);
    EXPECT_EQ(game.runningScene(), loading);
    // The five seconds spent in the background add nothing: elapsed time is still that of the
    // first 10 frames.
    EXPECT_NEAR(game.elapsed(), 10 * GameHarness::kFrame, 1e-6);

    game.foreground();
    EXPECT_TRUE(director().framesRunning());
    // 10 frames before the pause and 19 after make 29, one short of the loading pause; the 30th
    // starts the transition.
    game.frames(19);
    EXPECT_FALSE(game.isTransitioning()) << "the loading pause counts only running frames";
    game.frames(1);
    EXPECT_TRUE(game.isTransitioning());
}

TEST(RandomSource, IsSeededOnceAtLaunchWithTheGivenSeed) {
    auto drawsAfterLaunch = [](long seed) {
        GameHarness game(HarnessOptions{.seed = seed});
        game.launch();
        return std::vector<long>{engine::randomNext(), engine::randomNext(), engine::randomNext()};
    };
    // The reference numbers are drawn first, which moves the generator on. Equal draws after the
    // launch therefore show that it seeded again and used up no numbers itself.
    engine::seedRandom(42);
    const std::vector<long> seeded = {engine::randomNext(), engine::randomNext(), engine::randomNext()};
    EXPECT_EQ(drawsAfterLaunch(42), seeded);
    EXPECT_NE(drawsAfterLaunch(43), seeded);
}

}  // namespace
}  // namespace hexstars::test
