/*
 * Checks when a move ends and how relative moves running together on one node combine.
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

TEST_F(ActionTest, MoveReachesItsEndExactlyAndIsDone) {
    Node* node = addNode();
    node->setPosition(5, 5);
    node->runAction(MoveTo::create(0.5f, {105, -45}));
    // 0.5 s is 30 frames, so after 29 the action must still be there and one more must remove it.
    frames(29);
    EXPECT_EQ(node->actionCount(), 1);
    frames(1);
    EXPECT_EQ(node->position(), (Point{105, -45}));
    EXPECT_EQ(node->actionCount(), 0);
}

TEST_F(ActionTest, SeveralMovesOnOneNodeAddUp) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.5f, {100, 0}));
    node->runAction(MoveBy::create(1.0f, {0, 60}));
    node->runAction(MoveBy::create(0.25f, {-20, 10}));
    frames(60);
    // The three offsets add up to x = 100 + 0 - 20 = 80 and y = 0 + 60 + 10 = 70.
    EXPECT_NEAR(node->position().x, 80, 1e-3);
    EXPECT_NEAR(node->position().y, 70, 1e-3);
}

}  // namespace
}  // namespace engine::test
