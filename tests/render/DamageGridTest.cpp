/*
 * Marks damaged boxes on a grid of tiles and checks which rectangles, and how many pixels, come
 * back to be redrawn. Each test sizes the grid with reset, marks it with add and then reads it
 * through rectangles or markedPixels, so the results are whole tiles, cut at the surface's edge.
 * The table-driven cases set the limit on rectangles against the price of joining them. The later
 * tests narrow what add marks, first by a disc and then by rectangles that hide the tile.
 */
#include "engine/render/gl/DamageGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct GridCase {
    const char* what;
    std::vector<PixelRect> damaged;
    std::size_t most;
    // Compared element by element, so the order of the rectangles counts as well as their extent.
    std::vector<PixelRect> expected;
    // Pixels a run is worth: joins that draw fewer more are made below the most.
    long worth = 0;
};

// Edges are half-open: {0, 0, 16, 16} and {16, 0, 16, 16} only touch, as 16 < 16 fails, and share
// no pixel.
bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class DamageGridCases : public ::testing::TestWithParam<GridCase> {};

// A grid of 16-pixel tiles over 100 × 80 pixels: the last column and row are cut short.
TEST_P(DamageGridCases, CoversTheTouchedTilesInFewRectangles) {
    const GridCase& c = GetParam();
    DamageGrid grid;
    grid.reset(100, 80, 16);
    for (const PixelRect& box : c.damaged) grid.add(box);
    std::vector<PixelRect> rectangles;
    grid.rectangles(c.most, c.worth, rectangles);
    EXPECT_EQ(rectangles, c.expected) << c.what;
    for (std::size_t a = 0; a < rectangles.size(); ++a) {
        for (std::size_t b = a + 1; b < rectangles.size(); ++b) {
            EXPECT_FALSE(overlap(rectangles[a], rectangles[b])) << c.what << ": rectangles " << a << " and " << b
                                                                << " overlap, their common pixels drawn twice";
        }
    }
}

// In the joint box case the tiles at x 0 and 64 join first: their box, 80 × 16, adds 768 pixels,
// while joining either to the middle column adds at least 1280. That box crosses the column, so
// the result grows to 80 × 48. In the last two cases a join draws 768 pixels instead of 512; the
// extra 256 is below a worth of 300 but not below 256.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageGridCases,
    ::testing::Values(
        GridCase{"nothing damaged", {}, 8, {}},
        GridCase{"one pixel marks its tile", {{17, 33, 1, 1}}, 8, {{16, 32, 16, 16}}},
        GridCase{"a box across tile edges marks every tile it touches", {{10, 10, 10, 10}}, 8, {{0, 0, 32, 32}}},
        GridCase{"two changes far apart stay apart", {{0, 0, 4, 4}, {90, 70, 4, 4}}, 8,
                 {{0, 0, 16, 16}, {80, 64, 16, 16}}},
        GridCase{"tiles at the surface's edge are cut to it", {{95, 75, 50, 50}}, 8, {{80, 64, 20, 16}}},
        GridCase{"boxes outside the surface mark nothing", {{-40, 0, 30, 10}, {0, 200, 5, 5}}, 8, {}},
        GridCase{"rows of equal runs join into one rectangle", {{0, 0, 20, 40}}, 8, {{0, 0, 32, 48}}},
        GridCase{"an L stays two rectangles", {{0, 0, 40, 10}, {0, 16, 10, 20}}, 8, {{0, 0, 48, 16}, {0, 16, 16, 32}}},
        GridCase{"past the most, the two that grow least join", {{0, 0, 1, 1}, {20, 0, 1, 1}, {90, 70, 1, 1}}, 2,
                 {{0, 0, 32, 16}, {80, 64, 16, 16}}},
        GridCase{"a joint box takes in any rectangle it overlaps",
                 {{32, 0, 16, 48}, {0, 16, 1, 1}, {64, 16, 1, 1}}, 2, {{0, 0, 80, 48}}},
        GridCase{"below the most, two join when that draws fewer pixels than a run is worth",
                 {{0, 0, 1, 1}, {40, 0, 1, 1}}, 8, {{0, 0, 48, 16}}, 300},
        GridCase{"and stay apart when it would draw as many", {{0, 0, 1, 1}, {40, 0, 1, 1}}, 8,
                 {{0, 0, 16, 16}, {32, 0, 16, 16}}, 256}));

TEST(DamageGrid, ADiscMarksOnlyTheTilesItReaches) {
    DamageGrid grid;
    grid.reset(64, 64, 16);
    // A disc of 20 pixels about the grid's middle: the four middle tiles and their four
    // neighbours along the axes; the corner tiles lie farther than 20 pixels.
    grid.add({12, 12, 40, 40}, 32, 32, 20);
    // The box alone would touch all 16 tiles. A corner tile's nearest point, such as (16, 16), is
    // about 22.6 pixels from the centre and drops out, while a side tile comes within 16.
    EXPECT_EQ(grid.markedPixels(), 12 * 16 * 16);
    std::vector<PixelRect> rectangles;
    grid.rectangles(8, 0, rectangles);
    EXPECT_EQ(rectangles, (std::vector<PixelRect>{{16, 0, 32, 16}, {0, 16, 64, 32}, {16, 48, 32, 16}}));
}

TEST(DamageGrid, CountsThePixelsOfTheMarkedTiles) {
    DamageGrid grid;
    grid.reset(100, 80, 16);
    grid.add({95, 0, 5, 1});
    grid.add({0, 0, 1, 1});
    EXPECT_EQ(grid.markedPixels(), 16 * 16 + 4 * 16 + 16 * 16) << "two tiles, the last cut to 4 columns, and one";
    grid.reset(100, 80, 16);
    EXPECT_EQ(grid.markedPixels(), 0) << "a reset grid is empty";
}

// The tile spans 16 to 32 each way. A hiding rectangle counts only if it spans all the tile's
// rows, and those that do must together leave no column open. The stacked pair covers every pixel,
// yet the tile stays marked: an unneeded redraw is accepted, a missed one is not.
TEST(DamageGrid, LeavesOutOnlyTilesTheHiddenRectanglesHoldWhole) {
    // One damaged 16-px tile at (16, 16), hidden by rectangles that may meet or overlap.
    const struct {
        const char* what;
        std::vector<PixelRect> hidden;
        bool marked;
    } cases[] = {
        {"one holding it", {{10, 10, 30, 30}}, false},
        {"two side by side", {{0, 0, 24, 48}, {24, 0, 24, 48}}, false},
        {"two overlapping", {{0, 14, 26, 20}, {20, 16, 20, 16}}, false},
        {"one a pixel short", {{17, 16, 16, 16}}, true},
        {"side by side, one a row short", {{0, 0, 24, 48}, {24, 17, 24, 31}}, true},
        {"a column between them", {{0, 0, 23, 48}, {24, 0, 24, 48}}, true},
        {"stacked: each spans a part of its rows only", {{0, 0, 48, 24}, {0, 24, 48, 24}}, true},
    };
    for (const auto& c : cases) {
        DamageGrid grid;
        grid.reset(64, 64, 16);
        grid.add({20, 20, 4, 4}, 0, 0, 0, c.hidden);
        EXPECT_EQ(grid.markedPixels() > 0, c.marked) << c.what;
    }
}

}  // namespace
}  // namespace engine
