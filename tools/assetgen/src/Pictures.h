#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/src/Canvas.h"
#include "tools/assetgen/src/Draw.h"
#include "tools/assetgen/src/Font.h"

namespace assetgen {

// One picture to make: its asset path, its size and how to draw it.
struct PictureJob {
    std::string path;
    int width;
    int height;
    std::function<void(const Canvas&, const Font&)> draw;
};

// A picture whose size the layout fixes: the size comes from the shared asset table.
PictureJob layoutPicture(const std::string& path,
                         std::function<void(const Canvas&, const Font&)> draw);
// A picture whose size is free.
PictureJob freePicture(const std::string& path, int width, int height,
                       std::function<void(const Canvas&, const Font&)> draw);

// The five star colours, 1 blue, 2 green, 3 purple, 4 red, 5 yellow (index 0 unused).
Rgb starColour(int code);

// The picture groups, one source file each.
std::vector<PictureJob> tilePictures();
std::vector<PictureJob> hudPictures();
std::vector<PictureJob> menuPictures();
std::vector<PictureJob> messagePictures();
std::vector<PictureJob> effectPictures();
// The application icon at each size the desktop asks for (not game assets).
std::vector<PictureJob> iconPictures();
// The browser page's icons (web/icons/): favicon, install icons at 192 and 512 px, a maskable one.
std::vector<PictureJob> webIconPictures();
// The Android launcher icon, as paths under the app's res/: the legacy icon and the adaptive
// icon's foreground layer, at each density from mdpi to xxxhdpi.
std::vector<PictureJob> androidIconPictures();

// Shared motifs used by several groups.
// A star tile (the hexagon with its star) centred at (cx, cy) with circumradius `radius`.
// Rims, outlines and glows are `unit` pixels per board pixel, so a large tile keeps their weight.
// With `glyph` the star gives way to the colour's own shape (see glyphPath).
void drawStarTile(const Canvas& canvas, double cx, double cy, double radius, int code,
                  bool highlighted, double unit = 1.0, bool glyph = false);
// The colour-blind-safe shape of a colour code, filling a circle of `radius` around (cx, cy):
// 1 circle, 2 triangle, 3 square, 4 cross, 5 diamond.
void glyphPath(cairo_t* cr, double cx, double cy, double radius, int code);
// A gold five-pointed star with a soft glow and sparkles, the magic-star motif.
void drawMagicStar(const Canvas& canvas, double cx, double cy, double radius);
// A small four-pointed twinkle.
void drawTwinkle(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha);

}  // namespace assetgen
