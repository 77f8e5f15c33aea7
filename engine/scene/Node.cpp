/*
 * Implements the scene tree: transforms, child lists, enter and exit hooks, timers and drawing.
 * Setters that change the look raise pictureChanged_ on the way to the root, and those that affect
 * placement also mark the cached transform as stale. Timers and actions live in shared services
 * with the node as their target, and are resumed and paused as the node enters and leaves a
 * running tree. Drawing goes from drawWith() through drawPlaced() to drawTree(), which calls
 * drawWith() on the children.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Assert.h"
#include "engine/base/Retained.h"
#include "engine/scene/Grid.h"
#include "engine/scene/Painter.h"
#include "engine/services/FrameServices.h"
#include "engine/services/Steppable.h"

namespace engine {

// Applies this transform first, then `p`: with a scale of 2 here and a shift of 10 in `p`, x = 3
// becomes 6 and then 16.
AffineTransform AffineTransform::then(const AffineTransform& p) const {
    return {p.a * a + p.c * b,       p.b * a + p.d * b,       p.a * c + p.c * d,
            p.b * c + p.d * d,       p.a * tx + p.c * ty + p.tx, p.b * tx + p.d * ty + p.ty};
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    // A node scaled to nothing has no inverse; the identity keeps callers' arithmetic finite.
    if (det == 0) return {};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Node* Node::create() { return autoreleased(new Node()); }

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        // A child held elsewhere may outlive this node, so its parent link is cleared before the
        // reference is given up.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (FrameServices::isAlive()) FrameServices::shared().scheduler().cancelTimers(this);
}

void Node::setPosition(Point position) {
    if (position_ == position) return;
    position_ = position;
    transformDirty_ = true;
    markPictureChanged();
}

void Node::setAnchorPoint(Point anchor) {
    if (anchor_ == anchor) return;
    anchor_ = anchor;
    transformDirty_ = true;
    markPictureChanged();
}

void Node::setContentSize(Size size) {
    if (contentSize_ == size) return;
    contentSize_ = size;
    // The anchor is a fraction of the size, so a new size moves the node's origin even when
    // position and anchor stay.
    transformDirty_ = true;
    markPictureChanged();
}

void Node::setScale(float scale) {
    // Both axes are compared: a node scaled 2 x 1 still has to change when set to 2.
    if (scaleX_ == scale && scaleY_ == scale) return;
    scaleX_ = scaleY_ = scale;
    transformDirty_ = true;
    markPictureChanged();
}

void Node::setScaleX(float scale) {
    if (scaleX_ == scale) return;
    scaleX_ = scale;
    transformDirty_ = true;
    markPictureChanged();
}

void Node::setScaleY(float scale) {
    if (scaleY_ == scale) return;
    scaleY_ = scale;
    transformDirty_ = true;
    markPictureChanged();
}

void Node::setRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    transformDirty_ = true;
    markPictureChanged();
}

void Node::setOpacity(int opacity) {
    // Clamped before the comparison, so 300 on a node already at 255 marks nothing.
    const int clamped = std::clamp(opacity, 0, 255);
    if (clamped == opacity_) return;
    opacity_ = clamped;
    markPictureChanged();
}

void Node::setColour(Rgb8 colour) {
    if (colour == colour_) return;
    colour_ = colour;
    markPictureChanged();
}

void Node::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    markPictureChanged();
}

void Node::markContentChanged() {
    ++contentVersion_;
    markPictureChanged();
}

void Node::markPictureChanged() {
    // The climb ends at the first marked node because a marked node's ancestors are marked too.
    // clearPictureChanged() relies on the same rule when it skips an unmarked node's subtree; a
    // mark below an unmarked node would stay set.
    for (Node* node = this; node && !node->pictureChanged_; node = node->parent_) node->pictureChanged_ = true;
}

void Node::clearPictureChanged() {
    if (!pictureChanged_) return;
    pictureChanged_ = false;
    for (Node* child : children_) child->clearPictureChanged();
}

void Node::addChild(Node* child, int zOrder, int tag) {
    ENGINE_ASSERT(child != nullptr && child != this);
    ENGINE_ASSERT(child == nullptr || child->parent_ == nullptr);
    if (!child || child == this || child->parent_) return;
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    if (tag != -1) child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    // The child may carry marks of its own; the climb from here covers them.
    markPictureChanged();
    // Comes last, when the parent link and the list are in place, because the hook may use either.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child) {
    if (!child || child->parent_ != this) return;
    detachChild(child, true);
}

void Node::removeAllChildren() {
    // Hooks of the children may touch this list; work on a copy.
    std::vector<Node*> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) detachChild(child, true);
    }
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::setChildZ(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // A fresh arrival number puts the child after siblings of equal z: with arrivals 4 and 5 at z
    // 0, setting the first to 0 again draws it last.
    child->arrival_ = nextArrival_++;
    childrenDirty_ = true;
    markPictureChanged();
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keeps the child alive through its exit hook even when nothing else holds it.
    Retained<Node> keep(child);
    // The exit hook runs while the child still has its parent. Its place in the list is searched
    // for afterwards, because hooks may have changed the list.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    child->release();
    markPictureChanged();
}

void Node::cleanup() {
    // Stops actions and timers in the whole subtree, using a list of pending nodes instead of
    // recursion.
    std::vector<Node*> pending{this};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        node->stopAllActions();
        node->cancelTimers();
        pending.insert(pending.end(), node->children_.begin(), node->children_.end());
    }
}

// Sorting waits until the list is asked for, so adding many children in a row costs one sort.
void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
        if (l->zOrder_ != r->zOrder_) return l->zOrder_ < r->zOrder_;
        return l->arrival_ < r->arrival_;
    });
    childrenDirty_ = false;
}

// The reference is to the live list: adding or removing children while walking it can invalidate
// iterators, which is why loops that run hooks use copies.
const std::vector<Node*>& Node::children() const {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::childWithTag(int tag) const {
    // Looks at direct children in drawing order, so the lowest one wins where tags are equal.
    for (Node* child : children()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

void Node::startAction(Steppable* action) {
    ENGINE_ASSERT(action != nullptr);
    if (!action) return;
    // The last argument is true while the node is not running; onEnter() resumes what was
    // registered then. The timer calls below do the same.
    FrameServices::shared().actionRunner().addAction(action, this, !running_);
}

void Node::stopAction(Steppable* action) {
    if (action) FrameServices::shared().actionRunner().removeAction(action);
}

void Node::stopAllActions() { FrameServices::shared().actionRunner().removeAllFromTarget(this); }

int Node::actionCount() const {
    return FrameServices::shared().actionRunner().actionCount(this);
}

void Node::everyFrame(std::function<void(float)> callback, const std::string& key) {
    FrameServices::shared().scheduler().everyFrame(this, key, std::move(callback), !running_);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval, int repeat,
                    float delay) {
    FrameServices::shared().scheduler().schedule(this, key, std::move(callback), interval, repeat, delay,
                                                     !running_);
}

void Node::once(std::function<void(float)> callback, const std::string& key, float delay) {
    FrameServices::shared().scheduler().schedule(this, key, std::move(callback), 0, 0, delay, !running_);
}

void Node::cancelTimer(const std::string& key) { FrameServices::shared().scheduler().cancelTimer(this, key); }

void Node::cancelTimers() { FrameServices::shared().scheduler().cancelTimers(this); }

bool Node::hasTimer(const std::string& key) const {
    return FrameServices::shared().scheduler().hasTimer(this, key);
}

void Node::onEnter() {
    // Set before the hooks of the children run: a child that one of them adds is not in the copy
    // below and is entered by addChild(), which tests this flag.
    running_ = true;
    FrameServices& services = FrameServices::shared();
    services.scheduler().resumeTarget(this);
    services.actionRunner().resumeTarget(this);
    // Enter hooks may add or remove children; each child of the copy is entered once if it
    // is still a child.
    std::vector<Retained<Node>> children(children_.begin(), children_.end());
    for (const Retained<Node>& child : children) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    // Cleared first, so a child added by an exit hook is not entered. A child that a sibling's
    // hook removes has its exit in detachChild() and fails the parent test below.
    running_ = false;
    FrameServices& services = FrameServices::shared();
    services.scheduler().pauseTarget(this);
    services.actionRunner().pauseTarget(this);
    std::vector<Retained<Node>> children(children_.begin(), children_.end());
    for (const Retained<Node>& child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

AffineTransform Node::localTransform() const {
    if (!transformDirty_) return transform_;
    const float radians = rotation_ * static_cast<float>(M_PI) / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    AffineTransform t;
    // Clockwise rotation in a y-up space.
    t.a = scaleX_ * cosine;
    // At 90 degrees and scale 1, a is 0 and b is -1, so (1, 0) goes to (0, -1).
    t.b = -scaleX_ * sine;
    t.c = scaleY_ * sine;
    t.d = scaleY_ * cosine;
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    // Puts the anchor point on position_: a 100 x 50 node at (200, 100) with anchor (0.5, 0.5),
    // scale 2 and no rotation gets its origin at (100, 50).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::worldTransform() const {
    AffineTransform t = localTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->localTransform());
    return t;
}

Point Node::toLocal(Point worldPoint) const { return worldTransform().inverted().apply(worldPoint); }

Point Node::toWorld(Point localPoint) const { return worldTransform().apply(localPoint); }

// The result is in the parent's space, an upright box around the transformed corners: 100 x 50
// turned by 90 degrees gives 50 x 100.
Rect Node::bounds() const {
    const AffineTransform t = localTransform();
    const Point corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}), t.apply({0, contentSize_.height}),
                              t.apply({contentSize_.width, contentSize_.height})};
    return boundsOf(corners, 4);
}

void Node::setGrid(Grid* grid) {
    if (grid_ == grid) return;
    grid_ = grid;
    markPictureChanged();
}

void Node::drawWith(Painter& painter, const AffineTransform& parent, float parentOpacity) const {
    if (!visible_) return;
    // Opacity multiplies down the tree: 128 under a parent at 0.5 gives about 0.25. At zero the
    // children are skipped too, as their product would also be zero.
    const float opacity = parentOpacity * static_cast<float>(opacity_) / 255.0f;
    if (opacity <= 0) return;
    drawPlaced(painter, localTransform().then(parent), opacity);
}

void Node::drawPlaced(Painter& painter, const AffineTransform& world, float opacity) const {
    if (grid_ && grid_->active) {
        // The painter receives the whole node here, and the return keeps its tree from being drawn
        // a second time.
        painter.layOnGrid(*this, *grid_, world, opacity);
        return;
    }
    drawTree(painter, world, opacity);
}

void Node::drawTree(Painter& painter, const AffineTransform& world, float opacity) const {
    const std::vector<Node*>& nodes = children();
    std::size_t next = 0;
    // The list is sorted by z, so children below zero are at its front. With z of -1, 0 and 3, the
    // node's own content is drawn between -1 and 0.
    for (; next < nodes.size() && nodes[next]->zOrder() < 0; ++next) nodes[next]->drawWith(painter, world, opacity);
    drawContent(painter, world, opacity);
    for (; next < nodes.size(); ++next) nodes[next]->drawWith(painter, world, opacity);
}

void Node::drawContent(Painter&, const AffineTransform&, float) const {}

}  // namespace engine
