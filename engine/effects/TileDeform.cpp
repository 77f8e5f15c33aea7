/*
 * Computes where the tiles of a picture stand, and how visible they are, at a given progress of a
 * tile effect. prepareTiles runs first and fixes what must not change between frames: a shuffled
 * order or random corner offsets. deformTiles then picks one function by kind, and each of these
 * resets the tiles through forEachTile before changing them, so no frame builds on the one before.
 * The state has to come from the same kind and a grid of the same size, because its orders are
 * used directly as tile indices.
 */
#include "engine/effects/TileDeform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <utility>

#include "engine/base/Random.h"
#include "engine/base/TileRules.h"
#include "engine/effects/RandomSpread.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Radians of wave phase per point of x + y: corners 100 points apart along x are 1 radian apart.
constexpr float kWavePhasePerPoint = 0.01f;
// Width of the soft edge of a tile fade, as a share of the sweep: each tile shrinks away over
// a quarter of the duration while the front sweeps across the picture in the rest.
constexpr float kFadeBand = 1.0f / 3;

Grid::Vertex operator+(Grid::Vertex a, Grid::Vertex b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

void moveTile(Grid::Tile& tile, float dx, float dy, float dz) {
    for (Grid::Vertex& corner : tile.corners) corner = corner + Grid::Vertex{dx, dy, dz};
}

// Shrinks a tile towards its centre, by `sx` across and `sy` up (1 = unchanged).
void shrinkTile(Grid::Tile& tile, float sx, float sy) {
    // `c` refers to the corners the loop below rewrites, so the centre must be worked out in full
    // before the first corner moves.
    const auto& c = tile.corners;
    float cx = (c[0].x + c[1].x + c[2].x + c[3].x) / 4;
    float cy = (c[0].y + c[1].y + c[2].y + c[3].y) / 4;
    for (Grid::Vertex& corner : tile.corners) {
        corner.x = cx + (corner.x - cx) * sx;
        corner.y = cy + (corner.y - cy) * sy;
    }
}

template <typename Fn>
void forEachTile(Grid& grid, Fn fn) {
    for (int row = 0; row < grid.rows(); ++row) {
        for (int column = 0; column < grid.columns(); ++column) {
            Grid::Tile& tile = grid.tile(column, row);
            // Copies the whole tile, so the visibility and opacity set by an earlier frame are
            // replaced along with the corners.
            tile = grid.originalTile(column, row);
            fn(column, row, tile);
        }
    }
}

// Draws new offsets on every call, so the tiles jump from frame to frame. One dx and dy serve all
// four corners and keep the tile's shape in the plane; with shakeZ each corner gets its own z,
// which bends or tilts it.
void shakyTiles(const GridEffectDef& def, Grid& grid, PrivateRandom& random) {
    forEachTile(grid, [&](int, int, Grid::Tile& tile) {
        float dx = randomMinus1To1(random) * def.range;
        float dy = randomMinus1To1(random) * def.range;
        moveTile(tile, dx, dy, 0);
        if (!def.shakeZ) return;
        for (Grid::Vertex& corner : tile.corners) corner.z += randomMinus1To1(random) * def.range;
    });
}

// Takes no progress: the offsets apply in full from the first call and stay the same, as they were
// drawn in prepareTiles.
void shatteredTiles(Grid& grid, const TileEffectState& state) {
    forEachTile(grid, [&](int column, int row, Grid::Tile& tile) {
        std::size_t first = static_cast<std::size_t>(grid.tileIndex(column, row)) * 4;
        // A tile without a full set of four offsets stays in its original place.
        if (first + 4 > state.cornerOffsets.size()) return;
        for (std::size_t i = 0; i < 4; ++i) tile.corners[i] = tile.corners[i] + state.cornerOffsets[first + i];
    });
}

void shuffleTiles(float u, Grid& grid, const TileEffectState& state) {
    forEachTile(grid, [&](int column, int row, Grid::Tile& tile) {
        auto index = static_cast<std::size_t>(grid.tileIndex(column, row));
        if (index >= state.order.size()) return;
        // Both places come from the original tiles, so the path is a straight line that does not
        // depend on earlier frames. With home x 20, destination x 100 and u = 0.25 the tile moves
        // 20 to the right.
        const Grid::Tile& home = grid.originalTiles[index];
        const Grid::Tile& destination = grid.originalTiles[static_cast<std::size_t>(state.order[index])];
        float dx = destination.corners[0].x - home.corners[0].x;
        float dy = destination.corners[0].y - home.corners[0].y;
        moveTile(tile, dx * u, dy * u, 0);
    });
}

// Where a tile stands in the sweep of a fade, 0 (goes first) to 1 (goes last).
float fadeRank(GridEffectKind kind, int column, int row, const Grid& grid) {
    // Measured at the tile's centre, so a rank is never exactly 0 or 1: with 4 columns, column 0
    // gives 0.125 and column 3 gives 0.875.
    float across = (static_cast<float>(column) + 0.5f) / static_cast<float>(grid.columns());
    float up = (static_cast<float>(row) + 0.5f) / static_cast<float>(grid.rows());
    switch (kind) {
    case GridEffectKind::TilesFadeTopRight: return (across + up) / 2;
    case GridEffectKind::TilesFadeBottomLeft: return 1 - (across + up) / 2;
    case GridEffectKind::TilesFadeUp: return up;
    // Of the kinds fadeOutTiles is called with, only TilesFadeDown gets here; the rows with the
    // largest `up` go first.
    default: return 1 - up;
    }
}

// Each tile shrinks and fades over its own window of the duration; the last tile's window
// ends at u = 1, so every tile is gone then and every tile is whole at u = 0.
void fadeOutTiles(GridEffectKind kind, float u, Grid& grid) {
    bool rowsOnly = kind == GridEffectKind::TilesFadeUp || kind == GridEffectKind::TilesFadeDown;
    forEachTile(grid, [&](int column, int row, Grid::Tile& tile) {
        float keep = fadeBandOpacity(u, fadeRank(kind, column, row, grid), kFadeBand);
        if (keep >= 1) return;
        if (keep <= 0) {
            tile.visible = false;
            tile.opacity = 0;
            // The row fades keep each tile's full width and close only its height, like a blind;
            // the corner fades close the tile to a point.
            shrinkTile(tile, rowsOnly ? 1 : 0, 0);
            return;
        }
        shrinkTile(tile, rowsOnly ? 1 : keep, keep);
        tile.opacity = keep;
    });
}

void turnOffTiles(float u, Grid& grid, const TileEffectState& state) {
    // The empty function is there for the reset alone: tiles not yet due are shown as in the
    // original, even when u runs backwards.
    forEachTile(grid, [](int, int, Grid::Tile&) {});
    auto count = static_cast<float>(state.order.size());
    // Whole tiles only: with 10 tiles, u = 0.25 gives 2.5 and so 2 tiles off. The clamp keeps the
    // count within `order` when u lies outside 0 to 1.
    auto off = static_cast<std::size_t>(std::clamp(std::floor(u * count), 0.0f, count));
    for (std::size_t i = 0; i < off; ++i) {
        Grid::Tile& tile = grid.tiles[static_cast<std::size_t>(state.order[i])];
        tile.visible = false;
        tile.opacity = 0;
    }
}

void wavesTiles(const GridEffectDef& def, float u, Grid& grid) {
    float amplitude = def.amplitude * def.amplitudeRate;
    // One full turn per wave: with waves = 2 the phase runs from 0 to 4 pi over the effect.
    float phase = u * kPi * 2 * static_cast<float>(def.waves);
    forEachTile(grid, [&](int, int, Grid::Tile& tile) {
        const Grid::Vertex& corner = tile.corners[0];
        moveTile(tile, 0, 0, std::sin(phase + (corner.x + corner.y) * kWavePhasePerPoint) * amplitude);
    });
}

void jumpTiles(const GridEffectDef& def, float u, Grid& grid) {
    float amplitude = def.amplitude * def.amplitudeRate;
    // With jumps = 1 the lift is +amplitude at u = 0.25, zero at 0.5 and -amplitude at 0.75.
    // Neighbouring tiles take opposite signs below, in a chequerboard.
    float lift = std::sin(kPi * u * 2 * static_cast<float>(def.jumps)) * amplitude;
    forEachTile(grid, [&](int column, int row, Grid::Tile& tile) {
        moveTile(tile, 0, 0, (column + row) % 2 == 0 ? lift : -lift);
    });
}

void splitRows(float u, Grid& grid) {
    float width = grid.picture().width;
    forEachTile(grid, [&](int, int row, Grid::Tile& tile) {
        // Even rows go towards -x and odd rows towards +x, each by a whole picture width at u = 1.
        // With a width of 480 and u = 0.5 they stand 240 to either side.
        moveTile(tile, (row % 2 == 0 ? -width : width) * u, 0, 0);
    });
}

void splitColumns(float u, Grid& grid) {
    float height = grid.picture().height;
    forEachTile(grid, [&](int column, int, Grid::Tile& tile) {
        moveTile(tile, 0, (column % 2 == 0 ? -height : height) * u, 0);
    });
}

}  // namespace

TileEffectState prepareTiles(GridEffectKind kind, const GridEffectDef& def, const Grid& grid,
                             PrivateRandom& random) {
    TileEffectState state;
    int count = grid.columns() * grid.rows();
    if (kind == GridEffectKind::TileShuffle || kind == GridEffectKind::TilesTurnOff) {
        // The order comes from the definition's seed and not from `random`, so equal seeds and
        // tile counts ask for the same order, and `random` is left undisturbed.
        state.order = shuffledOrder(count, def.seed);
    } else if (kind == GridEffectKind::ShatterTiles) {
        state.cornerOffsets.resize(static_cast<std::size_t>(count) * 4);
        // Each corner is drawn separately, so tiles are distorted as well as moved. Offsets lie
        // four to a tile, the layout shatteredTiles reads by tile index.
        for (Grid::Vertex& offset : state.cornerOffsets) {
            offset.x = randomMinus1To1(random) * def.range;
            offset.y = randomMinus1To1(random) * def.range;
            if (def.shakeZ) offset.z = randomMinus1To1(random) * def.range;
        }
    }
    return state;
}

void deformTiles(GridEffectKind kind, const GridEffectDef& def, float u, Grid& grid,
                 PrivateRandom& random, const TileEffectState& state) {
    if (grid.kind() != Grid::Kind::Tiles) return;
    switch (kind) {
    case GridEffectKind::JitterTiles: return shakyTiles(def, grid, random);
    case GridEffectKind::ShatterTiles: return shatteredTiles(grid, state);
    case GridEffectKind::TileShuffle: return shuffleTiles(u, grid, state);
    case GridEffectKind::TilesFadeTopRight:
    case GridEffectKind::TilesFadeBottomLeft:
    case GridEffectKind::TilesFadeUp:
    case GridEffectKind::TilesFadeDown: return fadeOutTiles(kind, u, grid);
    case GridEffectKind::TilesTurnOff: return turnOffTiles(u, grid, state);
    case GridEffectKind::TileWaves: return wavesTiles(def, u, grid);
    case GridEffectKind::TileJumps: return jumpTiles(def, u, grid);
    case GridEffectKind::RowsSplit: return splitRows(u, grid);
    case GridEffectKind::ColumnsSplit: return splitColumns(u, grid);
    // Other kinds return without even the reset, leaving the tiles as they are.
    default: return;
    }
}

}  // namespace engine
