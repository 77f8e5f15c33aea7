#pragma once

#include "engine/actions/InstantAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Removes the target from its parent (stopping its actions and timers).
class RemoveSelf : public InstantAction {
public:
    // Auto-released.
    static RemoveSelf* create();
    void execute() override;
    // No reverse exists: a copy.
    Action* reverse() const override;
    Action* clone() const override;

private:
    RemoveSelf() = default;
};

}  // namespace engine
