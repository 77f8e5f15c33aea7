/*
 * Checks the order and the timing of the callbacks that nodes schedule. Callbacks write to a
 * shared list or count their calls while frames() moves time by a sixtieth of a second, and the
 * firing frames are read from director().frameCount(). Other tests schedule or cancel from inside
 * a callback, or before a node enters and after it leaves the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class SchedulerTest : public EngineFixture {
protected:
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    std::vector<std::string> order;
};

TEST_F(SchedulerTest, FrameRunsActionsThenPerFrameCallbacksThenTimersEachInSchedulingOrder) {
    Node* a = addNode();
    Node* b = addNode();
    // The calls are mixed on purpose: b's timer is scheduled first, yet it must run after both
    // actions and both per-frame callbacks.
    b->schedule([&](float) { order.push_back("timer b"); }, "t", 0);
    a->everyFrame([&](float) { order.push_back("update a"); });
    a->schedule([&](float) { order.push_back("timer a"); }, "t", 0);
    b->everyFrame([&](float) { order.push_back("update b"); });
    b->runAction(Callback::create([&](Node*) { order.push_back("action b"); }));
    a->runAction(Callback::create([&](Node*) { order.push_back("action a"); }));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"action b", "action a", "update a", "update b", "timer b", "timer a"}));
}

TEST_F(SchedulerTest, TwentyFourFramesReachPointFourSeconds) {
    Node* node = addNode();
    std::vector<unsigned long> firings;
    // 24 steps of a sixtieth make 0.4 s, but in floating point the sum may miss it by a hair. The
    // timer must still fire on frame 24, not 25.
    node->schedule([&](float) { firings.push_back(director().frameCount()); }, "tick", 0.4f);
    frames(72);
    EXPECT_EQ(firings, (std::vector<unsigned long>{24, 48, 72}));
}

// A repeat of -1 goes on without end, and a repeat of n fires n + 1 times: 2 gives frames 6, 12
// and 18. With a delay, the first firing comes after the delay alone: 0.5 s gives frame 30, then
// 0.25 s adds 15 each time.
struct TimerCase {
    const char* name;
    float interval;
    int repeat;
    float delay;
    int frameCount;
    std::vector<unsigned long> expected;
};

TEST_F(SchedulerTest, TimersFireWhenTheirTimeIsReached) {
    const std::vector<TimerCase> cases = {
        {"every frame", 0, -1, 0, 3, {1, 2, 3}},
        {"2.0 s", 2.0f, -1, 0, 250, {120, 240}},
        {"once after 0.5 s", 0, 0, 0.5f, 100, {30}},
        {"delay then interval", 0.25f, -1, 0.5f, 75, {30, 45, 60, 75}},
        {"two repeats", 0.1f, 2, 0, 60, {6, 12, 18}},
    };
    for (const TimerCase& c : cases) {
        // Starts the frame count again, since the expected values are frame numbers counted from
        // the start of each case.
        director().reset();
        scene = Scene::create();
        director().start(scene);
        Node* node = addNode();
        std::vector<unsigned long> firings;
        node->schedule([&](float) { firings.push_back(director().frameCount()); }, "t", c.interval, c.repeat,
                       c.delay);
        frames(c.frameCount);
        EXPECT_EQ(firings, c.expected) << c.name;
    }
}

TEST_F(SchedulerTest, TimerRestartsFromZeroWithoutCatchingUp) {
    Node* node = addNode();
    int firings = 0;
    node->schedule([&](float) { ++firings; }, "t", 0.4f);
    // One step of 1.0 s covers the interval more than twice but fires once. Were the remaining 0.6
    // s kept, the next 0.1 s would fire it again.
    director().step(1.0f);
    EXPECT_EQ(firings, 1);
    director().step(0.1f);
    EXPECT_EQ(firings, 1);
}

TEST_F(SchedulerTest, OnceFiresOnceAndIsGone) {
    Node* node = addNode();
    int firings = 0;
    node->once([&](float) { ++firings; }, "once", 0.1f);
    EXPECT_TRUE(node->hasTimer("once"));
    frames(30);
    EXPECT_EQ(firings, 1);
    EXPECT_FALSE(node->hasTimer("once"));
}

TEST_F(SchedulerTest, CallbackScheduledDuringUpdateRunsFromTheNextFrame) {
    Node* node = addNode();
    int late = 0;
    node->once(
        [&](float) {
            order.push_back("first");
            // Added while callbacks are being run, so it must wait for the next frame.
            node->everyFrame([&](float) { ++late; }, "late");
        },
        "first", 0);
    frames(1);
    EXPECT_EQ(late, 0);
    frames(1);
    EXPECT_EQ(late, 1);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndOthers) {
    Node* node = addNode();
    int a = 0, b = 0;
    node->everyFrame([&](float) {
        ++a;
        // a runs first and cancels both, so b is gone before its turn in the very same frame.
        node->cancelTimer("a");
        node->cancelTimer("b");
    }, "a");
    node->everyFrame([&](float) { ++b; }, "b");
    frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(SchedulerTest, TimersOfANodeWaitForItsEnter) {
    Retained<Node> node = Node::create();
    int firings = 0;
    node->everyFrame([&](float) { ++firings; });
    frames(5);
    EXPECT_EQ(firings, 0);
    scene->addChild(node.get());
    frames(5);
    EXPECT_EQ(firings, 5);
}

TEST_F(SchedulerTest, RemovedNodeHasNoTimersOrActionsLeft) {
    Node* node = addNode();
    int firings = 0;
    node->everyFrame([&](float) { ++firings; });
    node->runAction(MoveBy::create(5, {1, 1}));
    // Keeps the node alive after its removal so that it can still be asked. No frame has run yet,
    // so any firing would come from after the removal.
    Retained<Node> kept(node);
    node->removeFromParent();
    frames(3);
    EXPECT_EQ(firings, 0);
    EXPECT_FALSE(node->hasTimer("update"));
    EXPECT_EQ(node->actionCount(), 0);
}

}  // namespace
}  // namespace engine::test
