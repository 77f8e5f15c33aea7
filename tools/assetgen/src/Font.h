#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// A font file opened for drawing text into pictures; owns the FreeType face and the cairo face.
class Font {
public:
    // Opens the file; ok() tells whether that worked.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool ok() const { return face_ != nullptr; }
    // Selects this font at `size` pixels, unhinted so glyph shapes do not depend on the size grid.
    void select(cairo_t* cr, double size) const;

private:
    void* library_ = nullptr;
    void* ftFace_ = nullptr;
    cairo_font_face_t* face_ = nullptr;
};

}  // namespace assetgen
