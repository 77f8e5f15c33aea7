#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gl/DrawTools.h"
#include "engine/render/gl/MeshRenderer.h"

namespace engine {

class Node;
class Scene;
class Transition;

// Draws a transition from the pictures of its two scenes (each drawn at rest into a render
// target covering the target's area; texture 0 = no picture). Styles made of moves, scales,
// rotations and fades take the scenes' own transform, opacity and visibility, which the
// transition sets each frame; wipes, radial wipes, page turns, tiles, splits and the 3D flips
// are shaped here from progress() and the transition's tile values.
class TransitionComposer {
public:
    struct Needs {
        bool outgoing = true;
        bool incoming = true;
    };
    // Which of the two pictures the transition shows at this moment.
    static Needs needs(const Transition& transition);
    // The scene drawn first, whole and opaque, at its own placement (nullptr when there is
    // none, as in the flips, or it is see-through or the transition is drawn at `opacity` below
    // 1). It can be drawn straight into the target before compose() is given no picture for it:
    // its pixels are the same, and the transition needs one render target instead of two.
    static Scene* bottomScene(const Transition& transition, float opacity);

    // Draws the transition into tools.target under `world` (the transition's own transform)
    // at `opacity` (0..1).
    void compose(const Transition& transition, const DrawTools& tools, const AffineTransform& world,
                 float opacity, unsigned outgoingPicture, unsigned incomingPicture);

private:
    struct Frame {
        const DrawTools& tools;
        const AffineTransform& world;
        float opacity;
        Size space;
    };

    // The whole picture as a quad, placed by the scene's own transform (nullptr: at rest).
    void drawPlain(const Frame& frame, unsigned picture, const Node* scene);
    // The part `area` (points of the picture) of a picture, moved by `offset` and scaled by
    // `scale` about the area's centre.
    void drawPart(const Frame& frame, unsigned picture, Rect area, Point offset, float scale, float opacity);
    void drawRadial(const Frame& frame, unsigned picture, float t, bool clockwise);
    void drawTiles(const Frame& frame, const Transition& transition, unsigned picture);
    void drawSplit(const Frame& frame, const Transition& transition, unsigned picture);
    void drawPageTurn(const Frame& frame, unsigned picture, float t);
    void drawFlip(const Frame& frame, const Transition& transition, unsigned outgoing, unsigned incoming);

    struct Cell {
        float lift;
        std::uint16_t first;
    };

    MeshData mesh_;
    std::vector<float> lifted_;
    std::vector<Cell> cells_;
};

}  // namespace engine
