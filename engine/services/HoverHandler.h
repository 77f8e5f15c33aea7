#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Receives the pointer moving over the screen with no touch down (a mouse), from the
// HoverRouter.
class HoverHandler {
public:
    virtual ~HoverHandler() = default;
    // The pointer is at `designPoint` (design points, origin bottom left).
    virtual void onHover(Point designPoint) = 0;
    // The pointer left the screen, or a touch went down: nothing is hovered any more.
    virtual void onHoverEnded() = 0;
};

}  // namespace engine
