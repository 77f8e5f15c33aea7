/*
 * Instant action that clears the active and reusable flags of its target's grid, and does nothing
 * without a target or a grid.
 */
#include "engine/effects/StopGrid.h"

#include "engine/scene/Grid.h"
#include "engine/scene/Node.h"

namespace engine {

StopGrid* StopGrid::create() { return autoreleased(new StopGrid()); }

void StopGrid::execute() {
    Grid* grid = target_ ? target_->getGrid() : nullptr;
    if (!grid) return;
    grid->active = false;
    grid->reusable = false;
}

Action* StopGrid::reverse() const { return clone(); }

Action* StopGrid::clone() const { return create(); }

}  // namespace engine
