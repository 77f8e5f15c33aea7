/*
 * Paints the menu screen's pictures with cairo and hands them back as a list of jobs. Each painter
 * reads its size from the canvas and builds its picture from back to front, so shadows and glows
 * come before the shapes that cover them. The capsule buttons share one painter and the round
 * buttons another, with flags and colours choosing the state, and small factories wrap them in
 * lambdas that run when a job is drawn. The sky and the hills scatter their details from
 * generators with constant seeds, so the order in which random values are taken is part of the
 * picture.
 */
#include <cmath>

#include "tools/assetgen/src/Pictures.h"
#include "tools/assetgen/src/Style.h"

namespace assetgen {
namespace {

// The night sky behind every screen: deep blue above, violet towards the horizon, a faint
// milky band and scattered stars.
void nightSky(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(sky, 0.0, rgb255(4, 6, 26));
    addStop(sky, 0.45, rgb255(14, 18, 58));
    addStop(sky, 0.8, rgb255(34, 24, 84));
    addStop(sky, 1.0, rgb255(52, 30, 96));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // Centre and radius are in canvas pixels, not fractions of the size, so a canvas of another
    // size moves the glows relative to the sky gradient. The alpha applies at the centre.
    struct Haze {
        double x, y, r;
        Rgb colour;
        double alpha;
    };
    const Haze hazes[] = {
        {90, 180, 220, rgb255(90, 60, 190), 0.22},  {400, 300, 200, rgb255(40, 110, 200), 0.16},
        {300, 80, 170, rgb255(170, 60, 170), 0.12}, {120, 560, 160, rgb255(60, 90, 200), 0.10},
        {380, 720, 190, rgb255(110, 60, 200), 0.10},
    };
    for (const Haze& haze : hazes) {
        // The outer stop has the same colour at zero alpha, and cairo extends a gradient's last
        // stop outwards. Painting the whole canvas therefore tints only the disc of radius r and
        // leaves no visible edge.
        cairo_pattern_t* glow = cairo_pattern_create_radial(haze.x, haze.y, 0, haze.x, haze.y, haze.r);
        addStop(glow, 0.0, haze.colour, haze.alpha);
        addStop(glow, 1.0, haze.colour, 0.0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
    }

    // A faint band of dust across the sky.
    softLayer(canvas, 24, 0.5, [&](cairo_t* s) {
        // The unit circle is traced under the scale and becomes an ellipse with half-axes of 420
        // and 70, tilted about 29 degrees with its right end up. The path is not part of the saved
        // state, so it survives the restore and is filled afterwards.
        cairo_save(s);
        cairo_translate(s, w / 2, h * 0.33);
        cairo_rotate(s, -0.5);
        cairo_scale(s, 420, 70);
        cairo_arc(s, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(s);
        cairo_set_source_rgba(s, 0.55, 0.5, 0.9, 0.35);
        cairo_fill(s);
    });

    // Each star takes five values in a fixed order: x, y, size, alpha, tint. Adding, removing or
    // swapping a draw changes all the stars after it.
    Random random(2024);
    for (int i = 0; i < 230; ++i) {
        const double x = random.range(0, w);
        const double y = random.range(0, h);
        const double size = random.next();
        // Squaring favours small stars: a size of 0.5 gives a radius of about 0.63, while 1 would
        // give 1.45.
        const double r = 0.35 + size * size * 1.1;
        const double alpha = random.range(0.25, 0.85);
        const double tint = random.next();
        const Rgb colour = tint < 0.2 ? rgb255(255, 230, 200) : tint < 0.4 ? rgb255(190, 210, 255)
                                                                            : rgb255(255, 255, 255);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColour(cr, colour, alpha);
        cairo_fill(cr);
        // Only the largest stars get rays. At a size of 0.93 the radius is about 1.3, so the
        // twinkle's size is about 6.3.
        if (size > 0.93) drawTwinkle(cr, x, y, 3 + r * 2.5, colour, alpha * 0.8);
    }
}

// Rolling hills with pines along the bottom of the menu and the level intro; the top is clear.
void hills(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    // Only builds the closed outline, from the bottom left along the wave to the bottom right; the
    // caller strokes or fills it. The weights 0.6 and 0.4 add up to 1, so the crest stays within
    // base plus or minus amplitude: 66 to 118 for the first layer.
    auto ridge = [&](cairo_t* c, double base, double amplitude, double phase, double waves) {
        cairo_new_path(c);
        cairo_move_to(c, 0, h);
        for (int x = 0; x <= w; x += 4) {
            const double t = x / w;
            const double y = base - amplitude * (0.6 * std::sin(t * waves * M_PI + phase) +
                                                 0.4 * std::sin(t * waves * 2.3 * M_PI + phase * 1.7));
            cairo_line_to(c, x, y);
        }
        cairo_line_to(c, w, h);
        cairo_close_path(c);
    };
    struct Layer {
        double base, amplitude, phase, waves;
        Rgb top, bottom, rim;
    };
    // Ordered from back to front. Each later ridge sits lower and is darker, and its fill covers
    // the feet of the hills and pines behind it.
    const Layer layers[] = {
        {92, 26, 0.6, 2.2, rgb255(44, 40, 110), rgb255(26, 22, 70), rgb255(150, 140, 255)},
        {128, 22, 2.1, 1.7, rgb255(26, 26, 78), rgb255(14, 14, 44), rgb255(120, 150, 255)},
        {166, 14, 4.0, 2.6, rgb255(12, 12, 40), rgb255(6, 6, 22), rgb255(90, 120, 230)},
    };
    // One generator serves the pines of all layers and then the fireflies, so a change to the pine
    // count also moves everything scattered later.
    Random random(77);
    for (const Layer& layer : layers) {
        // The rim light has to come before the fill: the fill then hides the part below the crest
        // and leaves a glow only along its upper side.
        softLayer(canvas, 5, 0.55, [&](cairo_t* s) {
            ridge(s, layer.base, layer.amplitude, layer.phase, layer.waves);
            setColour(s, layer.rim);
            cairo_set_line_width(s, 3);
            cairo_stroke(s);
        });
        ridge(cr, layer.base, layer.amplitude, layer.phase, layer.waves);
        // The gradient starts at the highest point the crest can reach, so the top colour is spent
        // on the crest and not above it.
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, layer.base - layer.amplitude, 0, h);
        addStop(fill, 0.0, layer.top);
        addStop(fill, 1.0, layer.bottom);
        cairo_set_source(cr, fill);
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
        // Pines on the ridge.
        for (int i = 0; i < 9; ++i) {
            const double x = random.range(0, w);
            const double t = x / w;
            // Repeats the wave formula of the ridge lambda and must change together with it, or
            // the pines float or sink. The extra 3 pixels push the foot below the crest so that no
            // gap shows on a slope.
            const double y = layer.base -
                             layer.amplitude * (0.6 * std::sin(t * layer.waves * M_PI + layer.phase) +
                                                0.4 * std::sin(t * layer.waves * 2.3 * M_PI +
                                                               layer.phase * 1.7)) + 3;
            // Scaling by the base makes distant trees smaller: about 9 to 19 pixels on the back
            // ridge and 16 to 34 on the front one.
            const double tall = random.range(12, 26) * (layer.base / 128.0);
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - tall);
            cairo_line_to(cr, x + tall * 0.32, y);
            cairo_line_to(cr, x - tall * 0.32, y);
            cairo_close_path(cr);
            setColour(cr, layer.bottom);
            cairo_fill(cr);
        }
    }
    // Fireflies over the front hill.
    for (int i = 0; i < 14; ++i) {
        const double x = random.range(10, w - 10);
        // The front crest never rises above 152, so the dots start about there. The margins of 10
        // and 8 pixels keep a dot of radius 4 whole at the edges.
        const double y = random.range(150, h - 8);
        cairo_pattern_t* dot = cairo_pattern_create_radial(x, y, 0, x, y, 4);
        addStop(dot, 0.0, rgb255(255, 240, 150), 0.9);
        addStop(dot, 1.0, rgb255(255, 200, 80), 0.0);
        cairo_set_source(cr, dot);
        cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(dot);
    }
}

// Rays of light that turn slowly behind the menu buttons.
void lightRays(const Canvas& canvas, const Font&) {
    cairo_t* cr = canvas.cr();
    const double c = canvas.width() / 2.0;
    const int rays = 14;
    // The rays are collected in a group because only their opacity is wanted: the group becomes a
    // mask and the fade gradient supplies the colour.
    cairo_push_group(cr);
    for (int i = 0; i < rays; ++i) {
        const double a = i * 2 * M_PI / rays;
        // Half the angle of one ray. With 14 rays the step is about 25.7 degrees and a ray is
        // about 14.1 wide, which leaves gaps of about 11.6.
        const double spread = M_PI / rays * 0.55;
        cairo_new_path(cr);
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c, a - spread, a + spread);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    }
    cairo_pattern_t* rays_ = cairo_pop_group(cr);
    cairo_pattern_t* fade = cairo_pattern_create_radial(c, c, 0, c, c, c);
    addStop(fade, 0.0, rgb255(255, 246, 210), 0.55);
    addStop(fade, 0.35, rgb255(255, 220, 150), 0.32);
    // The fade reaches zero at radius c, the distance to the nearest canvas edge, so no corner
    // shows while the picture turns.
    addStop(fade, 1.0, rgb255(255, 200, 120), 0.0);
    cairo_set_source(cr, fade);
    cairo_mask(cr, rays_);
    cairo_pattern_destroy(rays_);
    cairo_pattern_destroy(fade);
    cairo_pattern_t* core = cairo_pattern_create_radial(c, c, 0, c, c, c * 0.45);
    addStop(core, 0.0, rgb255(255, 250, 230), 0.45);
    addStop(core, 1.0, rgb255(255, 230, 180), 0.0);
    cairo_set_source(cr, core);
    cairo_paint(cr);
    cairo_pattern_destroy(core);
}

// The title: "Hexstars" in glowing gold letters with a star tile and sparkles.
void title(const Canvas& canvas, const Font& font) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    TextStyle letters = style::goldLetters(92);
    letters.outline = rgb255(70, 20, 90);
    letters.outlineWidth = 6;
    letters.glow = rgb255(255, 190, 80);
    letters.glowRadius = 14;
    letters.glowAlpha = 0.75;
    // On the 440 pixel canvas the centre is 244 and the width 336, a span from 76 to 412. That
    // stays clear of the two tiles on the left, which end near 57.
    drawText(canvas, font, "Hexstars", w / 2 + 24, h / 2 + 6, w - 104, letters);
    drawStarTile(canvas, 30, h / 2 - 14, 24, 1, true);
    drawStarTile(canvas, 42, h / 2 + 30, 15, 4, false);
    drawTwinkle(cr, w - 30, 24, 13, rgb255(255, 236, 160), 1.0);
    drawTwinkle(cr, w - 58, 44, 6, rgb255(255, 236, 160), 0.9);
    drawTwinkle(cr, 110, 16, 7, rgb255(190, 210, 255), 0.9);
    drawTwinkle(cr, w / 2 + 60, h - 14, 8, rgb255(255, 236, 160), 0.9);
}

// Call this before drawing the body, which covers all but the soft edge. The caller adds the
// downward offset to y.
void shadowUnder(const Canvas& canvas, double x, double y, double w, double h, double r) {
    softLayer(canvas, 3, 0.6, [&](cairo_t* s) {
        roundedRectPath(s, x, y, w, h, r);
        cairo_set_source_rgb(s, 0, 0, 0);
        cairo_fill(s);
    });
}

// A menu button: a glossy capsule with its word. Pressed: darker and pushed down 2 pixels.
void menuButton(const Canvas& canvas, const Font& font, const char* word, Rgb base, bool pressed,
                bool disabled) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    // The body ends at h - 7, or h - 5 when pressed, and the shadow at h - 3, so all of them fit
    // the canvas. The word and the sparkle are placed from top and move with the capsule.
    const double top = pressed ? 5 : 3;
    const double bodyH = h - 10;
    if (!pressed) shadowUnder(canvas, 6, top + 4, w - 12, bodyH, bodyH / 2);
    PanelStyle panel = style::button(pressed ? darker(base, 0.25) : base);
    if (disabled) panel.sheen = 0.18;
    glossyPanel(cr, 4, top, w - 8, bodyH, bodyH / 2, panel);
    TextStyle text = style::caption(30);
    text.outline = darker(base, 0.6);
    text.outlineWidth = 3;
    text.shadowAlpha = disabled ? 0.0 : 0.45;
    text.shadowOffset = 2;
    // Disabled wins over pressed for the text colours.
    if (disabled) {
        text.fillTop = rgb255(200, 204, 214);
        text.fillBottom = rgb255(160, 164, 176);
    } else if (pressed) {
        text.fillBottom = rgb255(200, 210, 230);
    }
    drawText(canvas, font, word, w / 2, top + bodyH / 2, w - 60, text);
    if (!disabled) {
        drawTwinkle(cr, 26, top + 12, 5, {1, 1, 1}, pressed ? 0.5 : 0.9);
    }
}

// A round icon button for the bottom corners. Pressed: darker and slightly smaller.
void iconButton(const Canvas& canvas, Rgb base, bool pressed,
                const std::function<void(cairo_t*, double, double)>& symbol) {
    cairo_t* cr = canvas.cr();
    const double c = canvas.width() / 2.0;
    // The centre c serves for both x and y, so the canvas must be square. The shadow reaches to
    // 1.5 pixels from the bottom edge, and the symbol is drawn last, shrunk to 0.92 when pressed.
    const double r = pressed ? c - 6 : c - 4;
    if (!pressed) {
        softLayer(canvas, 3, 0.6, [&](cairo_t* s) {
            cairo_arc(s, c, c + 2.5, r, 0, 2 * M_PI);
            cairo_set_source_rgb(s, 0, 0, 0);
            cairo_fill(s);
        });
    }
    glossyDisc(cr, c, c, r, style::button(pressed ? darker(base, 0.25) : base));
    symbol(cr, c, pressed ? 0.92 : 1.0);
}

// Neighbours are 1.74 r apart sideways and 1.5 r in height, close to the spacing of a grid of
// pointy-topped hexagons. The context goes unused because the tiles are drawn through the canvas.
void moreGamesSymbol(const Canvas& canvas, cairo_t*, double c, double scale) {
    const double r = 10 * scale;
    drawStarTile(canvas, c - r * 0.87, c + r * 0.55, r, 2, false);
    drawStarTile(canvas, c + r * 0.87, c + r * 0.55, r, 4, false);
    drawStarTile(canvas, c, c - r * 0.95, r, 5, false);
}

void aboutSymbol(cairo_t* cr, double c, double scale) {
    cairo_new_path(cr);
    cairo_arc(cr, c, c - 12 * scale, 4.2 * scale, 0, 2 * M_PI);
    roundedRectPath(cr, c - 4 * scale, c - 4 * scale, 8 * scale, 20 * scale, 3 * scale);
    // The white fill covers the inner half of this stroke, leaving a dark rim of 1.5 pixels. The
    // rim's width does not follow the scale.
    cairo_set_source_rgba(cr, 0, 0, 0.2, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// The lambda outlives this call, so it captures by value. Only the pointer to the word is copied,
// so pass a string literal.
PictureJob button(const char* path, const char* word, Rgb base, bool pressed, bool disabled) {
    return layoutPicture(path, [=](const Canvas& c, const Font& f) {
        menuButton(c, f, word, base, pressed, disabled);
    });
}

PictureJob moreGames(const char* path, bool pressed) {
    return layoutPicture(path, [=](const Canvas& canvas, const Font&) {
        // Capturing by reference is enough here, because iconButton calls the symbol before it
        // returns.
        iconButton(canvas, rgb255(236, 120, 40), pressed, [&](cairo_t* cr, double c, double s) {
            moreGamesSymbol(canvas, cr, c, s);
        });
    });
}

PictureJob about(const char* path, bool pressed) {
    return layoutPicture(path, [=](const Canvas& canvas, const Font&) {
        iconButton(canvas, rgb255(60, 130, 230), pressed, aboutSymbol);
    });
}

}  // namespace

// File names don't follow one pattern for states: pressed is "_p" for some buttons and "1" for
// others, while "resume2" is the disabled Continue button.
std::vector<PictureJob> menuPictures() {
    const Rgb green = rgb255(44, 170, 80);
    const Rgb blue = rgb255(44, 110, 220);
    const Rgb red = rgb255(214, 60, 80);
    const Rgb grey = rgb255(104, 110, 130);
    return {
        layoutPicture("pic/mainbackS.png", nightSky),
        layoutPicture("pic/mainbackbottom.png", hills),
        freePicture("pic/img_light.png", 400, 400, lightRays),
        freePicture("pic/blink1.png", 440, 140, title),
        button("pic/newgame.png", "New Game", green, false, false),
        button("pic/newgame_p.png", "New Game", green, true, false),
        button("pic/resume.png", "Continue", blue, false, false),
        button("pic/resume_p.png", "Continue", blue, true, false),
        button("pic/resume2.png", "Continue", grey, false, true),
        button("pic/exitgame.png", "Exit", red, false, false),
        button("pic/exitgame1.png", "Exit", red, true, false),
        moreGames("pic/moregame.png", false),
        moreGames("pic/moregame1.png", true),
        about("pic/about.png", false),
        about("pic/about1.png", true),
    };
}

}  // namespace assetgen
