#pragma once

#include <cairo.h>

namespace assetgen {

// Softens an ARGB image surface in place with three box-blur passes (close to a Gaussian of
// about `radius` pixels). Integer arithmetic only, so the result is the same on every run.
void blurSurface(cairo_surface_t* surface, int radius);

}  // namespace assetgen
