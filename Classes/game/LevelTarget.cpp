/*
 * Computes a level's target score from four straight lines that grow steeper, and the level number
 * shown to the player.
 */
#include "Classes/game/LevelTarget.h"

#include <climits>
#include <cstdint>
#include <cstdio>

namespace hexstars {

int levelTarget(int mapNumber) {
    const std::int64_t n = mapNumber < 0 ? 0 : mapNumber;
    std::int64_t target = 0;
    // Targets keep rising across the joins: index 4 gives 9000, 5 gives 11500, 9 gives 21500 and
    // 10 gives 24500.
    if (n <= 4) {
        target = 2000 * n + 1000;
    } else if (n <= 9) {
        target = 2500 * n - 1000;
    } else if (n <= 14) {
        target = 3000 * n - 5500;
    } else {
        target = 4000 * n - 19500;
    }
    return target > INT_MAX ? INT_MAX : static_cast<int>(target);
}

std::string levelNumberText(int mapNumber) {
    char text[24];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(mapNumber) + 1);
    return text;
}

}  // namespace hexstars
