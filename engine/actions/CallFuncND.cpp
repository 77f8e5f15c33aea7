/*
 * Calls a stored function with the target node and a raw pointer, which clones share rather than
 * copy.
 */
#include "engine/actions/CallFuncND.h"

namespace engine {

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data) {
    return autoreleased(new CallFuncND(std::move(function), data));
}

CallFuncND::CallFuncND(std::function<void(Node*, void*)> function, void* data)
    : function_(std::move(function)), data_(data) {}

void CallFuncND::execute() {
    if (!function_ || !target_) return;
    // Called through a local copy, because the call may release this action and function_ with it.
    std::function<void(Node*, void*)> function = function_;
    function(target_, data_);
}

Action* CallFuncND::reverse() const { return clone(); }

Action* CallFuncND::clone() const { return create(function_, data_); }

}  // namespace engine
