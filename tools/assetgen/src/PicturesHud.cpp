/*
 * Draws the plates, captions and round buttons of the game's display, and returns them as a list
 * of jobs. Most plates are a glossy capsule with a dark well or a small motif on top, while the
 * buttons are a glossy disc with a symbol. Several positions are fixed pixel values that match
 * where the game puts its numbers and buttons, so they must change together with the layout.
 * Within a picture the order of calls is the stacking order, and drawing state such as caps or
 * dashes stays set on the context until it is changed.
 */
#include <cmath>

#include "tools/assetgen/src/Pictures.h"
#include "tools/assetgen/src/Style.h"

namespace assetgen {
namespace {

// "Best" on a gold tag; in the game it sits over the left end of the best-score plate.
void bestCaption(const Canvas& canvas, const Font& font) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    // The one-pixel margin leaves room for the dark edge, and a radius of half the height rounds
    // the ends fully.
    glossyPanel(cr, 1, 1, w - 2, h - 2, (h - 2) / 2, style::gold());
    drawMagicStar(canvas, 15, h / 2, 8.5);
    TextStyle text = style::caption(19);
    text.outline = rgb255(112, 46, 0);
    drawText(canvas, font, "Best", 53, h / 2, w - 34, text);
}

// A sunken capsule, darker at the top than at the bottom so that it reads as a hollow. The final
// stroke consumes the path, leaving none behind for the next shape.
void inset(cairo_t* cr, double x, double y, double w, double h) {
    roundedRectPath(cr, x, y, w, h, h / 2);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(fill, 0.0, rgb255(6, 8, 34), 0.85);
    addStop(fill, 1.0, rgb255(20, 26, 78), 0.7);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 0.6, 0.72, 1.0, 0.35);
    cairo_stroke(cr);
}

// The best-score plate; the number sits on it at x 128 in the menu and at x 150 in the game,
// where the "Best" caption covers the plate up to x 62. The well is centred on 128, and its
// part right of the caption on 150, so the number sits in the middle of what shows of it in both.
void bestPlate(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    constexpr double kMenuNumberX = 128;
    constexpr double kGameNumberX = 150;
    constexpr double kGameCaptionEnd = 62;
    // Solves for a well centred on both numbers. The right end is 2 * 150 - 62 = 238 and the left
    // end 2 * 128 - 238 = 18; the middle of 18 to 238 is 128, and the middle of 62 to 238 is 150.
    const double wellRight = 2 * kGameNumberX - kGameCaptionEnd;
    const double wellLeft = 2 * kMenuNumberX - wellRight;
    glossyPanel(cr, 1, 1, w - 2, h - 2, (h - 2) / 2, style::nightGlass());
    inset(cr, wellLeft, 5, wellRight - wellLeft, h - 10);
    drawTwinkle(cr, w - 8, h / 2, 4.5, rgb255(170, 200, 255), 0.9);
}

// The level bar: glowing rules along the top and bottom of the level and target captions,
// open in the middle so the captions below it stay clear, ending before the prop buttons.
void levelBar(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    const double h = canvas.height();
    const double end = 366;
    // Makes the half circle at the right meet both rules, which run 1.5 pixels inside the top and
    // bottom edges. For a height of 40 it is 18.5, so the arc is centred at 347.5 and ends at 366.
    const double r = h / 2 - 1.5;
    auto frame = [&](cairo_t* c) {
        cairo_new_path(c);
        // Starting left of the picture hides the line ends there. The path stays open, so no
        // stroke joins the two rules on the left.
        cairo_move_to(c, -4, 1.5);
        cairo_line_to(c, end - r, 1.5);
        cairo_arc(c, end - r, h / 2, r, -M_PI / 2, M_PI / 2);
        cairo_line_to(c, -4, h - 1.5);
    };
    // The wide blurred stroke goes down first, and the thin sharp one follows the same path over
    // it.
    softLayer(canvas, 4, 0.9, [&](cairo_t* c) {
        frame(c);
        cairo_set_source_rgb(c, 0.35, 0.6, 1.0);
        cairo_set_line_width(c, 3.0);
        cairo_stroke(c);
    });
    frame(cr);
    cairo_pattern_t* line = cairo_pattern_create_linear(0, 0, end, 0);
    addStop(line, 0.0, rgb255(120, 170, 255), 0.5);
    addStop(line, 0.7, rgb255(200, 225, 255), 1.0);
    addStop(line, 1.0, rgb255(255, 255, 255), 1.0);
    cairo_set_source(cr, line);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_pattern_destroy(line);
    // A small gem at the centre of the closing half circle.
    hexagonPath(cr, end - r, h / 2, 6.5, 1.5);
    setColour(cr, rgb255(120, 200, 255));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// "Level" on the left, a slot for the level number (centred at x 90) on the right.
void levelCaption(const Canvas& canvas, const Font& font) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    glossyPanel(cr, 1, 1, w - 2, h - 2, (h - 2) / 2, style::nightGlass());
    // The slot runs from 68 to 112, which puts its middle at the number's x of 90.
    inset(cr, 68, 4, 44, h - 8);
    drawText(canvas, font, "Level", 36, h / 2, 58, style::caption(19));
}

void bullseye(cairo_t* cr, double cx, double cy, double r) {
    const Rgb rings[] = {rgb255(226, 52, 60), {1, 1, 1}, rgb255(226, 52, 60)};
    // Painted from the largest ring inwards, because each disc covers the middle of the one
    // before. For r 8 the radii are 8, 5.36 and 2.72.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r * (1.0 - i * 0.33), 0, 2 * M_PI);
        setColour(cr, rings[i]);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.3, 0, 0, 0.8);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// "Target" with a bullseye; the target number is drawn just right of this caption.
void targetCaption(const Canvas& canvas, const Font& font) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    glossyPanel(cr, 1, 1, w - 2, h - 2, (h - 2) / 2, style::nightGlass());
    bullseye(cr, 15, h / 2, 8);
    drawText(canvas, font, "Target", 74, h / 2, w - 34, style::caption(19));
}

// The score bar: a gold-rimmed dark plate with the running score in its middle.
void scoreBar(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    glossyPanel(cr, 1, 1, w - 2, h - 2, (h - 2) / 2, style::gold());
    inset(cr, 5, 4, w - 10, h - 8);
    drawTwinkle(cr, 16, h / 2, 6, rgb255(255, 220, 120), 1.0);
    drawTwinkle(cr, w - 16, h / 2, 6, rgb255(255, 220, 120), 1.0);
}

// The round buttons in this file take their style from here, so a change affects the magic,
// refresh and speaker buttons alike.
PanelStyle discStyle(Rgb base) { return style::button(base); }

void magicButton(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    const double c = canvas.width() / 2.0;
    softLayer(canvas, 2, 0.55, [&](cairo_t* s) {
        // The shadow has the disc's size but sits 1.5 pixels lower, so it shows mainly beneath the
        // disc. The 3-pixel margin gives the blur some room.
        cairo_arc(s, c, c + 1.5, c - 3, 0, 2 * M_PI);
        cairo_set_source_rgb(s, 0, 0, 0);
        cairo_fill(s);
    });
    glossyDisc(cr, c, c, c - 3, discStyle(rgb255(112, 70, 214)));
    drawMagicStar(canvas, c, c + 1.5, 15.5);
    drawTwinkle(cr, c + 13, c - 13, 5.5, rgb255(255, 240, 170), 1.0);
    drawTwinkle(cr, c - 14, c - 9, 3.5, rgb255(255, 240, 170), 0.9);
    drawTwinkle(cr, c - 11, c + 14, 3.0, rgb255(255, 240, 170), 0.8);
}

// Two arrows chasing each other round a circle: the colours go round.
void refreshButton(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    const double c = canvas.width() / 2.0;
    softLayer(canvas, 2, 0.55, [&](cairo_t* s) {
        cairo_arc(s, c, c + 1.5, c - 3, 0, 2 * M_PI);
        cairo_set_source_rgb(s, 0, 0, 0);
        cairo_fill(s);
    });
    glossyDisc(cr, c, c, c - 3, discStyle(rgb255(30, 168, 150)));
    const double r = 12.5;
    auto arrows = [&](cairo_t* s, double width, Rgb colour) {
        for (int i = 0; i < 2; ++i) {
            // Each arc covers 130 degrees, from -160 to -30 and from 20 to 150. The 50-degree gaps
            // between them leave space for the arrowheads.
            const double a0 = (i * 180 - 160) * M_PI / 180;
            const double a1 = (i * 180 - 30) * M_PI / 180;
            cairo_new_path(s);
            cairo_arc(s, c, c, r, a0, a1);
            setColour(s, colour);
            cairo_set_line_width(s, width);
            cairo_set_line_cap(s, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(s);
            // The head is placed 0.35 radians past the arc's end. (tx, ty) is the direction of
            // travel at that end and (nx, ny) points outwards, so the two back corners lie on
            // either side of the line.
            const double tipX = c + r * std::cos(a1 + 0.35);
            const double tipY = c + r * std::sin(a1 + 0.35);
            const double tx = -std::sin(a1);
            const double ty = std::cos(a1);
            const double nx = std::cos(a1);
            const double ny = std::sin(a1);
            // The head grows with the line: 5.5 at width 4.5 and 7.6 at width 7.5.
            const double head = 5.5 + (width - 4.5) * 0.7;
            cairo_new_path(s);
            cairo_move_to(s, tipX + tx * 2, tipY + ty * 2);
            cairo_line_to(s, tipX - tx * head + nx * head, tipY - ty * head + ny * head);
            cairo_line_to(s, tipX - tx * head - nx * head, tipY - ty * head - ny * head);
            cairo_close_path(s);
            cairo_set_line_join(s, CAIRO_LINE_JOIN_ROUND);
            // Stroking the head before filling it rounds its corners and thickens it, by a stroke
            // of 1.5 for the white pass and 4.5 for the dark one.
            cairo_set_line_width(s, width - 4.5 + 1.5);
            cairo_stroke_preserve(s);
            cairo_fill(s);
        }
    };
    // The dark pass is 3 pixels wider than the white one over it, which leaves a border of 1.5
    // pixels on each side of the arcs.
    arrows(cr, 7.5, rgb255(8, 70, 64));
    arrows(cr, 4.5, {1, 1, 1});
}

// One drawing serves both sound buttons. The disc colour and the marks beside the speaker tell
// them apart: two sound waves when on, a red cross when off.
void speaker(const Canvas& canvas, bool on) {
    cairo_t* cr = canvas.cr();
    const double c = canvas.width() / 2.0;
    glossyDisc(cr, c, c, c - 2, discStyle(on ? rgb255(50, 110, 220) : rgb255(84, 92, 128)));
    auto body = [&](cairo_t* s) {
        cairo_new_path(s);
        cairo_move_to(s, c - 11, c - 4);
        cairo_line_to(s, c - 6, c - 4);
        cairo_line_to(s, c + 1, c - 10);
        cairo_line_to(s, c + 1, c + 10);
        cairo_line_to(s, c - 6, c + 4);
        cairo_line_to(s, c - 11, c + 4);
        cairo_close_path(s);
    };
    body(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    setColour(cr, rgb255(10, 20, 60), 0.8);
    // The white fill that follows hides the inner half of this stroke, so 1.5 pixels of dark
    // outline remain.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // Set before the branch because both the waves and the cross need rounded ends.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (on) {
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            // The waves have radii 5.5 and 10 around the speaker's mouth and open about 49 degrees
            // up and down.
            cairo_arc(cr, c + 1, c, 5.5 + i * 4.5, -0.85, 0.85);
            cairo_set_line_width(cr, 2.2);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_stroke(cr);
        }
        return;
    }
    // The first pass lays a dark cross 5 wide and the second a red one 3 wide, leaving a one-pixel
    // border. Both bars form one path, so neither bar's border cuts across the other.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, c + 5, c - 5);
        cairo_line_to(cr, c + 13, c + 5);
        cairo_move_to(cr, c + 13, c - 5);
        cairo_line_to(cr, c + 5, c + 5);
        if (pass == 0) {
            cairo_set_line_width(cr, 5);
            setColour(cr, rgb255(60, 0, 0), 0.8);
        } else {
            cairo_set_line_width(cr, 3);
            setColour(cr, rgb255(255, 70, 70));
        }
        cairo_stroke(cr);
    }
}

// The colour picker's plate; centred at (240, 556), it holds the instruction (top left, at
// design x 150) and five sockets under the colour buttons at design x 120..360, y 538.
void pickerPlate(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    softLayer(canvas, 5, 0.7, [&](cairo_t* s) {
        roundedRectPath(s, 4, 6, w - 8, h - 8, 18);
        cairo_set_source_rgb(s, 0, 0, 0);
        cairo_fill(s);
    });
    // A local copy of the shared style, so these changes do not reach the other plates.
    PanelStyle panel = style::nightGlass();
    panel.top = rgb255(48, 56, 138);
    panel.bottom = rgb255(16, 18, 58);
    panel.alpha = 0.94;
    glossyPanel(cr, 2, 2, w - 4, h - 4, 18, panel);
    // The design x of the picture's left edge; subtracting it turns design x into picture x. For a
    // width of 360 it is 60, and the sockets land at 60, 120, 180, 240 and 300.
    const double left = 240 - w / 2;
    // Design y grows upwards and picture y downwards, so the sign flips: 538 lies 18 below the
    // centre at 556, and the instruction at 585 lies 29 above it.
    const double buttonY = h / 2 + (556 - 538);
    const double textY = h / 2 - (585 - 556);
    cairo_new_path(cr);
    cairo_move_to(cr, 16, textY + 14);
    cairo_line_to(cr, w - 16, textY + 14);
    cairo_set_source_rgba(cr, 0.6, 0.72, 1.0, 0.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        const double x = 120 + 60 * i - left;
        hexagonPath(cr, x, buttonY, 27, 5);
        setColour(cr, rgb255(4, 6, 30), 0.55);
        cairo_fill_preserve(cr);
        // Colour codes start at 1, hence i + 1. The lightened rim shows which colour belongs in
        // the socket.
        setColour(cr, lighter(starColour(i + 1), 0.3), 0.55);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    drawMagicStar(canvas, w - 34, textY, 10);
    drawTwinkle(cr, w - 20, textY - 8, 3.5, rgb255(255, 240, 170), 0.9);
}

// The tutorial's frame around the magic-star button and its count, centred at (420, 700).
void propFrame(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    // Shared by the glow and the dashed line so that both follow the same outline. The 5-pixel
    // margin leaves room for the glow.
    auto frame = [&](cairo_t* s) { roundedRectPath(s, 5, 5, w - 10, h - 10, 16); };
    softLayer(canvas, 4, 1.0, [&](cairo_t* s) {
        frame(s);
        cairo_set_source_rgb(s, 1.0, 0.8, 0.2);
        cairo_set_line_width(s, 5);
        cairo_stroke(s);
    });
    frame(cr);
    // Round caps lengthen each dash by half the line width at both ends. At width 2.5 the 9 on and
    // 5 off therefore look like 11.5 on and 2.5 off.
    const double dashes[] = {9, 5};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_source_rgb(cr, 1.0, 0.97, 0.75);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Turns dashing off again so that later strokes on this context are solid.
    cairo_set_dash(cr, nullptr, 0, 0);
    drawTwinkle(cr, 8, 8, 7, rgb255(255, 230, 120), 1.0);
    drawTwinkle(cr, w - 8, h - 8, 7, rgb255(255, 230, 120), 1.0);
}

}  // namespace

// Nothing is drawn here; each entry pairs an asset path with a function to call later. The speaker
// entries need lambdas because that function takes the on or off state instead of a font.
std::vector<PictureJob> hudPictures() {
    return {
        layoutPicture("pic/maxrecord.png", bestCaption),
        layoutPicture("pic/maxscore.png", bestPlate),
        layoutPicture("pic/guoguan.png", levelBar),
        layoutPicture("pic/level.png", levelCaption),
        layoutPicture("pic/target.png", targetCaption),
        layoutPicture("pic/defenbar.png", scoreBar),
        layoutPicture("pic/ms.png", magicButton),
        layoutPicture("pic/resdraw.png", refreshButton),
        layoutPicture("pic/labaok.png", [](const Canvas& c, const Font&) { speaker(c, true); }),
        layoutPicture("pic/labano.png", [](const Canvas& c, const Font&) { speaker(c, false); }),
        layoutPicture("pic/insteadBk.png", pickerPlate),
        layoutPicture("pic/packtangle.png", propFrame),
    };
}

}  // namespace assetgen
