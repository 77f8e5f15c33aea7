/*
 * An action that switches off its target's grid, doing nothing without a target or grid.
 */
#include "engine/effects/EndGridEffect.h"

#include "engine/scene/Grid.h"
#include "engine/scene/Node.h"

namespace engine {

EndGridEffect* EndGridEffect::create() { return autoreleased(new EndGridEffect()); }

void EndGridEffect::execute() {
    Grid* grid = target_ ? target_->grid() : nullptr;
    if (!grid) return;
    grid->active = false;
    grid->reusable = false;
    target_->markPictureChanged();
}

// No earlier grid state is kept, so the reverse ends the grid too.
Action* EndGridEffect::reverse() const { return clone(); }

Action* EndGridEffect::clone() const { return create(); }

}  // namespace engine
