#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A rectangle of surface pixels (origin bottom left).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The damaged part of a surface on a grid of square tiles: separate changes stay apart instead
// of merging into one box around them all. Kept from frame to frame, so that marking and
// reading it allocates nothing once warm.
class DamageGrid {
public:
    // An empty grid over `width` × `height` pixels in tiles of `tile` pixels a side.
    void reset(int width, int height, int tile);
    // Marks every tile `box` touches (clipped to the surface); with a `radius` above 0 only
    // those that also reach within `radius` of (`centreX`, `centreY`); none that `hidden`
    // together hold whole.
    void add(const PixelRect& box, float centreX = 0, float centreY = 0, float radius = 0,
             std::span<const PixelRect> hidden = {});
    // Rectangles apart from each other that together cover the marked tiles (clipped to the
    // surface): runs of marked tiles along each row, a run joined with the one of the same
    // columns in the row below; then the two whose joint box grows least are joined (taking in
    // any other it overlaps) while there are more than `most`, or while that draws fewer than
    // `worth` pixels more than they hold (a rectangle costs what about that many pixels do).
    void rectangles(std::size_t most, long worth, std::vector<PixelRect>& out) const;
    // Pixels of the marked tiles (within the surface).
    long markedPixels() const;

private:
    PixelRect tileRect(int column, int row, int columns) const;
    // Whether the rectangles of hiding_ that span the tile's rows together span its columns.
    bool isHidden(int column, int row) const;
    void join(std::size_t most, long worth, std::vector<PixelRect>& out) const;

    int width_ = 0;
    int height_ = 0;
    int tile_ = 16;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> marked_;
    // Scratch of join(), kept so that a warm grid allocates nothing: per rectangle, whether it
    // is still there (2: being taken in), its best partner and their growth.
    mutable std::vector<std::uint8_t> alive_;
    mutable std::vector<std::size_t> partner_;
    mutable std::vector<long> growth_;
    // Scratch of add(): the hidden rectangles that meet its box.
    std::vector<PixelRect> hiding_;
};

}  // namespace engine
