#pragma once

#include <memory>

#include "engine/render/gl/GlProgram.h"

namespace engine {

// The renderer's programs. Both multiply a premultiplied texel by a premultiplied vertex
// colour (tint times opacity), so one blend setup serves pictures, text, particles and targets.
//   quad: everything drawn through the quad batcher (sprites, labels, particles, composed
//         render targets) with 2D positions, and the meshes (grids and tiles, page turns and
//         flips) with 3D positions under a perspective matrix;
//   plain quad: 2D quads without the vertex colour, for runs of untinted opaque quads.
// Each program costs the driver its compiled forms and their variants, so there are no more.
class GlShaders {
public:
    // Builds both programs; false (logged) when either fails.
    bool build();
    void release();
    void abandon();

    const GlProgram* quad() const { return quad_.get(); }
    const GlProgram* plainQuad() const { return plainQuad_.get(); }
    bool ready() const { return quad_ && plainQuad_; }

private:
    std::unique_ptr<GlProgram> quad_;
    std::unique_ptr<GlProgram> plainQuad_;
};

}  // namespace engine
