/*
 * Records a frame's draw calls with their quads, plays them back into a QuadBatcher, and finds
 * where they differ from another recorded frame. add() and addMany() append one entry to calls_
 * and one to reaches_, so one index serves both, while a call finds its quads in quads_ by its
 * first index and count. To compare, matchCalls() pairs off equal calls that keep their order in
 * both frames. changedSince() turns the unpaired ones into a few merged boxes, changedBounds()
 * into one bound per quad plus the areas that paired calls cover.
 */
#include "engine/render/gl/FrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

void FrameRecord::clear() {
    calls_.clear();
    quads_.clear();
    reaches_.clear();
}

void FrameRecord::setLastReach(float reach, int width, int height) {
    // Applies to the call recorded last, so it has to come before the next add(); with nothing
    // recorded it does nothing.
    if (reaches_.empty()) return;
    Reach& last = reaches_.back();
    last.texels = reach;
    last.width = width;
    last.height = height;
}

void FrameRecord::setLastCover(const PictureCover& cover) {
    if (!reaches_.empty()) reaches_.back().cover = cover;
}

// The caller fills the returned quad, and must do so before the next add() or addMany(): growing
// quads_ can move it and leave the reference dangling.
Quad& FrameRecord::add(unsigned texture, unsigned stamp, BlendMode mode, bool exact, bool opaque) {
    reaches_.emplace_back();
    calls_.push_back({texture, stamp, mode, exact, opaque, false, quads_.size(), 1});
    quads_.emplace_back();
    return quads_.back();
}

Quad* FrameRecord::addMany(unsigned texture, BlendMode mode, int count) {
    // The caller may write only the clamped count through the returned pointer: a request above
    // kMaxQuads gets room for kMaxQuads, a negative one for none.
    count = std::clamp(count, 0, QuadBatcher::kMaxQuads);
    reaches_.emplace_back();
    calls_.push_back({texture, 0, mode, false, false, true, quads_.size(), count});
    quads_.resize(quads_.size() + static_cast<std::size_t>(count));
    return quads_.data() + (quads_.size() - static_cast<std::size_t>(count));
}

void FrameRecord::replay(QuadBatcher& batcher) const {
    for (const Call& call : calls_) {
        const Quad* quads = quads_.data() + call.first;
        if (call.many) {
            std::copy_n(quads, call.count, batcher.addMany(call.texture, call.mode, call.count));
        } else {
            batcher.add(call.texture, call.mode, call.exact, call.opaque) = *quads;
        }
    }
}

namespace {

bool sameCover(const PictureCover& a, const PictureCover& b) {
    if (a.count != b.count) return false;
    for (int i = 0; i < std::min(a.count, PictureCover::kMostAreas); ++i) {
        const Rect& p = a.areas[i];
        const Rect& q = b.areas[i];
        if (p.origin.x != q.origin.x || p.origin.y != q.origin.y || p.size.width != q.size.width ||
            p.size.height != q.size.height) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Quads are compared by content, not by their place in quads_, so a call still matches after
// others were inserted before it. The comparison is bytewise: 0.0 and -0.0 count as different,
// which at worst treats an unchanged call as changed.
bool FrameRecord::sameCall(std::size_t index, const FrameRecord& other, std::size_t otherIndex) const {
    const Call& a = calls_[index];
    const Call& b = other.calls_[otherIndex];
    if (a.texture != b.texture || a.stamp != b.stamp || a.mode != b.mode || a.exact != b.exact ||
        a.opaque != b.opaque || a.many != b.many || a.count != b.count) {
        return false;
    }
    const Reach& ra = reaches_[index];
    const Reach& rb = other.reaches_[otherIndex];
    if (ra.texels != rb.texels || ra.width != rb.width || ra.height != rb.height) return false;
    if (!sameCover(ra.cover, rb.cover)) return false;
    return std::memcmp(quads_.data() + a.first, other.quads_.data() + b.first,
                       sizeof(Quad) * static_cast<std::size_t>(a.count)) == 0;
}

namespace {

Rect unite(const Rect& a, const Rect& b) {
    const float minX = std::min(a.minX(), b.minX());
    const float minY = std::min(a.minY(), b.minY());
    const float maxX = std::max(a.maxX(), b.maxX());
    const float maxY = std::max(a.maxY(), b.maxY());
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

float area(const Rect& box) { return box.size.width * box.size.height; }

// Inclusive on all sides: boxes that only share an edge are merged, and a quad that ends exactly
// on the border of a redrawn area is drawn too.
bool overlap(const Rect& a, const Rect& b) {
    return a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() && b.minY() <= a.maxY();
}

// Adds `box` to `boxes`, merging boxes that overlap, and while there are more than `most`,
// the two whose union grows least.
void addBox(std::vector<Rect>& boxes, Rect box, std::size_t most) {
    for (std::size_t i = 0; i < boxes.size();) {
        if (!overlap(boxes[i], box)) {
            ++i;
            continue;
        }
        box = unite(boxes[i], box);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
        // The grown box may now reach ones already passed, so the search starts over.
        i = 0;
    }
    boxes.push_back(box);
    while (boxes.size() > std::max<std::size_t>(most, 1)) {
        std::size_t bestA = 0, bestB = 1;
        float bestGrowth = std::numeric_limits<float>::max();
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                // Growth is the area the joint box adds beyond the two. With 10 × 10 boxes at x 0,
                // 20 and 100 in one row, joining the first two gives 30 × 10 and a growth of 300 -
                // 200 = 100, against 700 and 900 for the other pairs.
                const float growth = area(unite(boxes[a], boxes[b])) - area(boxes[a]) - area(boxes[b]);
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        const Rect merged = unite(boxes[bestA], boxes[bestB]);
        // bestB is above bestA, so erasing it first leaves bestA's index valid.
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestB));
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestA));
        // The joint box may overlap others, so it goes through the same merging. Two boxes were
        // taken out and one goes back in, so the recursion ends.
        addBox(boxes, merged, most);
    }
}

}  // namespace

namespace {

// The box of a quad's corners, narrowed to the square around the disc its picture's texels
// cover: within `reach` texels of its centre, stretched by the quad's largest scale.
FrameRecord::Bound boundsOf(const Quad& quad, float reach, int width, int height) {
    float minX = quad.corners[0].x, maxX = minX, minY = quad.corners[0].y, maxY = minY;
    for (const QuadVertex& corner : quad.corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    Point centre;
    float radius = 0;
    if (reach > 0 && width > 0 && height > 0) {
        // Columns of the quad's linear map, points per texel.
        const float ax = (quad.corners[1].x - quad.corners[0].x) / static_cast<float>(width);
        const float ay = (quad.corners[1].y - quad.corners[0].y) / static_cast<float>(width);
        const float bx = (quad.corners[2].x - quad.corners[0].x) / static_cast<float>(height);
        const float by = (quad.corners[2].y - quad.corners[0].y) / static_cast<float>(height);
        const float aa = ax * ax + ay * ay;
        const float bb = bx * bx + by * by;
        const float ab = ax * bx + ay * by;
        // The largest singular value of the map, so the radius also holds for turned or skewed
        // quads. A 50 × 25 picture on an upright 100 × 50 quad gives aa = bb = 4 and ab = 0, so a
        // stretch of sqrt(8 / 2) = 2; a reach of 10 texels is a radius of 20, and the box narrows
        // to 40 × 40.
        const float stretch = std::sqrt((aa + bb + std::sqrt((aa - bb) * (aa - bb) + 4 * ab * ab)) / 2);
        radius = reach * stretch;
        centre = {(quad.corners[0].x + quad.corners[3].x) / 2, (quad.corners[0].y + quad.corners[3].y) / 2};
        minX = std::max(minX, centre.x - radius);
        maxX = std::min(maxX, centre.x + radius);
        minY = std::max(minY, centre.y - radius);
        maxY = std::min(maxY, centre.y + radius);
    }
    return {{{minX, minY}, {std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)}}, centre, radius};
}

}  // namespace

// `quad` is an index into the whole of quads_, not within the call; the call supplies only the
// reach its quads share.
FrameRecord::Bound FrameRecord::quadBounds(std::size_t call, std::size_t quad) const {
    const Reach& reach = reaches_[call];
    return boundsOf(quads_[quad], reach.texels, reach.width, reach.height);
}

void FrameRecord::addBounds(std::size_t index, std::size_t most, std::vector<Rect>& changed) const {
    const Call& call = calls_[index];
    for (int q = 0; q < call.count; ++q) addBox(changed, quadBounds(index, call.first + static_cast<std::size_t>(q)).box, most);
}

// Keeps the recorded order. Quads that touch `within` are passed on whole, so drawing can still
// land outside it unless the caller clips.
void FrameRecord::replay(QuadBatcher& batcher, const Rect& within) const {
    for (std::size_t index = 0; index < calls_.size(); ++index) {
        const Call& call = calls_[index];
        const Quad* quads = quads_.data() + call.first;
        if (!call.many) {
            if (!overlap(quadBounds(index, call.first).box, within)) continue;
            batcher.add(call.texture, call.mode, call.exact, call.opaque) = *quads;
            continue;
        }
        int touching = 0;
        // Counted first because addMany() is given the number before the quads are written. The
        // copy below must use the same test, or it would not fill exactly the quads asked for.
        for (int q = 0; q < call.count; ++q) touching += overlap(quadBounds(index, call.first + q).box, within) ? 1 : 0;
        if (touching == 0) continue;
        Quad* out = batcher.addMany(call.texture, call.mode, touching);
        for (int q = 0; q < call.count; ++q) {
            if (overlap(quadBounds(index, call.first + q).box, within)) *out++ = quads[q];
        }
    }
}

bool FrameRecord::firstCovers(const Rect& area) const {
    // Looks at the first call alone, so an area covered only by several quads together gives
    // false.
    if (calls_.empty() || calls_[0].many || !calls_[0].opaque) return false;
    const Quad& quad = quads_[calls_[0].first];
    // Only an axis-aligned quad: its corners' box is what it covers.
    const QuadVertex (&c)[4] = quad.corners;
    if (c[0].y != c[1].y || c[2].y != c[3].y || c[0].x != c[2].x || c[1].x != c[3].x) return false;
    const Rect box = boundsOf(quad, 0, 0, 0).box;
    return box.minX() <= area.minX() && box.maxX() >= area.maxX() && box.minY() <= area.minY() &&
           box.maxY() >= area.maxY();
}

std::vector<Rect> FrameRecord::changedSince(const FrameRecord& previous, std::size_t most) const {
    std::vector<Rect> changed;
    changedSince(previous, most, changed);
    return changed;
}

void FrameRecord::sameEnds(const FrameRecord& previous, std::size_t& head, std::size_t& tail) const {
    // Every pixel outside the calls between the common start and the common end sees the
    // same calls in the same order in both frames.
    const std::size_t count = calls_.size();
    const std::size_t previousCount = previous.calls_.size();
    head = 0;
    while (head < count && head < previousCount && sameCall(head, previous, head)) ++head;
    tail = 0;
    // Limited by what the head left over, so no call is in both ends: going from A A to A A A
    // gives head 2 and tail 0, with one new call between them.
    while (tail < count - head && tail < previousCount - head &&
           sameCall(count - 1 - tail, previous, previousCount - 1 - tail)) {
        ++tail;
    }
}

std::uint64_t FrameRecord::callHash(std::size_t index) const {
    // FNV-1a over what sameCall() compares; equal hashes are confirmed by sameCall().
    const Call& call = calls_[index];
    const Reach& reach = reaches_[index];
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    // Copied into plain unsigned values so that padding bytes in Call stay out of the hash. The
    // flags share one value: exact adds 1, opaque 2, many 4. `first` is left out, as sameCall()
    // ignores it too.
    const unsigned fields[] = {call.texture, call.stamp, static_cast<unsigned>(call.mode),
                               static_cast<unsigned>(call.exact) | static_cast<unsigned>(call.opaque) << 1 |
                                   static_cast<unsigned>(call.many) << 2,
                               static_cast<unsigned>(call.count), static_cast<unsigned>(reach.width),
                               static_cast<unsigned>(reach.height)};
    mix(fields, sizeof fields);
    mix(&reach.texels, sizeof reach.texels);
    mix(&reach.cover, sizeof reach.cover);
    mix(quads_.data() + call.first, sizeof(Quad) * static_cast<std::size_t>(call.count));
    return hash;
}

// Leaves 1 in unmatched_ and previousUnmatched_ for calls to treat as changed and 0 for paired
// ones. Both are scratch of this object, overwritten by its next comparison; previousUnmatched_ is
// indexed by the other frame's calls.
void FrameRecord::matchCalls(const FrameRecord& previous) const {
    std::size_t head = 0, tail = 0;
    sameEnds(previous, head, tail);
    const std::size_t count = calls_.size() - tail - head;
    const std::size_t previousCount = previous.calls_.size() - tail - head;
    unmatched_.assign(calls_.size(), 0);
    previousUnmatched_.assign(previous.calls_.size(), 0);
    std::fill_n(unmatched_.begin() + static_cast<std::ptrdiff_t>(head), count, std::uint8_t{1});
    std::fill_n(previousUnmatched_.begin() + static_cast<std::ptrdiff_t>(head), previousCount, std::uint8_t{1});
    // Past this many pairs the table costs more than drawing the calls in between again.
    constexpr std::size_t kMostPairs = std::size_t{1} << 18;
    // The whole middle then stays marked as changed. The limit is 262144 pairs, such as 512 calls
    // against 512.
    if (count == 0 || previousCount == 0 || count * previousCount > kMostPairs) return;
    hashes_.resize(count);
    previousHashes_.resize(previousCount);
    for (std::size_t i = 0; i < count; ++i) hashes_[i] = callHash(head + i);
    for (std::size_t j = 0; j < previousCount; ++j) previousHashes_[j] = previous.callHash(head + j);
    // lengths_[i][j]: the longest common subsequence of this frame's middle calls from i on and
    // the previous frame's from j on.
    const std::size_t stride = previousCount + 1;
    // The extra row and column of zeros stand for an empty rest, so i + 1 and j + 1 stay inside
    // the table. Filling runs backwards because an entry is built from those later ones.
    lengths_.assign((count + 1) * stride, 0);
    for (std::size_t i = count; i-- > 0;) {
        for (std::size_t j = previousCount; j-- > 0;) {
            std::uint32_t& here = lengths_[i * stride + j];
            if (hashes_[i] == previousHashes_[j]) {
                here = lengths_[(i + 1) * stride + j + 1] + 1;
            } else {
                here = std::max(lengths_[(i + 1) * stride + j], lengths_[i * stride + j + 1]);
            }
        }
    }
    std::size_t i = 0, j = 0;
    // Follows one longest common subsequence from the start. With A B C before and B D now,
    // dropping B would leave 0 matches and dropping A leaves 1, so A is skipped, B is paired, and
    // A, C and D stay marked.
    while (i < count && j < previousCount) {
        if (hashes_[i] == previousHashes_[j] && lengths_[i * stride + j] == lengths_[(i + 1) * stride + j + 1] + 1) {
            // A hash shared by different calls stays unmatched: both are drawn again.
            if (sameCall(head + i, previous, head + j)) {
                unmatched_[head + i] = 0;
                previousUnmatched_[head + j] = 0;
            }
            ++i;
            ++j;
        } else if (lengths_[(i + 1) * stride + j] >= lengths_[i * stride + j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
}

void FrameRecord::changedSince(const FrameRecord& previous, std::size_t most, std::vector<Rect>& changed) const {
    matchCalls(previous);
    changed.clear();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (unmatched_[i]) addBounds(i, most, changed);
    }
    // The old places count as well, since what was drawn there has to disappear: a call that moved
    // adds both its old and its new box.
    for (std::size_t i = 0; i < previous.calls_.size(); ++i) {
        if (previousUnmatched_[i]) previous.addBounds(i, most, changed);
    }
}

void FrameRecord::addCovers(std::size_t index, std::vector<Rect>& covers) const {
    const Call& call = calls_[index];
    const Reach& reach = reaches_[index];
    if (call.many || call.mode != BlendMode::Alpha || reach.width <= 0 || reach.height <= 0) return;
    if (reach.cover.count <= 0) return;
    const QuadVertex (&c)[4] = quads_[call.first].corners;
    for (const QuadVertex& corner : c) {
        // One corner below 255 in the colour's top byte drops all covers, since the quad is then
        // not taken to hide what is under it.
        if (corner.colour >> 24 != 255) return;
    }
    // Only an axis-aligned quad: a turned one covers no rectangle of pixels whole.
    if (c[0].y != c[1].y || c[2].y != c[3].y || c[0].x != c[2].x || c[1].x != c[3].x) return;
    const float perTexelX = (c[3].x - c[2].x) / static_cast<float>(reach.width);
    const float perTexelY = (c[0].y - c[2].y) / static_cast<float>(reach.height);
    for (int i = 0; i < std::min(reach.cover.count, PictureCover::kMostAreas); ++i) {
        // Corner 2 shows the picture's top-left texel, 3 its top right, 0 its bottom left.
        const Rect& texels = reach.cover.areas[i];
        // With corner 2 at (10, 50), 3 at (110, 50), 0 at (10, 0) and a 50 × 25 picture, a texel
        // steps by 2 in x and -2 in y. Texels 5 to 45 across and 5 to 20 down give x 20 to 100 and
        // y 40 to 10: a box at (20, 10) of 80 × 30.
        const float x0 = c[2].x + perTexelX * texels.minX();
        const float x1 = c[2].x + perTexelX * texels.maxX();
        const float y0 = c[2].y + perTexelY * texels.minY();
        const float y1 = c[2].y + perTexelY * texels.maxY();
        covers.push_back({{std::min(x0, x1), std::min(y0, y1)}, {std::fabs(x1 - x0), std::fabs(y1 - y0)}});
    }
}

void FrameRecord::changedBounds(const FrameRecord& previous, std::vector<Bound>& bounds,
                                std::vector<Rect>& covers) const {
    matchCalls(previous);
    bounds.clear();
    covers.clear();
    // Matched calls keep their order in both frames: the k-th matched call of this frame is the
    // k-th of the previous one, so the covers drawn after a changed call of either frame are
    // those among the matched calls after the ones drawn before it.
    coversBefore_.assign(1, 0);
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (unmatched_[i]) {
            for (int q = 0; q < calls_[i].count; ++q) {
                Bound bound = quadBounds(i, calls_[i].first + q);
                bound.firstCover = covers.size();
                bounds.push_back(bound);
            }
            continue;
        }
        // Only matched calls give covers: they are drawn in both frames, so they hide the same
        // pixels in both.
        addCovers(i, covers);
        // Entry k holds how many covers the first k matched calls gave. A matched call with 2
        // covers, a changed call, then a matched call with 1 give {0, 2, 3}; the changed call has
        // firstCover 2, so only the last cover lies over it.
        coversBefore_.push_back(covers.size());
    }
    std::size_t matched = 0;
    for (std::size_t i = 0; i < previous.calls_.size(); ++i) {
        if (!previousUnmatched_[i]) {
            ++matched;
            continue;
        }
        for (int q = 0; q < previous.calls_[i].count; ++q) {
            Bound bound = previous.quadBounds(i, previous.calls_[i].first + q);
            // A call of the previous frame is placed by the matched calls before it: after one of
            // them, in that example, it also gets 2.
            bound.firstCover = coversBefore_[std::min(matched, coversBefore_.size() - 1)];
            bounds.push_back(bound);
        }
    }
}

}  // namespace engine
