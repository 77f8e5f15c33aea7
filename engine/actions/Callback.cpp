#include "engine/actions/Callback.h"

namespace engine {

Callback* Callback::create(std::function<void(Node*)> function) {
    return autoreleased(new Callback(std::move(function)));
}

Callback::Callback(std::function<void(Node*)> function) : function_(std::move(function)) {}

void Callback::execute() {
    if (!function_ || !target_) return;
    // A copy: the call may end this action (and its owner) before it returns.
    std::function<void(Node*)> function = function_;
    function(target_);
}

Action* Callback::reverse() const { return clone(); }

Action* Callback::clone() const { return create(function_); }

}  // namespace engine
