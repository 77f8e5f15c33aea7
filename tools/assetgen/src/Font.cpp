/*
 * Opens a font file through FreeType, wraps it in a cairo face and selects that face on drawing
 * contexts. Construction stops at the first failure, leaving the cairo face null, and the
 * destructor releases whatever was reached.
 */
#include "tools/assetgen/src/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <cairo-ft.h>

#include <cstdio>

namespace assetgen {

Font::Font(const std::string& path) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "assetgen: FreeType does not start\n");
        return;
    }
    // Stored before the font is opened, so the destructor frees the library even if opening fails.
    library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: cannot open font %s\n", path.c_str());
        return;
    }
    ftFace_ = face;
    face_ = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
}

Font::~Font() {
    // Released in reverse order of creation, since each object depends on the one made before it.
    if (face_ != nullptr) cairo_font_face_destroy(face_);
    if (ftFace_ != nullptr) FT_Done_Face(static_cast<FT_Face>(ftFace_));
    if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void Font::select(cairo_t* cr, double size) const {
    cairo_set_font_face(cr, face_);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace assetgen
