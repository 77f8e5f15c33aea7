/*
 * Routes a key to one handler, searching from the newest registration to the oldest for one that
 * passes the caller's test. Registering again removes the old entry first, so a handler is listed
 * once and becomes the newest.
 */
#include "engine/services/KeyRouter.h"

#include <algorithm>

#include "engine/base/Retained.h"

namespace engine {

void KeyRouter::addHandler(KeyHandler* delegate, RefCounted* keepAlive) {
    if (!delegate) return;
    removeHandler(delegate);
    handlers_.push_back({delegate, keepAlive});
}

void KeyRouter::removeHandler(KeyHandler* delegate) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [delegate](const Handler& h) { return h.delegate == delegate; }),
                    handlers_.end());
}

bool KeyRouter::hasHandler(const KeyHandler* delegate) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [delegate](const Handler& h) { return h.delegate == delegate; });
}

// Accepts any handler, so the newest takes the key, even one registered without a keep-alive
// object.
bool KeyRouter::dispatchBack() {
    return dispatchBack([](RefCounted*) { return true; });
}

bool KeyRouter::dispatchBack(const std::function<bool(RefCounted* keepAlive)>& accepts) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
        if (!accepts(it->keepAlive)) continue;
        // Copied and retained before the call, as the handler may change the list.
        const Handler handler = *it;
        Retained<RefCounted> keep(handler.keepAlive);
        handler.delegate->onBackKey();
        return true;
    }
    return false;
}

bool KeyRouter::dispatchKey(KeyCode key, const std::function<bool(RefCounted* keepAlive)>& accepts) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
        if (!accepts(it->keepAlive)) continue;
        const Handler handler = *it;
        Retained<RefCounted> keep(handler.keepAlive);
        // Older handlers are not asked when this one leaves the key unused; its false is returned
        // as is.
        return handler.delegate->onKeyDown(key);
    }
    return false;
}

}  // namespace engine
