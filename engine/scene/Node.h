#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/base/Retained.h"

namespace engine {

class Grid;
class Painter;
class Steppable;

// 2D affine transform (column-major a b c d tx ty, like a 3x2 matrix) from a node's
// own coordinates to its parent's (or to the world).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    AffineTransform then(const AffineTransform& parent) const;  // this, followed by parent
    AffineTransform inverted() const;
};

// Base of everything in the scene graph. Coordinates are design points (origin bottom left,
// y up); rotation is in degrees, clockwise; opacity is 0-255.
class Node : public RefCounted {
public:
    static Node* create();

    // Position of the anchor point in the parent's coordinates.
    void setPosition(Point position);
    void setPosition(float x, float y) { setPosition(Point{x, y}); }
    Point position() const { return position_; }
    // Anchor point as a fraction (0..1) of the content size; (0.5, 0.5) by default.
    void setAnchorPoint(Point anchor);
    Point anchorPoint() const { return anchor_; }
    void setContentSize(Size size);
    Size contentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    float scale() const { return scaleX_; }  // the x scale when they differ
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float rotation() const { return rotation_; }
    // 0 (transparent) to 255 (opaque); multiplies down the tree when drawn.
    void setOpacity(int opacity);
    int opacity() const { return opacity_; }
    void setColour(Rgb8 colour);
    Rgb8 colour() const { return colour_; }
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    int zOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // Adds a retained child; children draw sorted by (z-order, arrival). Safe during updates
    // and touch dispatch.
    void addChild(Node* child, int zOrder = 0, int tag = -1);
    // Stops the child's actions and timers, detaches and releases it.
    void removeChild(Node* child);
    void removeAllChildren();
    // Removes this node from its parent (no-op without one).
    void removeFromParent();
    void setChildZ(Node* child, int zOrder);
    Node* parent() const { return parent_; }
    // Children in drawing order (z-order, then arrival).
    const std::vector<Node*>& children() const;
    Node* childWithTag(int tag) const;

    // Runs an action on this node (the action runner retains both); returns the action.
    template <class A>
    A* runAction(A* action) {
        startAction(action);
        return action;
    }
    void stopAction(Steppable* action);
    void stopAllActions();
    int actionCount() const;

    // Per-frame call-back (seconds since the previous frame), keyed for unscheduling.
    void everyFrame(std::function<void(float)> callback, const std::string& key = "update");
    // Interval timer: fires when the accumulated time reaches `interval` seconds
    // (0 = every frame), `repeat` more times after the first (-1 = forever), after `delay`.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval,
                  int repeat = -1, float delay = 0);
    // One-shot timer after `delay` seconds.
    void once(std::function<void(float)> callback, const std::string& key, float delay);
    void cancelTimer(const std::string& key);
    void cancelTimers();
    bool hasTimer(const std::string& key) const;

    // True between onEnter and onExit: the node is part of the running scene
    // (or of a scene being brought in by a transition).
    bool isRunning() const { return running_; }
    // Enter/exit hooks; overriders call the base. Entering resumes the node's actions and
    // timers (they are paused until then), exiting pauses them.
    virtual void onEnter();
    virtual void onExit();
    // Stops the actions and timers of this node and all its descendants (done on removal and
    // on the scene a replacement ends).
    void cleanup();

    // The transform from this node's coordinates to the parent's.
    AffineTransform localTransform() const;
    AffineTransform worldTransform() const;
    // A world point in this node's own coordinates, relative to its bottom-left corner.
    Point toLocal(Point worldPoint) const;
    Point toWorld(Point localPoint) const;
    // The node's rectangle in its parent's coordinates.
    Rect bounds() const;

    // Draws this node and its children with `painter` under `parent` (the parent's transform to
    // the target) at `parentOpacity` (0..1): nothing when hidden or fully transparent.
    void drawWith(Painter& painter, const AffineTransform& parent, float parentOpacity) const;
    // Draws this node placed at `world`, at `opacity`: through its grid while one runs, else its
    // content among its children.
    virtual void drawPlaced(Painter& painter, const AffineTransform& world, float opacity) const;
    // The children below z-order 0, this node's content, then the other children.
    void drawTree(Painter& painter, const AffineTransform& world, float opacity) const;
    // What this node itself shows (nothing for a plain node).
    virtual void drawContent(Painter& painter, const AffineTransform& world, float opacity) const;

    // The grid of a running grid effect (drawn through a render target), or none.
    Grid* grid() const { return grid_.get(); }
    void setGrid(Grid* grid);

    // Arrival order among siblings, for stable drawing order.
    unsigned arrival() const { return arrival_; }
    // Bumped whenever something the renderer caches about this node changes (text, texture).
    unsigned contentVersion() const { return contentVersion_; }

    // Something drawn of this node or of a node below it changed since the marks were last
    // cleared. The mark climbs to the scene, so the director learns from the scene alone
    // whether a frame would look like the last one drawn.
    bool pictureChanged() const { return pictureChanged_; }
    // Marks this node and every ancestor (stops at one already marked: its ancestors are).
    void markPictureChanged();
    // Clears the marks of this node and of every marked node below it (after a draw).
    void clearPictureChanged();

protected:
    Node();
    ~Node() override;
    void markContentChanged();

private:
    void startAction(Steppable* action);
    void sortChildrenIfNeeded() const;
    void detachChild(Node* child, bool cleanup);

    Point position_;
    Point anchor_{0.5f, 0.5f};
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    int opacity_ = 255;
    Rgb8 colour_;
    bool visible_ = true;
    int zOrder_ = 0;
    int tag_ = -1;
    unsigned arrival_ = 0;
    unsigned nextArrival_ = 0;
    unsigned contentVersion_ = 0;
    // A new node has never been drawn.
    bool pictureChanged_ = true;
    bool running_ = false;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    Retained<Grid> grid_;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
};

}  // namespace engine
