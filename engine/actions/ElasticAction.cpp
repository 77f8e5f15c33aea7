/*
 * Drives an inner action of equal duration with eased progress in place of the plain t.
 */
#include "engine/actions/ElasticAction.h"

namespace engine {

// `action` must not be null: its duration is read here.
ElasticAction::ElasticAction(TimedAction* action, float period)
    : TimedAction(action->duration()), inner_(action), period_(period) {}

void ElasticAction::begin(Node* target) {
    TimedAction::begin(target);
    inner_->begin(target);
}

void ElasticAction::update(float t) {
    if (target_) inner_->update(ease(t));
}

void ElasticAction::stop() {
    inner_->stop();
    TimedAction::stop();
}

}  // namespace engine
