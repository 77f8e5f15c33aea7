/*
 * An instant that hands its target node and the caller's pointer to a stored function; without a
 * function or a target it does nothing.
 */
#include "engine/actions/CallbackWithData.h"

namespace engine {

CallbackWithData* CallbackWithData::create(std::function<void(Node*, void*)> function, void* data) {
    return autoreleased(new CallbackWithData(std::move(function), data));
}

CallbackWithData::CallbackWithData(std::function<void(Node*, void*)> function, void* data)
    : function_(std::move(function)), data_(data) {}

void CallbackWithData::execute() {
    if (!function_ || !target_) return;
    // The local copy keeps the callable alive if the call destroys this action.
    std::function<void(Node*, void*)> function = function_;
    function(target_, data_);
}

Action* CallbackWithData::reverse() const { return clone(); }

Action* CallbackWithData::clone() const { return create(function_, data_); }

}  // namespace engine
