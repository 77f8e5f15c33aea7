/*
 * Compares the quads recorded for two frames and checks which areas are reported as changed. The
 * helpers build records from short lists of squares or pictures, and the tests ask the newer
 * record what differs from the older one. changedSince gives a limited number of merged boxes,
 * while changedBounds gives a bound for each differing quad together with the opaque covers that
 * may hide it. The last test feeds those bounds and covers into a DamageGrid, so it checks the
 * path from recorded quads to damaged tiles. Many cases run in both directions, because undoing a
 * change must damage the same places.
 */
#include "engine/render/gl/FrameRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/gl/DamageGrid.h"

namespace engine {
namespace {

// The defaults give an opaque white square of texture 1, so a case names only what it varies.
struct Square {
    float x, y, size;
    unsigned texture = 1;
    unsigned stamp = 0;
    std::uint32_t colour = 0xFFFFFFFFu;
};

FrameRecord recordOf(const std::vector<Square>& squares) {
    FrameRecord record;
    for (const Square& s : squares) {
        // add returns the new quad with its corners still to be set, so they are filled in before
        // the next add.
        Quad& quad = record.add(s.texture, s.stamp, BlendMode::Alpha, false, false);
        quad.corners[0] = {s.x, s.y, 0, 0, s.colour};
        quad.corners[1] = {s.x + s.size, s.y, 1, 0, s.colour};
        quad.corners[2] = {s.x, s.y + s.size, 0, 1, s.colour};
        quad.corners[3] = {s.x + s.size, s.y + s.size, 1, 1, s.colour};
    }
    return record;
}

// One box must hold the whole area by itself; an area covered only by two boxes together does not
// count. Equal edges do count.
bool holds(const std::vector<Rect>& boxes, const Rect& area) {
    for (const Rect& box : boxes) {
        if (box.minX() <= area.minX() && box.minY() <= area.minY() && box.maxX() >= area.maxX() &&
            box.maxY() >= area.maxY()) {
            return true;
        }
    }
    return false;
}

// Tests pick squares by index: 1, 2 and 3 are small and lie apart, so damage to one can be told
// from damage to another. Squares 0 and 4 share a place but differ in texture, with 4 drawn last
// over the lower part of the scene.
const std::vector<Square> kScene = {{0, 0, 480}, {10, 10, 20}, {200, 300, 40}, {400, 700, 30}, {0, 0, 480, 2}};

TEST(FrameRecordTest, TheSameQuadsChangeNothing) {
    EXPECT_TRUE(recordOf(kScene).changedSince(recordOf(kScene), 4).empty());
    EXPECT_TRUE(FrameRecord{}.changedSince(FrameRecord{}, 4).empty());
}

TEST(FrameRecordTest, AMovedQuadDamagesItsOldAndNewPlace) {
    std::vector<Square> moved = kScene;
    moved[2].x = 260;
    const std::vector<Rect> boxes = recordOf(moved).changedSince(recordOf(kScene), 4);
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(holds(boxes, {{200, 300}, {40, 40}})) << "the old place";
    EXPECT_TRUE(holds(boxes, {{260, 300}, {40, 40}})) << "the new place";
    // Both places may come back as one box: x from 200 to 300 is 100 × 40 = 4000, below the 4800
    // allowed. Damage to a 480-point square would go far beyond it.
    for (const Rect& box : boxes) EXPECT_LT(box.size.width * box.size.height, 120.0f * 40) << "only the moved quad";
}

TEST(FrameRecordTest, EveryKindOfDifferenceIsDamage) {
    struct Case {
        const char* what;
        void (*change)(std::vector<Square>&);
        std::vector<Rect> damaged;
    };
    const Case cases[] = {
        {"colour", [](std::vector<Square>& s) { s[1].colour = 0x80808080u; }, {{{10, 10}, {20, 20}}}},
        {"texture", [](std::vector<Square>& s) { s[3].texture = 7; }, {{{400, 700}, {30, 30}}}},
        {"new pixels in the same texture", [](std::vector<Square>& s) { s[3].stamp = 5; }, {{{400, 700}, {30, 30}}}},
        {"a quad gone", [](std::vector<Square>& s) { s.erase(s.begin() + 2); }, {{{200, 300}, {40, 40}}}},
        {"a quad added", [](std::vector<Square>& s) { s.insert(s.begin() + 2, {50, 60, 10}); }, {{{50, 60}, {10, 10}}}},
    };
    for (const Case& c : cases) {
        std::vector<Square> changed = kScene;
        c.change(changed);
        for (const Rect& area : c.damaged) {
            EXPECT_TRUE(holds(recordOf(changed).changedSince(recordOf(kScene), 4), area)) << c.what;
            // With the records swapped, a quad gone becomes a quad added and the other way round,
            // and the same area has to be redrawn.
            EXPECT_TRUE(holds(recordOf(kScene).changedSince(recordOf(changed), 4), area)) << c.what << ", undone";
        }
    }
}

// Strict comparisons mean that a shared edge is no contact, so a box may end exactly where an
// untouched area begins.
bool touches(const std::vector<Rect>& boxes, const Rect& area) {
    for (const Rect& box : boxes) {
        if (box.minX() < area.maxX() && area.minX() < box.maxX() && box.minY() < area.maxY() && area.minY() < box.maxY()) {
            return true;
        }
    }
    return false;
}

TEST(FrameRecordTest, QuadsDrawnAlikeInTheSameOrderAreNotDamagedWhateverChangesAroundThem) {
    // A background and a row of squares, each of its own colour; the two last overlap.
    const std::vector<Square> row = {{0, 0, 480},          {10, 10, 20, 1, 0, 1}, {50, 10, 20, 1, 0, 2},
                                     {90, 10, 20, 1, 0, 3}, {130, 10, 20, 1, 0, 4}, {140, 20, 20, 1, 0, 5}};
    struct Case {
        const char* what;
        void (*change)(std::vector<Square>&);
        std::vector<Rect> damaged;
        std::vector<Rect> untouched;
    };
    // Erasing or inserting a square shifts the index of those after it, yet they must stay
    // undamaged, so quads have to be matched by their order and not by their index. Swapping the
    // last two squares changes only their common part, x 140 to 150 and y 20 to 30. For the two
    // squares that lie apart, the swap changes no pixel, so damage there is neither required nor
    // forbidden.
    const Case cases[] = {
        {"the first and the last square changed", [](std::vector<Square>& s) { s[1].colour = 7; s[5].colour = 7; },
         {{{10, 10}, {20, 20}}, {{140, 20}, {20, 20}}}, {{{50, 10}, {20, 20}}, {{90, 10}, {20, 20}}}},
        {"a square gone between others", [](std::vector<Square>& s) { s.erase(s.begin() + 2); },
         {{{50, 10}, {20, 20}}}, {{{10, 10}, {20, 20}}, {{90, 10}, {20, 20}}, {{140, 20}, {20, 20}}}},
        {"a square added at the start and one at the end",
         [](std::vector<Square>& s) { s.insert(s.begin() + 1, {300, 300, 10}); s.push_back({400, 400, 10}); },
         {{{300, 300}, {10, 10}}, {{400, 400}, {10, 10}}}, {{{50, 10}, {20, 20}}, {{90, 10}, {20, 20}}}},
        {"two squares swapped where they overlap", [](std::vector<Square>& s) { std::swap(s[4], s[5]); },
         {{{140, 20}, {10, 10}}}, {{{10, 10}, {20, 20}}, {{50, 10}, {20, 20}}, {{90, 10}, {20, 20}}}},
        {"two squares apart swapped", [](std::vector<Square>& s) { std::swap(s[1], s[3]); },
         {}, {{{130, 10}, {30, 30}}}},
    };
    for (const Case& c : cases) {
        std::vector<Square> changed = row;
        c.change(changed);
        for (const auto& [now, before, how] :
             {std::tuple{changed, row, ""}, std::tuple{row, changed, ", undone"}}) {
            // The limit of 8 leaves room for each change to keep its own box. A low limit would
            // force merging, and a merged box could reach over squares listed as untouched.
            const std::vector<Rect> boxes = recordOf(now).changedSince(recordOf(before), 8);
            for (const Rect& area : c.damaged) EXPECT_TRUE(holds(boxes, area)) << c.what << how << ": not damaged";
            for (const Rect& area : c.untouched) EXPECT_FALSE(touches(boxes, area)) << c.what << how << ": damaged";
        }
    }
}

TEST(FrameRecordTest, FarApartChangesStayApartUpToTheLimit) {
    std::vector<Square> changed = kScene;
    changed[1].colour = 0;
    changed[2].colour = 0;
    const std::vector<Rect> two = recordOf(changed).changedSince(recordOf(kScene), 4);
    EXPECT_EQ(two.size(), 2u) << "a corner at the bottom and a square in the middle";
    // With one box allowed, the squares at 10 to 30 and at x 200 to 240, y 300 to 340 must share
    // it: it runs from (10, 10) to (240, 340), hence a size of 230 × 330.
    const std::vector<Rect> one = recordOf(changed).changedSince(recordOf(kScene), 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(holds(one, {{10, 10}, {230, 330}})) << "merged into one holding both";
}

// A 100-texel picture turned 45 degrees about (240, 400), its texels no farther than `reach`
// from its centre.
FrameRecord turnedPicture(float reach, std::uint32_t colour) {
    FrameRecord record;
    Quad& quad = record.add(1, 0, BlendMode::Alpha, false, false);
    // Applies to the quad added last, so it has to follow add. The two sizes are the picture's in
    // texels; drawn at 100 points a side, one texel here is one point.
    record.setLastReach(reach, 100, 100);
    // Half the diagonal of a 100-point square, about 70.71: how far each corner lies from the
    // centre after the turn.
    const float h = 50 * 1.41421356f;
    quad.corners[0] = {240, 400 - h, 0, 0, colour};
    quad.corners[1] = {240 + h, 400, 1, 0, colour};
    quad.corners[2] = {240 - h, 400, 0, 1, colour};
    quad.corners[3] = {240, 400 + h, 1, 1, colour};
    return record;
}

TEST(FrameRecordTest, ATurnedPictureIsBoundedByTheDiscItsTexelsReach) {
    std::vector<FrameRecord::Bound> bounds;
    std::vector<Rect> covers;
    // The two records differ only in colour, so the quad is reported once for each record with the
    // same geometry.
    turnedPicture(30, 0xFFFFFFFFu).changedBounds(turnedPicture(30, 0x80808080u), bounds, covers);
    ASSERT_EQ(bounds.size(), 2u) << "the quad as drawn now and before";
    EXPECT_NEAR(bounds[0].box.minX(), 210, 0.01f);
    EXPECT_NEAR(bounds[0].box.maxY(), 430, 0.01f);
    EXPECT_NEAR(bounds[0].box.size.width, 60, 0.01f) << "the square around a disc of 30 texels";
    EXPECT_NEAR(bounds[0].radius, 30, 0.01f);
    EXPECT_NEAR(bounds[0].centre.x, 240, 0.01f);

    turnedPicture(0, 0xFFFFFFFFu).changedBounds(turnedPicture(0, 0x80808080u), bounds, covers);
    // The vectors are passed in again without being cleared, and the count is still 2: a call
    // replaces what they held.
    ASSERT_EQ(bounds.size(), 2u);
    EXPECT_NEAR(bounds[0].box.size.width, 141.42f, 0.01f) << "unknown reach: the box of the turned corners";
    EXPECT_EQ(bounds[0].radius, 0) << "and no disc";
}

TEST(FrameRecordTest, EachParticleIsBoundedByItself) {
    auto sparks = [](float shift) {
        FrameRecord record;
        // addMany gives a pointer to the first of the two quads, which lie one after the other.
        Quad* quads = record.addMany(1, BlendMode::Additive, 2);
        const float xs[2] = {10 + shift, 400 + shift};
        for (int i = 0; i < 2; ++i) {
            quads[i].corners[0] = {xs[i], 10, 0, 0, 0xFFFFFFFFu};
            quads[i].corners[1] = {xs[i] + 8, 10, 1, 0, 0xFFFFFFFFu};
            quads[i].corners[2] = {xs[i], 18, 0, 1, 0xFFFFFFFFu};
            quads[i].corners[3] = {xs[i] + 8, 18, 1, 1, 0xFFFFFFFFu};
        }
        return record;
    };
    std::vector<FrameRecord::Bound> bounds;
    std::vector<Rect> covers;
    sparks(1).changedBounds(sparks(0), bounds, covers);
    ASSERT_EQ(bounds.size(), 4u) << "two sparks now, two before";
    // The sparks are 390 points apart. A single box for the batch would be 398 wide, and
    // everything between them would be redrawn.
    for (const FrameRecord::Bound& bound : bounds) EXPECT_LE(bound.box.size.width, 8.01f) << "no box spans both sparks";
}

// The area must lie wholly within the quad, with equal edges allowed: 400 + 100 = 500 passes the
// right edge at 480 and fails, while the full 480 × 800 still counts.
TEST(FrameRecordTest, OnlyAnOpaqueAxisAlignedFirstQuadCoversAnArea) {
    const struct {
        const char* what;
        bool opaque;
        Rect area;
        bool covers;
    } cases[] = {
        {"inside", true, {{10, 10}, {100, 100}}, true},
        {"the whole quad", true, {{0, 0}, {480, 800}}, true},
        {"reaching past it", true, {{400, 700}, {100, 50}}, false},
        {"not opaque", false, {{10, 10}, {100, 100}}, false},
    };
    for (const auto& c : cases) {
        FrameRecord record;
        Quad& quad = record.add(1, 0, BlendMode::Alpha, true, c.opaque);
        quad.corners[0] = {0, 0, 0, 0, 0xFFFFFFFFu};
        quad.corners[1] = {480, 0, 1, 0, 0xFFFFFFFFu};
        quad.corners[2] = {0, 800, 0, 1, 0xFFFFFFFFu};
        quad.corners[3] = {480, 800, 1, 1, 0xFFFFFFFFu};
        EXPECT_EQ(record.firstCovers(c.area), c.covers) << c.what;
    }
    EXPECT_FALSE(turnedPicture(0, 0xFFFFFFFFu).firstCovers({{235, 395}, {10, 10}})) << "a turned quad";
    EXPECT_FALSE(FrameRecord{}.firstCovers({{0, 0}, {1, 1}})) << "an empty record";
}

// A picture of 100 × 100 texels laid as `side` points square at (`x`, `y`), turned by `turn`
// radians about its centre; with `hides`, its texels from 10 to 90 each way show fully opaque.
struct Picture {
    float x, y, side;
    unsigned texture = 1;
    std::uint32_t colour = 0xFFFFFFFFu;
    bool hides = false;
    float turn = 0;
    BlendMode mode = BlendMode::Alpha;
};

FrameRecord recordOf(const std::vector<Picture>& pictures) {
    FrameRecord record;
    for (const Picture& p : pictures) {
        Quad& quad = record.add(p.texture, 0, p.mode, false, false);
        // A reach of 0 means unknown, so the quad is bounded by its corners and not by a disc. The
        // texel size is still given, since the cover below is measured in texels.
        record.setLastReach(0, 100, 100);
        if (p.hides) {
            PictureCover cover;
            cover.areas[0] = {{10, 10}, {80, 80}};
            cover.count = 1;
            // Set on the quad added last. On a picture 200 points wide, texels 10 to 90 become
            // points 20 to 180 from its corner.
            record.setLastCover(cover);
        }
        const float half = p.side / 2;
        const float cx = p.x + half, cy = p.y + half;
        const float c = std::cos(p.turn), s = std::sin(p.turn);
        // Corners bottom left, bottom right, top left, top right; the top row of texels at the top.
        const float offsets[4][2] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            const float ox = offsets[i][0], oy = offsets[i][1];
            // Turns the corner's offset about the centre by the usual rotation, then moves it into
            // place; with no turn, c is 1 and s is 0 and the square stays axis-aligned.
            quad.corners[i] = {cx + ox * c - oy * s, cy + ox * s + oy * c, uv[i][0], uv[i][1], p.colour};
        }
    }
    return record;
}

// Whether the 8-px tile at (`x`, `y`) is damaged from `before` to `now` (a point a pixel).
bool tileDamaged(const std::vector<Picture>& now, const std::vector<Picture>& before, int x, int y) {
    std::vector<FrameRecord::Bound> bounds;
    std::vector<Rect> covers;
    recordOf(now).changedBounds(recordOf(before), bounds, covers);
    std::vector<PixelRect> hidden;
    for (const Rect& c : covers) {
        // Covers are rounded inwards, since a pixel covered only in part still shows what lies
        // below: 120.4 to 279.6 hides pixels 121 to 278.
        const int left = static_cast<int>(std::ceil(c.minX())), bottom = static_cast<int>(std::ceil(c.minY()));
        hidden.push_back({left, bottom, static_cast<int>(std::floor(c.maxX())) - left,
                          static_cast<int>(std::floor(c.maxY())) - bottom});
    }
    DamageGrid grid;
    grid.reset(480, 800, 8);
    for (const FrameRecord::Bound& b : bounds) {
        // Damage is rounded outwards, the opposite way, so that a pixel touched only in part is
        // still drawn: 99.6 to 300.2 becomes 99 to 301.
        const int left = static_cast<int>(std::floor(b.box.minX())), bottom = static_cast<int>(std::floor(b.box.minY()));
        // Only covers from firstCover on may hide this bound, which leaves out those drawn before
        // it. The three zeros give no disc, so the whole box is marked.
        grid.add({left, bottom, static_cast<int>(std::ceil(b.box.maxX())) - left,
                  static_cast<int>(std::ceil(b.box.maxY())) - bottom},
                 0, 0, 0, std::span<const PixelRect>(hidden).subspan(b.firstCover));
    }
    std::vector<PixelRect> runs;
    // A worth of 0 and a high limit keep rectangles from joining over unmarked tiles; a joined one
    // could take in the asked tile and report damage that is not there.
    grid.rectangles(64, 0, runs);
    for (const PixelRect& r : runs) {
        if (r.x <= x && x < r.x + r.width && r.y <= y && y < r.y + r.height) return true;
    }
    return false;
}

TEST(FrameRecordTest, AChangeUnderAnUnchangedOpaqueCoverDrawnAfterItIsNoDamage) {
    // A background, a square that changes colour, and over it a picture whose middle is opaque
    // (points 120 to 280 each way); the tile at (192, 192) lies in that middle, the one at
    // (104, 104) under the picture's transparent edge.
    const Picture background{0, 0, 480, 9};
    const Picture square{100, 100, 200, 2};
    Picture changedSquare = square;
    changedSquare.colour = 0xFF0000FFu;
    const Picture cover{100, 100, 200, 3, 0xFFFFFFFFu, true};
    // Takes the picture by value, so each case changes a copy and the shared cover stays as it is.
    auto with = [](Picture p, auto change) {
        change(p);
        return p;
    };
    const struct {
        const char* what;
        std::vector<Picture> before, now;
        // Only the middle differs from case to case. The tile under the transparent edge must be
        // damaged in every one, which shows that the change itself was noticed.
        bool middleDamaged;
    } cases[] = {
        {"under an unchanged opaque cover", {background, square, cover}, {background, changedSquare, cover}, false},
        {"a quad gone from under it", {background, square, cover}, {background, cover}, false},
        {"under a translucent cover", {background, square, with(cover, [](Picture& p) { p.hides = false; })},
         {background, changedSquare, with(cover, [](Picture& p) { p.hides = false; })}, true},
        {"under a turned cover", {background, square, with(cover, [](Picture& p) { p.turn = 0.05f; })},
         {background, changedSquare, with(cover, [](Picture& p) { p.turn = 0.05f; })}, true},
        {"under a faded cover", {background, square, with(cover, [](Picture& p) { p.colour = 0xF0FFFFFFu; })},
         {background, changedSquare, with(cover, [](Picture& p) { p.colour = 0xF0FFFFFFu; })}, true},
        {"under an added cover", {background, square, with(cover, [](Picture& p) { p.mode = BlendMode::Additive; })},
         {background, changedSquare, with(cover, [](Picture& p) { p.mode = BlendMode::Additive; })}, true},
        {"under a cover that changed too", {background, square, cover},
         {background, changedSquare, with(cover, [](Picture& p) { p.x = 101; })}, true},
        {"over an earlier cover", {background, cover, square}, {background, cover, changedSquare}, true},
        {"a quad added over a cover", {background, cover}, {background, cover, square}, true},
        {"a quad moved from over the cover to under it", {background, cover, square}, {background, square, cover},
         true},
    };
    for (const auto& c : cases) {
        for (const auto& [now, before, how] :
             {std::tuple{c.now, c.before, std::string{}}, std::tuple{c.before, c.now, std::string{", undone"}}}) {
            EXPECT_EQ(tileDamaged(now, before, 192, 192), c.middleDamaged) << c.what << how << ": the cover's middle";
            EXPECT_TRUE(tileDamaged(now, before, 104, 104)) << c.what << how << ": its transparent edge";
        }
    }
}

}  // namespace
}  // namespace engine
