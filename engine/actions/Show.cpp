/*
 * Makes the target visible if there is one; its reverse is a new Hide instead of a copy.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return autoreleased(new Show()); }

void Show::execute() {
    if (target_) target_->setVisible(true);
}

Action* Show::reverse() const { return Hide::create(); }

Action* Show::clone() const { return create(); }

}  // namespace engine
