/*
 * Checks when an action takes its first step and when it stops moving its node, using moves of 60
 * points a second, which is 1 point a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "tests/engine/actions/ActionFixture.h"

namespace engine::test {
namespace {

TEST_F(ActionTest, ActionStartedDuringInputStepsInTheSameFrame) {
    Node* node = addNode();
    // Queued calls run before actions are stepped, so the move already counts in this frame.
    director().queueCall([&] { node->runAction(MoveBy::create(1.0f, {60, 0})); });
    frames(1);
    EXPECT_NEAR(node->position().x, 1, 1e-3);
}

TEST_F(ActionTest, ActionStartedDuringUpdateStepsFromTheNextFrame) {
    Node* node = addNode();
    // Timers run after actions, so the new move has missed this frame's step.
    node->once([&](float) { node->runAction(MoveBy::create(1.0f, {60, 0})); }, "start", 0);
    frames(1);
    EXPECT_EQ(node->position().x, 0);
    frames(1);
    EXPECT_NEAR(node->position().x, 1, 1e-3);
}

TEST_F(ActionTest, ActionsWaitUntilTheNodeEntersAndPauseWhenItExits) {
    Retained<Node> node = Node::create();
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(10);
    EXPECT_EQ(node->position().x, 0) << "a node outside the running scene does not move";
    scene->addChild(node.get());
    frames(10);
    EXPECT_NEAR(node->position().x, 10, 1e-3);
    // Called directly, so the node stays a child of the scene while its actions pause.
    node->onExit();
    frames(10);
    EXPECT_NEAR(node->position().x, 10, 1e-3);
}

TEST_F(ActionTest, StoppedActionNoLongerChangesTheNode) {
    Node* node = addNode();
    Action* move = node->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(30);
    node->stopAction(move);
    frames(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    EXPECT_EQ(node->actionCount(), 0);
}

}  // namespace
}  // namespace engine::test
