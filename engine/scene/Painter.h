#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/BlendMode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Quad.h"

namespace engine {

class Font;
class Grid;
class Texture;
class Transition;

// What nodes draw with. A node tells the painter what it shows in the points of the target
// being drawn into; the painter decides where a picture's texels come from, whether it shows
// at all (culling), how text is rasterised for the target's pixels, and when the frame's quads
// can be kept and compared.
class Painter {
public:
    // A text to show, rasterised once for each text, font, size and pixel scale.
    struct Text {
        // The node showing it: each keeps its own rasterised copy.
        const void* owner = nullptr;
        // Changes whenever the owner's text may have changed.
        unsigned version = 0;
        const std::string* text = nullptr;
        Font* font = nullptr;
        float fontSize = 0;
        // The box (points of the owner) the text is centred on.
        Size box;
    };

    // Space for quads of one picture drawn in one run: `count` quads to fill (position and
    // colour), each corner's texture coordinate taken from the picture's edges (left `left`,
    // right `right`, top row `top`, bottom row `bottom`).
    struct Run {
        Quad* quads = nullptr;
        std::size_t count = 0;
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    virtual ~Painter() = default;

    // The whole of `picture` on the four `corners` (target points: bottom left, bottom right,
    // top left, top right), tinted `tint` at `opacity` (0..1). `world` maps the picture's texels,
    // one a point, to the target: where it does so one for one the painter may copy texels.
    virtual void layPicture(Texture& picture, const Point (&corners)[4], const AffineTransform& world, Rgb8 tint,
                            float opacity, BlendMode mode) = 0;
    // `text`, centred on its box under `world`, tinted `tint` at `opacity`.
    virtual void layText(const Text& text, const AffineTransform& world, Rgb8 tint, float opacity) = 0;
    // Space for up to `wanted` quads of `picture`; fewer when one run cannot hold them all (ask
    // again for the rest), none when the picture cannot be shown.
    virtual Run layRun(Texture& picture, BlendMode mode, std::size_t wanted) = 0;
    // `node`'s content and children at rest drawn into a picture of the grid's size, shown on
    // the grid's deformed mesh or tiles under `world`; drawn plainly when no picture can be made.
    virtual void layOnGrid(const Node& node, const Grid& grid, const AffineTransform& world, float opacity) = 0;
    // The pictures of a transition's two scenes composed in its style under `world`.
    virtual void composeTransition(const Transition& transition, const AffineTransform& world, float opacity) = 0;
};

}  // namespace engine
