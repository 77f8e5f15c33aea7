/*
 * Clamps opacity first so that no channel spills into its neighbour's byte: red 200 at 0.5 packs
 * as 100, with alpha 128 (127.5 rounded up).
 */
#include "engine/scene/Quad.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::uint32_t packColour(std::uint8_t r, std::uint8_t g, std::uint8_t b, float opacity) {
    const float a = std::clamp(opacity, 0.0f, 1.0f);
    const auto channel = [a](std::uint8_t value) { return static_cast<std::uint32_t>(std::lround(value * a)); };
    const auto alpha = static_cast<std::uint32_t>(std::lround(a * 255));
    return channel(r) | channel(g) << 8 | channel(b) << 16 | alpha << 24;
}

}  // namespace engine
