#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// Where a picture of `width` × `height` RGBA texels (top row first) shows fully opaque whatever
// the filtering, in texels from its top-left corner: the largest rectangle of texels with full
// alpha, a texel in from its edges, so that every sample inside it, nearest or bilinear, reads
// opaque texels only. Empty when there is no such rectangle. One pass over the texels.
Rect opaqueCover(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace engine
