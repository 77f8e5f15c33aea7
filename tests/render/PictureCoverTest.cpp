/*
 * Checks opaqueCover, which picks rectangles of a picture that can hide what is drawn behind them.
 * Small pictures written as text become RGBA bytes, and the resulting areas are tested from two
 * sides: sampling an area must not reach a texel that is less than fully opaque, and the areas
 * must still hold the texels listed for the case. The first check alone would pass for an empty
 * cover, the second alone for one that is too large.
 */
#include "engine/render/gl/PictureCover.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// A picture drawn in characters, top row first: '#' a texel of full alpha, '+' one nearly
// opaque, '.' a transparent one.
std::vector<std::uint8_t> pictureOf(const std::vector<std::string>& rows) {
    std::vector<std::uint8_t> rgba;
    for (const std::string& row : rows) {
        for (char texel : row) {
            // Alpha 254 is there to show that only 255 counts as opaque.
            const std::uint8_t alpha = texel == '#' ? 255 : texel == '+' ? 254 : 0;
            rgba.insert(rgba.end(), {200, 100, 50, alpha});
        }
    }
    return rgba;
}

bool inside(const Rect& area, int x, int y) {
    // Texel x fills the span from x to x + 1, so both its edges must lie in the area; touching the
    // area's edge is allowed.
    return area.minX() <= x && x + 1 <= area.maxX() && area.minY() <= y && y + 1 <= area.maxY();
}

TEST(PictureCoverTest, CoversOnlyTexelsWhoseFilteringReadsOpaqueTexelsAndMostOfThem) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        // Texels the cover must hold, none when empty.
        std::vector<Rect> held;
    } cases[] = {
        {"all opaque", {"#####", "#####", "#####", "#####"}, {{{1, 1}, {3, 2}}}},
        {"a disc", {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."},
         {{{2, 2}, {3, 3}}}},
        {"a stepped top edge, as of hills",
         {"............", "######......", "######......", "############", "############", "############"},
         {{{1, 2}, {4, 3}}, {{1, 4}, {10, 1}}}},
        {"nearly opaque texels hide nothing", {"+++++", "+++++", "+++++", "+++++"}, {}},
        {"too thin to sample inside", {"##########", "##########", "..........", "##########"}, {}},
        {"transparent", {"....", "....", "...."}, {}},
    };
    for (const auto& c : cases) {
        const int width = static_cast<int>(c.rows[0].size());
        const int height = static_cast<int>(c.rows.size());
        const PictureCover cover = opaqueCover(pictureOf(c.rows), width, height);
        EXPECT_EQ(cover.count == 0, c.held.empty()) << c.what;
        for (int i = 0; i < cover.count; ++i) {
            // In the 5 x 4 opaque picture, an area from (1, 1) to (4, 3) reads columns 0 to 4 and
            // rows 0 to 3, which is the whole picture and no more.
            const Rect& area = cover.areas[i];
            // A sample inside a texel reads it and its neighbours at most.
            for (int y = static_cast<int>(area.minY()) - 1; y <= static_cast<int>(area.maxY()); ++y) {
                for (int x = static_cast<int>(area.minX()) - 1; x <= static_cast<int>(area.maxX()); ++x) {
                    // A neighbour beyond the picture's edge counts as not opaque, so an area has
                    // to stay one texel inside. The bounds are tested before the row is indexed.
                    const bool opaque = x >= 0 && y >= 0 && x < width && y < height && c.rows[y][x] == '#';
                    EXPECT_TRUE(opaque) << c.what << ": area " << i << " samples texel " << x << ", " << y;
                }
            }
        }
        // Each Rect is a corner and a size, so {{1, 4}, {10, 1}} lists texels 1 to 10 of row 4.
        // They may be spread over several areas, but a single texel must fit whole into one.
        for (const Rect& held : c.held) {
            for (int y = static_cast<int>(held.minY()); y < static_cast<int>(held.maxY()); ++y) {
                for (int x = static_cast<int>(held.minX()); x < static_cast<int>(held.maxX()); ++x) {
                    bool found = false;
                    for (int i = 0; i < cover.count; ++i) found = found || inside(cover.areas[i], x, y);
                    EXPECT_TRUE(found) << c.what << ": texel " << x << ", " << y << " not covered";
                }
            }
        }
    }
}

}  // namespace
}  // namespace engine
