/*
 * Computes a repeatable tile order and each tile's fade opacity from the arguments alone.
 */
#include "engine/base/TileRules.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/base/Random.h"

namespace engine {

std::vector<int> shuffledOrder(int count, long seed) {
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    PrivateRandom random(seed);
    for (std::size_t i = order.size(); i > 1; --i) {
        auto j = static_cast<std::size_t>(random.next()) % i;
        std::swap(order[i - 1], order[j]);
    }
    return order;
}

float fadeBandOpacity(float progress, float rank, float band) {
    // band must not be 0. With band 0.5, progress 0.5 and rank 0.5: 1 - (0.75 - 0.5) / 0.5 = 0.5.
    return std::clamp(1 - (progress * (1 + band) - rank) / band, 0.0f, 1.0f);
}

}  // namespace engine
