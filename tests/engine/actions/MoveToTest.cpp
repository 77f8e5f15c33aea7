/*
 * Runs an absolute and a relative move on one node at once and checks that neither overwrites the
 * other.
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

TEST_F(ActionTest, MoveToLandsOnItsTargetWithRelativeMovesAddedOnTop) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0f, {0, 60}));
    node->runAction(MoveTo::create(0.5f, {100, 100}));
    frames(30);
    EXPECT_NEAR(node->position().x, 100, 1e-3) << "the move to's own part has landed";
    // After 30 of its 60 frames the relative move has added 30 to the target's 100; at its end it
    // has added 60.
    EXPECT_NEAR(node->position().y, 100 + 30, 1e-3) << "half of the relative move is added";
    frames(30);
    EXPECT_NEAR(node->position().x, 100, 1e-3);
    EXPECT_NEAR(node->position().y, 160, 1e-3);
}

}  // namespace
}  // namespace engine::test
