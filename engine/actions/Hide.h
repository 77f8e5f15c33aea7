#pragma once

#include "engine/actions/InstantAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Makes the target invisible.
class Hide : public InstantAction {
public:
    // Auto-released.
    static Hide* create();
    void execute() override;
    // A Show.
    Action* reverse() const override;
    Action* clone() const override;

private:
    Hide() = default;
};

}  // namespace engine
