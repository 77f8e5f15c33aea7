/*
 * Builds the resting geometry of a cut-up picture in the constructor and copies it into the state
 * that effects deform. Mesh cells share their vertices, while each tile has four corners of its
 * own and can move away from its neighbours.
 */
#include "engine/scene/Grid.h"

namespace engine {

Grid* Grid::create(Kind kind, int columns, int rows, Size picture) {
    // Refused here because cellSize() divides by both counts.
    if (columns < 1 || rows < 1) return nullptr;
    return autoreleased(new Grid(kind, columns, rows, picture));
}

Grid::Grid(Kind kind, int columns, int rows, Size picture)
    : kind_(kind), columns_(columns), rows_(rows), picture_(picture) {
    const Size cell = cellSize();
    if (kind == Kind::Mesh) {
        // One more vertex than cells in each direction: 4 x 3 cells need 5 x 4 = 20. The row by
        // row order matches vertexIndex(), where (2, 1) is 1 * 5 + 2 = 7.
        original.reserve(static_cast<std::size_t>(columns + 1) * static_cast<std::size_t>(rows + 1));
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) {
                original.push_back({column * cell.width, row * cell.height, 0});
            }
        }
    } else {
        originalTiles.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const float x0 = column * cell.width, y0 = row * cell.height;
                const float x1 = x0 + cell.width, y1 = y0 + cell.height;
                Tile tile;
                tile.corners = {Vertex{x0, y0, 0}, Vertex{x1, y0, 0}, Vertex{x0, y1, 0}, Vertex{x1, y1, 0}};
                originalTiles.push_back(tile);
            }
        }
    }
    resetToOriginal();
}

Size Grid::cellSize() const {
    return {picture_.width / static_cast<float>(columns_), picture_.height / static_cast<float>(rows_)};
}

void Grid::resetToOriginal() {
    deformed = original;
    tiles = originalTiles;
}

}  // namespace engine
