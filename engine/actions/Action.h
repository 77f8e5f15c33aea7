#pragma once

#include "engine/services/Steppable.h"

namespace engine {

class Node;

// Something that changes a node over time. The action runner steps it once per frame with
// the frame's dt (seconds); elapsed time is summed in double precision and an action counts as
// finished when its elapsed time reaches its duration within kTimeEpsilon.
class Action : public Steppable {
public:
    // Binds the action to its target node and records start values.
    virtual void begin(Node* target);
    // The runner's start: its target is always the node the action was run on.
    void startOn(RefCounted* target) final;
    // Called once when the action is removed from its target, finished or not.
    void stop() override;
    // A fresh copy that runs backwards (relative actions, grid effects), or a copy where no
    // reverse exists. Auto-released.
    virtual Action* reverse() const = 0;
    // A fresh copy of the same action, not started. Auto-released.
    virtual Action* clone() const = 0;
    // Total length in seconds (0 for instant actions, infinity for forever).
    virtual double duration() const = 0;

    Node* target() const { return target_; }
    // The node the action was started on, which a targeted action may differ from.
    Node* lastTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;
};

}  // namespace engine
