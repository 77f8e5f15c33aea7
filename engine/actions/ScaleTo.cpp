#include "engine/actions/ScaleTo.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

Action* ScaleTo::reverse() const { return clone(); }

Action* ScaleTo::clone() const { return create(static_cast<float>(duration_), x_, y_); }

}  // namespace engine
