/*
 * Checks that hiding and placing a node both take effect within a single frame, even when chained
 * in a sequence, and that the reverse of hiding shows the node again.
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

TEST_F(ActionTest, InstantActionsActOnTheirTarget) {
    Node* node = addNode();
    node->runAction(Sequence::create({Hide::create(), Place::create({3, 4})}));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->position(), (Point{3, 4}));
    node->runAction(Hide::create()->reverse());
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

}  // namespace
}  // namespace engine::test
