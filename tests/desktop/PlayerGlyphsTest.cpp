/*
 * Compares screenshots of one seeded game taken with and without glyphs on the stars. The fixture
 * plays the same script for each picture, so differences come from the option or the stored
 * setting. Regions with stars must differ, the top bar must not, and the setting must give the
 * same picture as the option.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"
#include "tests/desktop/PngPicture.h"

namespace hexstars::test {
namespace {

// The picker opened and colour 3 picked by keys, the cursor shown: stars on the board and in
// the picker at once.
const std::string kBoardAndPicker = std::string(kToNewGame) + "key m\nkey 3\nscreenshot shot\n";

// True when the two pictures agree over the rectangle (design points, origin bottom left).
bool sameOver(const PngPicture& one, const PngPicture& other, int left, int bottom, int right, int top) {
    // Equal sizes also let one index serve both pictures below.
    if (one.width != other.width || one.height != other.height) return false;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            // The pixel rows run from the top down while y counts from the bottom: in a picture
            // 800 high, y 0 is row 799. Right and top are exclusive.
            const std::size_t at = (static_cast<std::size_t>(one.height - 1 - y) * one.width + x) * 4;
            for (int c = 0; c < 4; ++c) {
                if (one.rgba[at + c] != other.rgba[at + c]) return false;
            }
        }
    }
    return true;
}

class PlayerGlyphs : public ::testing::Test {
protected:
    PngPicture shoot(const std::vector<std::string>& extraArgs) {
        std::vector<JsonValue> states;
        const ProcessResult result = runs.play(kBoardAndPicker, 7, states, extraArgs);
        EXPECT_EQ(result.status, 0) << result.err;
        const std::filesystem::path shot = runs.folder() / "shots" / "shot.png";
        PngPicture picture = PngPicture::load(shot);
        // Moves the picture away so that a later run that writes none cannot pass by reading this
        // one again.
        std::filesystem::rename(shot, runs.folder() / ("shot-" + std::to_string(++shots) + ".png"));
        EXPECT_EQ(picture.width, 480);
        EXPECT_EQ(picture.height, 800);
        return picture;
    }

    PlayerRuns runs;
    int shots = 0;
};

TEST_F(PlayerGlyphs, GlyphsChangeTheStarsOnTheBoardAndInThePickerAndNothingElse) {
    const PngPicture plain = shoot({});
    const PngPicture glyphs = shoot({"--glyphs"});
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(glyphs.empty());
    // The bottom-left star (cell (0, 0): x 19-63) and the picker's first colour (around (120, 538)).
    EXPECT_FALSE(sameOver(glyphs, plain, 22, 6, 60, 42)) << "the board's star carries a glyph";
    EXPECT_FALSE(sameOver(glyphs, plain, 100, 520, 140, 556)) << "the picker's star carries a glyph";
    EXPECT_TRUE(sameOver(glyphs, plain, 0, 740, 300, 800)) << "the top bar is the same";

    // The setting lasts across the runs of this fixture, so it must be set back to 0 before the
    // last comparison.
    ASSERT_EQ(runs.tool({"settings", "set", "glyph_stars", "1"}).status, 0);
    const PngPicture fromSetting = shoot({});
    EXPECT_TRUE(sameOver(fromSetting, glyphs, 0, 0, 480, 800)) << "the setting gives the look --glyphs gives";
    ASSERT_EQ(runs.tool({"settings", "set", "glyph_stars", "0"}).status, 0);
    EXPECT_TRUE(sameOver(shoot({}), plain, 0, 0, 480, 800)) << "switched off, the stars are today's";
}

}  // namespace
}  // namespace hexstars::test
