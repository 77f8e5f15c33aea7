/*
 * Checks the exact frame in which the parts of a sequence end, using callbacks that record the
 * director's frame count.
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

TEST_F(ActionTest, SequenceCallsBackInTheFrameItsTotalIsReached) {
    Node* node = addNode();
    unsigned long calledInFrame = 0;
    node->runAction(Sequence::create({MoveBy::create(1.0f, {10, 0}), Delay::create(0.5f),
                                      Callback::create([&](Node*) { calledInFrame = director().frameCount(); })}));
    // Running past frame 90 lets a late callback show its own frame number instead of the initial
    // 0.
    frames(100);
    EXPECT_EQ(calledInFrame, 90u) << "1.0 s + 0.5 s at 1/60 s must call back in frame 90";
}

TEST_F(ActionTest, EachPartOfASequenceEndsInTheFrameItsEndIsReached) {
    Node* node = addNode();
    std::vector<unsigned long> ends;
    auto mark = [&](Node*) { ends.push_back(director().frameCount()); };
    node->runAction(Sequence::create({Delay::create(0.4f), Callback::create(mark), Delay::create(0.8f),
                                      Callback::create(mark), Callback::create(mark)}));
    frames(80);
    // 0.4 s ends in frame 24 and 0.8 s more in frame 72; the last callback takes no time, so it
    // shares frame 72.
    EXPECT_EQ(ends, (std::vector<unsigned long>{24, 72, 72}));
}

}  // namespace
}  // namespace engine::test
