#include "engine/actions/Action.h"

namespace engine {

void Action::begin(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

}  // namespace engine
