#pragma once

#include "engine/base/RefCounted.h"

namespace engine {

// What the action runner steps once per frame: started on its target, stepped with the frame's
// dt (seconds) until done, stopped once when it is removed. The engine's actions are the ones.
class Steppable : public RefCounted {
public:
    // Two sums of time within this many seconds count as equal (1.0 s + 0.5 s ends in frame 90).
    static constexpr double kTimeEpsilon = 1e-6;

    // Binds to `target` (the object the runner was handed with this) and records start values.
    virtual void startOn(RefCounted* target) = 0;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called once when removed from its target, finished or not.
    virtual void stop() = 0;

protected:
    Steppable() = default;
};

}  // namespace engine
