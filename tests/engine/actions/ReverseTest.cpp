/*
 * Checks that reversed relative actions undo their change, both when played right after the
 * forward action and when played alone. The first test feeds a table of action factories through
 * one loop, so a new relative action needs only one more row there.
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

struct ReverseCase {
    const char* name;
    // A factory and not a finished action, so that each action is created only when its case runs.
    std::function<TimedAction*()> make;
};

TEST_F(ActionTest, RelativeActionThenItsReverseComesBackToTheStart) {
    const std::vector<ReverseCase> cases = {
        {"MoveBy", [] { return MoveBy::create(0.3f, {40, -25}); }},
        {"ScaleBy", [] { return ScaleBy::create(0.3f, 2.5f, 0.5f); }},
        {"RotateBy", [] { return RotateBy::create(0.3f, 135); }},
        {"Sequence", [] { return Sequence::create({MoveBy::create(0.2f, {10, 0}), ScaleBy::create(0.1f, 3)}); }},
        {"Spawn", [] { return Spawn::create({MoveBy::create(0.2f, {0, 30}), RotateBy::create(0.4f, -90)}); }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.1f, {7, 7}), 3); }},
        {"ElasticOut", [] { return ElasticOut::create(MoveBy::create(0.5f, {50, 0})); }},
    };
    for (const ReverseCase& c : cases) {
        // A new node for each case keeps one action's leftovers out of the next case's checks.
        Node* node = addNode();
        node->setPosition(10, 20);
        TimedAction* forward = c.make();
        node->runAction(Sequence::create({forward, forward->reverse()}));
        // These 2 s cover the longest case, the elastic move, which takes 0.5 s each way.
        frames(120);
        EXPECT_NEAR(node->position().x, 10, 1e-3) << c.name;
        EXPECT_NEAR(node->position().y, 20, 1e-3) << c.name;
        EXPECT_NEAR(node->scaleX(), 1, 1e-4) << c.name;
        EXPECT_NEAR(node->scaleY(), 1, 1e-4) << c.name;
        EXPECT_NEAR(node->rotation(), 0, 1e-3) << c.name;
    }
}

TEST_F(ActionTest, ReverseOfMoveByAndScaleByUndoesTheChange) {
    Node* node = addNode();
    node->setPosition(0, 0);
    node->setScale(2);
    Retained<Action> move = MoveBy::create(0.2f, {30, 40});
    Retained<Action> scale = ScaleBy::create(0.2f, 4);
    node->runAction(move->reverse());
    node->runAction(scale->reverse());
    frames(12);
    EXPECT_NEAR(node->position().x, -30, 1e-3);
    EXPECT_NEAR(node->position().y, -40, 1e-3);
    // The reverse of scaling by 4 divides, so the starting scale of 2 becomes 2 / 4 = 0.5.
    EXPECT_NEAR(node->scale(), 0.5f, 1e-5);
}

}  // namespace
}  // namespace engine::test
