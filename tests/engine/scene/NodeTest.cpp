/*
 * Checks nodes in a tree: their coordinates, child order, lifetime and opacity range. The tests
 * build nodes under the fixture's scene or under a loose parent, step time with frames(), then
 * read the nodes back. Lifetime is watched in two ways: WatchedNode counts its destruction into an
 * int owned by the test, and the scene test compares the count of live objects before and after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Assert.h"
#include "engine/director/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class NodeTest : public EngineFixture {};

// Counts its destruction so a test can see when it really goes.
class WatchedNode : public Node {
public:
    // The destructor writes through destroyed_ without a check, so nodes must be made here, and
    // the int must outlive the node.
    static WatchedNode* create(int* destroyed) {
        auto* node = autoreleased(new WatchedNode());
        node->destroyed_ = destroyed;
        return node;
    }
    ~WatchedNode() override { ++*destroyed_; }
    // Read after the node has been removed, to show that its memory still holds.
    int value = 42;

private:
    int* destroyed_ = nullptr;
};

struct TransformCase {
    const char* name;
    Point position;
    Point anchor;
    float scale;
    float rotation;
    Point world;
    Point expectedLocal;
};

TEST_F(NodeTest, ToLocalIsRelativeToTheBottomLeftCorner) {
    // A centred anchor lies at (20, 10) in the 40 by 20 node, and local points count from the
    // corner. At scale 2 the world offset (40, 20) halves to (20, 10) and is added to the anchor,
    // giving (40, 20). Turned 90 clockwise, local up points to world right, so 10 to the right of
    // the anchor becomes 10 above it: (20, 20).
    const std::vector<TransformCase> cases = {
        {"plain", {100, 100}, {0.5f, 0.5f}, 1, 0, {100, 100}, {20, 10}},
        {"corner", {100, 100}, {0.5f, 0.5f}, 1, 0, {80, 90}, {0, 0}},
        {"anchor at origin", {10, 10}, {0, 0}, 1, 0, {15, 12}, {5, 2}},
        {"scaled twice", {100, 100}, {0.5f, 0.5f}, 2, 0, {140, 120}, {40, 20}},
        {"turned 90 clockwise", {100, 100}, {0.5f, 0.5f}, 1, 90, {110, 100}, {20, 20}},
    };
    for (const TransformCase& c : cases) {
        Node* node = Node::create();
        node->setContentSize({40, 20});
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        scene->addChild(node);
        const Point local = node->toLocal(c.world);
        EXPECT_NEAR(local.x, c.expectedLocal.x, 1e-3) << c.name;
        EXPECT_NEAR(local.y, c.expectedLocal.y, 1e-3) << c.name;
        // The way back must undo toLocal under the same anchor, scale and rotation.
        const Point back = node->toWorld(local);
        EXPECT_NEAR(back.x, c.world.x, 1e-3) << c.name;
        EXPECT_NEAR(back.y, c.world.y, 1e-3) << c.name;
    }
}

TEST_F(NodeTest, BoundsAreInTheParentsCoordinates) {
    Node* parent = Node::create();
    parent->setPosition(50, 50);
    parent->setAnchorPoint({0, 0});
    Node* child = Node::create();
    child->setContentSize({40, 20});
    child->setPosition(100, 100);
    child->setScale(0.5f);
    parent->addChild(child);
    // Scaling shrinks 40 by 20 to 20 by 10 around the anchor at (100, 100), so the box starts at
    // (90, 95). The parent's own (50, 50) must not be added.
    const Rect box = child->bounds();
    EXPECT_NEAR(box.minX(), 90, 1e-4);
    EXPECT_NEAR(box.minY(), 95, 1e-4);
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 10, 1e-4);
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 2);
    parent->addChild(b, -1);
    parent->addChild(c, 2);
    parent->addChild(d, 0);
    EXPECT_EQ(parent->children(), (std::vector<Node*>{b, d, a, c}));
    // Setting the z it already has still counts as a new arrival, so a goes behind c.
    parent->setChildZ(a, 2);
    EXPECT_EQ(parent->children(), (std::vector<Node*>{b, d, c, a}));
}

TEST_F(NodeTest, NodeRemovedInItsOwnCallbackStaysValidUntilItReturns) {
    int destroyed = 0;
    WatchedNode* node = WatchedNode::create(&destroyed);
    scene->addChild(node);
    int seen = 0;
    // The delay ends after about six frames. A move still follows in the sequence, so the node is
    // removed while its action is unfinished.
    node->runAction(Sequence::create({Delay::create(0.1f), Callback::create([&](Node* n) {
                                          n->removeFromParent();
                                          EXPECT_EQ(destroyed, 0) << "removed node died inside its call-back";
                                          seen = static_cast<WatchedNode*>(n)->value;
                                      }),
                                      MoveBy::create(1, {5, 5})}));
    frames(10);
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(destroyed, 1) << "the removed node is released after its call-back";
}

TEST_F(NodeTest, NodeRemovedInItsOwnTimerStaysValidUntilItReturns) {
    int destroyed = 0;
    WatchedNode* node = WatchedNode::create(&destroyed);
    scene->addChild(node);
    frames(1);
    int seen = 0;
    node->once([&, node](float) {
        node->removeFromParent();
        seen = node->value;
        EXPECT_EQ(destroyed, 0);
    }, "go", 0);
    frames(2);
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(NodeTest, ChildrenAddedAndRemovedDuringUpdateAreAppliedSafely) {
    Node* parent = Node::create();
    scene->addChild(parent);
    std::vector<Node*> made;
    parent->everyFrame([&](float) {
        // removeChild changes the child list, so the loop walks a copy.
        for (Node* child : std::vector<Node*>(parent->children())) parent->removeChild(child);
        Node* fresh = Node::create();
        fresh->everyFrame([](float) {});
        fresh->runAction(MoveBy::create(1, {1, 0}));
        parent->addChild(fresh);
        made.push_back(fresh);
    });
    frames(5);
    // Each of the five frames drops the node of the frame before, so one child is left. Just the
    // last pointer in made is read, as the earlier nodes may be gone.
    ASSERT_EQ(parent->children().size(), 1u);
    EXPECT_EQ(parent->children().front(), made.back());
    EXPECT_TRUE(made.back()->isRunning());
}

TEST_F(NodeTest, NothingOfAReplacedSceneStaysAlive) {
    frames(1);
    const int before = RefCounted::liveObjects();
    {
        Scene* next = Scene::create();
        Layer* layer = Layer::create();
        layer->acceptTouches(true);
        layer->acceptBackKey(true);
        next->addChild(layer);
        for (int i = 0; i < 5; ++i) {
            Node* child = Node::create();
            child->runAction(Forever::create(RotateBy::create(1, 90)));
            child->schedule([](float) {}, "tick", 0.4f);
            // Ten seconds do not pass in this test, so the scene is replaced with this sequence,
            // the endless turn and the timer still pending.
            child->runAction(Sequence::create({Delay::create(10), RemoveSelf::create()}));
            layer->addChild(child);
        }
        director().replaceScene(next);
    }
    frames(5);
    director().replaceScene(Transition::create(TransitionStyle::CrossFade, 0.2f, Scene::create()));
    frames(30);
    // One plain scene is running again, as when the first count was taken, so the two counts can
    // be compared.
    director().replaceScene(Scene::create());
    frames(2);
    EXPECT_EQ(RefCounted::liveObjects(), before) << "objects of replaced scenes leaked";
    EXPECT_EQ(director().touchRouter().handlerCount(), 0u);
    EXPECT_EQ(director().keyRouter().handlerCount(), 0u);
}

TEST_F(NodeTest, OpacityIsClampedToItsRange) {
    Node* node = Node::create();
    node->setOpacity(300);
    EXPECT_EQ(node->opacity(), 255);
    node->setOpacity(-5);
    EXPECT_EQ(node->opacity(), 0);
}

TEST_F(NodeTest, AddingAChildTwiceIsRefused) {
    // While this empty handler is set, an assertion failing in the second addChild does not stop
    // the test.
    setAssertHandler([](const char*, const char*, int) {});
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    setAssertHandler(nullptr);
    EXPECT_EQ(child->parent(), a);
    EXPECT_TRUE(b->children().empty());
}

}  // namespace
}  // namespace engine::test
