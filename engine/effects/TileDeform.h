#pragma once

#include <vector>

#include "engine/effects/GridEffectDef.h"
#include "engine/scene/Grid.h"

namespace engine {

class PrivateRandom;

// What a tile effect fixes when it starts: the tile order (shuffle: the tile whose place
// tile i moves to; turn-off: the tiles in the order they switch off) and the corner offsets
// of shattered tiles.
struct TileEffectState {
    std::vector<int> order;
    std::vector<Grid::Vertex> cornerOffsets;  // 4 per tile
};

// The start-time state of a tile effect on `grid`.
TileEffectState prepareTiles(GridEffectKind kind, const GridEffectDef& def, const Grid& grid,
                             PrivateRandom& random);

// Writes the tiles of a tile effect at progress u (0 = start, 1 = end) into `grid.tiles`,
// computed afresh from `grid.originalTiles`. Mesh kinds are ignored.
void deformTiles(GridEffectKind kind, const GridEffectDef& def, float u, Grid& grid,
                 PrivateRandom& random, const TileEffectState& state);

}  // namespace engine
