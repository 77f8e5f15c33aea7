#include <cmath>
#include <string>

#include "tools/assetgen/src/Pictures.h"

namespace assetgen {

namespace {

// Below this size three tiles blur into each other, so the icon is one tile.
constexpr int kClusterMinSize = 48;

// The three-tile cluster of the more-games button, grown to fill the square: blue and red
// below, yellow on top, each tile's rims scaled with it.
void clusterIcon(const Canvas& canvas, double share = 1.0) {
    const double size = canvas.width();
    const double r = size * share * 0.95 / 3.5;
    const double cx = size / 2.0;
    const double cy = size / 2.0 + r * 0.2;
    const double unit = r / 24.0;
    drawStarTile(canvas, cx - r * 0.87, cy + r * 0.55, r, 1, false, unit);
    drawStarTile(canvas, cx + r * 0.87, cy + r * 0.55, r, 4, false, unit);
    drawStarTile(canvas, cx, cy - r * 0.95, r, 5, false, unit);
}

// One tile drawn flat with a dark rim and a large white star: the bevel and gloss of the board
// tile are finer than a pixel at this size and would only muddy it.
void singleTileIcon(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double size = canvas.width();
    const double c = size / 2.0;
    const double r = size / 2.0 - 0.5;
    const Rgb base = starColour(1);

    hexagonPath(cr, c, c, r, r * 0.14);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, c - r, 0, c + r);
    addStop(body, 0.0, lighter(base, 0.3));
    addStop(body, 1.0, darker(base, 0.3));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 1.0);
    setColour(cr, darker(base, 0.65));
    cairo_stroke(cr);

    const double starRadius = r * 0.66;
    starPath(cr, c, c + r * 0.06, starRadius, starRadius * 0.5, 5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// A maskable icon is cut to any shape inside its middle circle (80 % of the side): the cluster
// sits within it on a full-bleed square of the page's theme colour.
void maskableIcon(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, canvas.width(), canvas.height());
    cairo_set_source_rgb(cr, 0x1d / 255.0, 0x2a / 255.0, 0x4a / 255.0);
    cairo_fill(cr);
    clusterIcon(canvas, 0.62);
}

// The launcher's densities: folder qualifier and pixels per dp.
struct Density {
    const char* name;
    double scale;
};
constexpr Density kDensities[] = {{"mdpi", 1.0}, {"hdpi", 1.5}, {"xhdpi", 2.0}, {"xxhdpi", 3.0}, {"xxxhdpi", 4.0}};

// Sizes in dp: a legacy icon, and an adaptive layer with the part every mask keeps.
constexpr double kLegacyDp = 48;
constexpr double kLayerDp = 108;
constexpr double kSafeZoneDp = 66;

// The cluster within the adaptive layer's safe zone, on a transparent layer: the launcher
// draws the background layer below it and cuts the shape.
void adaptiveForeground(const Canvas& canvas) {
    const double size = canvas.width();
    const double zone = size * kSafeZoneDp / kLayerDp;
    Canvas inner(static_cast<int>(std::lround(zone)), static_cast<int>(std::lround(zone)));
    clusterIcon(inner);
    cairo_t* cr = canvas.cr();
    const double at = (size - inner.width()) / 2.0;
    cairo_set_source_surface(cr, inner.surface(), at, at);
    cairo_paint(cr);
}

}  // namespace

std::vector<PictureJob> webIconPictures() {
    std::vector<PictureJob> jobs;
    jobs.push_back(freePicture("hexstars-32.png", 32, 32, [](const Canvas& c, const Font&) { singleTileIcon(c); }));
    for (int size : {192, 512}) {
        const std::string path = "hexstars-" + std::to_string(size) + ".png";
        jobs.push_back(freePicture(path, size, size, [](const Canvas& c, const Font&) { clusterIcon(c); }));
    }
    jobs.push_back(freePicture("hexstars-maskable-512.png", 512, 512, [](const Canvas& c, const Font&) { maskableIcon(c); }));
    return jobs;
}

std::vector<PictureJob> androidIconPictures() {
    std::vector<PictureJob> jobs;
    for (const Density& density : kDensities) {
        const std::string folder = std::string("mipmap-") + density.name + "/";
        const int legacy = static_cast<int>(std::lround(kLegacyDp * density.scale));
        const int layer = static_cast<int>(std::lround(kLayerDp * density.scale));
        jobs.push_back(freePicture(folder + "ic_launcher.png", legacy, legacy,
                                   [](const Canvas& c, const Font&) { clusterIcon(c); }));
        jobs.push_back(freePicture(folder + "ic_launcher_foreground.png", layer, layer,
                                   [](const Canvas& c, const Font&) { adaptiveForeground(c); }));
    }
    return jobs;
}

std::vector<PictureJob> iconPictures() {
    std::vector<PictureJob> jobs;
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        const std::string path = "hexstars-" + std::to_string(size) + ".png";
        jobs.push_back(freePicture(path, size, size, [size](const Canvas& c, const Font&) {
            if (size < kClusterMinSize) {
                singleTileIcon(c);
            } else {
                clusterIcon(c);
            }
        }));
    }
    return jobs;
}

}  // namespace assetgen
