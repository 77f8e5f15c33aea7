#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "tools/assetgen/src/Canvas.h"
#include "tools/assetgen/src/Font.h"

namespace assetgen {

// A colour with components from 0 to 1.
struct Rgb {
    double r;
    double g;
    double b;
};

// A colour from 0..255 components.
Rgb rgb255(int r, int g, int b);
// `a` moved towards `b` by `t` (0: a, 1: b).
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
inline Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void addStop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha = 1.0);

// Pointy-top hexagon around (cx, cy) with circumradius `radius` and corners rounded by `corner`.
void hexagonPath(cairo_t* cr, double cx, double cy, double radius, double corner);
// Star with `points` tips on radius `outer` and valleys on `inner`, one tip at `rotation`
// radians from straight up.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = 0.0);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);

// Draws what `shape` paints onto a scratch layer, blurs it by `radius` and composites it onto
// the canvas at `alpha`: the glow and soft-shadow building block.
void softLayer(const Canvas& canvas, int radius, double alpha,
               const std::function<void(cairo_t*)>& shape);

// A glossy panel: vertical gradient from `top` to `bottom`, a light rim, a sheen on the upper
// half and an inner shade at the bottom. The path is a rounded rectangle.
struct PanelStyle {
    Rgb top;
    Rgb bottom;
    Rgb rim;
    double rimWidth = 2.0;
    double sheen = 0.35;
    double alpha = 1.0;
};
void glossyPanel(cairo_t* cr, double x, double y, double w, double h, double radius,
                 const PanelStyle& style);

// A glossy round button face of radius `radius`.
void glossyDisc(cairo_t* cr, double cx, double cy, double radius, const PanelStyle& style);

// Text with a vertical gradient fill, a dark outline and an optional glow.
struct TextStyle {
    double size = 24;
    Rgb fillTop{1, 1, 1};
    Rgb fillBottom{1, 1, 1};
    Rgb outline{0, 0, 0};
    double outlineWidth = 3;
    Rgb glow{1, 1, 1};
    int glowRadius = 0;
    double glowAlpha = 0.0;
    double shadowOffset = 0.0;
    double shadowAlpha = 0.0;
};

// Draws `text` with its ink box centred on (cx, cy), shrunk to at most `maxWidth` pixels wide.
// Returns the size actually used.
double drawText(const Canvas& canvas, const Font& font, const std::string& text, double cx,
                double cy, double maxWidth, const TextStyle& style);
// Draws `text` with its ink box starting at x = `left`, centred vertically on `cy`.
double drawTextLeft(const Canvas& canvas, const Font& font, const std::string& text, double left,
                    double cy, double maxWidth, const TextStyle& style);

// Ink width of `text` at `size` pixels.
double textWidth(const Font& font, const std::string& text, double size);

// Deterministic pseudo-random numbers for scattered details (stars, crackles).
class Random {
public:
    explicit Random(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    // Uniform in [0, 1).
    double next();
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    unsigned long long state_;
};

}  // namespace assetgen
