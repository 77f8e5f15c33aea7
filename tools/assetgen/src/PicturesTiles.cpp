/*
 * Lists the board pictures to generate (star and glyph tiles, rings, frames, caps and the hover
 * veil) and paints them with cairo. tilePictures() only pairs a path and a size with a drawing
 * callback; painting happens when a caller later runs that callback with a canvas. Sizes come from
 * the shared asset table by path, except for the focus frame, which states its own. Painters work
 * back to front on the canvas's one cairo context, so their order of calls decides what covers
 * what, and line settings may carry over from one step to the next.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Classes/AssetTable.h"
#include "tools/assetgen/src/Pictures.h"

namespace assetgen {

// Finds the size by comparing the path exactly with the table entries; the first match wins. An
// unknown path prints a message and ends the whole process with status 2, so callers need no error
// check. A new picture must be in the table before it is listed here.
PictureJob layoutPicture(const std::string& path,
                         std::function<void(const Canvas&, const Font&)> draw) {
    for (const hexstars::PictureSize& entry : hexstars::kPictureSizes) {
        // The move sits inside a loop but runs at most once, because the return follows from the
        // same match.
        if (path == entry.path) return {path, entry.width, entry.height, std::move(draw)};
    }
    std::fprintf(stderr, "assetgen: %s has no size in the asset table\n", path.c_str());
    std::exit(2);
}

// Skips the table lookup, so nothing here checks the path or the size; the caller answers for
// both.
PictureJob freePicture(const std::string& path, int width, int height,
                       std::function<void(const Canvas&, const Font&)> draw) {
    return {path, width, height, std::move(draw)};
}

// Codes 1 to 5 have their own colour; any other code gives mid grey instead of failing.
Rgb starColour(int code) {
    switch (code) {
        case 1: return rgb255(48, 118, 232);
        case 2: return rgb255(58, 186, 58);
        case 3: return rgb255(168, 56, 204);
        case 4: return rgb255(226, 52, 60);
        case 5: return rgb255(244, 198, 36);
        default: return rgb255(128, 128, 128);
    }
}

// Paints a four-pointed sparkle from four curves, each running from one tip to the next. It drops
// any path the caller had begun, while save and restore put the caller's source back afterwards.
void drawTwinkle(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha) {
    // Both control points of a curve sit at this small offset from the centre, which pulls the
    // sides inward. With radius 10 the tips are 10 away and the control points only 1.4 on each
    // axis.
    const double waist = radius * 0.14;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - radius);
    cairo_curve_to(cr, cx + waist, cy - waist, cx + waist, cy - waist, cx + radius, cy);
    cairo_curve_to(cr, cx + waist, cy + waist, cx + waist, cy + waist, cx, cy + radius);
    cairo_curve_to(cr, cx - waist, cy + waist, cx - waist, cy + waist, cx - radius, cy);
    cairo_curve_to(cr, cx - waist, cy - waist, cx - waist, cy - waist, cx, cy - radius);
    cairo_close_path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    addStop(fill, 0.0, {1, 1, 1}, alpha);
    addStop(fill, 0.35, lighter(colour, 0.4), alpha);
    // The tips fade relative to the caller's alpha: 0.5 at the centre becomes 0.3 here.
    addStop(fill, 1.0, colour, alpha * 0.6);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    // The context holds its own reference to the pattern since cairo_set_source, so this releases
    // just ours.
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
}

// Paints glow, body, outline and highlight in that order. There is no save and restore here, so
// the round join, line width and last source stay set on the canvas's context.
void drawMagicStar(const Canvas& canvas, double cx, double cy, double radius) {
    cairo_t* cr = canvas.cr();
    // The added 2 keeps a blur even for tiny stars: radius 30 gives 10 + 2 = 12, radius 2 gives 0
    // + 2.
    softLayer(canvas, static_cast<int>(radius * 0.35) + 2, 0.95, [&](cairo_t* c) {
        starPath(c, cx, cy, radius * 1.05, radius * 0.5, 5);
        cairo_set_source_rgb(c, 1.0, 0.85, 0.3);
        cairo_fill(c);
    });
    starPath(cr, cx, cy, radius, radius * 0.45, 5);
    cairo_pattern_t* fill =
        cairo_pattern_create_radial(cx - radius * 0.2, cy - radius * 0.3, 0, cx, cy, radius);
    addStop(fill, 0.0, rgb255(255, 252, 215));
    addStop(fill, 0.45, rgb255(255, 210, 60));
    addStop(fill, 1.0, rgb255(236, 140, 18));
    cairo_set_source(cr, fill);
    // Keeps the path for the outline stroke below; a plain fill would clear it and leave nothing
    // to stroke.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline never gets thinner than one unit: radius 10 would give 0.7 and is raised to 1,
    // radius 20 gives 1.4.
    cairo_set_line_width(cr, std::max(1.0, radius * 0.07));
    setColour(cr, rgb255(140, 70, 0), 0.95);
    cairo_stroke(cr);
    // A highlight on the upper left arm catches the light.
    starPath(cr, cx - radius * 0.06, cy - radius * 0.1, radius * 0.42, radius * 0.2, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

// Leaves a closed path on the context without painting it, so the same shape can serve as shadow,
// fill and outline. The shape differs for each code from 1 to 5, so tiles can be told apart
// without their colour. Code 5 and unknown codes share the diamond.
void glyphPath(cairo_t* cr, double cx, double cy, double radius, int code) {
    cairo_new_path(cr);
    switch (code) {
        case 1: cairo_arc(cr, cx, cy, radius * 0.78, 0, 2 * M_PI); break;
        case 2:
            cairo_move_to(cr, cx, cy - radius);
            cairo_line_to(cr, cx + radius * 0.95, cy + radius * 0.7);
            cairo_line_to(cr, cx - radius * 0.95, cy + radius * 0.7);
            break;
        case 3: roundedRectPath(cr, cx - radius * 0.7, cy - radius * 0.7, radius * 1.4, radius * 1.4, radius * 0.12); break;
        case 4: {
            // A plus sign traced through its twelve corners, clockwise from the top left. With
            // radius 10 it is 19 across and its bars are 6.4 thick.
            const double arm = radius * 0.95;
            const double half = radius * 0.32;
            cairo_move_to(cr, cx - half, cy - arm);
            cairo_line_to(cr, cx + half, cy - arm);
            cairo_line_to(cr, cx + half, cy - half);
            cairo_line_to(cr, cx + arm, cy - half);
            cairo_line_to(cr, cx + arm, cy + half);
            cairo_line_to(cr, cx + half, cy + half);
            cairo_line_to(cr, cx + half, cy + arm);
            cairo_line_to(cr, cx - half, cy + arm);
            cairo_line_to(cr, cx - half, cy + half);
            cairo_line_to(cr, cx - arm, cy + half);
            cairo_line_to(cr, cx - arm, cy - half);
            cairo_line_to(cr, cx - half, cy - half);
            break;
        }
        default:
            // The diamond is taller than wide: 21 by 12.4 for radius 10.
            cairo_move_to(cr, cx, cy - radius * 1.05);
            cairo_line_to(cr, cx + radius * 0.62, cy);
            cairo_line_to(cr, cx, cy + radius * 1.05);
            cairo_line_to(cr, cx - radius * 0.62, cy);
            break;
    }
    cairo_close_path(cr);
}

namespace {

// A blur radius in whole pixels, at least one.
int pixels(double length) { return std::max(1, static_cast<int>(std::lround(length))); }

}  // namespace

// Paints one tile in layers: body, bevel, glow if highlighted, motif shadow, motif, gloss and rim.
// The radius scales the shapes while unit scales line widths and blurs, so a caller drawing at
// another size must change both together. The glyph flag swaps the star for the code's shape and
// leaves the other layers alone.
void drawStarTile(const Canvas& canvas, double cx, double cy, double radius, int code,
                  bool highlighted, double unit, bool glyph) {
    cairo_t* cr = canvas.cr();
    const Rgb base = highlighted ? lighter(starColour(code), 0.22) : starColour(code);
    // The inset makes room for the rim, whose stroke of 1.2 units reaches 0.6 units beyond this
    // outline.
    const double hexRadius = radius - 1.0 * unit;
    const double corner = radius * 0.16;

    cairo_save(cr);
    hexagonPath(cr, cx, cy, hexRadius, corner);
    // The outer circle is larger than the tile, so the darkest stop is not reached inside it: at
    // one radius straight below the centre the blend stands at about 0.83.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx, cy - radius * 0.35, radius * 0.1, cx,
                                                        cy, radius * 1.25);
    addStop(body, 0.0, lighter(base, highlighted ? 0.5 : 0.32));
    addStop(body, 0.6, base);
    addStop(body, 1.0, darker(base, highlighted ? 0.25 : 0.45));
    cairo_set_source(cr, body);
    // The path has to survive the fill because the clip below is made from it. From there until
    // the matching restore, drawing through cr stays inside the hexagon.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_clip(cr);

    // Bevel: light from above, shade below.
    hexagonPath(cr, cx, cy, hexRadius - 1.6 * unit, corner * 0.8);
    // Both ends have x = 0, so the shade depends on height alone and the bevel almost vanishes at
    // mid-height.
    cairo_pattern_t* bevel = cairo_pattern_create_linear(0, cy - radius, 0, cy + radius);
    addStop(bevel, 0.0, {1, 1, 1}, 0.55);
    addStop(bevel, 0.5, {1, 1, 1}, 0.05);
    addStop(bevel, 1.0, {0, 0, 0}, 0.35);
    cairo_set_source(cr, bevel);
    cairo_set_line_width(cr, 2.0 * unit);
    cairo_stroke(cr);

    if (highlighted) {
        // Without the floor in pixels(), a small unit would lose its blur: 3 * 0.1 rounds to 0 and
        // is raised to 1.
        softLayer(canvas, pixels(3 * unit), 1.0, [&](cairo_t* c) {
            hexagonPath(c, cx, cy, hexRadius - 1.0 * unit, corner);
            cairo_set_source_rgba(c, 1.0, 0.97, 0.78, 1.0);
            cairo_set_line_width(c, 4.0 * unit);
            cairo_stroke(c);
        });
    }

    // For a radius of 24 the star gets 13.44 and the glyph about 10.5; highlighted, 14.4 and about
    // 11.2.
    const double starRadius = radius * (highlighted ? 0.6 : 0.56);
    const double starY = cy + radius * 0.05;
    // The motif in the middle: the star, or the colour's glyph a little smaller.
    const double glyphRadius = starRadius * 0.78;
    // One layer does two jobs: on a plain tile it is a faint black shadow shifted 1.5 units down,
    // on a highlighted tile a wider, pale, unshifted halo. Its shape is about 5 percent larger
    // than the motif, so an edge shows around it.
    softLayer(canvas, pixels((highlighted ? 4 : 2) * unit), highlighted ? 1.0 : 0.45, [&](cairo_t* c) {
        const double shadowY = starY + (highlighted ? 0 : 1.5 * unit);
        if (glyph) {
            glyphPath(c, cx, shadowY, glyphRadius * 1.05, code);
        } else {
            starPath(c, cx, shadowY, starRadius * 1.05, starRadius * 0.47, 5);
        }
        if (highlighted) {
            cairo_set_source_rgb(c, 1, 1, 0.9);
        } else {
            cairo_set_source_rgb(c, 0, 0, 0);
        }
        cairo_fill(c);
    });
    // This choice must match the one in the shadow layer, or the motif would sit on the shadow of
    // another shape.
    if (glyph) {
        glyphPath(cr, cx, starY, glyphRadius, code);
    } else {
        starPath(cr, cx, starY, starRadius, starRadius * 0.45, 5);
    }
    // The gradient spans the star's radius for glyphs too. These are smaller, so they show its
    // middle part and reach neither pure end colour.
    cairo_pattern_t* starFill =
        cairo_pattern_create_linear(0, starY - starRadius, 0, starY + starRadius);
    addStop(starFill, 0.0, {1, 1, 1});
    addStop(starFill, 1.0, lighter(base, highlighted ? 0.75 : 0.5));
    cairo_set_source(cr, starFill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(starFill);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.1 * unit);
    setColour(cr, darker(base, 0.4), 0.9);
    cairo_stroke(cr);

    // Gloss over the upper part of the tile.
    cairo_save(cr);
    // A unit circle drawn under this scale becomes a flat ellipse; for radius 24 its half-axes are
    // about 17.3 and 8.6.
    cairo_translate(cr, cx, cy - radius * 0.55);
    cairo_scale(cr, radius * 0.72, radius * 0.36);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restores the matrix but keeps the ellipse, since cairo's path is not part of the saved
    // state. The gradient below can therefore use ordinary canvas coordinates.
    cairo_restore(cr);
    // The gloss fades to nothing at 0.2 of the radius above the centre, almost exactly where the
    // ellipse ends (0.55 - 0.36 = 0.19), so no lower edge shows.
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, cy - radius * 0.95, 0, cy - radius * 0.2);
    addStop(gloss, 0.0, {1, 1, 1}, highlighted ? 0.55 : 0.42);
    addStop(gloss, 1.0, {1, 1, 1}, 0.0);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);

    // The rim is stroked after the restore has lifted the clip; inside it, the outer half of the
    // line would be cut away.
    hexagonPath(cr, cx, cy, hexRadius, corner);
    cairo_set_line_width(cr, 1.2 * unit);
    if (highlighted) {
        cairo_set_source_rgba(cr, 1.0, 0.98, 0.85, 1.0);
    } else {
        setColour(cr, darker(base, 0.6), 0.9);
    }
    cairo_stroke(cr);
}

namespace {

// Tiles are centred so the hexagon's 41.6-pixel width sits in the middle of the 44-pixel
// picture; the board subtracts 1.5 from each column position to match.
void starTile(const Canvas& canvas, int code, bool highlighted, bool glyph = false) {
    // Radius 24 measures centre to corner, which gives the 41.6-pixel width: 24 times the square
    // root of 3.
    drawStarTile(canvas, canvas.width() / 2.0, canvas.height() / 2.0, 24.0, code, highlighted, 1.0, glyph);
}

// A soft black hexagon stroke under a ring, so that it reads on bright stars.
void ringShadow(const Canvas& canvas, double radius, double width, double alpha) {
    softLayer(canvas, 2, alpha, [&](cairo_t* c) {
        hexagonPath(c, canvas.width() / 2.0, canvas.height() / 2.0, radius, 3.5);
        cairo_set_source_rgb(c, 0, 0, 0);
        cairo_set_line_width(c, width);
        cairo_stroke(c);
    });
}

// The stroke straddles the outline, half its width on either side, so a wider line also grows
// inward.
void strokeHexagon(const Canvas& canvas, double radius, double corner, Rgb colour, double width) {
    cairo_t* cr = canvas.cr();
    hexagonPath(cr, canvas.width() / 2.0, canvas.height() / 2.0, radius, corner);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A hexagon ring around a whole cell: the outline of a hinted group.
void cellRing(const Canvas& canvas, double width, Rgb colour) {
    // The shadow is 1.5 wider than the ring, leaving 0.75 of dark on each side before blurring. It
    // must come first, or it would darken the ring.
    ringShadow(canvas, 22.0, width + 1.5, 0.8);
    strokeHexagon(canvas, 22.0, 3.5, colour, width);
}

// The keyboard cursor must read on every star colour and on the night sky alike: a dark outer
// ring against the bright stars, a light inner ring against the dark background and stars.
void cursorRing(const Canvas& canvas, const Font&) {
    ringShadow(canvas, 21.6, 6.5, 0.7);
    strokeHexagon(canvas, 21.8, 3.5, rgb255(16, 12, 40), 3.6);
    // Across the flat sides the dark ring starts about 17.1 from the centre and this one ends
    // about 17.4 from it. They overlap slightly with no gap between, and the light ring wins by
    // being drawn last.
    strokeHexagon(canvas, 18.6, 3.0, rgb255(255, 252, 236), 2.6);
}

// The hovered group's veil: one cell's whole hexagon in white, so that the cells of a group
// join into one bright shape (the game draws it faint).
void hoverGlow(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    // Full tile radius and sharp corners, unlike the rings: a smaller or rounded shape would leave
    // gaps between neighbouring cells.
    hexagonPath(cr, canvas.width() / 2.0, canvas.height() / 2.0, 24.0, 0.0);
    setColour(cr, rgb255(255, 250, 230));
    cairo_fill(cr);
}

void groupOutline(const Canvas& canvas, const Font&) { cellRing(canvas, 2.0, {1, 1, 1}); }

// A rounded frame around a menu button with keyboard focus; the menu scales it to the button.
void focusFrame(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    softLayer(canvas, 4, 0.9, [&](cairo_t* c) {
        // On the 240 by 84 picture this gives a 230 by 74 frame. The glow's stroke reaches 2.5
        // past it, leaving 2.5 pixels to the edge for the blur.
        roundedRectPath(c, 5, 5, w - 10, h - 10, 16);
        cairo_set_source_rgb(c, 1.0, 0.9, 0.4);
        cairo_set_line_width(c, 5);
        cairo_stroke(c);
    });
    roundedRectPath(cr, 5, 5, w - 10, h - 10, 16);
    setColour(cr, rgb255(255, 248, 200));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void cellFrame(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    const double cx = canvas.width() / 2.0;
    const double cy = canvas.height() / 2.0;
    hexagonPath(cr, cx, cy, 22.6, 3.5);
    // The fill grows from 5 percent opacity in the middle to 22 percent outside, so the background
    // stays visible through the cell.
    cairo_pattern_t* fill = cairo_pattern_create_radial(cx, cy, 4, cx, cy, 24);
    addStop(fill, 0.0, rgb255(70, 90, 180), 0.05);
    addStop(fill, 1.0, rgb255(90, 120, 220), 0.22);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 1.4);
    cairo_set_source_rgba(cr, 0.62, 0.72, 1.0, 0.5);
    cairo_stroke(cr);
    hexagonPath(cr, cx, cy, 20.4, 3.0);
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgba(cr, 0.62, 0.72, 1.0, 0.16);
    cairo_stroke(cr);
}

// The row-end cap is a whole dim cell centred on the screen edge, so half of it shows and
// fills the half-cell gap that the staggered rows leave there.
void rowCap(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    const double cx = canvas.width() / 2.0;
    const double cy = canvas.height() / 2.0;
    hexagonPath(cr, cx, cy, 23.0, 3.8);
    // Both stops have the same opacity, so the cap darkens downward without becoming more or less
    // transparent.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, canvas.height());
    addStop(fill, 0.0, rgb255(74, 82, 128), 0.62);
    addStop(fill, 1.0, rgb255(34, 38, 74), 0.62);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0.7, 0.76, 1.0, 0.32);
    cairo_stroke(cr);
    hexagonPath(cr, cx, cy, 12.0, 2.5);
    cairo_set_source_rgba(cr, 0.7, 0.76, 1.0, 0.12);
    cairo_fill(cr);
}

}  // namespace

// Returns plain and highlighted ("B") tiles for five codes, first with stars and then with glyphs,
// followed by the single pictures. A path missing from the table ends the process here, before any
// of these jobs has been painted.
std::vector<PictureJob> tilePictures() {
    std::vector<PictureJob> jobs;
    for (int code = 1; code <= 5; ++code) {
        const std::string name = "pic/s" + std::to_string(code);
        // The code is captured by value because the callback runs after the loop variable is gone.
        jobs.push_back(layoutPicture(name + ".png", [code](const Canvas& c, const Font&) {
            starTile(c, code, false);
        }));
        jobs.push_back(layoutPicture(name + "B.png", [code](const Canvas& c, const Font&) {
            starTile(c, code, true);
        }));
    }
    // Same pairs with the glyph flag set: code 3 yields pic/g3.png and pic/g3B.png with the
    // rounded square.
    for (int code = 1; code <= 5; ++code) {
        const std::string name = "pic/g" + std::to_string(code);
        jobs.push_back(layoutPicture(name + ".png", [code](const Canvas& c, const Font&) {
            starTile(c, code, false, true);
        }));
        jobs.push_back(layoutPicture(name + "B.png", [code](const Canvas& c, const Font&) {
            starTile(c, code, true, true);
        }));
    }
    jobs.push_back(layoutPicture("pic/cursor.png", cursorRing));
    jobs.push_back(layoutPicture("pic/outline.png", groupOutline));
    jobs.push_back(layoutPicture("pic/glow.png", hoverGlow));
    jobs.push_back(freePicture("pic/focus.png", 240, 84, focusFrame));
    jobs.push_back(layoutPicture("pic/biankuang.png", cellFrame));
    jobs.push_back(layoutPicture("pic/hui.png", rowCap));
    return jobs;
}

}  // namespace assetgen
