#pragma once

#include <array>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

namespace engine {

// The picture of a node under a grid effect, cut into a vertex mesh or into tiles. Plain data:
// a grid effect fills `deformed` / `tiles` every frame, the renderer draws the node into a
// render target of `picture` size and maps it onto them. Coordinates are points in the node's
// own space (origin bottom left of the picture), z towards the viewer.
class Grid : public RefCounted {
public:
    enum class Kind { Mesh, Tiles };

    struct Vertex {
        float x = 0;
        float y = 0;
        float z = 0;
        bool operator==(const Vertex&) const = default;
    };

    // One tile of a Tiles grid. Corners in the order bottom left, bottom right, top left,
    // top right.
    struct Tile {
        std::array<Vertex, 4> corners{};
        float opacity = 1;   // 0..1
        bool visible = true;
    };

    // A grid of `columns` x `rows` cells over a picture of `picture` points, with its
    // deformed state equal to the original. Auto-released; nullptr for a size below 1x1.
    static Grid* create(Kind kind, int columns, int rows, Size picture);

    Kind kind() const { return kind_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    Size picture() const { return picture_; }
    // Size of one cell in points.
    Size cellSize() const;

    // Mesh: vertex (column, row), 0 <= column <= columns, 0 <= row <= rows; stored row by row
    // (index = row * (columns + 1) + column).
    int vertexIndex(int column, int row) const { return row * (columns_ + 1) + column; }
    Vertex& vertex(int column, int row) { return deformed[vertexIndex(column, row)]; }
    const Vertex& originalVertex(int column, int row) const { return original[vertexIndex(column, row)]; }

    // Tiles: tile (column, row), stored row by row (index = row * columns + column).
    int tileIndex(int column, int row) const { return row * columns_ + column; }
    Tile& tile(int column, int row) { return tiles[tileIndex(column, row)]; }
    const Tile& originalTile(int column, int row) const { return originalTiles[tileIndex(column, row)]; }

    // Puts every vertex / tile back to its original place (opacity 1, visible).
    void resetToOriginal();

    std::vector<Vertex> original;       // Mesh: (columns + 1) * (rows + 1)
    std::vector<Vertex> deformed;       // Mesh: same layout as original
    std::vector<Tile> originalTiles;    // Tiles: columns * rows
    std::vector<Tile> tiles;            // Tiles: same layout as originalTiles
    // False once the effect has finished: the renderer then draws the node plainly.
    bool active = true;
    // True when a following effect may keep using this grid instead of making its own.
    bool reusable = false;

private:
    Grid(Kind kind, int columns, int rows, Size picture);

    Kind kind_;
    int columns_;
    int rows_;
    Size picture_;
};

}  // namespace engine
