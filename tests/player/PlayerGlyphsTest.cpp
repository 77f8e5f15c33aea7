/*
 * Plays one key script in the player several times, with different arguments or stored settings,
 * and compares the screenshots pixel by pixel over chosen rectangles. The shoot helper runs the
 * player, decodes the picture it wrote and moves the file aside. The test takes the plain picture
 * first and measures the others against it. A setting written through the tool stays in force for
 * later runs of the same fixture, so the order of the steps matters. The define puts the stb_image
 * function bodies into this translation unit.
 */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "stb/stb_image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/player/PlayerRuns.h"

namespace hexstars::test {
namespace {

// The picker opened and colour 3 picked by keys, the cursor shown: stars on the board and in
// the picker at once.
const std::string kBoardAndPicker = std::string(kToNewGame) + "key m\nkey 3\nscreenshot shot\n";

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // True when the two pictures agree over the rectangle (design points, origin bottom left).
    bool sameAs(const Picture& other, int left, int bottom, int right, int top) const {
        for (int y = bottom; y < top; ++y) {
            for (int x = left; x < right; ++x) {
                // Rows are stored top first while y counts from the bottom, so at height 800 y = 0
                // reads row 799. The index comes from this picture's size and serves both, so the
                // other must be equally large and the rectangle must lie inside.
                const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
                for (int c = 0; c < 4; ++c) {
                    if (rgba[at + c] != other.rgba[at + c]) return false;
                }
            }
        }
        return true;
    }
};

Picture readPng(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    // Asking for 4 channels yields RGBA whatever the file holds, which the size of the copy below
    // relies on. The deleter frees the pixels on both ways out.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4), stbi_image_free);
    // A file that cannot be decoded leaves rgba empty, and the test asserts on that before it
    // compares pixels.
    if (!pixels) return picture;
    picture.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(picture.width) * picture.height * 4);
    return picture;
}

class PlayerGlyphs : public ::testing::Test {
protected:
    Picture shoot(const std::vector<std::string>& extraArgs) {
        std::vector<JsonValue> states;
        const ProcessResult result = runs.play(kBoardAndPicker, 7, states, extraArgs);
        EXPECT_EQ(result.status, 0) << result.err;
        const std::filesystem::path shot = runs.folder() / "shots" / "shot.png";
        Picture picture = readPng(shot);
        // Moved out of the way under a number counting from 1, so that a later run which writes no
        // picture cannot pass with an old one; the rename throws if the file is not there.
        std::filesystem::rename(shot, runs.folder() / ("shot-" + std::to_string(++shots) + ".png"));
        EXPECT_EQ(picture.width, 480);
        EXPECT_EQ(picture.height, 800);
        return picture;
    }

    PlayerRuns runs;
    int shots = 0;
};

TEST_F(PlayerGlyphs, GlyphsChangeTheStarsOnTheBoardAndInThePickerAndNothingElse) {
    const Picture plain = shoot({});
    const Picture glyphs = shoot({"--glyphs"});
    ASSERT_FALSE(plain.rgba.empty());
    ASSERT_FALSE(glyphs.rgba.empty());
    // The bottom-left star (cell (0, 0): x 19-63) and the picker's first colour (around (120, 538)).
    EXPECT_FALSE(glyphs.sameAs(plain, 22, 6, 60, 42)) << "the board's star carries a glyph";
    EXPECT_FALSE(glyphs.sameAs(plain, 100, 520, 140, 556)) << "the picker's star carries a glyph";
    EXPECT_TRUE(glyphs.sameAs(plain, 0, 740, 300, 800)) << "the top bar is the same";

    ASSERT_EQ(runs.tool({"settings", "set", "glyph_stars", "1"}).status, 0);
    // No argument this time: the look must come from the stored setting alone, over the whole 480
    // x 800 picture.
    const Picture fromSetting = shoot({});
    EXPECT_TRUE(fromSetting.sameAs(glyphs, 0, 0, 480, 800)) << "the setting gives the look --glyphs gives";
    ASSERT_EQ(runs.tool({"settings", "set", "glyph_stars", "0"}).status, 0);
    EXPECT_TRUE(shoot({}).sameAs(plain, 0, 0, 480, 800)) << "switched off, the stars are today's";
}

}  // namespace
}  // namespace hexstars::test
