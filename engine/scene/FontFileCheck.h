#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Checks a TrueType file before stb_truetype sees it. The library trusts every offset and count
// it finds, so a truncated or damaged file makes it read outside the file. A file that passes
// has every table inside the file, the tables the library reads present and long enough, and
// every place the library reads through them in range: the character map it picks, the metrics
// of every glyph, every glyph outline (compound glyphs to a bounded depth, with no cycles and
// coordinates that stay 16-bit), and the kerning pairs (GPOS pair adjustments or the kern table).
//
// Single fonts with TrueType outlines only: a collection or a font with CFF outlines is refused.
class FontFileCheck {
public:
    // None when `data` (`size` bytes) is safe to hand to stb_truetype; otherwise what is wrong,
    // in a few words ("the table 'glyf' runs past the end of the file").
    static std::optional<std::string> problem(const unsigned char* data, std::size_t size);

    // Deepest nesting of compound glyphs accepted.
    static constexpr int kMaxCompoundDepth = 8;
    // Most outline points one glyph may expand to, compound parts included.
    static constexpr long kMaxGlyphVertices = 1 << 20;
};

}  // namespace engine
