/*
 * Reads a drawn frame back from GL and counts, pixel by pixel, where it differs from the frame
 * measured before it. measure() leaves the newest frame in previous_ by swapping the two buffers;
 * compareWithBound() then reads a second picture into current_ and counts it against that frame.
 * So compareWithBound() has to follow measure() at the same size: at another size it counts
 * nothing.
 */
#include "engine/render/gl/DamageProbe.h"

#include <algorithm>

#include <GLES2/gl2.h>

namespace engine {

void DamageProbe::measure(int width, int height, const std::vector<PixelRect>& damaged) {
    if (width <= 0 || height <= 0) return;
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    current_.resize(pixels);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, current_.data());
    ++totals_.frames;
    for (const PixelRect& box : damaged) totals_.damaged += static_cast<long long>(box.width) * box.height;
    // The first frame, or one at a new size, has nothing to be compared with.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        // current_ takes over the older buffer here, whatever its size, which is why both methods
        // resize it before reading back.
        previous_.swap(current_);
        return;
    }
    constexpr int kTile = 16;
    const int columns = (width + kTile - 1) / kTile;
    const int rows = (height + kTile - 1) / kTile;
    std::vector<std::uint8_t> tiles(static_cast<std::size_t>(columns) * rows, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            if (current_[at] == previous_[at]) continue;
            ++totals_.changed;
            tiles[static_cast<std::size_t>(y / kTile) * columns + x / kTile] = 1;
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (!tiles[static_cast<std::size_t>(row) * columns + column]) continue;
            // Tiles on the far edges count only their pixels inside the frame: at width 100 the
            // seventh column is 100 - 96 = 4 wide.
            totals_.changedTiles += static_cast<long long>(std::min(kTile, width - column * kTile)) *
                                    std::min(kTile, height - row * kTile);
        }
    }
    previous_.swap(current_);
}

void DamageProbe::compareWithBound(int width, int height) {
    if (width != width_ || height != height_) return;
    current_.resize(previous_.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, current_.data());
    for (std::size_t at = 0; at < current_.size(); ++at) totals_.wrong += current_[at] != previous_[at] ? 1 : 0;
}

}  // namespace engine
