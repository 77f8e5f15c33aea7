/*
 * Repeats a half-second sequence for 300 frames, which is 5 s, and expects exactly 10 rounds; time
 * lost at each restart would push the last one out.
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

TEST_F(ActionTest, ForeverKeepsRoundsWithoutDrift) {
    Node* node = addNode();
    int rounds = 0;
    node->runAction(Forever::create(
        Sequence::create({Delay::create(0.5f), Callback::create([&](Node*) { ++rounds; })})));
    frames(300);
    EXPECT_EQ(rounds, 10);
}

}  // namespace
}  // namespace engine::test
