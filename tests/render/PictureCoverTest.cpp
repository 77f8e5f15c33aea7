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
            const std::uint8_t alpha = texel == '#' ? 255 : texel == '+' ? 254 : 0;
            rgba.insert(rgba.end(), {200, 100, 50, alpha});
        }
    }
    return rgba;
}

TEST(PictureCoverTest, TheLargestOpaqueRectangleATexelInFromItsEdges) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        Rect cover;
    } cases[] = {
        {"all opaque", {"#####", "#####", "#####", "#####"}, {{1, 1}, {3, 2}}},
        {"a disc: its widest rectangle",
         {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."},
         {{2, 2}, {3, 3}}},
        {"the larger of two blocks",
         {"###.......", "###.######", "###.######", "...#######", "...#######"},
         {{5, 2}, {4, 2}}},
        {"nearly opaque texels hide nothing", {"+++++", "+++++", "+++++", "+++++"}, {}},
        {"too thin to sample inside", {"##########", "##########", "..........", "##########"}, {}},
        {"transparent", {"....", "....", "...."}, {}},
    };
    for (const auto& c : cases) {
        const int width = static_cast<int>(c.rows[0].size());
        const int height = static_cast<int>(c.rows.size());
        const Rect cover = opaqueCover(pictureOf(c.rows), width, height);
        EXPECT_EQ(cover.origin.x, c.cover.origin.x) << c.what;
        EXPECT_EQ(cover.origin.y, c.cover.origin.y) << c.what;
        EXPECT_EQ(cover.size.width, c.cover.size.width) << c.what;
        EXPECT_EQ(cover.size.height, c.cover.size.height) << c.what;
    }
}

}  // namespace
}  // namespace engine
