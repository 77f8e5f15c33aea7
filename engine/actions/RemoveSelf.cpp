/*
 * Detaches the target from its parent in one call; without a target it does nothing, and its
 * reverse is a copy.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }

void RemoveSelf::execute() {
    if (target_) target_->removeFromParent();
}

Action* RemoveSelf::reverse() const { return clone(); }

Action* RemoveSelf::clone() const { return create(); }

}  // namespace engine
