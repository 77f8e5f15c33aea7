/*
 * Makes its target invisible when executed, or does nothing without a target; the reverse is a
 * Show.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() { return autoreleased(new Hide()); }

void Hide::execute() {
    if (target_) target_->setVisible(false);
}

Action* Hide::reverse() const { return Show::create(); }

Action* Hide::clone() const { return create(); }

}  // namespace engine
