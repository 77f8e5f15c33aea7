/*
 * Builds paths, glossy shapes, blurred layers and fitted text on top of cairo. Panels and discs
 * differ in the outline and sheen paths they pass to one shared painter. Both text entry points go
 * through one routine that measures, fits and places the text, then paints from back to front:
 * glow, shadow, outline, fill. Glow and shadow are drawn on a scratch surface, blurred and
 * composited onto the canvas. The path helpers add to the context's current path, so a leftover
 * path would be painted too.
 */
#include "tools/assetgen/src/Draw.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/src/Blur.h"

namespace assetgen {

Rgb rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// The factor is not clamped: values outside 0 to 1 extrapolate and can leave the colour range.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void addStop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, alpha);
}

namespace {

struct Point {
    double x;
    double y;
};

// Closed polygon through `corners` with each corner rounded off by `radius` along its edges.
void roundedPolygon(cairo_t* cr, const Point* corners, int count, double radius) {
    auto towards = [](Point from, Point to, double distance) {
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const double length = std::hypot(dx, dy);
        // Stopping at half the edge keeps the roundings at its two ends from overlapping: on an
        // edge of 10 a radius of 8 is cut to 5. A zero-length edge keeps the point where it is and
        // avoids dividing by zero.
        const double t = length > 0 ? std::min(0.5, distance / length) : 0.0;
        return Point{from.x + dx * t, from.y + dy * t};
    };
    cairo_new_sub_path(cr);
    for (int i = 0; i < count; ++i) {
        const Point prev = corners[(i + count - 1) % count];
        const Point here = corners[i];
        const Point next = corners[(i + 1) % count];
        const Point a = towards(here, prev, radius);
        const Point b = towards(here, next, radius);
        if (i == 0) {
            cairo_move_to(cr, a.x, a.y);
        } else {
            cairo_line_to(cr, a.x, a.y);
        }
        // Control points two thirds of the way to the corner make this cubic equal to a quadratic
        // curve whose single control point is the corner itself.
        cairo_curve_to(cr, a.x + (here.x - a.x) * 2 / 3, a.y + (here.y - a.y) * 2 / 3,
                       b.x + (here.x - b.x) * 2 / 3, b.y + (here.y - b.y) * 2 / 3, b.x, b.y);
    }
    cairo_close_path(cr);
}

}  // namespace

void hexagonPath(cairo_t* cr, double cx, double cy, double radius, double corner) {
    Point corners[6];
    for (int i = 0; i < 6; ++i) {
        // Cairo's y axis points down, so -90 degrees puts the first corner at the top.
        const double angle = (-90.0 + 60.0 * i) * M_PI / 180.0;
        corners[i] = {cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
    }
    roundedPolygon(cr, corners, 6, corner);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    cairo_new_sub_path(cr);
    // Tips and valleys alternate, so five points make ten vertices, 36 degrees apart, with the
    // even ones on the outer radius.
    for (int i = 0; i < 2 * points; ++i) {
        const double angle = -M_PI / 2 + rotation + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        const double x = cx + r * std::cos(angle);
        const double y = cy + r * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A radius above half the shorter side would make the corner arcs overlap; with w 40 and h 20
    // the limit is 10, which gives a capsule.
    radius = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // The straight edges need no calls of their own, since cairo_arc first draws a line from the
    // current point to the start of its arc.
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void softLayer(const Canvas& canvas, int radius, double alpha,
               const std::function<void(cairo_t*)>& shape) {
    // The scratch layer has the canvas's size but starts with an untransformed context, so the
    // shape must be given in picture pixels, whatever transform the canvas has.
    cairo_surface_t* scratch =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, canvas.width(), canvas.height());
    cairo_t* scr = cairo_create(scratch);
    cairo_set_antialias(scr, CAIRO_ANTIALIAS_GOOD);
    shape(scr);
    cairo_destroy(scr);
    blurSurface(scratch, radius);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // Aligns the layer pixel for pixel with the canvas even when the caller has moved or scaled
    // its context.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, scratch, 0, 0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(scratch);
}

namespace {

using PathFn = std::function<void(cairo_t*)>;

// The shared body of panels and discs: gradient fill, bottom shade, sheen, rim and dark edge.
void glossyShape(cairo_t* cr, const PathFn& path, double top, double height,
                 const PathFn& sheenPath, const PanelStyle& style) {
    cairo_save(cr);
    // The fill, shade, sheen and strokes overlap, so fading each one separately would let the
    // lower ones show through. The group collects them opaque and is faded once at the end.
    if (style.alpha < 1.0) cairo_push_group(cr);

    path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, top, 0, top + height);
    addStop(body, 0.0, style.top);
    addStop(body, 1.0, style.bottom);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);

    cairo_save(cr);
    // Keeps the shade and the sheen inside the outline. The preserved path is what the shade then
    // fills.
    cairo_clip_preserve(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, top, 0, top + height);
    addStop(shade, 0.55, {0, 0, 0}, 0.0);
    addStop(shade, 1.0, {0, 0, 0}, 0.28);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);

    sheenPath(cr);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, top, 0, top + height * 0.55);
    addStop(sheen, 0.0, {1, 1, 1}, style.sheen);
    addStop(sheen, 1.0, {1, 1, 1}, style.sheen * 0.08);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);

    // The sheen's fill consumed the current path, so the outline is laid down again, as it is once
    // more after the rim's stroke.
    path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, top, 0, top + height);
    addStop(rim, 0.0, style.rim, 0.95);
    addStop(rim, 1.0, style.rim, 0.35);
    cairo_set_source(cr, rim);
    // A stroke straddles its path and the clip hides the outer half, so the width is doubled: a
    // rim of 2 is stroked at 4 and shows 2 pixels.
    cairo_set_line_width(cr, style.rimWidth * 2);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    cairo_restore(cr);

    path(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);

    if (style.alpha < 1.0) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, style.alpha);
    }
    cairo_restore(cr);
}

}  // namespace

void glossyPanel(cairo_t* cr, double x, double y, double w, double h, double radius,
                 const PanelStyle& style) {
    // Starts the sheen one pixel inside the rim. With a rim of 2 the inset is 3, and a panel
    // radius of 20 gives the sheen a radius of 17.
    const double inset = style.rimWidth + 1;
    glossyShape(
        cr, [&](cairo_t* c) { roundedRectPath(c, x, y, w, h, radius); }, y, h,
        [&](cairo_t* c) {
            roundedRectPath(c, x + inset, y + inset, w - 2 * inset, h * 0.48,
                            std::max(1.0, radius - inset));
        },
        style);
}

void glossyDisc(cairo_t* cr, double cx, double cy, double radius, const PanelStyle& style) {
    glossyShape(
        cr,
        [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_arc(c, cx, cy, radius, 0, 2 * M_PI);
        },
        cy - radius, 2 * radius,
        [&](cairo_t* c) {
            // A unit circle under this scale becomes an ellipse from 0.92 radius above the centre
            // to 0.08 below it. Cairo transforms points as they are added, so restoring the matrix
            // leaves the ellipse intact.
            cairo_save(c);
            cairo_translate(c, cx, cy - radius * 0.42);
            cairo_scale(c, radius * 0.78, radius * 0.5);
            cairo_new_sub_path(c);
            cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(c);
        },
        style);
}

double textWidth(const Font& font, const std::string& text, double size) {
    // Measuring needs a context but no pixels, so a 1 by 1 surface is enough.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    font.select(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return extents.width;
}

namespace {

// Draws the text whose ink starts at `left` (or is centred on cx when `centred`).
double drawTextAt(const Canvas& canvas, const Font& font, const std::string& text, double x,
                  double cy, double maxWidth, const TextStyle& style, bool centred) {
    double size = style.size;
    // The outline reaches outlineWidth beyond the ink on both sides. If the sum is 200 and the
    // limit 150, a size of 24 becomes 18.
    const double inkWidth = textWidth(font, text, size) + 2 * style.outlineWidth;
    if (inkWidth > maxWidth) size *= maxWidth / inkWidth;

    cairo_t* cr = canvas.cr();
    font.select(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_text_extents_t capital;
    // Centring on the height of a capital keeps the baseline the same for every text of one size,
    // with or without descenders. With capitals 14 high and cy at 50, the baseline is 57.
    cairo_text_extents(cr, "H", &capital);
    const double capHeight = -capital.y_bearing;
    // Subtracting the bearing places the ink rather than the pen position. When left-aligned, the
    // outline's edge lands on x: with x 100, bearing 1 and outline 3 the pen starts at 102, the
    // ink at 103 and the outline at 100.
    const double originX = centred ? x - extents.x_bearing - extents.width / 2
                                   : x - extents.x_bearing + style.outlineWidth;
    const double baseline = cy + capHeight / 2;

    auto path = [&](cairo_t* c, double dx, double dy) {
        // The glow and shadow layers bring their own contexts, where the font has not been
        // selected yet.
        font.select(c, size);
        cairo_new_path(c);
        cairo_move_to(c, originX + dx, baseline + dy);
        cairo_text_path(c, text.c_str());
    };

    if (style.glowAlpha > 0) {
        softLayer(canvas, style.glowRadius, style.glowAlpha, [&](cairo_t* c) {
            path(c, 0, 0);
            setColour(c, style.glow);
            cairo_set_line_width(c, style.outlineWidth * 2 + 2);
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(c);
            cairo_fill(c);
        });
    }
    if (style.shadowAlpha > 0) {
        softLayer(canvas, 2, style.shadowAlpha, [&](cairo_t* c) {
            path(c, 0, style.shadowOffset);
            cairo_set_source_rgb(c, 0, 0, 0);
            cairo_set_line_width(c, style.outlineWidth * 2);
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(c);
            cairo_fill(c);
        });
    }

    cairo_save(cr);
    path(cr, 0, 0);
    if (style.outlineWidth > 0) {
        setColour(cr, style.outline);
        // The fill painted next covers the inner half of this stroke, leaving outlineWidth visible
        // outside the letters.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_pattern_t* fill =
        cairo_pattern_create_linear(0, baseline - capHeight, 0, baseline);
    addStop(fill, 0.0, style.fillTop);
    addStop(fill, 1.0, style.fillBottom);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
    return size;
}

}  // namespace

double drawText(const Canvas& canvas, const Font& font, const std::string& text, double cx,
                double cy, double maxWidth, const TextStyle& style) {
    return drawTextAt(canvas, font, text, cx, cy, maxWidth, style, true);
}

double drawTextLeft(const Canvas& canvas, const Font& font, const std::string& text, double left,
                    double cy, double maxWidth, const TextStyle& style) {
    return drawTextAt(canvas, font, text, left, cy, maxWidth, style, false);
}

double Random::next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // The top 53 bits fit a double exactly, and dividing by 2 to the 53rd keeps the result below
    // 1.
    return static_cast<double>(state_ >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace assetgen
