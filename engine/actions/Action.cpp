/*
 * Binds an action to its node; stop() clears target_ but leaves originalTarget_ readable through
 * lastTarget().
 */
#include "engine/actions/Action.h"

#include "engine/scene/Node.h"

namespace engine {

void Action::begin(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::startOn(RefCounted* target) { begin(static_cast<Node*>(target)); }

void Action::stop() { target_ = nullptr; }

}  // namespace engine
