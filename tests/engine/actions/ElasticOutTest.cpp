/*
 * Checks the elastic easing functions at their ends and above their target, and then a move eased
 * by them that has to land exactly on its end point.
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

TEST(ElasticOut, EndPointsAreExactAndItOvershoots) {
    for (float period : {0.3f, 0.45f, 0.1f}) {
        EXPECT_EQ(elasticOut(0, period), 0.0f) << period;
        EXPECT_EQ(elasticOut(1, period), 1.0f) << period;
        EXPECT_EQ(elasticIn(0, period), 0.0f) << period;
        EXPECT_EQ(elasticIn(1, period), 1.0f) << period;
    }
    float highest = 0;
    // Samples 0.01 to 0.99 only, because the end value 1 itself could not show an overshoot.
    for (int i = 1; i < 100; ++i) highest = std::max(highest, elasticOut(i / 100.0f));
    EXPECT_GT(highest, 1.0f) << "an elastic ease-out overshoots its end";
    EXPECT_NEAR(elasticOut(0.999f), 1.0f, 0.01f);
}

TEST_F(ActionTest, ElasticMoveEndsExactlyOnItsTarget) {
    Node* node = addNode();
    node->runAction(ElasticOut::create(MoveTo::create(0.6f, {200, 300})));
    // 36 frames of 1/60 s make up the 0.6 s.
    frames(36);
    EXPECT_EQ(node->position(), (Point{200, 300}));
}

}  // namespace
}  // namespace engine::test
