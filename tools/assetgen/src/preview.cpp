// assetpreview: lays the generated pictures out the way the screens place them, so their sizes
// and looks can be judged together. Writes menu.png, game.png, picker.png, tutorial.png,
// verdict.png and sheet.png into an output folder.

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Classes/AssetTable.h"
#include "tools/assetgen/src/Draw.h"
#include "tools/assetgen/src/Font.h"

namespace {

using assetgen::Font;

// A drawing surface that mimics a game screen. Sprites and labels take positions with y upwards
// from the bottom edge, which are turned into cairo's y-down space, and they are stacked in call
// order, so later calls cover earlier ones. It owns the surface, the context and the loaded images
// and frees them in the destructor, so pass it by reference, as the helpers below do.
class Screen {
public:
    Screen(const std::string& root, const Font& font, int width = 480, int height = 800)
        : root_(root), font_(font), width_(width), height_(height) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cr_ = cairo_create(surface_);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_paint(cr_);
    }
    ~Screen() {
        for (auto& [name, image] : cache_) cairo_surface_destroy(image);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    cairo_surface_t* image(const std::string& path) {
        auto found = cache_.find(path);
        if (found != cache_.end()) return found->second;
        cairo_surface_t* image = cairo_image_surface_create_from_png((root_ + "/" + path).c_str());
        // A failed load is cached as well: cairo hands back a surface with an error status rather
        // than null, so callers check the status and the file is tried once.
        cache_[path] = image;
        return image;
    }

    // Places a picture like an engine sprite: position in bottom-left design space, anchor in
    // fractions of the picture size.
    void sprite(const std::string& path, double x, double y, double ax = 0.5, double ay = 0.5,
                double sx = 1, double sy = 1, double rotation = 0, double opacity = 1) {
        cairo_surface_t* img = image(path);
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) return;
        const int w = cairo_image_surface_get_width(img);
        const int h = cairo_image_surface_get_height(img);
        cairo_save(cr_);
        // The steps apply to the picture from last to first: shift by the anchor, scale, rotate,
        // then move into place. Scaling and turning therefore happen about the anchor. With height
        // 800, y = 100 becomes 700.
        cairo_translate(cr_, x, height_ - y);
        cairo_rotate(cr_, rotation * M_PI / 180);
        cairo_scale(cr_, sx, sy);
        // ay counts from the bottom edge: a 40 x 20 picture with ax 0.5 and ay 0 shifts by (-20,
        // -20), which puts its bottom centre on the point.
        cairo_translate(cr_, -ax * w, -(1 - ay) * h);
        cairo_set_source_surface(cr_, img, 0, 0);
        cairo_paint_with_alpha(cr_, opacity);
        cairo_restore(cr_);
    }

    // A label centred on (x, y) like the engine's default anchor.
    void label(const std::string& text, double x, double y, double size, double sx = 1,
               double sy = 1, double ax = 0.5, double ay = 0.5) {
        font_.select(cr_, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr_, text.c_str(), &e);
        cairo_font_extents_t fe;
        cairo_font_extents(cr_, &fe);
        cairo_save(cr_);
        cairo_translate(cr_, x, height_ - y);
        cairo_scale(cr_, sx, sy);
        const double lineHeight = fe.ascent + fe.descent;
        // cairo draws from the baseline, so the ascent is added to the top of the line box: with
        // ascent 20, descent 5 and ay 0.5 the top is at -12.5 and the baseline at 7.5.
        cairo_move_to(cr_, -ax * e.x_advance, -(1 - ay) * lineHeight + fe.ascent);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_show_text(cr_, text.c_str());
        cairo_restore(cr_);
    }

    cairo_t* cr() { return cr_; }
    void save(const std::string& path) { cairo_surface_write_to_png(surface_, path.c_str()); }
    // Writes the part (x, y, w, h), top-left origin, enlarged `zoom` times.
    void saveZoomed(const std::string& path, int x, int y, int w, int h, int zoom) {
        cairo_surface_t* big = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * zoom, h * zoom);
        cairo_t* c = cairo_create(big);
        cairo_scale(c, zoom, zoom);
        cairo_set_source_surface(c, surface_, -x, -y);
        // Nearest-pixel sampling keeps the enlarged pixels as hard squares. The filter belongs to
        // the current source, so it must be set after the source.
        cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_NEAREST);
        cairo_paint(c);
        cairo_destroy(c);
        cairo_surface_write_to_png(big, path.c_str());
        cairo_surface_destroy(big);
    }

private:
    std::string root_;
    // Held by reference, so the font must outlive the screen.
    const Font& font_;
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    std::map<std::string, cairo_surface_t*> cache_;
};

void decorativeStars(Screen& s) {
    const double spots[10][2] = {{40, 760}, {120, 640}, {200, 790}, {300, 700}, {430, 620},
                                 {470, 770}, {80, 690}, {350, 780}, {260, 610}, {160, 720}};
    for (auto& p : spots) s.sprite("pic/stars.png", p[0], p[1], 0.5, 0.5, 0.5, 0.5, 45);
}

// Fills ten rows of eleven cells, frames first so that the stars lie on top. Stars of
// highlightCode in the four lowest rows use the B picture; codes run from 1 to 5, so 0 lights
// none.
void board(Screen& s, int highlightCode) {
    // A fixed seed gives the same board on each call, so screens can be compared between runs.
    unsigned seed = 7;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        // Takes upper bits, because the low bits of such a generator repeat after few steps.
        return (seed >> 16) & 0x7fff;
    };
    for (int r = 0; r < 10; ++r) {
        s.sprite("pic/hui.png", r % 2 == 0 ? 0.5 : 478.5, 36 * r + 24);
        for (int c = 0; c < 11; ++c) {
            // Columns lie 24 * sqrt(3) = 41.57 apart and even rows move right by half of that,
            // which makes the hexagonal packing; column 1 of row 0 starts at 41.57 - 1.5 + 20.78 =
            // 60.85.
            double x = c * 24 * 1.7320508 - 1.5 + (r % 2 == 0 ? 20.784609 : 0);
            s.sprite("pic/biankuang.png", x, 36 * r, 0, 0);
        }
    }
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 11; ++c) {
            // Leaves gaps in the top three rows: row 7 misses columns 2, 5 and 8.
            if (r >= 7 && (c + r) % 3 == 0) continue;
            int code = 1 + next() % 5;
            double x = c * 24 * 1.7320508 - 1.5 + (r % 2 == 0 ? 20.784609 : 0);
            const bool lit = code == highlightCode && r < 4;
            s.sprite("pic/s" + std::to_string(code) + (lit ? "B" : "") + ".png", x, 36 * r, 0, 0);
        }
    }
}

void topBar(Screen& s) {
    s.sprite("pic/maxscore.png", 2, 700, 0, 0, 1.5, 1);
    // The plate is stretched 1.5 times in width, so the label's offset and its letters are
    // stretched alike.
    s.label("12840", 2 + 150 * 1.5, 714, 20, 1.5, 1);
    s.sprite("pic/maxrecord.png", 5, 700, 0, 0);
    s.sprite("pic/ms.png", 400, 700, 0.5, 0.5, 0.9, 0.9);
    s.sprite("pic/resdraw.png", 400, 630);
    s.sprite("pic/labaok.png", 30, 590, 0, 0);
    s.label("1", 455, 700, 28);
    s.label("1", 455, 630, 28);
    s.sprite("pic/level.png", 5, 660, 0, 0);
    s.label("3", 5 + 90, 660 + 14, 20);
    s.sprite("pic/target.png", 140, 660, 0, 0);
    s.label("5000", 280, 665, 20, 1, 1, 0, 0);
    s.sprite("pic/guoguan.png", 0, 660, 0, 0);
    s.sprite("pic/defenbar.png", 240, 625, 0.5, 0.5, 1, 1.3);
    s.label("3415", 240, 625, 20, 1, 1.3);
}

void gameScreen(const std::string& root, const Font& font, const std::string& out) {
    Screen s(root, font);
    s.sprite("pic/mainbackS.png", 0, 0, 0, 0);
    decorativeStars(s);
    board(s, 2);
    topBar(s);
    s.label("12 stars 720 points", 240, 520, 25);
    s.sprite("pic/good.png", 240, 520 + 60);
    s.save(out + "/game.png");
    // The crop counts from the top: 800 - 380 = 420 is design height 380, and the 120 rows reach
    // down to 260.
    s.saveZoomed(out + "/game_zoom.png", 0, 800 - 380, 200, 120, 4);
    s.saveZoomed(out + "/topbar_zoom.png", 0, 800 - 740, 480, 170, 2);
}

void pickerScreen(const std::string& root, const Font& font, const std::string& out) {
    Screen s(root, font);
    s.sprite("pic/mainbackS.png", 0, 0, 0, 0);
    decorativeStars(s);
    board(s, 0);
    topBar(s);
    s.sprite("pic/insteadBk.png", 240, 556);
    s.label("Pick a colour, then tap a star", 150, 585, 16);
    for (int i = 0; i < 5; ++i) s.sprite("pic/s" + std::to_string(i + 1) + ".png", 120 + 60 * i, 538);
    // Drawn over the third plain star, which the loop put at 120 + 60 * 2 = 240.
    s.sprite("pic/s3B.png", 240, 538);
    s.sprite("pic/ggsuccess.png", 420, 540);
    s.save(out + "/picker.png");
}

void tutorialScreen(const std::string& root, const Font& font, const std::string& out) {
    Screen s(root, font);
    s.sprite("pic/mainbackS.png", 0, 0, 0, 0);
    decorativeStars(s);
    board(s, 0);
    topBar(s);
    s.sprite("pic/pack1.png", 240, 400);
    s.sprite("pic/arrow.png", 400, 630 - 10, 0.5, 0.5, 0.6, 0.6);
    s.sprite("pic/packtangle.png", 420, 700);
    s.save(out + "/tutorial.png");
}

void verdictScreen(const std::string& root, const Font& font, const std::string& out) {
    Screen s(root, font, 960, 800);
    s.sprite("pic/mainbackS.png", 0, 0, 0, 0);
    s.sprite("pic/mainbackS.png", 480, 0, 0, 0);
    s.sprite("pic/win.png", 240, 400);
    s.sprite("pic/fail.png", 720, 400);
    s.sprite("pic/pack2.png", 240, 200);
    s.sprite("pic/pack3.png", 720, 200);
    const char* praise[] = {"good", "great", "excellent", "amazing", "unbelieveable"};
    // Even entries go left and odd ones right, 45 lower: the first four get y = 740, 695, 650 and
    // 605.
    for (int i = 0; i < 5; ++i) s.sprite(std::string("pic/") + praise[i] + ".png", i % 2 == 0 ? 240 : 720, 740 - 90 * (i / 2) - (i % 2) * 45);
    s.sprite("pic/ggsuccess.png", 240, 560);
    s.save(out + "/verdict.png");
}

void menuScreen(const std::string& root, const Font& font, const std::string& out) {
    Screen s(root, font);
    s.sprite("pic/mainbackS.png", 0, 0, 0, 0);
    decorativeStars(s);
    s.sprite("pic/img_light.png", 240, 100, 0.5, 0.5, 1, 1, 10);
    s.sprite("pic/mainbackbottom.png", 0, 0, 0, 0);
    s.sprite("pic/blink1.png", 240, 500, 0.5, 0.5, 0.8, 0.8);
    s.sprite("pic/newgame.png", 240, 260);
    s.sprite("pic/resume2.png", 240, 180);
    s.sprite("pic/exitgame.png", 240, 100);
    s.sprite("pic/moregame.png", 40, 70);
    s.sprite("pic/about.png", 440, 70);
    s.sprite("pic/maxrecord.png", 5, 690, 0, 0);
    s.sprite("pic/maxscore.png", 150, 690, 0, 0);
    s.label("12840", 150 + 128, 690 + 14, 20);
    s.sprite("pic/labaok.png", 420, 680, 0, 0);
    s.save(out + "/menu.png");
}

void sheet(const std::string& root, const Font& font, const std::string& out) {
    Screen s(root, font, 1000, 1900);
    cairo_t* cr = s.cr();
    // A checkerboard shows where the pictures are transparent.
    for (int y = 0; y < 1900; y += 20)
        for (int x = 0; x < 1000; x += 20) {
            const bool dark = ((x + y) / 20) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.16 : 0.22, dark ? 0.16 : 0.22, dark ? 0.2 : 0.26);
            cairo_rectangle(cr, x, y, 20, 20);
            cairo_fill(cr);
        }
    // x and y mark the top left corner of the next picture in y-up space, so rows move on by
    // lowering y.
    double x = 10, y = 1890, rowHeight = 0;
    for (const char* path : hexstars::kAssetPaths) {
        const std::string p = path;
        if (p.rfind("pic/", 0) != 0 || p == "pic/mainbackS.png") continue;
        cairo_surface_t* img = s.image(p);
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) continue;
        const int w = cairo_image_surface_get_width(img);
        const int h = cairo_image_surface_get_height(img);
        // A picture 100 wide at x = 900 would end at 1000, past 990, and starts a new row; the 18
        // extra leave room for the name under each picture.
        if (x + w > 990) {
            x = 10;
            y -= rowHeight + 18;
            rowHeight = 0;
        }
        s.sprite(p, x, y, 0, 1);
        s.label(p.substr(4), x, y - h - 2, 10, 1, 1, 0, 1);
        // Narrow pictures still get 60 of width to give their names room.
        x += std::max(w, 60) + 10;
        rowHeight = std::max<double>(rowHeight, h);
    }
    s.save(out + "/sheet.png");
    // Rows 1250 to 1899, the bottom of the sheet, at their own size.
    s.saveZoomed(out + "/sheet_bottom.png", 0, 1250, 1000, 650, 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: assetpreview ASSET_DIR FONT.ttf OUT_DIR\n");
        return 2;
    }
    Font font(argv[2]);
    if (!font.ok()) return 1;
    menuScreen(argv[1], font, argv[3]);
    gameScreen(argv[1], font, argv[3]);
    pickerScreen(argv[1], font, argv[3]);
    tutorialScreen(argv[1], font, argv[3]);
    verdictScreen(argv[1], font, argv[3]);
    sheet(argv[1], font, argv[3]);
    return 0;
}
