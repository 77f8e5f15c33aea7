/*
 * Walks a font file's tables and offsets the way stb_truetype later will, and reports the first
 * thing that does not fit. The entry point at the end builds one Checker per call and runs its
 * steps in a fixed order: directory, required tables, metrics, character map, glyphs, kerning.
 * Steps rely on counts and table positions that earlier ones have tested and stored, and a failing
 * step leaves its reason in problem_ and ends the run. Glyphs are checked recursively with a state
 * and an extent kept for each, so a part shared by several compound glyphs is examined once.
 */
#include "engine/scene/FontFileCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

namespace {

using u64 = std::uint64_t;

// The same reads stb_truetype makes, of big-endian values, each one in range first.
class Bytes {
public:
    Bytes(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    u64 size() const { return size_; }
    // Subtracts instead of adding, so a huge length cannot wrap. With size 100, position 96 passes
    // for length 4 and fails for 5, and position 101 fails before the subtraction could go below
    // zero. The readers below test nothing themselves; a range test has to come first.
    bool has(u64 at, u64 length) const { return at <= size_ && length <= size_ - at; }
    unsigned u8(u64 at) const { return data_[at]; }
    unsigned u16(u64 at) const { return static_cast<unsigned>(data_[at] << 8 | data_[at + 1]); }
    int s16(u64 at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(u64 at) const {
        return static_cast<std::uint32_t>(data_[at]) << 24 | static_cast<std::uint32_t>(data_[at + 1]) << 16 |
               static_cast<std::uint32_t>(data_[at + 2]) << 8 | data_[at + 3];
    }
    // Uses memcmp because a tag may hold zero bytes, at which a string comparison would stop
    // early.
    bool tagIs(u64 at, const char* tag) const { return std::memcmp(data_ + at, tag, 4) == 0; }

private:
    const unsigned char* data_;
    u64 size_;
};

// A table's span, counted from the start of the file. Both values come from 32-bit fields and are
// held in 64 bits, so end() cannot wrap.
struct Table {
    u64 offset = 0;
    u64 length = 0;
    // stb_truetype takes an offset of 0 for a missing table.
    bool present() const { return offset != 0; }
    u64 end() const { return offset + length; }
};

// What a checked glyph expands to: its largest |x| and |y|, how many outline points, and how
// many levels of compound glyphs stb_truetype recurses through to build it.
struct GlyphExtent {
    double maxX = 0;
    double maxY = 0;
    long vertices = 0;
    int levels = 0;
};

// Checking marks a glyph whose parts are still being walked; meeting it again on the way down
// means a cycle.
enum class GlyphState : std::uint8_t { Unchecked, Checking, Checked };

class Checker {
public:
    Checker(const unsigned char* data, std::size_t size) : bytes_(data, size) {}

    // The order matters: metrics() reads from the tables that requiredTables() stores, and
    // glyphs() sizes its vectors by the glyphCount_ that metrics() reads. A step moved forward
    // would work on zeros.
    std::optional<std::string> run() {
        if (directory() && requiredTables() && metrics() && characterMap() && glyphs() && kerning()) {
            return std::nullopt;
        }
        return problem_;
    }

private:
    bool fail(std::string why) {
        problem_ = std::move(why);
        return false;
    }

    // The header takes 12 bytes and each record 16, with the table's offset at 8 and its length at
    // 12. Every record is tested, even for tables not used later, so whatever table() finds lies
    // within the file.
    bool directory() {
        if (!bytes_.has(0, 12)) return fail("the file is too short for a font");
        if (bytes_.tagIs(0, "ttcf")) return fail("a font collection, not a single font");
        // OTTO is let through here, but requiredTables() still demands 'loca' and 'glyf', so a
        // font without them is refused there.
        const bool knownTag = bytes_.u32(0) == 0x00010000 || bytes_.tagIs(0, "true") || bytes_.tagIs(0, "1\0\0\0") ||
                              bytes_.tagIs(0, "typ1") || bytes_.tagIs(0, "OTTO");
        if (!knownTag) return fail("not a TrueType font");
        tableCount_ = bytes_.u16(4);
        if (!bytes_.has(12, u64{16} * tableCount_)) return fail("the table directory runs past the end of the file");
        for (unsigned i = 0; i < tableCount_; ++i) {
            const u64 record = 12 + u64{16} * i;
            if (!bytes_.has(bytes_.u32(record + 8), bytes_.u32(record + 12))) {
                return fail("the table '" + tagAt(record) + "' runs past the end of the file");
            }
        }
        return true;
    }

    std::string tagAt(u64 at) const {
        std::string tag;
        for (u64 i = 0; i < 4; ++i) {
            const unsigned c = bytes_.u8(at + i);
            tag += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
        }
        return tag;
    }

    // The first record with `tag`, as stb_truetype looks tables up.
    Table table(const char* tag) const {
        for (unsigned i = 0; i < tableCount_; ++i) {
            const u64 record = 12 + u64{16} * i;
            if (bytes_.tagIs(record, tag)) return {bytes_.u32(record + 8), bytes_.u32(record + 12)};
        }
        return {};
    }

    bool requiredTables() {
        for (const char* tag : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf"}) {
            if (!table(tag).present()) {
                return fail(std::string("the table '") + tag + "' is missing" +
                            (std::strcmp(tag, "glyf") == 0 ? " (only TrueType outlines are drawn)" : ""));
            }
        }
        cmap_ = table("cmap");
        head_ = table("head");
        hhea_ = table("hhea");
        hmtx_ = table("hmtx");
        loca_ = table("loca");
        glyf_ = table("glyf");
        return true;
    }

    bool metrics() {
        if (head_.length < 54) return fail("the table 'head' is too short");
        locaFormat_ = bytes_.u16(head_.offset + 50);
        if (locaFormat_ > 1) return fail("the glyph index format is unknown");
        const Table maxp = table("maxp");
        if (maxp.length < 6) return fail("the table 'maxp' is too short");
        glyphCount_ = bytes_.u16(maxp.offset + 4);
        if (glyphCount_ == 0) return fail("the font has no glyphs");
        if (hhea_.length < 36) return fail("the table 'hhea' is too short");
        const int ascent = bytes_.s16(hhea_.offset + 4);
        const int descent = bytes_.s16(hhea_.offset + 6);
        // stbtt_ScaleForPixelHeight divides by ascent minus descent, so equal values would divide
        // by zero. Descent is usually negative: 1900 and -500 give 2400.
        if (ascent <= descent) return fail("its ascent is not above its descent");
        if (ascent - descent + bytes_.s16(hhea_.offset + 8) <= 0) return fail("its line height is not positive");
        const u64 longMetrics = bytes_.u16(hhea_.offset + 34);
        if (longMetrics == 0) return fail("the table 'hhea' has no glyph metrics");
        // The first longMetrics glyphs take 4 bytes each and the rest 2: 10 glyphs with 3 long
        // metrics need 12 + 14 = 26 bytes. The branch keeps the unsigned subtraction from wrapping
        // when there are more metrics than glyphs.
        const u64 needed = longMetrics >= glyphCount_ ? 4 * u64{glyphCount_}
                                                      : 4 * longMetrics + 2 * (glyphCount_ - longMetrics);
        if (hmtx_.length < needed) return fail("the table 'hmtx' is too short for its glyphs");
        // One entry more than there are glyphs, since a glyph ends where the next entry points;
        // glyphSpan() reads both entries without a further test.
        if (loca_.length < (u64{glyphCount_} + 1) * (locaFormat_ == 0 ? 2 : 4)) {
            return fail("the table 'loca' is too short for its glyphs");
        }
        return true;
    }

    // The subtable stb_truetype picks: the last Unicode one.
    bool characterMap() {
        if (cmap_.length < 4) return fail("the table 'cmap' is too short");
        const u64 records = bytes_.u16(cmap_.offset + 2);
        if (4 + 8 * records > cmap_.length) return fail("the table 'cmap' is too short for its encodings");
        std::uint32_t chosen = 0;
        for (u64 i = 0; i < records; ++i) {
            const u64 record = cmap_.offset + 4 + 8 * i;
            const unsigned platform = bytes_.u16(record);
            const unsigned encoding = bytes_.u16(record + 2);
            const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
            // stb_truetype adds in 32 bits.
            if (unicode) chosen = static_cast<std::uint32_t>(cmap_.offset) + bytes_.u32(record + 4);
        }
        if (chosen == 0) return fail("the font maps no Unicode characters");
        return characterSubtable(chosen);
    }

    bool characterSubtable(u64 at) {
        const u64 end = cmap_.end();
        // Also tests the table's start, because the 32-bit sum made by the caller can wrap and
        // land before it.
        auto inMap = [&](u64 from, u64 length) { return from >= cmap_.offset && from <= end && length <= end - from; };
        if (!inMap(at, 4)) return fail("the character map lies outside the table 'cmap'");
        const unsigned format = bytes_.u16(at);
        switch (format) {
        case 0:
            return inMap(at, std::max<u64>(6, bytes_.u16(at + 2))) || fail("the character map is cut short");
        case 6:
            return (inMap(at, 10) && inMap(at, 10 + 2 * u64{bytes_.u16(at + 8)})) || fail("the character map is cut short");
        case 12:
        case 13:
            // The 16 header bytes have to be in range before the count at 12 is read. The product
            // is taken in 64 bits, so even a count of 0xFFFFFFFF cannot wrap past the test.
            return (inMap(at, 16) && inMap(at, 16 + 12 * u64{bytes_.u32(at + 12)})) ||
                   fail("the character map is cut short");
        case 4:
            return segmentMap(at, inMap);
        default:
            return fail("the character map's format " + std::to_string(format) + " is not supported");
        }
    }

    template <typename InMap>
    bool segmentMap(u64 at, const InMap& inMap) {
        if (!inMap(at, 14)) return fail("the character map is cut short");
        const u64 segments = bytes_.u16(at + 6) >> 1;
        // A 14-byte header, four arrays of 2 bytes per segment and 2 bytes of padding: 5 segments
        // need 56 bytes.
        if (segments == 0 || !inMap(at, 16 + 8 * segments)) return fail("the character map's segments are cut short");
        // The binary search steps by the header's own numbers: it must land on a segment.
        u64 searchRange = bytes_.u16(at + 8) >> 1;
        unsigned selector = bytes_.u16(at + 10);
        const u64 rangeShift = bytes_.u16(at + 12) >> 1;
        if (selector > 16 || rangeShift >= segments) return fail("the character map's search header is damaged");
        // Follows the search in which every comparison moves right. With 5 segments, a halved
        // searchRange of 4, selector 2 and rangeShift 1, it reaches 1 + 2 + 1 = 4, the last
        // segment; reaching 5 would be past the arrays. Sixteen halvings bring any 16-bit range to
        // zero, so the selector limit only bounds the loop.
        u64 farthest = rangeShift;
        while (selector-- > 0) {
            searchRange >>= 1;
            farthest += searchRange;
        }
        if (farthest >= segments) return fail("the character map's search header is damaged");

        const u64 ends = at + 14;
        const u64 starts = ends + 2 * segments + 2;
        const u64 rangeOffsets = starts + 4 * segments;
        for (u64 i = 0; i < segments; ++i) {
            const unsigned first = bytes_.u16(starts + 2 * i);
            const unsigned last = bytes_.u16(ends + 2 * i);
            const unsigned rangeOffset = bytes_.u16(rangeOffsets + 2 * i);
            if (rangeOffset == 0 || last < first) continue;
            // A range offset counts from its own slot in the array: segment 2 with offset 20 and
            // characters 65 to 90 reads last at rangeOffsets + 4 + 20 + 50. Testing that one read
            // is enough, as the segment's other characters read lower but still behind the slot. A
            // zero offset uses no list, and a segment whose last is below its first matches
            // nothing.
            const u64 lastRead = rangeOffsets + 2 * i + rangeOffset + 2 * u64{last - first};
            if (!inMap(lastRead, 2)) return fail("the character map's glyph list is cut short");
        }
        return true;
    }

    // Both vectors keep their size from here on, so references into extents_ stay valid through
    // the recursion.
    bool glyphs() {
        states_.assign(glyphCount_, GlyphState::Unchecked);
        extents_.assign(glyphCount_, GlyphExtent{});
        for (unsigned glyph = 0; glyph < glyphCount_; ++glyph) {
            if (!checkGlyph(glyph, 0)) return false;
        }
        return true;
    }

    // The glyph's bytes within 'glyf' as 'loca' gives them; false when they lie outside it.
    bool glyphSpan(unsigned glyph, u64& start, u64& length) {
        u64 from = 0;
        u64 to = 0;
        // Format 0 stores offsets halved, so 50 means byte 100 of 'glyf'; format 1 stores them
        // whole.
        if (locaFormat_ == 0) {
            from = 2 * u64{bytes_.u16(loca_.offset + 2 * u64{glyph})};
            to = 2 * u64{bytes_.u16(loca_.offset + 2 * u64{glyph} + 2)};
        } else {
            from = bytes_.u32(loca_.offset + 4 * u64{glyph});
            to = bytes_.u32(loca_.offset + 4 * u64{glyph} + 4);
        }
        start = glyf_.offset + from;
        length = to > from ? to - from : 0;
        // Equal offsets mean a glyph without an outline, such as a space. Nothing of it is read,
        // so its position does not matter.
        if (from == to) return true;
        // stb_truetype keeps glyph offsets in an int.
        return from < to && to <= glyf_.length && glyf_.offset + to <= 0x7fffffff;
    }

    // A Checked glyph returns at once whatever the depth, so depth limits only the recursion
    // itself, as in a chain where each glyph's part comes later in the font. Where parts come
    // first, each is already checked when reached and depth stays at 1; the levels kept in the
    // extents catch that chain.
    bool checkGlyph(unsigned glyph, int depth) {
        if (states_[glyph] == GlyphState::Checked) return true;
        if (states_[glyph] == GlyphState::Checking) return fail("compound glyph " + std::to_string(glyph) + " contains itself");
        if (depth > FontFileCheck::kMaxCompoundDepth) return fail("compound glyphs are nested too deeply");
        u64 start = 0;
        u64 length = 0;
        if (!glyphSpan(glyph, start, length)) return fail("glyph " + std::to_string(glyph) + " lies outside the table 'glyf'");
        states_[glyph] = GlyphState::Checking;
        // The 10 bytes hold the contour count and the bounding box; a negative count marks a
        // compound glyph.
        const bool fine = length == 0 || (length >= 10 && (bytes_.s16(start) >= 0 ? simpleGlyph(glyph, start, length)
                                                                                 : compoundGlyph(glyph, start, length, depth)));
        // Helpers return a bare false when bytes run out and call fail() for other reasons. A
        // reason already set, perhaps by a nested part, is kept, so the message names the
        // innermost glyph.
        if (!fine && problem_.empty()) problem_ = "glyph " + std::to_string(glyph) + " is cut short";
        if (!fine) return false;
        states_[glyph] = GlyphState::Checked;
        return true;
    }

    bool simpleGlyph(unsigned glyph, u64 start, u64 length) {
        const u64 contours = static_cast<u64>(bytes_.s16(start));
        if (contours == 0) return true;
        const u64 end = start + length;
        auto inGlyph = [&](u64 from, u64 count) { return from <= end && count <= end - from; };
        if (!inGlyph(start + 10, 2 * contours + 2)) return false;
        std::vector<unsigned> contourEnds(contours);
        for (u64 c = 0; c < contours; ++c) {
            contourEnds[c] = bytes_.u16(start + 10 + 2 * c);
            // Strictly rising ends give each contour at least one point and make the last end the
            // highest, which the point count and the indexing of flags rely on: ends 3 and 7 make
            // 8 points.
            if (c > 0 && contourEnds[c] <= contourEnds[c - 1]) {
                return fail("glyph " + std::to_string(glyph) + " has contours out of order");
            }
        }
        const u64 points = u64{contourEnds.back()} + 1;
        u64 at = start + 10 + 2 * contours;
        // Steps over the glyph's instructions, whose length stands in these two bytes; the flags
        // follow.
        at += 2 + bytes_.u16(at);
        if (!inGlyph(at, 0)) return false;

        std::vector<unsigned char> flags(points);
        unsigned repeat = 0;
        unsigned char flag = 0;
        for (u64 i = 0; i < points; ++i) {
            if (repeat == 0) {
                if (!inGlyph(at, 1)) return false;
                flag = static_cast<unsigned char>(bytes_.u8(at++));
                // Bit 8 means the next byte counts further points with the same flag: flag 9
                // followed by 3 covers four points. A count that runs past the last point is cut
                // off by the loop.
                if (flag & 8) {
                    if (!inGlyph(at, 1)) return false;
                    repeat = bytes_.u8(at++);
                }
            } else {
                --repeat;
            }
            flags[i] = flag;
        }
        // A contour that starts off the curve takes its next point as well.
        for (u64 c = 0; c < contours; ++c) {
            const u64 first = c == 0 ? 0 : u64{contourEnds[c - 1]} + 1;
            if (!(flags[first] & 1) && first == contourEnds[c]) {
                return fail("glyph " + std::to_string(glyph) + " has a contour of one control point");
            }
        }
        double maxX = 0;
        double maxY = 0;
        // All x steps are stored before the y steps and both calls advance the same `at`, so their
        // order must stay.
        if (!coordinates(flags, 2, 16, at, end, maxX) || !coordinates(flags, 4, 32, at, end, maxY)) return false;
        extents_[glyph] = {maxX, maxY, static_cast<long>(points + 2 * contours)};
        return true;
    }

    // Reads one axis of coordinates as stb_truetype does; the largest |value| it keeps.
    bool coordinates(const std::vector<unsigned char>& flags, unsigned shortBit, unsigned sameBit, u64& at, u64 end,
                     double& largest) const {
        // At most 65536 points with steps no lower than -32768 add up to -2147483648, which still
        // fits.
        std::int32_t value = 0;
        for (unsigned char flag : flags) {
            // For a one-byte step sameBit gives the sign, set meaning positive. Otherwise, set
            // means the value is unchanged and no bytes are stored, and clear means a signed
            // two-byte step.
            if (flag & shortBit) {
                if (at + 1 > end) return false;
                const int delta = static_cast<int>(bytes_.u8(at++));
                value += (flag & sameBit) ? delta : -delta;
            } else if (!(flag & sameBit)) {
                if (at + 2 > end) return false;
                value += bytes_.s16(at);
                at += 2;
            }
            // Coordinates are kept in 16 bits, so a running sum of 40000 becomes -25536 and counts
            // as 25536.
            largest = std::max(largest, std::fabs(static_cast<double>(static_cast<std::int16_t>(value))));
        }
        return true;
    }

    bool compoundGlyph(unsigned glyph, u64 start, u64 length, int depth) {
        const u64 end = start + length;
        u64 at = start + 10;
        GlyphExtent extent;
        bool more = true;
        while (more) {
            if (at + 4 > end) return false;
            const unsigned flags = bytes_.u16(at);
            const unsigned part = bytes_.u16(at + 2);
            at += 4;
            double dx = 0;
            double dy = 0;
            if (flags & 2) {
                const bool words = flags & 1;
                if (at + (words ? 4 : 2) > end) return false;
                dx = words ? bytes_.s16(at) : static_cast<std::int8_t>(bytes_.u8(at));
                dy = words ? bytes_.s16(at + 2) : static_cast<std::int8_t>(bytes_.u8(at + 1));
                at += words ? 4 : 2;
            }
            double matrix[4] = {1, 0, 0, 1};
            const int scales = (flags & 8) ? 1 : (flags & 64) ? 2 : (flags & 128) ? 4 : 0;
            if (at + 2 * static_cast<u64>(scales) > end) return false;
            // The values are fixed point with 16384 as 1, so 8192 is 0.5. One scale serves both
            // axes; of two, the second lands in slot 1 and is moved to the diagonal below.
            for (int i = 0; i < scales; ++i) matrix[i] = bytes_.s16(at + 2 * static_cast<u64>(i)) / 16384.0;
            if (scales == 1) matrix[3] = matrix[0];
            if (scales == 2) {
                matrix[3] = matrix[1];
                matrix[1] = 0;
            }
            at += 2 * static_cast<u64>(scales);
            // Has to be set, with `at` already past this part, before the continue below; a
            // skipped part must not decide whether the list goes on.
            more = flags & 32;
            // A part past the last glyph is drawn as nothing.
            if (part >= glyphCount_) continue;
            if (!checkGlyph(part, depth + 1)) return false;
            const GlyphExtent& inner = extents_[part];
            const double m = std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1]);
            const double n = std::sqrt(matrix[2] * matrix[2] + matrix[3] * matrix[3]);
            // An upper bound: absolute values keep terms from cancelling, and m and n multiply the
            // offset too, as in the library. A part with maxX 1000, scale 0.5 and dx 200 gives 0.5
            // * (500 + 200) = 350. Beyond 32767 a coordinate would not fit its 16 bits.
            const double x = m * (std::fabs(matrix[0]) * inner.maxX + std::fabs(matrix[2]) * inner.maxY + std::fabs(dx));
            const double y = n * (std::fabs(matrix[1]) * inner.maxX + std::fabs(matrix[3]) * inner.maxY + std::fabs(dy));
            if (x > 32767 || y > 32767) return fail("compound glyph " + std::to_string(glyph) + " is placed out of range");
            extent.levels = std::max(extent.levels, inner.levels + 1);
            if (extent.levels > FontFileCheck::kMaxCompoundDepth) return fail("compound glyphs are nested too deeply");
            extent.maxX = std::max(extent.maxX, x);
            extent.maxY = std::max(extent.maxY, y);
            // Counted for each use, since a part used twice is copied twice: doubling over ten
            // levels turns 12 vertices into 12288. Levels, by contrast, take the maximum.
            extent.vertices += inner.vertices;
            if (extent.vertices > FontFileCheck::kMaxGlyphVertices) {
                return fail("compound glyph " + std::to_string(glyph) + " has too many points");
            }
        }
        extents_[glyph] = extent;
        return true;
    }

    // stb_truetype kerns by GPOS when the font has one, else by the kern table.
    bool kerning() {
        const Table gpos = table("GPOS");
        if (gpos.present()) return positioning(gpos);
        const Table kern = table("kern");
        if (!kern.present()) return true;
        const u64 end = kern.end();
        auto has = [&](u64 from, u64 count) { return from + count <= end; };
        if (!has(kern.offset, 4)) return fail("the table 'kern' is too short");
        if (bytes_.u16(kern.offset + 2) < 1) return true;
        if (!has(kern.offset, 10)) return fail("the table 'kern' is too short");
        // Returning true here means the table is not used for kerning, so its remaining bytes need
        // no test.
        if (bytes_.u16(kern.offset + 8) != 1) return true;
        // Pairs start 18 bytes in and take 6 bytes each: 100 pairs need 618 bytes.
        if (!has(kern.offset, 12) || !has(kern.offset, 18 + 6 * u64{bytes_.u16(kern.offset + 10)})) {
            return fail("the table 'kern' is too short for its pairs");
        }
        return true;
    }

    bool positioning(const Table& gpos) {
        const u64 end = gpos.end();
        auto has = [&](u64 from, u64 count) { return from <= end && count <= end - from; };
        const auto damaged = [&] { return fail("the table 'GPOS' is damaged"); };
        if (!has(gpos.offset, 4)) return damaged();
        if (bytes_.u16(gpos.offset) != 1 || bytes_.u16(gpos.offset + 2) != 0) return true;
        if (!has(gpos.offset, 10)) return damaged();
        // Offsets are chained: the lookup list counts from the table, a lookup from the list, a
        // subtable from its lookup. Each target is tested before its fields are read, because a
        // 16-bit offset can point past the end.
        const u64 lookups = gpos.offset + bytes_.u16(gpos.offset + 8);
        if (!has(lookups, 2) || !has(lookups, 2 + 2 * u64{bytes_.u16(lookups)})) return damaged();
        for (u64 i = 0, count = bytes_.u16(lookups); i < count; ++i) {
            const u64 lookup = lookups + bytes_.u16(lookups + 2 + 2 * i);
            if (!has(lookup, 6)) return damaged();
            if (bytes_.u16(lookup) != 2) continue;
            const u64 subtables = bytes_.u16(lookup + 4);
            if (!has(lookup + 6, 2 * subtables)) return damaged();
            for (u64 s = 0; s < subtables; ++s) {
                if (!pairAdjustment(lookup + bytes_.u16(lookup + 6 + 2 * s), has)) return damaged();
            }
        }
        return true;
    }

    // Largest index a coverage table can answer; -1 when it answers none.
    template <typename Has>
    bool coverage(u64 at, const Has& has, long& largest) const {
        // Stays -1 for an unknown format as well, which tells pairAdjustment() that no glyph can
        // match.
        largest = -1;
        if (!has(at, 4)) return false;
        const unsigned format = bytes_.u16(at);
        const u64 count = bytes_.u16(at + 2);
        if (format == 1) {
            if (!has(at + 4, 2 * count)) return false;
            largest = static_cast<long>(count) - 1;
        } else if (format == 2) {
            if (!has(at + 4, 6 * count)) return false;
            for (u64 r = 0; r < count; ++r) {
                const u64 range = at + 4 + 6 * r;
                const long first = bytes_.u16(range);
                const long last = bytes_.u16(range + 2);
                // A range of glyphs 40 to 49 that starts at index 5 answers up to 5 + 9 = 14. The
                // maximum is taken over all ranges, so their order does not matter.
                if (last >= first) largest = std::max(largest, static_cast<long>(bytes_.u16(range + 4)) + last - first);
            }
        }
        return true;
    }

    template <typename Has>
    bool classes(u64 at, const Has& has) const {
        if (!has(at, 2)) return false;
        const unsigned format = bytes_.u16(at);
        // Format 1 holds 2-byte classes with their count at 4, format 2 holds 6-byte ranges with
        // their count at 2. An unknown format passes with nothing more to read.
        if (format == 1) return has(at, 6) && has(at + 6, 2 * u64{bytes_.u16(at + 4)});
        if (format == 2) return has(at, 4) && has(at + 4, 6 * u64{bytes_.u16(at + 2)});
        return true;
    }

    template <typename Has>
    bool pairAdjustment(u64 at, const Has& has) const {
        if (!has(at, 4)) return false;
        long largest = -1;
        if (!coverage(at + bytes_.u16(at + 2), has, largest)) return false;
        if (largest < 0) return true;
        const unsigned format = bytes_.u16(at);
        if (format != 1 && format != 2) return true;
        if (!has(at, 8)) return false;
        // Kerning uses only pairs that carry a horizontal advance for the first glyph and nothing
        // for the second; other layouts pass unread. This also fixes the 4-byte pairs and 2-byte
        // class values assumed below.
        if (bytes_.u16(at + 4) != 4 || bytes_.u16(at + 6) != 0) return true;
        if (format == 1) {
            if (!has(at, 10) || !has(at + 10, 2 * (static_cast<u64>(largest) + 1))) return false;
            const u64 pairSets = bytes_.u16(at + 8);
            // Runs to the largest coverage index, not to pairSets: a set's offset and pair count
            // must be readable for each index, while the pairs themselves are demanded only below
            // pairSets.
            for (u64 i = 0; i <= static_cast<u64>(largest); ++i) {
                const u64 pairs = at + bytes_.u16(at + 10 + 2 * i);
                if (!has(pairs, 2)) return false;
                if (i < pairSets && !has(pairs + 2, 4 * u64{bytes_.u16(pairs)})) return false;
            }
            return true;
        }
        if (!has(at, 16)) return false;
        if (!classes(at + bytes_.u16(at + 8), has) || !classes(at + bytes_.u16(at + 10), has)) return false;
        // One 2-byte advance for each combination of classes: 10 by 20 classes need 400 bytes
        // after the 16-byte header. The product is formed in 64 bits and cannot wrap.
        return has(at + 16, 2 * u64{bytes_.u16(at + 12)} * bytes_.u16(at + 14));
    }

    Bytes bytes_;
    std::string problem_;
    unsigned tableCount_ = 0;
    Table cmap_, head_, hhea_, hmtx_, loca_, glyf_;
    unsigned locaFormat_ = 0;
    unsigned glyphCount_ = 0;
    std::vector<GlyphState> states_;
    std::vector<GlyphExtent> extents_;
};

}  // namespace

// An empty result means that no check failed. The bytes are read only during the call, and a size
// of 0 with a non-null pointer is reported as too short.
std::optional<std::string> FontFileCheck::problem(const unsigned char* data, std::size_t size) {
    if (!data) return "no data";
    return Checker(data, size).run();
}

}  // namespace engine
