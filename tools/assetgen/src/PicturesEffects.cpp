/*
 * Describes the particle and twinkle pictures as jobs that draw when they are called. Each picture
 * layers radial gradients and four-pointed flashes around a centre taken from half the width, so
 * the pictures are expected to be square. The soft particles share one routine that differs by
 * colours, and the sparks share another.
 */
#include <cmath>

#include "tools/assetgen/src/Pictures.h"

namespace assetgen {
namespace {

// The decorative twinkle; also the texture of two particle kinds.
void twinkle(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    const double c = canvas.width() / 2.0;
    cairo_pattern_t* halo = cairo_pattern_create_radial(c, c, 0, c, c, c);
    addStop(halo, 0.0, {1, 1, 1}, 0.55);
    addStop(halo, 0.3, rgb255(200, 220, 255), 0.18);
    addStop(halo, 1.0, rgb255(200, 220, 255), 0.0);
    cairo_set_source(cr, halo);
    // Painting fills the whole picture, but beyond the last stop the gradient stays at alpha 0, so
    // the corners remain transparent.
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    // The fainter, smaller twinkle is turned by 45 degrees so that its points fall between those
    // of the upright one drawn over it.
    cairo_rotate(cr, M_PI / 4);
    drawTwinkle(cr, 0, 0, c * 0.55, rgb255(200, 220, 255), 0.7);
    cairo_restore(cr);
    drawTwinkle(cr, c, c, c - 0.5, rgb255(220, 232, 255), 1.0);
}

// A soft round particle: a bright core fading to transparent at the edge.
void softDot(const Canvas& canvas, Rgb inner, Rgb outer) {
    cairo_t* cr = canvas.cr();
    const double c = canvas.width() / 2.0;
    cairo_pattern_t* dot = cairo_pattern_create_radial(c, c, 0, c, c, c);
    addStop(dot, 0.0, {1, 1, 1}, 1.0);
    addStop(dot, 0.2, inner, 0.9);
    addStop(dot, 0.55, outer, 0.35);
    addStop(dot, 1.0, outer, 0.0);
    cairo_set_source(cr, dot);
    cairo_paint(cr);
    cairo_pattern_destroy(dot);
}

// A spark of one star colour: a glowing dot with a small four-pointed flash.
void spark(const Canvas& canvas, Rgb colour) {
    cairo_t* cr = canvas.cr();
    const double c = canvas.width() / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c);
    addStop(glow, 0.0, {1, 1, 1}, 1.0);
    addStop(glow, 0.25, lighter(colour, 0.3), 0.95);
    addStop(glow, 0.6, colour, 0.4);
    addStop(glow, 1.0, colour, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // One pixel short of the edge: at 24 pixels the centre is 12 and the flash reaches 11.
    drawTwinkle(cr, c, c, c - 1, lighter(colour, 0.5), 0.9);
}

}  // namespace

std::vector<PictureJob> effectPictures() {
    std::vector<PictureJob> jobs = {
        layoutPicture("pic/stars.png", twinkle),
        freePicture("pic/fire.png", 32, 32,
                    [](const Canvas& c, const Font&) {
                        softDot(c, rgb255(255, 230, 140), rgb255(255, 120, 30));
                    }),
        freePicture("pic/snow.png", 32, 32,
                    [](const Canvas& c, const Font&) {
                        softDot(c, {1, 1, 1}, rgb255(225, 235, 255));
                    }),
    };
    // Spark colours of the five star colours: 1 blue, 2 green, 3 purple, 4 red, 5 yellow.
    const Rgb sparks[] = {rgb255(74, 134, 210), rgb255(63, 194, 51), rgb255(191, 46, 183),
                          rgb255(221, 54, 58), rgb255(211, 208, 67)};
    for (int i = 0; i < 5; ++i) {
        const Rgb colour = sparks[i];
        // File numbers start at 1 while the array starts at 0, so sparks[0] becomes sp1.png. The
        // colour is captured by value because the job outlives this loop.
        jobs.push_back(freePicture("pic/sp" + std::to_string(i + 1) + ".png", 24, 24,
                                   [colour](const Canvas& c, const Font&) { spark(c, colour); }));
    }
    return jobs;
}

}  // namespace assetgen
