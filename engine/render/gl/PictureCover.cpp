#include "engine/render/gl/PictureCover.h"

#include <algorithm>

namespace engine {
namespace {

// Texels of full alpha whose eight neighbours (inside the picture) have full alpha too.
std::vector<std::uint8_t> safeTexels(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::vector<std::uint8_t> safe(static_cast<std::size_t>(width) * height, 0);
    const auto full = [&](int x, int y) { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] == 255; };
    for (int y = 1; y + 1 < height; ++y) {
        for (int x = 1; x + 1 < width; ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1 && all; ++dy) {
                for (int dx = -1; dx <= 1 && all; ++dx) all = full(x + dx, y + dy);
            }
            safe[static_cast<std::size_t>(y) * width + x] = all ? 1 : 0;
        }
    }
    return safe;
}

// The largest rectangle of safe texels within columns [first, last): for each row the heights
// of safe columns above it, the widest span under each height found with a stack.
Rect largestWithin(const std::vector<std::uint8_t>& safe, int width, int height, int first, int last) {
    const int columns = last - first;
    std::vector<int> heights(static_cast<std::size_t>(columns) + 1, 0);
    std::vector<int> stack;
    stack.reserve(heights.size());
    long best = 0;
    Rect found;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < columns; ++x) {
            heights[x] = safe[static_cast<std::size_t>(y) * width + first + x] ? heights[x] + 1 : 0;
        }
        stack.clear();
        // heights[columns] stays 0: it closes every span still open at the row's end.
        for (int x = 0; x <= columns; ++x) {
            while (!stack.empty() && heights[stack.back()] >= heights[x]) {
                const int tall = heights[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(tall) * (x - left);
                if (area <= best) continue;
                best = area;
                found = {{static_cast<float>(first + left), static_cast<float>(y + 1 - tall)},
                         {static_cast<float>(x - left), static_cast<float>(tall)}};
            }
            stack.push_back(x);
        }
    }
    return found;
}

bool holds(const Rect& outer, const Rect& inner) {
    return outer.minX() <= inner.minX() && outer.minY() <= inner.minY() && inner.maxX() <= outer.maxX() &&
           inner.maxY() <= outer.maxY();
}

}  // namespace

PictureCover opaqueCover(const std::vector<std::uint8_t>& rgba, int width, int height) {
    PictureCover cover;
    if (width < 3 || height < 3) return cover;
    const std::vector<std::uint8_t> safe = safeTexels(rgba, width, height);
    const auto keep = [&cover](const Rect& area) {
        if (area.size.width <= 0 || area.size.height <= 0 || cover.count == PictureCover::kMostAreas) return;
        for (int i = 0; i < cover.count; ++i) {
            if (holds(cover.areas[i], area)) return;
        }
        cover.areas[cover.count++] = area;
    };
    keep(largestWithin(safe, width, height, 0, width));
    // Bands two steps wide, a step apart, so that neighbouring rectangles overlap.
    constexpr int kBands = PictureCover::kMostAreas - 1;
    const int step = (width + kBands) / (kBands + 1);
    for (int band = 0; band < kBands; ++band) {
        const int first = band * step;
        if (first >= width) break;
        keep(largestWithin(safe, width, height, first, std::min(width, first + 2 * step)));
    }
    return cover;
}

}  // namespace engine
