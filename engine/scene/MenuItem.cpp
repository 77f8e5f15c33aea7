#include "engine/scene/MenuItem.h"

#include "engine/base/Retained.h"

namespace engine {

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may remove this item (or its whole scene); both stay valid until it returns.
    Retained<Node> keep(this);
    Callback callback = callback_;
    callback(this);
}

}  // namespace engine
