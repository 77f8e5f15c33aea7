/*
 * Fills a mesh with the triangles of a deformed grid: positions come from where the vertices are
 * now, texture coordinates from where they started, so the picture stretches and moves with the
 * grid. buildGridMesh() empties the output and picks the sheet or the tiles by the grid's kind.
 * Vertex or tile arrays of the wrong length leave the mesh empty.
 */
#include "engine/render/gl/GridGeometry.h"

#include "engine/render/gl/QuadBatcher.h"
#include "engine/scene/Grid.h"

namespace engine {
namespace {

// An original x of 120 in a picture 480 wide gives u = 0.25 wherever the vertex has moved. Neither
// side of the picture may be zero; buildGridMesh() checks that first.
MeshVertex vertexAt(const Grid::Vertex& place, const Grid::Vertex& original, Size picture, std::uint32_t colour) {
    return MeshVertex{place.x, place.y, place.z, original.x / picture.width, original.y / picture.height, colour};
}

void buildSheet(const Grid& grid, std::uint32_t colour, MeshData& out) {
    const int columns = grid.columns();
    const int rows = grid.rows();
    const std::size_t count = static_cast<std::size_t>(columns + 1) * (rows + 1);
    // A grid of 2 by 1 cells needs 3 * 2 = 6 vertices in both arrays. The count is bounded here
    // because the indices below are narrowed to 16 bits.
    if (grid.deformed.size() != count || grid.original.size() != count || count > MeshRenderer::kMaxVertices) return;
    const Size picture = grid.picture();
    for (std::size_t i = 0; i < count; ++i) {
        out.vertices.push_back(vertexAt(grid.deformed[i], grid.original[i], picture, colour));
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto bl = static_cast<std::uint16_t>(grid.vertexIndex(column, row));
            const auto br = static_cast<std::uint16_t>(grid.vertexIndex(column + 1, row));
            const auto tl = static_cast<std::uint16_t>(grid.vertexIndex(column, row + 1));
            const auto tr = static_cast<std::uint16_t>(grid.vertexIndex(column + 1, row + 1));
            // Two triangles that share the br-tl diagonal and wind the same way.
            const std::uint16_t corners[6] = {bl, br, tl, tl, br, tr};
            out.indices.insert(out.indices.end(), corners, corners + 6);
        }
    }
}

void buildTiles(const Grid& grid, float opacity, MeshData& out) {
    const Size picture = grid.picture();
    const std::size_t count = static_cast<std::size_t>(grid.columns()) * grid.rows();
    if (grid.tiles.size() != count || grid.originalTiles.size() != count) return;
    for (std::size_t i = 0; i < count; ++i) {
        const Grid::Tile& tile = grid.tiles[i];
        if (!tile.visible || tile.opacity <= 0) continue;
        // Tiles added before the limit is reached stay in the mesh; the rest are left out.
        if (out.vertices.size() + 4 > MeshRenderer::kMaxVertices) return;
        const Grid::Tile& original = grid.originalTiles[i];
        // A tile at 0.5 in a node at 0.5 is drawn at 0.25.
        const std::uint32_t colour = packColour(255, 255, 255, tile.opacity * opacity);
        out.addQuad(vertexAt(tile.corners[0], original.corners[0], picture, colour),
                    vertexAt(tile.corners[1], original.corners[1], picture, colour),
                    vertexAt(tile.corners[2], original.corners[2], picture, colour),
                    vertexAt(tile.corners[3], original.corners[3], picture, colour));
    }
}

}  // namespace

void buildGridMesh(const Grid& grid, float opacity, MeshData& out) {
    // Cleared before the early return, so that an empty picture cannot leave the previous mesh in
    // place.
    out.clear();
    const Size picture = grid.picture();
    if (picture.width <= 0 || picture.height <= 0) return;
    if (grid.kind() == Grid::Kind::Mesh) {
        buildSheet(grid, packColour(255, 255, 255, opacity), out);
    } else {
        buildTiles(grid, opacity, out);
    }
}

}  // namespace engine
