/*
 * Fills plain rectangles by batching one quad of the white picture tinted with the colour, and
 * sees to it that a render target has a depth buffer before a mesh is depth-tested.
 */
#include "engine/render/gl/DrawTools.h"

#include "engine/render/gl/RenderTarget.h"

namespace engine {

bool DrawTools::prepareDepthTest() const {
    if (!depthTest) return false;
    return !target.renderTarget || target.renderTarget->ensureDepth(state);
}

void DrawTools::fill(Rect area, Rgb8 colour, float opacity) const {
    if (opacity <= 0 || !white.texture) return;
    beginQuads();
    const std::uint32_t packed = packColour(colour.r, colour.g, colour.b, opacity);
    // Corners go bottom left, bottom right, top left, top right.
    Quad& quad = quads.add(white.texture, BlendMode::Alpha);
    quad.corners[0] = {area.minX(), area.minY(), white.u0, white.v0, packed};
    quad.corners[1] = {area.maxX(), area.minY(), white.u0, white.v0, packed};
    quad.corners[2] = {area.minX(), area.maxY(), white.u0, white.v0, packed};
    quad.corners[3] = {area.maxX(), area.maxY(), white.u0, white.v0, packed};
}

}  // namespace engine
