/*
 * Keeps handlers in a list, newest last, and searches it from the back for one whose keep-alive
 * object is accepted. That handler alone gets the hover or its end. The list holds plain pointers,
 * so a handler must be removed before it is destroyed.
 */
#include "engine/services/HoverRouter.h"

#include <algorithm>

#include "engine/base/Retained.h"

namespace engine {

void HoverRouter::addHandler(HoverHandler* delegate, RefCounted* keepAlive) {
    if (!delegate) return;
    removeHandler(delegate);
    handlers_.push_back({delegate, keepAlive});
}

void HoverRouter::removeHandler(HoverHandler* delegate) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [delegate](const Handler& h) { return h.delegate == delegate; }),
                    handlers_.end());
}

bool HoverRouter::hasHandler(const HoverHandler* delegate) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [delegate](const Handler& h) { return h.delegate == delegate; });
}

bool HoverRouter::dispatch(const Point* designPoint, const std::function<bool(RefCounted* keepAlive)>& accepts) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
        if (!accepts(it->keepAlive)) continue;
        // Copied because the call may add or remove handlers, which can invalidate the iterator.
        const Handler handler = *it;
        Retained<RefCounted> keep(handler.keepAlive);
        if (designPoint) {
            handler.delegate->onHover(*designPoint);
        } else {
            handler.delegate->onHoverEnded();
        }
        return true;
    }
    return false;
}

}  // namespace engine
