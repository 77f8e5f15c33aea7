#include "engine/actions/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return autoreleased(new CallFuncN(std::move(function)));
}

CallFuncN::CallFuncN(std::function<void(Node*)> function) : function_(std::move(function)) {}

void CallFuncN::execute() {
    if (!function_ || !target_) return;
    // A copy: the call may end this action (and its owner) before it returns.
    std::function<void(Node*)> function = function_;
    function(target_);
}

Action* CallFuncN::reverse() const { return clone(); }

Action* CallFuncN::clone() const { return create(function_); }

}  // namespace engine
