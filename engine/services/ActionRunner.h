#pragma once

#include <vector>

#include "engine/base/Retained.h"
#include "engine/services/Steppable.h"

namespace engine {

// Steps every running action (any Steppable) once per frame in the order they were started.
// Retains each running action and its target (a node, for the engine's actions). Actions added while stepping take their first step in the
// next frame; actions removed while stepping are stopped at once and let go after the step.
class ActionRunner {
public:
    // Starts `action` on `target` (begin), paused until resumed when `paused`.
    void addAction(Steppable* action, RefCounted* target, bool paused);
    // Stops and removes `action` (no-op when it is not running).
    void removeAction(Steppable* action);
    void removeAllFromTarget(RefCounted* target);
    void pauseTarget(RefCounted* target);
    void resumeTarget(RefCounted* target);
    int actionCount(const RefCounted* target) const;
    std::size_t size() const;
    // Actions that step on the next update (not removed, not paused).
    std::size_t runningCount() const;

    // Steps every running, unpaused action by dt seconds; finished ones are stopped and removed.
    void update(float dt);
    // Drops everything without stopping (Director::reset).
    void clear();

private:
    struct Entry {
        Retained<Steppable> action;
        Retained<RefCounted> target;
        bool paused;
        bool removed = false;
    };
    void compact();

    std::vector<Entry> entries_;
    bool stepping_ = false;
};

}  // namespace engine
