/*
 * Loads a font file through stb_truetype and turns UTF-8 text into measured sizes and bitmaps of
 * alpha values. load() reads the bytes and fromBytes() checks them and sets up the stb state that
 * the other member functions read. rasterise() sizes its bitmap with measure(), then walks the
 * same lines again, so both have to add up advances and kerning alike. Characters whose glyph data
 * yields no ink are collected on the way and logged once per font.
 */
#include "engine/scene/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include <stb/stb_truetype.h>

#include "engine/base/Log.h"
#include "engine/platform/AssetPaths.h"
#include "engine/scene/FontFileCheck.h"

namespace engine {

namespace {

// Decodes UTF-8; a malformed byte stands for itself so that nothing is lost silently.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // impossible lead.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(byte);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. For E2 82 AC the code grows from 0x2 to 0x82 to 0x20AC.
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        // Only the lead byte is consumed, so the bytes after it are decoded afresh: C3 41 gives
        // U+00C3 and then 'A'.
        if (!valid) {
            out.push_back(byte);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::vector<std::u32string> splitLines(const std::u32string& text) {
    // There is at least one line: empty text is one empty line, and a trailing newline adds
    // another.
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// The stb state is kept as raw bytes, which fromBytes() sizes for one stbtt_fontinfo. Before that
// this pointer must not be read.
const stbtt_fontinfo* infoOf(const std::vector<unsigned char>& storage) {
    return reinterpret_cast<const stbtt_fontinfo*>(storage.data());
}

// Text bitmaps beyond these sizes come only from damaged metrics; they are not drawn.
constexpr double kMaxBitmapSide = 16384;
// Both limits are needed: 5000 by 5000 passes the side limit but has 25 million pixels, over the
// 16777216 allowed here.
constexpr double kMaxBitmapPixels = 1 << 24;

// Takes doubles so that the product cannot overflow, and has to run before sizes are cast to int.
// Zero and negative sizes pass; callers test for those.
bool drawableSize(double width, double height) {
    return std::isfinite(width) && std::isfinite(height) && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           width * height <= kMaxBitmapPixels;
}

// A character that draws no ink by nature: a space or a control character.
bool isBlankCharacter(char32_t code) {
    return code <= 0x20 || (code >= 0x7F && code <= 0xA0) || (code >= 0x2000 && code <= 0x200F) || code == 0x2028 ||
           code == 0x2029 || code == 0x202F || code == 0x205F || code == 0x3000 || code == 0xFEFF;
}

// A character as a log line shows it: 'x' for printable ASCII, else U+XXXX.
std::string shownCharacter(char32_t code) {
    if (code > 0x20 && code < 0x7F) return std::string("'") + static_cast<char>(code) + "'";
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

}  // namespace

Font* Font::load(const std::string& path, std::string* problem) {
    std::optional<std::string> bytes = AssetPaths::shared().readFile(path);
    if (!bytes) {
        if (problem) *problem = "it cannot be read";
        return nullptr;
    }
    return fromBytes(path, *bytes, problem);
}

Font* Font::fromBytes(const std::string& path, const std::string& bytes, std::string* problem) {
    auto refuse = [problem](std::string why) -> Font* {
        if (problem) *problem = std::move(why);
        return nullptr;
    };
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // stb_truetype is not told how long the data is, so offsets leading past its end have to be
    // caught before it reads anything.
    if (std::optional<std::string> damage = FontFileCheck::problem(data, bytes.size())) {
        return refuse("damaged: " + *damage);
    }
    auto* font = autoreleased(new Font());
    font->path_ = path;
    // stb keeps a pointer into this copy instead of copying the data, so data_ must be filled
    // before stbtt_InitFont() and stay unchanged for the font's lifetime.
    font->data_.assign(bytes.begin(), bytes.end());
    font->info_.resize(sizeof(stbtt_fontinfo));
    auto* info = reinterpret_cast<stbtt_fontinfo*>(font->info_.data());
    if (!stbtt_InitFont(info, font->data_.data(), 0)) {
        // The auto-release pool disposes of it.
        return refuse("not a font stb_truetype can read");
    }
    stbtt_GetFontVMetrics(info, &font->ascent_, &font->descent_, &font->lineGap_);
    font->glyphCount_ = info->numGlyphs;
    return font;
}

int Font::glyphFor(char32_t code) const {
    // Four-byte sequences can decode to as much as 0x1FFFFF, beyond the last Unicode code point.
    // Those, and indices outside the font's glyph count, fall back to glyph 0, the font's
    // missing-character glyph.
    if (code > 0x10FFFF) return 0;
    const int glyph = stbtt_FindGlyphIndex(infoOf(info_), static_cast<int>(code));
    return glyph > 0 && glyph < glyphCount_ ? glyph : 0;
}

// The descent is normally negative, so subtracting it adds height. With ascent 800, descent -200,
// line gap 100 and scale 0.02 a line is 22 pixels high, more than the 20 that scale stands for.
float Font::lineHeight(float scale) const { return static_cast<float>(ascent_ - descent_ + lineGap_) * scale; }

float Font::lineWidth(const std::u32string& line, float scale) const {
    const stbtt_fontinfo* info = infoOf(info_);
    float width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int glyph = glyphFor(line[i]);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(info, glyph, &advance, &bearing);
        width += static_cast<float>(advance) * scale;
        if (i + 1 < line.size()) {
            // Kerning belongs to a pair, so the last character of a line gets none.
            width += static_cast<float>(stbtt_GetGlyphKernAdvance(info, glyph, glyphFor(line[i + 1]))) * scale;
        }
    }
    return width;
}

Size Font::measure(const std::string& text, float pixelHeight) const {
    const float scale = stbtt_ScaleForPixelHeight(infoOf(info_), pixelHeight);
    const std::vector<std::u32string> lines = splitLines(decodeUtf8(text));
    float width = 0;
    for (const std::u32string& line : lines) width = std::max(width, lineWidth(line, scale));
    return {width, lineHeight(scale) * static_cast<float>(lines.size())};
}

TextBitmap Font::rasterise(const std::string& text, float pixelHeight) const {
    const stbtt_fontinfo* info = infoOf(info_);
    const float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
    const Size box = measure(text, pixelHeight);
    TextBitmap bitmap;
    const double width = std::ceil(static_cast<double>(box.width));
    const double height = std::ceil(static_cast<double>(box.height));
    // Empty text has width 0 and ends here with an empty bitmap, as do sizes beyond the limits.
    if (!drawableSize(width, height) || width <= 0 || height <= 0) return bitmap;
    bitmap.width = static_cast<int>(width);
    bitmap.height = static_cast<int>(height);
    if (bitmap.width <= 0 || bitmap.height <= 0) return bitmap;
    bitmap.alpha.assign(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height), 0);

    const std::vector<std::u32string> lines = splitLines(decodeUtf8(text));
    const float step = lineHeight(scale);
    std::set<char32_t> undrawn;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::u32string& line = lines[row];
        // Each line is centred in the box: a line of 60 in a box of 100 starts at 20.
        float x = (box.width - lineWidth(line, scale)) / 2;
        const int baseline = static_cast<int>(std::lround(static_cast<float>(row) * step + ascent_ * scale));
        for (std::size_t i = 0; i < line.size(); ++i) {
            const int code = glyphFor(line[i]);
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(info, code, &advance, &bearing);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            // The baseline is rounded to whole pixels, but the fraction of x is kept for even
            // spacing: 20.3 becomes column 20 with shift 0.3. The box and the glyph bitmap must
            // use the same shift to match.
            const float shift = x - std::floor(x);
            stbtt_GetGlyphBitmapBoxSubpixel(info, code, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
            const int left = static_cast<int>(std::floor(x)) + x0;
            const int top = baseline + y0;
            const bool drawn = drawGlyph(code, scale, shift, left, top, x1 - x0, y1 - y0, bitmap);
            // Glyph 0 means the font lacks the character, which is not damage, so it is not
            // reported.
            if (!drawn && code > 0 && !isBlankCharacter(line[i])) undrawn.insert(line[i]);
            // The pen moves on even when nothing was drawn, as lineWidth() assumed when the line
            // was centred.
            x += static_cast<float>(advance) * scale;
            if (i + 1 < line.size()) {
                x += static_cast<float>(stbtt_GetGlyphKernAdvance(info, code, glyphFor(line[i + 1]))) * scale;
            }
        }
    }
    reportUndrawn(undrawn);
    return bitmap;
}

bool Font::drawGlyph(int glyph, float scale, float shift, int left, int top, int width, int height,
                     TextBitmap& bitmap) const {
    // An empty box, such as that of a space, counts as drawn.
    if (width <= 0 || height <= 0) return true;
    if (!drawableSize(width, height)) return false;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    stbtt_MakeGlyphBitmapSubpixel(infoOf(info_), coverage.data(), width, height, width, scale, scale, shift, 0, glyph);
    bool inked = false;
    for (int gy = 0; gy < height; ++gy) {
        const int y = top + gy;
        for (int gx = 0; gx < width; ++gx) {
            const unsigned char value = coverage[static_cast<std::size_t>(gy) * static_cast<std::size_t>(width) +
                                                 static_cast<std::size_t>(gx)];
            // Ink is noted before clipping, so a glyph lying outside the bitmap is not mistaken
            // for a damaged one.
            inked = inked || value != 0;
            const int px = left + gx;
            if (y < 0 || y >= bitmap.height || px < 0 || px >= bitmap.width) continue;
            auto& cell = bitmap.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                                      static_cast<std::size_t>(px)];
            // Where glyph boxes overlap the stronger coverage wins: 200 over 100 stays 200, while
            // a sum could exceed 255.
            cell = std::max(cell, value);
        }
    }
    return inked;
}

void Font::reportUndrawn(const std::set<char32_t>& undrawn) const {
    std::string shown;
    for (char32_t code : undrawn) {
        // insert() fails for a character this font has already reported, which keeps text
        // rasterised repeatedly from flooding the log.
        if (!reportedUndrawn_.insert(code).second) continue;
        shown += (shown.empty() ? "" : " ") + shownCharacter(code);
    }
    if (shown.empty()) return;
    warn("Font: '%s' cannot draw the glyphs of %s (damaged glyph data); they are left out", path_.c_str(),
        shown.c_str());
}

// Works without a font, from character counts alone: "Hello" above "you" at 20 pixels gives 5 * 20
// * 0.6 = 60 wide and 2 * 20 * 1.2 = 48 high.
Size Font::estimate(const std::string& text, float pixelHeight) {
    const std::vector<std::u32string> lines = splitLines(decodeUtf8(text));
    std::size_t longest = 0;
    for (const std::u32string& line : lines) longest = std::max(longest, line.size());
    return {static_cast<float>(longest) * pixelHeight * 0.6f, static_cast<float>(lines.size()) * pixelHeight * 1.2f};
}

}  // namespace engine
