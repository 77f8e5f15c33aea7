/*
 * Divides a pixel area into square tiles, marks those that changed boxes touch, and turns the
 * marks into a short list of rectangles that do not overlap. Marks add up from call to call until
 * reset clears them; extraction first joins equal runs of neighbouring rows, then merges boxes
 * while there are too many or the extra area is small. The lists used while working are members
 * reused between calls, and const methods write them too, so one grid must not be used by two
 * threads at once.
 */
#include "engine/render/gl/DamageGrid.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const int left = std::min(a.x, b.x);
    const int bottom = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

// Widened before multiplying, so the product is made in long.
long area(const PixelRect& r) { return static_cast<long>(r.width) * r.height; }

// Edges that merely touch do not overlap: a box from 0 to 4 and one from 4 to 8 stay separate.
bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

void DamageGrid::reset(int width, int height, int tile) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    tile_ = std::max(1, tile);
    // Rounded up so that a partial tile covers the rest: width 100 with tile 32 gives 4 columns,
    // the last 4 pixels wide.
    columns_ = (width_ + tile_ - 1) / tile_;
    rows_ = (height_ + tile_ - 1) / tile_;
    marked_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
}

// A radius of 0 or less turns the circle test off. Otherwise a tile is marked just when its
// nearest point lies within the radius of the centre.
void DamageGrid::add(const PixelRect& box, float centreX, float centreY, float radius,
                     std::span<const PixelRect> hidden) {
    // Clipped to the grid, which keeps the row and column numbers below inside marked_.
    const int left = std::max(0, box.x);
    const int bottom = std::max(0, box.y);
    const int right = std::min(width_, box.x + box.width);
    const int top = std::min(height_, box.y + box.height);
    if (right <= left || top <= bottom) return;
    // Those that meet the tiles the box touches.
    const int tilesLeft = left / tile_ * tile_;
    const int tilesBottom = bottom / tile_ * tile_;
    // The last pixel inside the box decides, hence the minus 1: with tile 32 a right edge of 64
    // stays 64, while 65 becomes 96.
    const int tilesRight = ((right - 1) / tile_ + 1) * tile_;
    const int tilesTop = ((top - 1) / tile_ + 1) * tile_;
    hiding_.clear();
    for (const PixelRect& cover : hidden) {
        if (cover.width > 0 && cover.height > 0 && cover.x < tilesRight && tilesLeft < cover.x + cover.width &&
            cover.y < tilesTop && tilesBottom < cover.y + cover.height) {
            hiding_.push_back(cover);
        }
    }
    for (int row = bottom / tile_; row <= (top - 1) / tile_; ++row) {
        std::uint8_t* line = marked_.data() + static_cast<std::size_t>(row) * columns_;
        // The tile's point nearest the centre decides.
        const float dy = std::max(
            {0.0f, static_cast<float>(row * tile_) - centreY, centreY - static_cast<float>((row + 1) * tile_)});
        for (int column = left / tile_; column <= (right - 1) / tile_; ++column) {
            // A marked tile stays marked, so the costlier tests are skipped.
            if (line[column]) continue;
            if (radius > 0) {
                const float dx = std::max({0.0f, static_cast<float>(column * tile_) - centreX,
                                           centreX - static_cast<float>((column + 1) * tile_)});
                if (dx * dx + dy * dy > radius * radius) continue;
            }
            // The whole tile must be hidden, even if the box touches just a part of it, because a
            // marked tile is later drawn as a whole.
            if (hiding_.empty() || !isHidden(column, row)) line[column] = 1;
        }
    }
}

// For a tile from 0 to 32, covers from 0 to 20 and 16 to 40 move the reached column to 20 and then
// 40, so it is hidden. Covers spanning just some of the tile's rows are ignored: two stacked
// halves do not hide it, which at worst marks a tile needlessly. The loop ends because a pass that
// moves nothing stops it.
bool DamageGrid::isHidden(int column, int row) const {
    const PixelRect tile = tileRect(column, row, 1);
    // Walks the tile's columns from the left, each step to the farthest right edge of a
    // rectangle that spans its rows and holds the column reached.
    int reached = tile.x;
    for (bool moved = true; moved && reached < tile.x + tile.width;) {
        moved = false;
        for (const PixelRect& cover : hiding_) {
            if (cover.y > tile.y || cover.y + cover.height < tile.y + tile.height) continue;
            if (cover.x <= reached && cover.x + cover.width > reached) {
                reached = cover.x + cover.width;
                moved = true;
            }
        }
    }
    return reached >= tile.x + tile.width;
}

// Spans `columns` tiles of one row, cut at the grid's edge: with width 100 and tile 32, column 3
// starts at 96 and is 4 wide.
PixelRect DamageGrid::tileRect(int column, int row, int columns) const {
    const int x = column * tile_;
    const int y = row * tile_;
    return {x, y, std::min(width_, x + columns * tile_) - x, std::min(height_, y + tile_) - y};
}

void DamageGrid::rectangles(std::size_t most, long worth, std::vector<PixelRect>& out) const {
    out.clear();
    // Runs of the row below still open for joining: [first, last) of `out`.
    std::size_t openFirst = 0;
    std::size_t openLast = 0;
    for (int row = 0; row < rows_; ++row) {
        const std::uint8_t* line = marked_.data() + static_cast<std::size_t>(row) * columns_;
        const std::size_t rowFirst = out.size();
        for (int column = 0; column < columns_;) {
            if (!line[column]) {
                ++column;
                continue;
            }
            int end = column;
            while (end < columns_ && line[end]) ++end;
            const PixelRect run = tileRect(column, row, end - column);
            bool joined = false;
            for (std::size_t i = openFirst; i < openLast; ++i) {
                // A copy, since the push_back below may move the vector's storage. The old entry
                // gets width 0, which no run has, so it cannot match again.
                PixelRect below = out[i];
                if (below.x == run.x && below.width == run.width && below.y + below.height == run.y) {
                    below.height += run.height;
                    // Kept open for the row above: moved into this row's range.
                    out[i].width = 0;
                    out.push_back(below);
                    joined = true;
                    break;
                }
            }
            if (!joined) out.push_back(run);
            column = end;
        }
        // A run can join just with the row directly below, so the open range is replaced after
        // each row, even an empty one.
        openFirst = rowFirst;
        openLast = out.size();
    }
    // The emptied entries must go before join, which would count them as rectangles.
    out.erase(std::remove_if(out.begin(), out.end(), [](const PixelRect& r) { return r.width == 0; }), out.end());
    join(std::max<std::size_t>(most, 1), worth, out);
}

void DamageGrid::join(std::size_t most, long worth, std::vector<PixelRect>& out) const {
    // Each rectangle's best partner (the one their joint box grows least with), kept up to
    // date as rectangles join, so that each join costs one pass over the rest.
    const std::size_t count = out.size();
    alive_.assign(count, 1);
    partner_.assign(count, 0);
    growth_.assign(count, 0);
    const auto findPartner = [&](std::size_t i) {
        growth_[i] = std::numeric_limits<long>::max();
        for (std::size_t j = 0; j < count; ++j) {
            if (j == i || !alive_[j]) continue;
            // The pixels the joint box covers beyond the two: 10 x 10 boxes at x 0 and x 20 in the
            // same rows give 300 - 200 = 100.
            const long growth = area(unite(out[i], out[j])) - area(out[i]) - area(out[j]);
            if (growth < growth_[i]) {
                growth_[i] = growth;
                partner_[i] = j;
            }
        }
    };
    for (std::size_t i = 0; i < count; ++i) findPartner(i);
    for (std::size_t left = count; left > 1;) {
        std::size_t a = 0;
        for (std::size_t i = 1; i < count; ++i) {
            // Slot 0 may already be dead, so the first live slot replaces it whatever its growth.
            if (alive_[i] && (!alive_[a] || growth_[i] < growth_[a])) a = i;
        }
        const std::size_t b = partner_[a];
        // Above the limit the cheapest pair is joined at whatever cost; at or below it, just when
        // the growth is less than `worth`.
        const bool needed = left > most;
        if (!needed && growth_[a] >= worth) break;
        // The joint box takes in every rectangle it overlaps, so that they stay apart.
        PixelRect joined = unite(out[a], out[b]);
        long inside = area(out[a]) + area(out[b]);
        std::size_t taken = 1;
        // Taking in one rectangle can make the box reach another, so the passes repeat until one
        // adds nothing. The mark 2 means taken on trial.
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t k = 0; k < count; ++k) {
                if (k == a || k == b || !alive_[k] || alive_[k] == 2 || !overlap(joined, out[k])) continue;
                joined = unite(joined, out[k]);
                inside += area(out[k]);
                alive_[k] = 2;
                ++taken;
                grew = true;
            }
        }
        // Checked again because the rectangles taken in changed the cost. Marks of 2 left by this
        // break are not zero, so the final loop still keeps those rectangles.
        if (!needed && area(joined) - inside >= worth) break;
        out[a] = joined;
        alive_[b] = 0;
        for (std::size_t k = 0; k < count; ++k) alive_[k] = alive_[k] == 2 ? 0 : alive_[k];
        left -= taken;
        findPartner(a);
        for (std::size_t k = 0; k < count; ++k) {
            if (k == a || !alive_[k]) continue;
            // A partner that is gone or has grown makes the stored growth stale, so the search is
            // done anew. For the others just the new box can be a better partner, and one
            // comparison is enough.
            if (!alive_[partner_[k]] || partner_[k] == a) {
                findPartner(k);
                continue;
            }
            const long growth = area(unite(out[k], out[a])) - area(out[k]) - area(out[a]);
            if (growth < growth_[k]) {
                growth_[k] = growth;
                partner_[k] = a;
            }
        }
    }
    // Moves the survivors to the front in place; kept is at most i, so nothing unread is
    // overwritten.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (alive_[i]) out[kept++] = out[i];
    }
    out.resize(kept);
}

// Tiles at the edge count with their clipped size: a fully marked 100 x 100 grid with tile 32
// gives 10000, not 16 times 1024.
long DamageGrid::markedPixels() const {
    long pixels = 0;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            if (marked_[static_cast<std::size_t>(row) * columns_ + column]) pixels += area(tileRect(column, row, 1));
        }
    }
    return pixels;
}

}  // namespace engine
