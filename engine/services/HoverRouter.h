#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/services/HoverHandler.h"

namespace engine {

// Hands pointer hovers to the most recently registered handler, as the KeyRouter does keys.
class HoverRouter {
public:
    // Registers `delegate` at the end (again: moves it to the end). `keepAlive`, when given, is
    // retained while the delegate is called.
    void addHandler(HoverHandler* delegate, RefCounted* keepAlive = nullptr);
    void removeHandler(HoverHandler* delegate);
    bool hasHandler(const HoverHandler* delegate) const;
    // Hands the hover at `designPoint` (or its end, with none) to the most recent handler whose
    // keep-alive object `accepts`; false when no handler qualifies.
    bool dispatch(const Point* designPoint, const std::function<bool(RefCounted* keepAlive)>& accepts);
    void clear() { handlers_.clear(); }

private:
    struct Handler {
        HoverHandler* delegate;
        RefCounted* keepAlive;
    };
    std::vector<Handler> handlers_;
};

}  // namespace engine
