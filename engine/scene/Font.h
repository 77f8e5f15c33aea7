#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

namespace engine {

// An 8-bit coverage bitmap of a text, top row first.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

// A TrueType font file, measured and rasterised with stb_truetype. Texts are UTF-8; '\n'
// starts a new line; lines are centred in the box.
class Font : public RefCounted {
public:
    // Loads the font file at `path` (relative to the asset root); nullptr when missing, not a
    // font or damaged (checked by FontFileCheck before use), with the reason in `problem` when
    // given. Auto-released.
    static Font* load(const std::string& path, std::string* problem = nullptr);
    // The same from the file's bytes, named `path`.
    static Font* fromBytes(const std::string& path, const std::string& bytes, std::string* problem = nullptr);

    const std::string& path() const { return path_; }
    // The box of `text` at `pixelHeight` (points): widest line by the lines' total height.
    Size measure(const std::string& text, float pixelHeight) const;
    // The coverage bitmap of `text` at `pixelHeight`, of the size measure() gives (rounded up).
    // A glyph whose data is damaged (it has a box but draws nothing) is left out, and logged
    // once per font with the characters it stands for.
    TextBitmap rasterise(const std::string& text, float pixelHeight) const;

    // The box estimated for a text without a font: a fixed width per glyph.
    static Size estimate(const std::string& text, float pixelHeight);

private:
    Font() = default;
    float lineWidth(const std::u32string& line, float scale) const;
    float lineHeight(float scale) const;
    // The glyph of a character; glyph 0 (the font's "missing" glyph) for one the font does not
    // have or maps past its last glyph.
    int glyphFor(char32_t code) const;
    // Draws one glyph into `bitmap` at (left, top) pixels; false when it has a box but no ink.
    bool drawGlyph(int glyph, float scale, float shift, int left, int top, int width, int height,
                   TextBitmap& bitmap) const;
    // Logs the characters of `undrawn` not logged before.
    void reportUndrawn(const std::set<char32_t>& undrawn) const;

    std::string path_;
    std::vector<unsigned char> data_;
    std::vector<unsigned char> info_;  // stbtt_fontinfo storage
    int ascent_ = 0;
    int descent_ = 0;
    int lineGap_ = 0;
    int glyphCount_ = 0;
    // Characters whose glyphs could not be drawn, logged already.
    mutable std::set<char32_t> reportedUndrawn_;
};

}  // namespace engine
