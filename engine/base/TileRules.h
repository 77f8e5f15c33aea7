#pragma once

#include <vector>

namespace engine {

// The rules that tiled transitions and tiled grid effects share.

// The indices 0..count-1 shuffled by a private generator seeded `seed` (the shared random
// source is not touched), so one seed always gives one order.
std::vector<int> shuffledOrder(int count, long seed);

// Opacity 0..1 of a tile in a fade sweep at `progress` 0..1. A soft edge `band` wide (as a
// share of the sweep) runs across the ranks from before rank 0 (the first tile to go) to past
// rank 1 (the last), so every tile is whole at 0 and gone at 1.
float fadeBandOpacity(float progress, float rank, float band);

}  // namespace engine
