#pragma once

#include <string>

// Which pictures the stars wear wherever one is drawn (board, picker, tutorial cards): today's
// tiles, or the colour-blind-safe look, whose tiles carry a shape of their own for each colour
// (1 circle, 2 triangle, 3 square, 4 cross, 5 diamond) beside the hue.
namespace hexstars::starlook {

// The settings-store key an app sets to non-zero for the colour-blind-safe look.
inline constexpr const char* kGlyphSetting = "glyph_stars";

// True when the look is on: the settings store's "glyph_stars" is not 0, or the host switched
// it on for this process (the desktop's --glyphs).
bool glyphsOn();
void setGlyphsForProcess(bool on);

// A star of colour 1-5: "pic/s<colour>.png" / "pic/s<colour>B.png", or the glyph tiles
// "pic/g<colour>.png" / "pic/g<colour>B.png" with the look on.
std::string normalPicture(int colour);
std::string highlightedPicture(int colour);
// A tutorial card that shows stars ("pic/pack2.png", "pic/pack3.png"): with the look on, its
// glyph version ("pic/pack2g.png"); any other picture as it is.
std::string tutorialCard(const std::string& card);

}  // namespace hexstars::starlook
