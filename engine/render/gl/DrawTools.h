#pragma once

#include "engine/render/gl/DrawTarget.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlState.h"
#include "engine/render/gl/MeshRenderer.h"
#include "engine/render/gl/QuadBatcher.h"
#include "engine/render/gl/TextureAtlas.h"

namespace engine {

// What composing code draws with: the renderer's GL state, programs and batchers, the plain
// white picture for colour fills, and the target drawn into.
struct DrawTools {
    GlState& state;
    const GlShaders& shaders;
    QuadBatcher& quads;
    MeshRenderer& meshes;
    const AtlasImage& white;
    const DrawTarget& target;
    bool depthTest;

    // Quads in the target's points from now on.
    void beginQuads() const { quads.begin(state, *shaders.quad(), target.flat); }
    // Whether a mesh drawn now uses the depth test: the flag, with a depth buffer made for a
    // render target that has none yet.
    bool prepareDepthTest() const;
    // A rectangle of plain colour (0-255 components, opacity 0..1) in the target's points.
    void fill(Rect area, Rgb8 colour, float opacity) const;
};

}  // namespace engine
