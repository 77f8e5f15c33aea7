#pragma once

#include "engine/base/RefCounted.h"

namespace engine {

class Node;

// Something that changes a node over time. The action runner steps it once per frame with
// the frame's dt (seconds); elapsed time is summed in double precision and an action counts as
// finished when its elapsed time reaches its duration within 1e-6 s.
class Action : public RefCounted {
public:
    static constexpr double kTimeEpsilon = 1e-6;

    // Binds the action to its target and records start values.
    virtual void begin(Node* target);
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called once when the action is removed from its target, finished or not.
    virtual void stop();
    // A fresh copy that runs backwards (relative actions, grid effects), or a copy where no
    // reverse exists. Auto-released.
    virtual Action* reverse() const = 0;
    // A fresh copy of the same action, not started. Auto-released.
    virtual Action* clone() const = 0;
    // Total length in seconds (0 for instant actions, infinity for forever).
    virtual double getDuration() const = 0;

    Node* target() const { return target_; }
    // The node the action was started on, which a targeted action may differ from.
    Node* lastTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;
};

}  // namespace engine
