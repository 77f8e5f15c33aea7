#include "engine/render/gl/PictureCover.h"

namespace engine {

Rect opaqueCover(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::vector<int> heights(static_cast<std::size_t>(width) + 1, 0);
    std::vector<int> stack;
    stack.reserve(heights.size());
    long best = 0;
    int bestLeft = 0, bestTop = 0, bestWidth = 0, bestHeight = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool full = rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] == 255;
            heights[x] = full ? heights[x] + 1 : 0;
        }
        stack.clear();
        // heights[width] stays 0: it closes every span still open at the row's end.
        for (int x = 0; x <= width; ++x) {
            while (!stack.empty() && heights[stack.back()] >= heights[x]) {
                const int tall = heights[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(tall) * (x - left);
                if (area > best) {
                    best = area;
                    bestLeft = left;
                    bestTop = y + 1 - tall;
                    bestWidth = x - left;
                    bestHeight = tall;
                }
            }
            stack.push_back(x);
        }
    }
    if (bestWidth <= 2 || bestHeight <= 2) return {};
    return {{static_cast<float>(bestLeft + 1), static_cast<float>(bestTop + 1)},
            {static_cast<float>(bestWidth - 2), static_cast<float>(bestHeight - 2)}};
}

}  // namespace engine
