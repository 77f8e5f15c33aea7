/*
 * Plays a wrapped action on an elastic curve that swings around 0 before reaching 1. The wrapper
 * takes its duration from the inner action and passes it eased progress, not time.
 */
#include "engine/actions/ElasticIn.h"

#include "engine/actions/ElasticOut.h"

namespace engine {

float elasticIn(float t, float period) { return 1.0f - elasticOut(1.0f - t, period); }

ElasticIn* ElasticIn::create(TimedAction* action, float period) {
    // The constructor reads the action's duration, so null has to be caught here.
    if (!action) return nullptr;
    return autoreleased(new ElasticIn(action, period));
}

ElasticIn::ElasticIn(TimedAction* action, float period)
    : TimedAction(action->getDuration()), inner_(action), period_(period) {}

void ElasticIn::begin(Node* target) {
    TimedAction::begin(target);
    inner_->begin(target);
}

void ElasticIn::update(float t) {
    if (target_) inner_->update(elasticIn(t, period_));
}

void ElasticIn::stop() {
    inner_->stop();
    TimedAction::stop();
}

Action* ElasticIn::reverse() const {
    // The cast relies on a TimedAction's reverse also being a TimedAction.
    return ElasticOut::create(static_cast<TimedAction*>(inner_->reverse()), period_);
}

Action* ElasticIn::clone() const { return create(static_cast<TimedAction*>(inner_->clone()), period_); }

}  // namespace engine
