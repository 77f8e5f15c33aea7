/*
 * Fills time in a sequence: ActionInterval counts the elapsed seconds and the empty update()
 * ignores the progress, so reversing it just makes a copy.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

DelayTime::DelayTime(double duration) : ActionInterval(duration) {}

void DelayTime::startWithTarget(Node* target) { ActionInterval::startWithTarget(target); }

void DelayTime::update(float t) {}

Action* DelayTime::reverse() const { return clone(); }

Action* DelayTime::clone() const { return create(static_cast<float>(duration_)); }

}  // namespace engine
