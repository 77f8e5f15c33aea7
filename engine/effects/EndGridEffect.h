#pragma once

#include "engine/actions/InstantAction.h"

namespace engine {

// Switches off the grid a finished effect left on its target (a turned-over, faded or
// shuffled picture), so the node draws plainly again.
class EndGridEffect : public InstantAction {
public:
    // Auto-released.
    static EndGridEffect* create();

    void execute() override;
    // Nothing to undo: a copy.
    Action* reverse() const override;
    Action* clone() const override;

private:
    EndGridEffect() = default;
};

}  // namespace engine
