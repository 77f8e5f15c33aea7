/*
 * Runs execute() once per begin(); done_ is set first, which blocks a re-entrant step.
 */
#include "engine/actions/InstantAction.h"

namespace engine {

void InstantAction::begin(Node* target) {
    Action::begin(target);
    done_ = false;
}

void InstantAction::step(float dt) {
    if (done_) return;
    done_ = true;
    execute();
}

}  // namespace engine
