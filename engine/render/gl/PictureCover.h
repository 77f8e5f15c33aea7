#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// Where a picture shows fully opaque whatever the filtering: a few rectangles of texels, from
// its top-left corner (y down), that may overlap.
struct PictureCover {
    static constexpr int kMostAreas = 6;
    std::array<Rect, kMostAreas> areas{};
    int count = 0;
};

// The cover of a picture of `width` × `height` RGBA texels (top row first): texels of full
// alpha whose eight neighbours have full alpha too, so that every sample inside them, nearest or
// bilinear, reads opaque texels only; of those the largest rectangle, and the largest within
// each of a few overlapping bands of columns (for a wavy edge). A few passes over the texels.
PictureCover opaqueCover(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace engine
