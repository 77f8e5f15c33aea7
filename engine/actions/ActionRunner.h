#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Retained.h"
#include "engine/scene/Node.h"

namespace engine {

// Steps every running action once per frame in the order they were started. Retains each
// running action and its target. Actions added while stepping take their first step in the
// next frame; actions removed while stepping are stopped at once and let go after the step.
class ActionRunner {
public:
    // Starts `action` on `target` (begin), paused until resumed when `paused`.
    void addAction(Action* action, Node* target, bool paused);
    // Stops and removes `action` (no-op when it is not running).
    void removeAction(Action* action);
    void removeAllFromTarget(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    int actionCount(const Node* target) const;
    std::size_t size() const;

    // Steps every running, unpaused action by dt seconds; finished ones are stopped and removed.
    void update(float dt);
    // Drops everything without stopping (Director::reset).
    void clear();

private:
    struct Entry {
        Retained<Action> action;
        Retained<Node> target;
        bool paused;
        bool removed = false;
    };
    void compact();

    std::vector<Entry> entries_;
    bool stepping_ = false;
};

}  // namespace engine
