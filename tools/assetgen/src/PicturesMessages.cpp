/*
 * Paints the pictures that speak to the player: win and fail banners, the target stamp, praise
 * words, tutorial cards and an arrow. Shared painters take the words, colours and flags that tell
 * one picture from another, and the list at the end binds them to output paths and sizes. The
 * tutorial cards also take a callback that draws the picture on their left side; small adapters
 * fix its glyph flag, so one icon function serves both the plain and the glyph cards. Painters
 * work from back to front on one cairo context, whose line and dash settings persist between
 * steps.
 */
#include <cmath>

#include "tools/assetgen/src/Pictures.h"
#include "tools/assetgen/src/Style.h"

namespace assetgen {
namespace {

// A ribbon banner: a glossy plate with folded ribbon ends and the words across it.
void banner(const Canvas& canvas, const Font& font, const char* words, Rgb plate, Rgb ribbon,
            const TextStyle& text, bool cheerful) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    // The 30 pixels above the plate hold the stars. With a height of 120 the plate runs from 30 to
    // 106 and the ribbon ends from 44 to 114, so they hang below it.
    const double plateTop = 30;
    const double plateH = h - 44;
    for (int side = 0; side < 2; ++side) {
        // The direction mirrors one outline for both sides: x grows from 2 on the left and shrinks
        // from w - 2 on the right. The inner edge lies 46 pixels in, behind the plate that starts
        // at 32, which hides the join. The point at 14 cuts the notch into the outer end.
        const double dir = side == 0 ? 1 : -1;
        const double edge = side == 0 ? 2 : w - 2;
        cairo_new_path(cr);
        cairo_move_to(cr, edge, plateTop + 14);
        cairo_line_to(cr, edge + dir * 44, plateTop + 14);
        cairo_line_to(cr, edge + dir * 44, plateTop + plateH + 8);
        cairo_line_to(cr, edge, plateTop + plateH + 8);
        cairo_line_to(cr, edge + dir * 14, plateTop + (plateH + 22) / 2 + 4);
        cairo_close_path(cr);
        setColour(cr, darker(ribbon, 0.25));
        cairo_fill_preserve(cr);
        setColour(cr, darker(ribbon, 0.7), 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Drawn after the ribbons and before the plate, so the plate's shadow falls on the ribbon
    // ends.
    softLayer(canvas, 4, 0.6, [&](cairo_t* s) {
        roundedRectPath(s, 34, plateTop + 4, w - 68, plateH, 20);
        cairo_set_source_rgb(s, 0, 0, 0);
        cairo_fill(s);
    });
    glossyPanel(cr, 32, plateTop, w - 64, plateH, 20, style::button(plate));
    drawText(canvas, font, words, w / 2, plateTop + plateH / 2, w - 96, text);
    // The cheerful banner ends here; everything below belongs to the lost level only.
    if (cheerful) {
        drawMagicStar(canvas, w / 2, 20, 17);
        drawMagicStar(canvas, w / 2 - 46, 26, 10);
        drawMagicStar(canvas, w / 2 + 46, 26, 10);
        drawTwinkle(cr, 50, 22, 8, rgb255(255, 236, 160), 1.0);
        drawTwinkle(cr, w - 50, 20, 8, rgb255(255, 236, 160), 1.0);
        return;
    }
    // A cracked, dimmed star for the lost level.
    starPath(cr, w / 2, 22, 18, 8, 5);
    setColour(cr, rgb255(120, 124, 150));
    cairo_fill_preserve(cr);
    setColour(cr, rgb255(40, 40, 60));
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The crack is an open zigzag from y = 4 to y = 38, within the star's reach of 4 to 40, so it
    // splits the star without sticking out.
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2 + 2, 4);
    cairo_line_to(cr, w / 2 - 3, 16);
    cairo_line_to(cr, w / 2 + 4, 24);
    cairo_line_to(cr, w / 2 - 1, 38);
    setColour(cr, rgb255(30, 30, 50));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The lambda is called on the spot to adjust a caption style within the argument list. The
// temporary lives until banner returns, which is enough because the reference is used only during
// the call.
void winBanner(const Canvas& canvas, const Font& font) {
    banner(canvas, font, "Level Clear!", rgb255(236, 150, 30), rgb255(220, 50, 70),
           [] {
               TextStyle t = style::caption(46);
               t.outline = rgb255(110, 40, 0);
               t.outlineWidth = 4;
               t.fillBottom = rgb255(255, 236, 150);
               t.shadowAlpha = 0.5;
               t.shadowOffset = 2.5;
               return t;
           }(),
           true);
}

// Built like the win banner, but with muted violets and the cheerful flag off, which selects the
// broken star.
void failBanner(const Canvas& canvas, const Font& font) {
    banner(canvas, font, "Game Over", rgb255(96, 70, 150), rgb255(70, 60, 110),
           [] {
               TextStyle t = style::caption(48);
               t.outline = rgb255(30, 12, 60);
               t.outlineWidth = 4;
               t.fillBottom = rgb255(200, 190, 240);
               t.shadowAlpha = 0.5;
               t.shadowOffset = 2.5;
               return t;
           }(),
           false);
}

// The stamp that flies to the upper right when the target is reached and stays there.
void targetStamp(const Canvas& canvas, const Font& font) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    softLayer(canvas, 3, 0.6, [&](cairo_t* s) {
        roundedRectPath(s, 4, 5, w - 8, h - 8, 12);
        cairo_set_source_rgb(s, 0, 0, 0);
        cairo_fill(s);
    });
    // Covers the shadow except for its soft lower edge. The dashed line that follows is inset by 4
    // pixels all round, so it reads as stitching on the plate.
    glossyPanel(cr, 3, 3, w - 6, h - 8, 12, style::button(rgb255(40, 170, 90)));
    roundedRectPath(cr, 7, 7, w - 14, h - 16, 9);
    const double dashes[] = {4, 3};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_source_rgba(cr, 1, 1, 0.85, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The dash pattern stays on the context until it is replaced. Without this reset the tick, and
    // whatever else is stroked later, would come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);

    // A tick in a gold disc on the left, the words on the right.
    cairo_new_path(cr);
    cairo_arc(cr, 24, h / 2 - 2, 13, 0, 2 * M_PI);
    glossyDisc(cr, 24, h / 2 - 2, 13, style::gold());
    cairo_new_path(cr);
    cairo_move_to(cr, 17, h / 2 - 2);
    cairo_line_to(cr, 22.5, h / 2 + 4);
    cairo_line_to(cr, 32, h / 2 - 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5.5);
    setColour(cr, rgb255(90, 40, 0));
    // The same path is stroked twice: 5.5 wide in brown, then 3 wide in white on top, which leaves
    // a rim of 1.25 pixels on each side. The path must be preserved between the two.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    TextStyle text = style::caption(17);
    text.outline = rgb255(10, 70, 30);
    // The two lines are centred at x = 78 and allowed 72 and 76 pixels, so they begin at about 40,
    // just right of the disc that ends at 37.
    drawText(canvas, font, "Target", 78, h / 2 - 11, 72, text);
    drawText(canvas, font, "reached!", 78, h / 2 + 7, 76, text);
}

// Top and bottom are the ends of the letter gradient. The glow colour is used twice, around the
// letters and, lightened, for the sparkles.
struct PraiseLook {
    Rgb top;
    Rgb bottom;
    Rgb outline;
    Rgb glow;
};

// A praise word in big glowing letters with sparkles around it.
void praise(const Canvas& canvas, const Font& font, const char* word, const PraiseLook& look,
            int sparkles) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    TextStyle text;
    text.size = 60;
    text.fillTop = look.top;
    text.fillBottom = look.bottom;
    text.outline = look.outline;
    text.outlineWidth = 4.5;
    text.glow = look.glow;
    text.glowRadius = 9;
    text.glowAlpha = 0.85;
    text.shadowOffset = 3;
    text.shadowAlpha = 0.5;
    drawText(canvas, font, word, w / 2, h / 2 + 2, w - 24, text);
    // Rows hold x, y and size, and are used from the first on. The two largest come first and sit
    // in opposite corners, so even a count of 2 looks balanced. The limit of 6 in the loop must
    // match the number of rows.
    const double spots[][3] = {{14, 16, 9}, {w - 16, h - 18, 9}, {w - 26, 14, 6},
                               {22, h - 16, 6}, {w / 2, 8, 5}, {w / 2 - 60, h - 8, 5}};
    for (int i = 0; i < sparkles && i < 6; ++i) {
        drawTwinkle(cr, spots[i][0], spots[i][1], spots[i][2], lighter(look.glow, 0.4), 1.0);
    }
}

// A tutorial card: a glass plate with a picture on the left and what to do on the right.
void hintCard(const Canvas& canvas, const Font& font, const char* line1, const char* line2,
              const std::function<void(const Canvas&, double, double)>& icon) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    softLayer(canvas, 6, 0.7, [&](cairo_t* s) {
        roundedRectPath(s, 6, 9, w - 12, h - 14, 22);
        cairo_set_source_rgb(s, 0, 0, 0);
        cairo_fill(s);
    });
    PanelStyle panel = style::nightGlass();
    // Only the colours and the opacity of the glass style are replaced; its other settings stay as
    // they are.
    panel.top = rgb255(56, 66, 160);
    panel.bottom = rgb255(20, 22, 70);
    panel.alpha = 0.95;
    glossyPanel(cr, 4, 4, w - 8, h - 12, 22, panel);
    icon(canvas, 70, h / 2 - 4);
    TextStyle text = style::caption(34);
    text.outlineWidth = 3;
    text.fillBottom = rgb255(255, 232, 150);
    text.shadowAlpha = 0.45;
    text.shadowOffset = 2;
    // The middle of the space right of the icon's centre, moved 6 pixels on. On a card 360 wide
    // this is 221, and the text width of 214 spans 114 to 328.
    const double textX = 70 + (w - 70) / 2 + 6;
    // An empty second line centres the first one level with the icon. Pass "" and not null,
    // because the first character is read here.
    if (line2[0] == '\0') {
        drawText(canvas, font, line1, textX, h / 2 - 4, w - 146, text);
        return;
    }
    drawText(canvas, font, line1, textX, h / 2 - 24, w - 146, text);
    drawText(canvas, font, line2, textX, h / 2 + 18, w - 146, text);
}

// Two rings, the outer one wider and fainter, mark the spot of a tap like a ripple. Draw this
// after the tile or disc it points at, or they would cover it.
void finger(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 15, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The tap mark sits to the lower right, so it overlaps the star without hiding its middle. This
// icon has no tiles and therefore takes no glyph flag.
void magicStarIcon(const Canvas& canvas, double x, double y) {
    glossyDisc(canvas.cr(), x, y, 38, style::button(rgb255(112, 70, 214)));
    drawMagicStar(canvas, x, y + 2, 24);
    finger(canvas.cr(), x + 22, y + 24);
}

void coloursIcon(const Canvas& canvas, double x, double y, bool glyphs) {
    for (int i = 0; i < 5; ++i) {
        // Starts at the top and goes clockwise, since y points down. At i = 2 the angle is 54
        // degrees, which puts tile 3 at the lower right. Centres are about 37.6 pixels apart, so
        // tiles of radius 18 stay just clear of each other.
        const double a = (-90 + 72 * i) * M_PI / 180;
        // The highlighted tile is number 3, the same one that recolourIcon shows as the result.
        // Change both together, so that the cards keep telling one story.
        drawStarTile(canvas, x + 32 * std::cos(a), y + 32 * std::sin(a), 18, i + 1, i == 2, 1.0, glyphs);
    }
    drawMagicStar(canvas, x, y, 12);
}

// Before and after: a tapped blue star turns into the picked colour.
void recolourIcon(const Canvas& canvas, double x, double y, bool glyphs) {
    cairo_t* cr = canvas.cr();
    drawStarTile(canvas, x - 27, y + 10, 23, 1, false, 1.0, glyphs);
    drawStarTile(canvas, x + 27, y + 10, 23, 3, true, 1.0, glyphs);
    cairo_new_path(cr);
    // The arc runs over the top from about -140 to -40 degrees around a point 14 pixels below y,
    // so it peaks at y - 8 and bridges the two tiles.
    cairo_arc(cr, x, y + 14, 22, -M_PI * 0.78, -M_PI * 0.22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5.5);
    setColour(cr, rgb255(16, 20, 64));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    // Must equal the end angle of the arc above, or the head comes loose from the line. Here the
    // tip base lands near (x + 19, y + 2), and the first corner of the head lies 4 pixels further
    // towards the right tile.
    const double a = -M_PI * 0.22;
    const double tipX = x + 22 * std::cos(a) + 2;
    const double tipY = y + 14 + 22 * std::sin(a) + 2;
    cairo_new_path(cr);
    cairo_move_to(cr, tipX + 4, tipY + 4);
    cairo_line_to(cr, tipX - 7, tipY + 1);
    cairo_line_to(cr, tipX + 1, tipY - 8);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, rgb255(16, 20, 64));
    // Outline first, then fill: the white covers the inner half of the dark stroke and hides the
    // end of the arc under the head.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    finger(cr, x - 27, y + 10);
    drawMagicStar(canvas, x, y - 34, 9);
}

// An arrow pointing up, drawn at 0.6 on screen.
void arrow(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    // Takes the context as a parameter because the same outline is traced twice, once on the soft
    // layer for the glow and once on the canvas for the body.
    auto shape = [&](cairo_t* c) {
        cairo_new_path(c);
        cairo_move_to(c, w / 2, 5);
        cairo_line_to(c, w - 5, 38);
        cairo_line_to(c, w / 2 + 11, 38);
        cairo_line_to(c, w / 2 + 11, h - 8);
        cairo_line_to(c, w / 2 - 11, h - 8);
        cairo_line_to(c, w / 2 - 11, 38);
        cairo_line_to(c, 5, 38);
        cairo_close_path(c);
    };
    softLayer(canvas, 4, 0.9, [&](cairo_t* c) {
        shape(c);
        cairo_set_source_rgb(c, 1, 0.85, 0.3);
        cairo_set_line_width(c, 4);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(c);
    });
    shape(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(fill, 0.0, rgb255(255, 246, 170));
    addStop(fill, 0.5, rgb255(255, 196, 40));
    addStop(fill, 1.0, rgb255(240, 120, 20));
    cairo_set_source(cr, fill);
    // Keeps the path for the brown outline below. The context holds its own reference to the
    // gradient, so the pattern can be released straight after the fill.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    setColour(cr, rgb255(120, 50, 0));
    cairo_stroke(cr);
    // A highlight inside the left edge. At w / 2 - 5 it lies 6 pixels within the shaft, so it does
    // not touch the outline; keep it inside if the shape changes.
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2 - 3, 14);
    cairo_line_to(cr, 16, 33);
    cairo_line_to(cr, w / 2 - 5, 33);
    cairo_line_to(cr, w / 2 - 5, h - 14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

using TileIcon = void (*)(const Canvas&, double, double, bool);

// Fixes the glyph flag at false and so turns a four-argument icon into the three-argument callback
// that hintCard takes. The function pointer is copied, so the result may outlive this call.
std::function<void(const Canvas&, double, double)> plainStars(TileIcon icon) {
    return [icon](const Canvas& c, double x, double y) { icon(c, x, y, false); };
}

// The counterpart with the flag set to true, for the cards that repeat the plain ones with glyph
// tiles.
std::function<void(const Canvas&, double, double)> glyphStars(TileIcon icon) {
    return [icon](const Canvas& c, double x, double y) { icon(c, x, y, true); };
}

// The look is captured by value because the job runs after this call has returned. The word is
// kept only as a pointer and has to be a literal.
PictureJob praiseWord(const char* path, const char* word, PraiseLook look, int sparkles) {
    return freePicture(path, 300, 80, [=](const Canvas& c, const Font& f) {
        praise(c, f, word, look, sparkles);
    });
}

}  // namespace

// The sparkle count rises with the praise, from 2 for "Good" to 6 for "Unbelievable", which uses
// up all the spots. The path of that last one is spelled differently from the word drawn on it;
// the two are independent.
std::vector<PictureJob> messagePictures() {
    return {
        freePicture("pic/win.png", 360, 120, winBanner),
        freePicture("pic/fail.png", 360, 120, failBanner),
        layoutPicture("pic/ggsuccess.png", targetStamp),
        praiseWord("pic/good.png", "Good",
                   {rgb255(230, 255, 200), rgb255(80, 210, 70), rgb255(10, 70, 20),
                    rgb255(120, 255, 120)},
                   2),
        praiseWord("pic/great.png", "Great",
                   {rgb255(220, 240, 255), rgb255(60, 150, 255), rgb255(10, 30, 100),
                    rgb255(110, 190, 255)},
                   3),
        praiseWord("pic/excellent.png", "Excellent",
                   {rgb255(255, 225, 255), rgb255(210, 80, 230), rgb255(60, 10, 80),
                    rgb255(240, 130, 255)},
                   4),
        praiseWord("pic/amazing.png", "Amazing",
                   {rgb255(255, 240, 200), rgb255(255, 130, 30), rgb255(100, 30, 0),
                    rgb255(255, 170, 80)},
                   5),
        praiseWord("pic/unbelieveable.png", "Unbelievable",
                   {rgb255(255, 255, 220), rgb255(255, 196, 30), rgb255(130, 20, 40),
                    rgb255(255, 90, 120)},
                   6),
        freePicture("pic/pack1.png", 360, 140,
                    [](const Canvas& c, const Font& f) {
                        hintCard(c, f, "Tap the", "magic star", magicStarIcon);
                    }),
        freePicture("pic/pack2.png", 360, 140,
                    [](const Canvas& c, const Font& f) {
                        hintCard(c, f, "Tap a star to", "recolour it", plainStars(recolourIcon));
                    }),
        freePicture("pic/pack3.png", 360, 140,
                    [](const Canvas& c, const Font& f) {
                        hintCard(c, f, "Pick a colour", "", plainStars(coloursIcon));
                    }),
        // The same cards with the colour-blind-safe glyph tiles.
        freePicture("pic/pack2g.png", 360, 140,
                    [](const Canvas& c, const Font& f) {
                        // Words and size match the plain card, and only the adapter differs. A
                        // change of wording has to be made in both.
                        hintCard(c, f, "Tap a star to", "recolour it", glyphStars(recolourIcon));
                    }),
        freePicture("pic/pack3g.png", 360, 140,
                    [](const Canvas& c, const Font& f) {
                        hintCard(c, f, "Pick a colour", "", glyphStars(coloursIcon));
                    }),
        layoutPicture("pic/arrow.png", arrow),
    };
}

}  // namespace assetgen
