#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Switches off the grid a finished effect left on its target (a turned-over, faded or
// shuffled picture), so the node draws plainly again.
class StopGrid : public ActionInstant {
public:
    // Auto-released.
    static StopGrid* create();

    void execute() override;
    // Nothing to undo: a copy.
    Action* reverse() const override;
    Action* clone() const override;

private:
    StopGrid() = default;
};

}  // namespace engine
