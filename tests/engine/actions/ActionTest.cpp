/*
 * Checks the timing and effect of actions on nodes in a running scene. A test adds a node, starts
 * actions on it, steps the director by a number of frames and reads the node or the frame counter.
 * Each frame lasts 1/60 s, so a duration times 60 gives the frame in which an action must end.
 * Values that must land exactly are compared with EXPECT_EQ, the others with a small tolerance for
 * float sums.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace engine::test {
namespace {

// The scene holds each node that addNode makes, so tests can use the plain pointer while the node
// stays in it.
class ActionTest : public EngineFixture {
protected:
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

TEST_F(ActionTest, SequenceCallsBackInTheFrameItsTotalIsReached) {
    Node* node = addNode();
    unsigned long calledInFrame = 0;
    node->runAction(Sequence::create({MoveBy::create(1.0f, {10, 0}), Delay::create(0.5f),
                                      Callback::create([&](Node*) { calledInFrame = director().frameCount(); })}));
    // Ten frames more than needed, so a late callback is reported with its real frame number and
    // not as 0.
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
    // 0.4 s is 24 frames and 0.8 s is 48 more, which gives 72. The last two callbacks share a
    // frame because a callback takes no time.
    EXPECT_EQ(ends, (std::vector<unsigned long>{24, 72, 72}));
}

TEST_F(ActionTest, MoveReachesItsEndExactlyAndIsDone) {
    Node* node = addNode();
    node->setPosition(5, 5);
    node->runAction(MoveTo::create(0.5f, {105, -45}));
    // After 29 frames 0.5 s is not yet reached. Frame 30 must both place the node on its target
    // and remove the action.
    frames(29);
    EXPECT_EQ(node->actionCount(), 1);
    frames(1);
    EXPECT_EQ(node->getPosition(), (Point{105, -45}));
    EXPECT_EQ(node->actionCount(), 0);
}

// Each move adds its own change and leaves the others' alone: x is 100 - 20 = 80 and y is 60 + 10
// = 70.
TEST_F(ActionTest, SeveralMovesOnOneNodeAddUp) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.5f, {100, 0}));
    node->runAction(MoveBy::create(1.0f, {0, 60}));
    node->runAction(MoveBy::create(0.25f, {-20, 10}));
    frames(60);
    EXPECT_NEAR(node->getPosition().x, 80, 1e-3);
    EXPECT_NEAR(node->getPosition().y, 70, 1e-3);
}

// The absolute move covers the distance from its start at (0, 0) and does not force the position
// in each frame. After 30 frames y is therefore 100 from it plus half of 60 from the relative
// move.
TEST_F(ActionTest, MoveToLandsOnItsTargetWithRelativeMovesAddedOnTop) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0f, {0, 60}));
    node->runAction(MoveTo::create(0.5f, {100, 100}));
    frames(30);
    EXPECT_NEAR(node->getPosition().x, 100, 1e-3) << "the move to's own part has landed";
    EXPECT_NEAR(node->getPosition().y, 100 + 30, 1e-3) << "half of the relative move is added";
    frames(30);
    EXPECT_NEAR(node->getPosition().x, 100, 1e-3);
    EXPECT_NEAR(node->getPosition().y, 160, 1e-3);
}

// Holds a function and not an action, so that each action is made inside the running test.
struct ReverseCase {
    const char* name;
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
        Node* node = addNode();
        // A start away from the origin catches a reverse that merely returns to zero.
        node->setPosition(10, 20);
        TimedAction* forward = c.make();
        // reverse is called before the forward action has run, so it cannot depend on a start
        // state recorded during the run.
        node->runAction(Sequence::create({forward, forward->reverse()}));
        // The longest pair is the elastic one with twice 0.5 s, or 60 frames, so 120 frames let
        // each case finish.
        frames(120);
        EXPECT_NEAR(node->getPosition().x, 10, 1e-3) << c.name;
        EXPECT_NEAR(node->getPosition().y, 20, 1e-3) << c.name;
        EXPECT_NEAR(node->getScaleX(), 1, 1e-4) << c.name;
        EXPECT_NEAR(node->getScaleY(), 1, 1e-4) << c.name;
        EXPECT_NEAR(node->getRotation(), 0, 1e-3) << c.name;
    }
}

// Only the reverses run here. Scaling by 4 turns into scaling by 1/4, which takes the scale from 2
// to 0.5.
TEST_F(ActionTest, ReverseOfMoveByAndScaleByUndoesTheChange) {
    Node* node = addNode();
    node->setPosition(0, 0);
    node->setScale(2);
    Retained<Action> move = MoveBy::create(0.2f, {30, 40});
    Retained<Action> scale = ScaleBy::create(0.2f, 4);
    node->runAction(move->reverse());
    node->runAction(scale->reverse());
    frames(12);
    EXPECT_NEAR(node->getPosition().x, -30, 1e-3);
    EXPECT_NEAR(node->getPosition().y, -40, 1e-3);
    EXPECT_NEAR(node->getScale(), 0.5f, 1e-5);
}

TEST_F(ActionTest, FadeInAndFadeOutAreEachOthersReverse) {
    Node* node = addNode();
    // Kept in a Retained because reverse is called on it after it has finished.
    Retained<Action> fadeOut = FadeOut::create(0.1f);
    node->runAction(fadeOut.get());
    frames(6);
    EXPECT_EQ(node->getOpacity(), 0);
    node->runAction(fadeOut->reverse());
    frames(6);
    EXPECT_EQ(node->getOpacity(), 255);
}

// No frame is stepped: starting the action must itself set the opacity to 0.
TEST_F(ActionTest, FadeInHidesItsNodeFromTheMomentItStarts) {
    Node* node = addNode();
    node->runAction(FadeIn::create(1.0f));
    EXPECT_EQ(node->getOpacity(), 0) << "a frame drawn before the first step must not flash the node";
}

// The ends are compared without tolerance for several periods, since an eased move relies on them
// to land exactly on its target.
TEST(ElasticOut, EndPointsAreExactAndItOvershoots) {
    for (float period : {0.3f, 0.45f, 0.1f}) {
        EXPECT_EQ(elasticOut(0, period), 0.0f) << period;
        EXPECT_EQ(elasticOut(1, period), 1.0f) << period;
        EXPECT_EQ(elasticIn(0, period), 0.0f) << period;
        EXPECT_EQ(elasticIn(1, period), 1.0f) << period;
    }
    float highest = 0;
    for (int i = 1; i < 100; ++i) highest = std::max(highest, elasticOut(i / 100.0f));
    EXPECT_GT(highest, 1.0f) << "an elastic ease-out overshoots its end";
    // Shortly before the end the curve must be close to 1 already, or the node would jump in its
    // last frame.
    EXPECT_NEAR(elasticOut(0.999f), 1.0f, 0.01f);
}

TEST_F(ActionTest, ElasticMoveEndsExactlyOnItsTarget) {
    Node* node = addNode();
    node->runAction(ElasticOut::create(MoveTo::create(0.6f, {200, 300})));
    frames(36);
    EXPECT_EQ(node->getPosition(), (Point{200, 300}));
}

// Queued calls run before actions step, so the first frame already moves the node by 60 / 60 = 1.
TEST_F(ActionTest, ActionStartedDuringInputStepsInTheSameFrame) {
    Node* node = addNode();
    director().queueCall([&] { node->runAction(MoveBy::create(1.0f, {60, 0})); });
    frames(1);
    EXPECT_NEAR(node->getPosition().x, 1, 1e-3);
}

// Scheduled node callbacks run after the actions' step, so a move started in one shows nothing
// until the next frame. With the test above this fixes the order within a frame.
TEST_F(ActionTest, ActionStartedDuringUpdateStepsFromTheNextFrame) {
    Node* node = addNode();
    node->once([&](float) { node->runAction(MoveBy::create(1.0f, {60, 0})); }, "start", 0);
    frames(1);
    EXPECT_EQ(node->getPosition().x, 0);
    frames(1);
    EXPECT_NEAR(node->getPosition().x, 1, 1e-3);
}

// Time outside the running scene is not made up for: after entering, ten frames move the node by
// 10, not 20.
TEST_F(ActionTest, ActionsWaitUntilTheNodeEntersAndPauseWhenItExits) {
    Retained<Node> node = Node::create();
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(10);
    EXPECT_EQ(node->getPosition().x, 0) << "a node outside the running scene does not move";
    scene->addChild(node.get());
    frames(10);
    EXPECT_NEAR(node->getPosition().x, 10, 1e-3);
    // Called directly, so the node is still a child of the scene and only its exit stops the move.
    node->onExit();
    frames(10);
    EXPECT_NEAR(node->getPosition().x, 10, 1e-3);
}

// A round is 30 frames, so 300 frames hold 10. If each round lost one frame to the callback or the
// restart, only 9 would fit.
TEST_F(ActionTest, ForeverKeepsRoundsWithoutDrift) {
    Node* node = addNode();
    int rounds = 0;
    node->runAction(Forever::create(
        Sequence::create({Delay::create(0.5f), Callback::create([&](Node*) { ++rounds; })})));
    frames(300);
    EXPECT_EQ(rounds, 10);
}

// The delay and the move take 6 frames each, and the runner supplies the time while only the other
// node moves.
TEST_F(ActionTest, RunOnMovesTheOtherNode) {
    Node* runner = addNode();
    Node* other = addNode();
    runner->runAction(Sequence::create({Delay::create(0.1f), RunOn::create(other, MoveBy::create(0.1f, {0, 9}))}));
    frames(12);
    EXPECT_EQ(runner->getPosition(), (Point{0, 0}));
    EXPECT_NEAR(other->getPosition().y, 9, 1e-4);
}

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

// Both instant actions of the sequence must take effect within a single frame.
TEST_F(ActionTest, InstantActionsActOnTheirTarget) {
    Node* node = addNode();
    node->runAction(Sequence::create({Hide::create(), Place::create({3, 4})}));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), (Point{3, 4}));
    node->runAction(Hide::create()->reverse());
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

// Stopping leaves the node where it was, halfway at 30, and neither finishes the move nor undoes
// it.
TEST_F(ActionTest, StoppedActionNoLongerChangesTheNode) {
    Node* node = addNode();
    Action* move = node->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(30);
    node->stopAction(move);
    frames(30);
    EXPECT_NEAR(node->getPosition().x, 30, 1e-3);
    EXPECT_EQ(node->actionCount(), 0);
}

}  // namespace
}  // namespace engine::test
