#include "engine/actions/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleBy(duration, scaleX, scaleY));
}

Action* ScaleBy::reverse() const {
    // A factor of 0 cannot be undone; the reverse then keeps the scale.
    const float x = x_ == 0 ? 1 : 1 / x_;
    const float y = y_ == 0 ? 1 : 1 / y_;
    return create(static_cast<float>(duration_), x, y);
}

Action* ScaleBy::clone() const { return create(static_cast<float>(duration_), x_, y_); }

}  // namespace engine
