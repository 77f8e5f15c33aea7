#pragma once

#include "engine/actions/InstantAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Makes the target visible.
class Show : public InstantAction {
public:
    // Auto-released.
    static Show* create();
    void execute() override;
    // A Hide.
    Action* reverse() const override;
    Action* clone() const override;

private:
    Show() = default;
};

}  // namespace engine
