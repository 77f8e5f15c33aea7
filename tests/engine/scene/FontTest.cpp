/*
 * Checks that fonts are examined before use, that a refused font is replaced by the bundled one,
 * and that text really leaves ink. Whole fonts come from the project's assets as byte strings;
 * small big-endian helpers find a table or glyph in them and overwrite chosen bytes. The result
 * goes either straight to the table check or into a temporary assets folder, from which it is
 * loaded by name. The font cache, the asset root and the log are shared between tests, so the
 * fixture sets them up anew around each one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AssetPaths.h"
#include "engine/scene/Font.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/FontFileCheck.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TempDir.h"

#include <stb/stb_truetype.h>

#ifndef HEXSTARS_SOURCE_ASSETS
#error "HEXSTARS_SOURCE_ASSETS must name the project's assets folder"
#endif

namespace engine::test {
namespace {

const std::string kMarkerFelt = "fonts/Marker Felt.ttf";

// Goes by the assets folder built into the test, not by the root, which the fixture has pointed at
// its temporary folder. A font that cannot be read gives an empty string, so a test should rule
// that out before handing the bytes to the helpers below.
std::string projectFont(const std::string& name) {
    const std::optional<std::string> bytes = AssetPaths::shared().readFile(std::string(HEXSTARS_SOURCE_ASSETS) + "/" + name);
    return bytes.value_or("");
}

// Font files store numbers with the high byte first. The casts to unsigned char keep bytes from
// 0x80 up from turning negative: 0x01 0xff must read as 511. The caller sees to it that at + 1
// lies within the font.
unsigned read16(const std::string& font, std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(font[at]) << 8 | static_cast<unsigned char>(font[at + 1]));
}
std::uint32_t read32(const std::string& font, std::size_t at) { return read16(font, at) << 16 | read16(font, at + 2); }
// Keeps the low 16 bits of the value: 0xfff0 is stored as 0xff, 0xf0.
void write16(std::string& font, std::size_t at, unsigned value) {
    font[at] = static_cast<char>(value >> 8);
    font[at + 1] = static_cast<char>(value);
}
void write32(std::string& font, std::size_t at, std::uint32_t value) {
    write16(font, at, value >> 16);
    write16(font, at + 2, value & 0xffff);
}

// Where the table directory of a font keeps a table's record.
std::size_t recordOf(const std::string& font, const char* tag) {
    // The table count stands at byte 4 and the records follow from byte 12, 16 bytes each: tag,
    // checksum, offset, length. The third record is thus at 44, with its offset at 52 and its
    // length at 56.
    for (unsigned i = 0; i < read16(font, 4); ++i) {
        const std::size_t record = 12 + 16 * i;
        if (font.compare(record, 4, tag) == 0) return record;
    }
    // Marks the running test as failed but does not stop it; the 0 only lets the caller carry on.
    ADD_FAILURE() << "the font has no table " << tag;
    return 0;
}
std::size_t tableOf(const std::string& font, const char* tag) { return read32(font, recordOf(font, tag) + 8); }

// Offset in 'glyf' and length of glyph `index`, from a font with long 'loca' entries or short ones.
std::pair<std::size_t, std::size_t> glyphOf(const std::string& font, unsigned index) {
    // The field at byte 50 of 'head' tells how 'loca' is stored: 1 means 4-byte offsets, 0 means
    // 2-byte entries holding half the offset, so a short entry of 100 stands for byte 200.
    const bool longEntries = read16(font, tableOf(font, "head") + 50) == 1;
    const std::size_t loca = tableOf(font, "loca");
    const std::size_t from = longEntries ? read32(font, loca + 4 * index) : 2 * read16(font, loca + 2 * index);
    const std::size_t to = longEntries ? read32(font, loca + 4 * index + 4) : 2 * read16(font, loca + 2 * index + 2);
    // A glyph ends where the next one starts, which is why the entry after it is read too. Two
    // equal entries mean a glyph without data, of length 0.
    return {tableOf(font, "glyf") + from, to - from};
}

// The problem found in `font`, checked in a buffer of exactly its size.
std::optional<std::string> problemOf(const std::string& font) {
    // A string keeps a terminating zero after its bytes, so a read one byte too far could pass
    // unnoticed there. The vector's storage ends with the font, where a memory checker can catch
    // it.
    const std::vector<unsigned char> exact(font.begin(), font.end());
    return FontFileCheck::problem(exact.data(), exact.size());
}

class FontTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A font kept by an earlier test would otherwise answer for the same name here, though
        // this test's folder holds other bytes.
        FontCache::shared().clear();
        AssetPaths::shared().setRoot(dir.path());
        mkdir(dir.file("fonts").c_str(), 0755);
    }
    void TearDown() override {
        FontCache::shared().clear();
        AssetPaths::shared().setRoot("");
        EngineFixture::TearDown();
    }
    TempDir dir;
};

TEST_F(FontTest, TheGameFontsPassTheCheckAndDrawText) {
    for (const std::string& name : {kMarkerFelt, std::string("fonts/DejaVuSans.ttf")}) {
        const std::string bytes = projectFont(name);
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(problemOf(bytes), std::nullopt) << name;
        dir.write(name, bytes);
        std::string problem;
        Font* font = Font::load(name, &problem);
        ASSERT_NE(font, nullptr) << name << ": " << problem;
        const TextBitmap bitmap = font->rasterise("Level 12\nAVATAR", 30);
        EXPECT_GT(bitmap.width, 60) << name;
        // A bitmap of the right size could still be blank, so pixels that are more than half
        // opaque are counted.
        EXPECT_GT(std::count_if(bitmap.alpha.begin(), bitmap.alpha.end(), [](std::uint8_t a) { return a > 128; }), 100)
            << name << ": the text is drawn";
    }
}

TEST_F(FontTest, EveryCutOfAGameFontIsRefusedBeforeUse) {
    const std::string whole = projectFont(kMarkerFelt);
    ASSERT_FALSE(whole.empty());
    // Lengths below 300 are taken one by one, since the header and the start of the directory lie
    // there; after that every 97th is enough (300, 397, 494). The set merges lengths that are
    // chosen twice.
    std::set<std::size_t> lengths;
    for (std::size_t length = 0; length < 300; ++length) lengths.insert(length);
    for (std::size_t length = 300; length < whole.size(); length += 97) lengths.insert(length);
    // Just short of the end of each table, where the last bytes a reader needs go missing.
    for (unsigned i = 0; i < read16(whole, 4); ++i) {
        // The end is the table's offset plus its length: a table at 1000 of 200 bytes ends at 1200
        // and adds cuts to 1199, 1198, 1197, 1196 and 1193.
        const std::size_t end = read32(whole, 12 + 16 * i + 8) + read32(whole, 12 + 16 * i + 12);
        for (std::size_t back : {1, 2, 3, 4, 7}) {
            // The lengths are unsigned, so going below zero would wrap to a huge number.
            if (end >= back) lengths.insert(end - back);
        }
    }
    for (std::size_t length : lengths) {
        // A length that reaches the end is no cut, and the whole font passes the check.
        if (length >= whole.size()) continue;
        EXPECT_NE(problemOf(whole.substr(0, length)), std::nullopt) << "cut to " << length << " bytes";
    }
}

TEST_F(FontTest, ACutFontIsLoggedOnceAndTheBundledFontDrawsInstead) {
    const std::string whole = projectFont(kMarkerFelt);
    // The fallback is looked up under the same root, so the bundled font has to be there before
    // the cache is asked.
    dir.write("fonts/DejaVuSans.ttf", projectFont("fonts/DejaVuSans.ttf"));
    dir.write("fonts/cut.ttf", whole.substr(0, whole.size() / 2));
    std::string problem;
    // Loading directly returns null and hands the reason to the caller. It logs nothing itself:
    // the single line counted below comes from the cache.
    EXPECT_EQ(Font::load("fonts/cut.ttf", &problem), nullptr);
    EXPECT_NE(problem.find("damaged: the table"), std::string::npos) << problem;

    Font* first = FontCache::shared().font("fonts/cut.ttf");
    // The second request must give the same font without trying and logging the cut one again.
    Font* again = FontCache::shared().font("fonts/cut.ttf");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path(), "fonts/DejaVuSans.ttf");
    EXPECT_EQ(again, first);
    const std::vector<std::string> lines = LogBuffer::shared().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot load font 'fonts/cut.ttf' (damaged: the table"), std::string::npos) << lines[0];
}

// One way to damage a font: a name shown when the test fails, the change made to the bytes, and a
// part of the message the check must then give.
struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
    const char* problemPart;
};

// A glyph long enough to be rewritten as a compound glyph of one part.
unsigned longGlyph(const std::string& font) {
    for (unsigned glyph = 1;; ++glyph) {
        // 16 bytes is what a compound glyph of one part takes: a header of 10, then 2 each for
        // flags, glyph number and the pair of offsets. The search has no upper end, so the font
        // must hold such a glyph.
        if (glyphOf(font, glyph).second >= 16) return glyph;
    }
}

const std::vector<Damage>& damages() {
    // The entries overwrite bytes in place, so the file keeps its length and the other tables stay
    // where they were. The offsets are those of the font format: 'hhea' has ascent at 4, descent
    // at 6, line gap at 8 and the number of metrics at 34; 'maxp' has the glyph count at 4. The
    // line gap is signed, so -30000 is stored as 35536.
    static const std::vector<Damage> list = {
        {"a table longer than the file",
         [](std::string& f) { write32(f, recordOf(f, "glyf") + 12, static_cast<std::uint32_t>(f.size())); },
         "the table 'glyf' runs past the end of the file"},
        {"a table directory longer than the file", [](std::string& f) { write16(f, 4, 0xfff0); },
         "the table directory runs past"},
        {"no glyph outlines", [](std::string& f) { f.replace(recordOf(f, "glyf"), 4, "glyx"); }, "'glyf' is missing"},
        {"an unknown glyph index format", [](std::string& f) { write16(f, tableOf(f, "head") + 50, 2); },
         "glyph index format"},
        {"no horizontal metrics", [](std::string& f) { write16(f, tableOf(f, "hhea") + 34, 0); }, "no glyph metrics"},
        {"more glyphs than metrics and offsets", [](std::string& f) { write16(f, tableOf(f, "maxp") + 4, 0xffff); },
         "too short for its glyphs"},
        {"ascent equal to descent",
         [](std::string& f) { write16(f, tableOf(f, "hhea") + 4, read16(f, tableOf(f, "hhea") + 6)); }, "ascent"},
        {"a line gap that undoes the line",
         [](std::string& f) { write16(f, tableOf(f, "hhea") + 8, static_cast<unsigned>(-30000) & 0xffff); },
         "line height is not positive"},
        {"a character map outside its table",
         [](std::string& f) {
             const std::size_t cmap = tableOf(f, "cmap");
             // The records start at byte 4 of 'cmap' and take 8 bytes, the last 4 being the offset
             // of a character map. Changing them all means that whichever map a reader prefers
             // lies outside.
             for (unsigned i = 0; i < read16(f, cmap + 2); ++i) write32(f, cmap + 4 + 8 * i + 4, 0x7ffffff0);
         },
         "outside the table 'cmap'"},
        {"a glyph past the end of 'glyf'",
         [](std::string& f) {
             const std::size_t loca = tableOf(f, "loca");
             // Both branches overwrite entry 2 of 'loca', which is the end of glyph 1 and the
             // start of glyph 2. It sits at byte 8 with long entries and at byte 4 with short
             // ones, where 0xfff0 stands for offset 131040.
             if (read16(f, tableOf(f, "head") + 50) == 1) {
                 write32(f, loca + 8, 0x00fffff0);
             } else {
                 write16(f, loca + 4, 0xfff0);
             }
         },
         "lies outside the table 'glyf'"},
        {"a compound glyph made of itself",
         [](std::string& f) {
             const unsigned glyph = longGlyph(f);
             const std::size_t at = glyphOf(f, glyph).first;
             // A contour count of -1 marks a compound glyph, whose first part follows the 10-byte
             // header. The flags 0x0002 say that the part is placed by x and y offsets and that no
             // further part follows; the part's glyph number is the glyph's own.
             write16(f, at, 0xffff);
             write16(f, at + 10, 0x0002);
             write16(f, at + 12, glyph);
         },
         "contains itself"},
        {"a glyph with contours out of order",
         [](std::string& f) {
             for (unsigned glyph = 1;; ++glyph) {
                 const auto [at, length] = glyphOf(f, glyph);
                 // The last point of each contour is listed from byte 10, 2 bytes each, so two
                 // contours need 14 bytes. The signed cast keeps compound glyphs, with their count
                 // of -1, out of the search.
                 if (length >= 14 && static_cast<std::int16_t>(read16(f, at)) >= 2) {
                     // The list must rise. Copying the first entry over the second breaks that: 3,
                     // 7 becomes 3, 3.
                     write16(f, at + 12, read16(f, at + 10));
                     return;
                 }
             }
         },
         "contours out of order"},
        {"a positioning lookup list outside its table",
         [](std::string& f) { write16(f, tableOf(f, "GPOS") + 8, 0xfff0); }, "the table 'GPOS' is damaged"},
    };
    return list;
}

TEST_F(FontTest, DamagedTablesAreRefusedWithWhatIsWrong) {
    const std::string whole = projectFont(kMarkerFelt);
    ASSERT_FALSE(whole.empty());
    for (const Damage& damage : damages()) {
        // A new copy for each entry, so that damages do not add up and the message belongs to this
        // one alone.
        std::string font = whole;
        damage.apply(font);
        const std::optional<std::string> problem = problemOf(font);
        ASSERT_NE(problem, std::nullopt) << damage.what;
        EXPECT_NE(problem->find(damage.problemPart), std::string::npos) << damage.what << ": " << *problem;
    }
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// The font with the outlines of the digits emptied (no contours) while their boxes and
// lengths stay: every table still passes the check, yet the digits draw nothing.
std::string withBlankDigits(const std::string& font) {
    stbtt_fontinfo info{};
    const auto* data = reinterpret_cast<const unsigned char*>(font.data());
    if (!stbtt_InitFont(&info, data, 0)) return {};
    // The font info keeps pointing into the bytes it was opened with, so lookups go to the
    // untouched font and changes to this copy.
    std::string damaged = font;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const auto glyph = static_cast<unsigned>(stbtt_FindGlyphIndex(&info, digit));
        const auto [offset, length] = glyphOf(font, glyph);
        // Glyph 0 stands for a character the font lacks, and a glyph shorter than its 10-byte
        // header has no outline to empty. The empty string tells the caller that the damage could
        // not be made.
        if (glyph == 0 || length < 10) return {};
        write16(damaged, offset, 0);
    }
    return damaged;
}

TEST_F(FontTest, GlyphsThatCannotBeDrawnAreLoggedOnceWithTheirFont) {
    const std::string damaged = withBlankDigits(projectFont("fonts/DejaVuSans.ttf"));
    ASSERT_FALSE(damaged.empty()) << "no digit outlines found to damage";
    ASSERT_EQ(problemOf(damaged), std::nullopt) << "the damage is one the table check lets through";
    dir.write("fonts/blank-digits.ttf", damaged);
    Font* font = Font::load("fonts/blank-digits.ttf");
    ASSERT_NE(font, nullptr);

    const TextBitmap level = font->rasterise("Level 12", 30);
    EXPECT_GT(std::count_if(level.alpha.begin(), level.alpha.end(), [](std::uint8_t a) { return a > 128; }), 50)
        << "the letters are still drawn";
    // Both digits were reported with the first text. Another string in another order must add no
    // line, so the record is kept by glyph and not by text.
    font->rasterise("21", 30);
    font->rasterise("1 + 3", 30);
    const std::vector<std::string> lines = LogBuffer::shared().lines();
    ASSERT_EQ(lines.size(), 2u) << "one line for 1 and 2, one for 3; none for glyphs logged before or for blanks";
    EXPECT_EQ(lines[0],
              "Font: 'fonts/blank-digits.ttf' cannot draw the glyphs of '1' '2' (damaged glyph data); they are left out");
    EXPECT_EQ(lines[1], "Font: 'fonts/blank-digits.ttf' cannot draw the glyphs of '3' (damaged glyph data); they are left out");
}

TEST_F(FontTest, AWholeFontLogsNothingWhenItDraws) {
    dir.write("fonts/DejaVuSans.ttf", projectFont("fonts/DejaVuSans.ttf"));
    Font* font = Font::load("fonts/DejaVuSans.ttf");
    ASSERT_NE(font, nullptr);
    // The blanks, among them a no-break space, have no outline by nature and must not be taken for
    // glyphs that failed to draw.
    font->rasterise("Level 12: 0123456789 \u00a0.,-+", 30);
    // The message is built only when the expectation fails, so the first line is not asked for
    // when the log is empty.
    EXPECT_TRUE(LogBuffer::shared().lines().empty()) << LogBuffer::shared().lines()[0];
}

}  // namespace
}  // namespace engine::test
