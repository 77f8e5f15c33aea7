/*
 * Runs a callback action for one frame and checks that the lambda receives the node running it and
 * the very pointer given at creation, compared by address.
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

TEST_F(ActionTest, CallbackWithDataPassesNodeAndData) {
    Node* node = addNode();
    int data = 7;
    Node* seenNode = nullptr;
    void* seenData = nullptr;
    node->runAction(CallbackWithData::create([&](Node* n, void* d) { seenNode = n; seenData = d; }, &data));
    frames(1);
    EXPECT_EQ(seenNode, node);
    EXPECT_EQ(seenData, &data);
}

}  // namespace
}  // namespace engine::test
