/*
 * Changes nothing on its node while it runs: update() is empty, and reverse() returns a copy
 * because a pause has no direction.
 */
#include "engine/actions/Delay.h"

namespace engine {

Delay* Delay::create(float duration) { return autoreleased(new Delay(duration)); }

Delay::Delay(double duration) : TimedAction(duration) {}

void Delay::begin(Node* target) { TimedAction::begin(target); }

void Delay::update(float t) {}

Action* Delay::reverse() const { return clone(); }

Action* Delay::clone() const { return create(static_cast<float>(duration_)); }

}  // namespace engine
