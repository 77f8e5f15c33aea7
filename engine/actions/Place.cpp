/*
 * Moves the target to the stored position in one call; without a target it does nothing, and its
 * reverse is a plain copy.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(Point position) { return autoreleased(new Place(position)); }

Place::Place(Point position) : position_(position) {}

void Place::execute() {
    if (target_) target_->setPosition(position_);
}

Action* Place::reverse() const { return clone(); }

Action* Place::clone() const { return create(position_); }

}  // namespace engine
