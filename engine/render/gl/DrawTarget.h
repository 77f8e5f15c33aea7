#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/gl/Matrix4.h"

namespace engine {

class RenderTarget;

// Where drawing goes at the moment: a framebuffer, its viewport in pixels and the area of
// points the viewport shows (the design area on screen, a node's picture in a grid's target).
struct DrawTarget {
    unsigned framebuffer = 0;
    int x = 0;
    int y = 0;
    int width = 0;   // pixels
    int height = 0;  // pixels
    Size space;      // points
    float pixelScale = 1;  // pixels per point
    Matrix4 flat;          // points to clip space, orthographic
    Matrix4 perspective;   // points (z towards the viewer) to clip space, seen from the front
    RenderTarget* renderTarget = nullptr;  // none for the surface, whose depth buffer always exists

    static DrawTarget make(unsigned framebuffer, int x, int y, int width, int height, Size space) {
        DrawTarget target;
        target.framebuffer = framebuffer;
        target.x = x;
        target.y = y;
        target.width = width;
        target.height = height;
        target.space = space;
        target.pixelScale = space.height > 0 ? height / space.height : 1;
        target.flat = Matrix4::orthographic(0, space.width, 0, space.height, 1);
        target.perspective = Matrix4::perspectiveOver(space.width, space.height);
        return target;
    }
};

}  // namespace engine
