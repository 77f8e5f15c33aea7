/*
 * Lets one node's sequence drive a move on another node and checks after 12 frames, 0.1 s of delay
 * plus 0.1 s of move, that only the other moved.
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

TEST_F(ActionTest, RunOnMovesTheOtherNode) {
    Node* runner = addNode();
    Node* other = addNode();
    runner->runAction(Sequence::create({Delay::create(0.1f), RunOn::create(other, MoveBy::create(0.1f, {0, 9}))}));
    frames(12);
    EXPECT_EQ(runner->position(), (Point{0, 0}));
    EXPECT_NEAR(other->position().y, 9, 1e-4);
}

}  // namespace
}  // namespace engine::test
