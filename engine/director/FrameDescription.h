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
    // The whole surface in pixels.
    Size surfaceSize;
    // True while a 3D effect asks for depth-tested meshes.
    bool depthTest = false;
    // Draw only what changed since the last such frame into a frame kept from it, then show
    // that; false draws the whole picture straight into the surface.
    bool keepFrame = false;
    // With keepFrame: the surface itself still holds the last frame drawn into it, and is
    // drawn into directly.
    bool surfaceKeepsPicture = false;
};

}  // namespace engine
