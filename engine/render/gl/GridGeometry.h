#pragma once

#include "engine/render/gl/MeshRenderer.h"

namespace engine {

class Grid;

// Turns a grid's deformed state into triangles over its picture: a Mesh grid into one sheet of
// (columns + 1) x (rows + 1) vertices, a Tiles grid into one quad per visible tile (its opacity
// in the vertex colour). Texture coordinates follow the original places, with v = 0 at the
// bottom of the picture as in a render target. `opacity` (0..1) scales every vertex colour.
void buildGridMesh(const Grid& grid, float opacity, MeshData& out);

}  // namespace engine
