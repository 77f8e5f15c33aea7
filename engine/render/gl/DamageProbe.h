#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gl/DamageGrid.h"

namespace engine {

// Measures how well a frame's damage fits what really changed: each drawn frame is read back
// and compared with the one drawn before it. Costs a full read-back per frame, so only for
// instrumented runs.
class DamageProbe {
public:
    // Totals over every frame measured.
    struct Totals {
        long long frames = 0;
        // Pixels inside the damaged rectangles (overlaps counted once per rectangle).
        long long damaged = 0;
        // Pixels that differ from the frame before.
        long long changed = 0;
        // Pixels of frames drawn in part that differ from the same frame drawn whole.
        long long wrong = 0;
        // Pixels of the 16-px tiles that hold a changed pixel: what tiles could reach at best.
        long long changedTiles = 0;
    };

    // Reads back the `width` × `height` picture of the framebuffer bound now and counts it
    // against `damaged`, the rectangles drawn again this frame.
    void measure(int width, int height, const std::vector<PixelRect>& damaged);
    // Reads back the framebuffer bound now, the last measured frame drawn whole, and counts the
    // pixels that differ from it.
    void compareWithBound(int width, int height);
    const Totals& totals() const { return totals_; }

private:
    Totals totals_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> previous_;
    std::vector<std::uint32_t> current_;
};

}  // namespace engine
