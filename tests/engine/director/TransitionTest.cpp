/*
 * Checks scene transitions through the director: how long they last, when the two scenes enter and
 * exit, and what happens when one is interrupted or has no incoming scene. A replaced scene takes
 * over in the next stepped frame, so the tests step one frame first and count the duration from
 * there. The tile tests also pin the order in which tiles turn off, and check that working it out
 * leaves the shared random source alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/director/Transition.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// A scene that notes when it enters and exits, in frames.
class WatchedScene : public Scene {
public:
    // The result is autoreleased, so a test that reads the scene after the director has let go of
    // it must hold its own reference.
    static WatchedScene* create() { return autoreleased(new WatchedScene()); }
    void onEnter() override {
        Scene::onEnter();
        enteredInFrame = static_cast<long>(Director::shared().frameCount());
    }
    void onExit() override {
        Scene::onExit();
        exitedInFrame = static_cast<long>(Director::shared().frameCount());
    }
    // -1 stands for not yet happened, which cannot be mistaken for a frame count.
    long enteredInFrame = -1;
    long exitedInFrame = -1;
};

class TransitionTest : public EngineFixture {
protected:
    // Replaces the running scene with a transition to `incoming` and returns the frame count
    // until the incoming scene runs.
    int framesUntilRunning(TransitionStyle style, float duration, Scene* incoming) {
        director().replaceScene(Transition::create(style, duration, incoming));
        // This frame makes the transition the running scene and is not counted in the result.
        frames(1);
        for (int n = 1; n < 1000; ++n) {
            frames(1);
            if (director().runningScene() == incoming) return n;
        }
        // Reached after 999 frames without the change, so a transition that never ends fails the
        // test instead of hanging it.
        return -1;
    }
};

TEST_F(TransitionTest, EveryStyleLastsItsDurationThenRunsTheIncomingScene) {
    for (int number = 0; number < kTransitionStyleCount; ++number) {
        // Dereferenced unchecked, which relies on each number below kTransitionStyleCount having a
        // style.
        const TransitionStyle style = *transitionStyleFromNumber(number);
        SCOPED_TRACE(transitionStyleName(style));
        Scene* incoming = Scene::create();
        // 0.8 s at 60 frames a second is 48. The properties checked next must be back at their
        // defaults, whatever the style animated.
        EXPECT_EQ(framesUntilRunning(style, 0.8f, incoming), 48);
        EXPECT_EQ(incoming->position(), (Point{0, 0}));
        EXPECT_EQ(incoming->scaleX(), 1);
        EXPECT_EQ(incoming->scaleY(), 1);
        EXPECT_EQ(incoming->rotation(), 0);
        EXPECT_EQ(incoming->opacity(), 255);
        EXPECT_TRUE(incoming->isVisible());
        EXPECT_TRUE(incoming->isRunning());
    }
}

TEST_F(TransitionTest, NumbersOutsideTheTableHaveNoStyle) {
    EXPECT_FALSE(transitionStyleFromNumber(41));
    EXPECT_FALSE(transitionStyleFromNumber(-1));
    EXPECT_EQ(transitionStyleFromNumber(7), TransitionStyle::CrossFade);
    EXPECT_EQ(transitionStyleFromNumber(14), TransitionStyle::TilesTurnOff);
}

TEST_F(TransitionTest, IncomingEntersAtTheStartAndOutgoingExitsAtTheEnd) {
    // Held here because exitedInFrame is read after the director has replaced the scene.
    Retained<WatchedScene> outgoing = WatchedScene::create();
    director().replaceScene(outgoing.get());
    frames(1);
    WatchedScene* incoming = WatchedScene::create();
    int incomingTicks = 0;
    incoming->everyFrame([&](float) { ++incomingTicks; });
    director().replaceScene(Transition::create(TransitionStyle::CrossFade, 0.5f, incoming));
    frames(1);
    // Frame 1 brought in the outgoing scene and frame 2 started the transition, so the incoming
    // scene enters in 2. The 0.5 s last 30 frames, which puts the outgoing scene's exit in 32.
    EXPECT_EQ(incoming->enteredInFrame, 2);
    EXPECT_TRUE(director().isInTransition());
    frames(30);
    EXPECT_EQ(outgoing->exitedInFrame, 32);
    EXPECT_EQ(director().runningScene(), incoming);
    EXPECT_EQ(incomingTicks, 30) << "the incoming scene's timers run during the transition";
    EXPECT_EQ(incoming->exitedInFrame, -1);
}

TEST_F(TransitionTest, ProgressRunsFromZeroToOne) {
    Scene* incoming = Scene::create();
    Transition* transition = Transition::create(TransitionStyle::MoveInLeft, 1.0f, incoming);
    director().replaceScene(transition);
    frames(1);
    EXPECT_EQ(transition->progress(), 0);
    // The scene starts one full view width of 480 to the left, and half-way through it has 240
    // left to go.
    EXPECT_EQ(transition->incoming()->position().x, -480);
    frames(30);
    EXPECT_NEAR(transition->progress(), 0.5f, 1e-4);
    EXPECT_NEAR(incoming->position().x, -240, 0.1);
}

TEST_F(TransitionTest, FadeStylesGoThroughTheirColour) {
    Retained<Transition> black = Transition::create(TransitionStyle::FadeBlack, 1, Scene::create());
    Retained<Transition> white = Transition::create(TransitionStyle::FadeWhite, 1, Scene::create());
    EXPECT_EQ(black->fadeColour(), (Rgb8{0, 0, 0}));
    EXPECT_EQ(white->fadeColour(), (Rgb8{255, 255, 255}));
}

TEST_F(TransitionTest, TilesTurnOffInTheSameOrderEveryTimeWithoutMovingTheSharedSource) {
    std::vector<std::vector<int>> orders;
    for (int run = 0; run < 2; ++run) {
        seedRandom(1234);
        // The lambda finds out which number follows the seed 1234. Drawing it moves the source on,
        // so the seed is set again before the transition is made.
        const long expectedNext = [] {
            seedRandom(1234);
            return randomNext();
        }();
        seedRandom(1234);
        Transition* transition = Transition::create(TransitionStyle::TilesTurnOff, 0.8f, Scene::create());
        director().replaceScene(transition);
        frames(1);
        orders.push_back(transition->tileOrder());
        EXPECT_EQ(randomNext(), expectedNext) << "the transition must not touch the shared source";
        // Lets the 0.8 s run out, so that the second round does not start by interrupting the
        // first round's transition.
        frames(48);
    }
    ASSERT_EQ(orders[0], orders[1]);
    std::vector<int> sorted = orders[0];
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(sorted.size());
    std::iota(all.begin(), all.end(), 0);
    // Sorted, the order must read 0, 1, 2 and so on, which shows that no tile is missing or listed
    // twice.
    EXPECT_EQ(sorted, all) << "the order is a permutation of the tiles";
    EXPECT_NE(orders[0], all) << "the order is shuffled";
}

TEST_F(TransitionTest, TileOrderIsTheOneTheSeededSharedSourceWouldGive) {
    Transition* transition = Transition::create(TransitionStyle::TilesTurnOff, 0.8f, Scene::create());
    director().replaceScene(transition);
    frames(1);
    const int count = transition->gridColumns() * transition->gridRows();
    std::vector<int> expected(static_cast<std::size_t>(count));
    std::iota(expected.begin(), expected.end(), 0);
    // Rebuilds the expected order with the C library's generator seeded with 0, swapping from the
    // last place down to place 1. Both the seed and the direction of the loop matter, since either
    // one changes the resulting order.
    srand48(0);
    for (int i = count - 1; i > 0; --i) std::swap(expected[i], expected[lrand48() % (i + 1)]);
    EXPECT_EQ(transition->tileOrder(), expected);
}

TEST_F(TransitionTest, TilesTurnOffProgressively) {
    Transition* transition = Transition::create(TransitionStyle::TilesTurnOff, 1.0f, Scene::create());
    director().replaceScene(transition);
    // One frame to start and 30 of the 60 that make up 1 s, so progress is 0.5 and half of the
    // tiles are off.
    frames(31);
    const int count = transition->gridColumns() * transition->gridRows();
    EXPECT_EQ(transition->tilesTurnedOff(), count / 2);
    const int firstOff = transition->tileOrder().front();
    const int lastOff = transition->tileOrder().back();
    const int columns = transition->gridColumns();
    // Tile numbers run row by row, so the remainder gives the column and the quotient the row. The
    // first tile in the order must be gone by now and the last still whole.
    EXPECT_EQ(transition->tileOpacity(firstOff % columns, firstOff / columns), 0);
    EXPECT_EQ(transition->tileOpacity(lastOff % columns, lastOff / columns), 1);
}

TEST_F(TransitionTest, ReplacingDuringATransitionEndsItCleanly) {
    Retained<Scene> incoming = Scene::create();
    director().replaceScene(Transition::create(TransitionStyle::SlideInTop, 1.0f, incoming.get()));
    frames(10);
    Scene* other = Scene::create();
    director().replaceScene(other);
    frames(1);
    EXPECT_EQ(director().runningScene(), other);
    EXPECT_FALSE(incoming->isRunning());
    // Runs past the time at which the interrupted transition would have ended, to show that it
    // does not bring its incoming scene back.
    frames(60);
    EXPECT_EQ(director().runningScene(), other);
}

TEST_F(TransitionTest, MissingIncomingSceneGivesNoTransition) {
    EXPECT_EQ(Transition::create(TransitionStyle::CrossFade, 0.8f, nullptr), nullptr);
    // A null scene is ignored, and the one already running stays.
    director().replaceScene(nullptr);
    frames(1);
    EXPECT_EQ(director().runningScene(), scene);
}

}  // namespace
}  // namespace engine::test
