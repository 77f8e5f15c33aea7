#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/services/KeyHandler.h"

namespace engine {

// Hands the back key, and every other key, to the most recently registered handler.
class KeyRouter {
public:
    // Registers `delegate` at the end (again: moves it to the end). `keepAlive`, when given, is
    // retained while the delegate is called.
    void addHandler(KeyHandler* delegate, RefCounted* keepAlive = nullptr);
    void removeHandler(KeyHandler* delegate);
    bool hasHandler(const KeyHandler* delegate) const;
    std::size_t handlerCount() const { return handlers_.size(); }
    // Calls onBackKey of the most recent handler; returns false when there is none.
    bool dispatchBack();
    // Calls onBackKey of the most recent handler whose keep-alive object `accepts`; returns
    // false when no handler qualifies.
    bool dispatchBack(const std::function<bool(RefCounted* keepAlive)>& accepts);
    // Calls onKeyDown(key) of the most recent handler whose keep-alive object `accepts`; its
    // answer, or false when no handler qualifies.
    bool dispatchKey(KeyCode key, const std::function<bool(RefCounted* keepAlive)>& accepts);
    void clear() { handlers_.clear(); }

private:
    struct Handler {
        KeyHandler* delegate;
        RefCounted* keepAlive;
    };
    std::vector<Handler> handlers_;
};

}  // namespace engine
