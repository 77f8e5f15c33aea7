#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// What a frame is drawn into, as the director hands it to its drawer each frame.
struct FrameDescription {
    // Where the design area lands in the window, in pixels (origin bottom left); the rest is
    // letterbox.
    Rect viewport;
    // The design area's size in points.
    Size designSize;
    // True while a 3D effect asks for depth-tested meshes.
    bool depthTest = false;
};

}  // namespace engine
