/*
 * Checks that a fade and its reverse lead to opacity 0 and back to 255, and that a fade-in takes
 * hold as soon as runAction is called.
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

TEST_F(ActionTest, FadeInAndFadeOutAreEachOthersReverse) {
    Node* node = addNode();
    // Held by the test because reverse() is called on it after its run has ended.
    Retained<Action> fadeOut = FadeOut::create(0.1f);
    node->runAction(fadeOut.get());
    frames(6);
    EXPECT_EQ(node->opacity(), 0);
    node->runAction(fadeOut->reverse());
    frames(6);
    EXPECT_EQ(node->opacity(), 255);
}

TEST_F(ActionTest, FadeInHidesItsNodeFromTheMomentItStarts) {
    Node* node = addNode();
    node->runAction(FadeIn::create(1.0f));
    EXPECT_EQ(node->opacity(), 0) << "a frame drawn before the first step must not flash the node";
}

}  // namespace
}  // namespace engine::test
