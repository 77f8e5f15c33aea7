#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gl/Matrix4.h"
#include "engine/scene/BlendMode.h"

namespace engine {

class GlProgram;
class GlState;

// A vertex in 3D with a texture coordinate and a premultiplied RGBA colour (bytes r, g, b, a).
struct MeshVertex {
    float x, y, z;
    float u, v;
    std::uint32_t colour;
};

// Vertices and triangle indices ready to draw; kept and refilled by their owner.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    void clear() {
        vertices.clear();
        indices.clear();
    }
    // Appends a quad of four corners (bottom left, bottom right, top left, top right).
    void addQuad(const MeshVertex& bl, const MeshVertex& br, const MeshVertex& tl, const MeshVertex& tr);
};

// Draws 3D triangle meshes (grid effects, page turns, flips) with the mesh program, one draw
// call each, through buffers reused from frame to frame.
class MeshRenderer {
public:
    static constexpr std::size_t kMaxVertices = 65535;

    bool init();
    void release(GlState& state);
    void abandon();

    // Draws `mesh` with `texture` under `matrix` (positions to clip space). With `depthTest`
    // the target's depth buffer is cleared first and nearer triangles hide farther ones.
    void draw(GlState& state, const GlProgram& program, const Matrix4& matrix, unsigned texture, BlendMode mode,
              const MeshData& mesh, bool depthTest);

    int drawCalls() const { return drawCalls_; }
    void resetCounter() { drawCalls_ = 0; }

private:
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine
