#pragma once

#include "engine/effects/GridEffectDef.h"

namespace engine {

class Grid;
class PrivateRandom;

// Writes the deformed vertices of a mesh effect at progress u (0 = start, 1 = end) into
// `grid.deformed`, computed afresh from `grid.original`. `random` feeds the jitter of Jitter.
// Tile kinds are ignored.
void deformMesh(GridEffectKind kind, const GridEffectDef& def, float u, Grid& grid,
                PrivateRandom& random);

}  // namespace engine
