#pragma once

#include <cstdint>

namespace engine {

// One corner of a textured quad: position (points of the target drawn into), texture
// coordinate, premultiplied RGBA colour packed as bytes r, g, b, a.
struct QuadVertex {
    float x, y;
    float u, v;
    std::uint32_t colour;
};

// Corners bottom left, bottom right, top left, top right.
struct Quad {
    QuadVertex corners[4];
};

// Packs a colour (0-255 tint) and an opacity (0..1) premultiplied as a vertex colour.
std::uint32_t packColour(std::uint8_t r, std::uint8_t g, std::uint8_t b, float opacity);

}  // namespace engine
