#pragma once

#include <memory>

#include "engine/render/gl/GlProgram.h"

namespace engine {

// The renderer's programs. Both multiply a premultiplied texel by a premultiplied vertex
// colour (tint times opacity), so one blend setup serves pictures, text, particles and targets.
//   quad: 2D positions, for everything drawn through the quad batcher (sprites, labels,
//         particles, composed render targets);
//   plain quad: the same without the vertex colour, for runs of untinted opaque quads;
//   mesh: 3D positions under a perspective matrix with depth, for grid meshes and tiles,
//         page turns and flips.
class GlShaders {
public:
    // Builds both programs; false (logged) when either fails.
    bool build();
    void release();
    void abandon();

    const GlProgram* quad() const { return quad_.get(); }
    const GlProgram* plainQuad() const { return plainQuad_.get(); }
    const GlProgram* mesh() const { return mesh_.get(); }
    bool ready() const { return quad_ && plainQuad_ && mesh_; }

private:
    std::unique_ptr<GlProgram> quad_;
    std::unique_ptr<GlProgram> plainQuad_;
    std::unique_ptr<GlProgram> mesh_;
};

}  // namespace engine
