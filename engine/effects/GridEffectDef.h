#pragma once

#include <optional>

#include "engine/base/Geometry.h"

namespace engine {

// The grid effects. Mesh effects move the vertices of a mesh laid over the node's picture;
// tile effects cut the picture into separate tiles and move, shrink or hide them.
enum class GridEffectKind {
    Jitter,           // mesh vertices jitter at random by up to `range` points
    DepthWaves,           // waves across the mesh in depth
    TurnOverSideways,           // the picture turns over around its vertical centre line, left edge first
    TurnOverUpright,           // the picture turns over around its horizontal centre line, top edge first
    Lens,            // a magnifying disc of `radius` at `centre`
    Ripple,          // circular depth waves spreading from `centre` within `radius`
    Wobble,            // the inner vertices wobble in the picture's plane
    Sway,             // the rows sway sideways and/or the columns up and down
    Twist,             // the mesh twists around `centre`
    PageCurl,        // the picture curls away from its bottom-right corner like a page
    JitterTiles,      // each tile jitters at random as a whole
    ShatterTiles,  // the tiles are knocked out of place once and stay there
    TileShuffle,      // every tile slides to the place of another (order from `seed`)
    TilesFadeTopRight,    // tiles shrink away, from the bottom-left corner to the top-right one
    TilesFadeBottomLeft,    // tiles shrink away, from the top-right corner to the bottom-left one
    TilesFadeUp,    // tiles shrink away row by row, bottom row first
    TilesFadeDown,  // tiles shrink away row by row, top row first
    TilesTurnOff,      // tiles switch off one by one in an order from `seed`
    TileWaves,      // the tiles rise and fall in depth in waves
    TileJumps,       // alternate tiles jump towards and away from the viewer
    RowsSplit,         // `splitRows` rows slide out sideways, alternately left and right
    ColumnsSplit,         // `splitColumns` columns slide out, alternately up and down
};

// Number of kinds, for tables over every effect.
inline constexpr int kGridEffectKindCount = static_cast<int>(GridEffectKind::ColumnsSplit) + 1;

// Cells of an effect grid: columns across, rows up.
struct GridSize {
    int columns = 15;
    int rows = 10;
};

// Parameters of a grid effect; each kind reads the ones its comment above names.
struct GridEffectDef {
    GridSize gridSize;                // cells of the mesh or tile grid; default 15 x 10
    float range = 5;                  // points of random jitter (shaky, shattered)
    bool shakeZ = false;              // jitter in depth as well (shaky, shattered)
    int waves = 4;                    // full waves over the duration
    float amplitude = 20;             // points of displacement (twirl: strength of the twist)
    float amplitudeRate = 1;          // multiplies the amplitude
    std::optional<Point> centre;      // in the node's own points; default: the picture's centre
    float radius = 240;               // points (lens, ripple)
    float lensEffect = 0.7f;          // extra magnification at the lens's centre (0 = none)
    bool horizontal = true;           // waves: rows sway sideways
    bool vertical = true;             // waves: columns sway up and down
    long seed = 0;                    // order of shuffled and turned-off tiles, jitter sequence
    int twirls = 1;                   // full twists over the duration
    int jumps = 2;                    // full jumps over the duration
    int splitRows = 9;                // rows of a row split
    int splitColumns = 9;             // columns of a column split
};

// True for the kinds that work on separate tiles rather than on a mesh.
bool isTiledEffect(GridEffectKind kind);
// True for the kinds whose finished state differs from the plain picture (turned over,
// shuffled, faded or slid away): their grid stays on so that a following reverse continues.
bool keepsEndState(GridEffectKind kind);
// The kind's name, as written in the enum (for logs and test messages).
const char* gridEffectName(GridEffectKind kind);

}  // namespace engine
