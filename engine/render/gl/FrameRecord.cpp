/*
 * Records a frame's quads as a list of calls, plays them back into a batcher, and compares two
 * such lists to find the rectangles to draw again. A call keeps its settings and the index of its
 * first quad in one shared array, so the two vectors grow and are cleared together. The comparison
 * skips the calls both frames share at the start and the end, and gathers the bounds of the rest
 * into a few merged boxes.
 */
#include "engine/render/gl/FrameRecord.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {

void FrameRecord::clear() {
    calls_.clear();
    quads_.clear();
}

// The reference points into quads_, so the caller must fill the quad before the next add or
// addMany can move the storage.
Quad& FrameRecord::add(unsigned texture, unsigned stamp, BlendMode mode, bool exact, bool opaque) {
    calls_.push_back({texture, stamp, mode, exact, opaque, false, quads_.size(), 1});
    quads_.emplace_back();
    return quads_.back();
}

// A count outside 0 to kMaxQuads is clamped, so the caller must split a larger batch and write
// only the clamped number of quads.
Quad* FrameRecord::addMany(unsigned texture, BlendMode mode, int count) {
    count = std::clamp(count, 0, QuadBatcher::kMaxQuads);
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

bool FrameRecord::sameCall(std::size_t index, const FrameRecord& other, std::size_t otherIndex) const {
    const Call& a = calls_[index];
    const Call& b = other.calls_[otherIndex];
    if (a.texture != b.texture || a.stamp != b.stamp || a.mode != b.mode || a.exact != b.exact ||
        a.opaque != b.opaque || a.many != b.many || a.count != b.count) {
        return false;
    }
    // Vertices are compared bit for bit, so 0.0 against -0.0 counts as a change, which costs a
    // redraw at worst.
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

bool overlap(const Rect& a, const Rect& b) {
    return a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() && b.minY() <= a.maxY();
}

// Adds `box` to `boxes`, merging boxes that overlap, and while there are more than `most`,
// the two whose union grows least.
void addBox(std::vector<Rect>& boxes, Rect box, std::size_t most) {
    // A merge enlarges the box, which may then reach boxes already passed, so the scan starts
    // again from the first.
    for (std::size_t i = 0; i < boxes.size();) {
        if (!overlap(boxes[i], box)) {
            ++i;
            continue;
        }
        box = unite(boxes[i], box);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
    }
    boxes.push_back(box);
    while (boxes.size() > std::max<std::size_t>(most, 1)) {
        std::size_t bestA = 0, bestB = 1;
        float bestGrowth = std::numeric_limits<float>::max();
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                const float growth = area(unite(boxes[a], boxes[b])) - area(boxes[a]) - area(boxes[b]);
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        const Rect merged = unite(boxes[bestA], boxes[bestB]);
        // bestB is the larger index, so erasing it first leaves bestA valid.
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestB));
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestA));
        // The merged box may now overlap others, so it goes through the overlap scan again; each
        // round ends with fewer boxes.
        addBox(boxes, merged, most);
    }
}

}  // namespace

// A call of no quads gives an empty box at the origin.
Rect FrameRecord::bounds(std::size_t index) const {
    const Call& call = calls_[index];
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (int q = 0; q < call.count; ++q) {
        for (const QuadVertex& corner : quads_[call.first + static_cast<std::size_t>(q)].corners) {
            minX = first ? corner.x : std::min(minX, corner.x);
            maxX = first ? corner.x : std::max(maxX, corner.x);
            minY = first ? corner.y : std::min(minY, corner.y);
            maxY = first ? corner.y : std::max(maxY, corner.y);
            first = false;
        }
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

std::vector<Rect> FrameRecord::changedSince(const FrameRecord& previous, std::size_t most) const {
    std::vector<Rect> changed;
    changedSince(previous, most, changed);
    return changed;
}

void FrameRecord::changedSince(const FrameRecord& previous, std::size_t most, std::vector<Rect>& changed) const {
    // Every pixel outside the calls between the common start and the common end sees the
    // same calls in the same order in both frames.
    const std::size_t count = calls_.size();
    const std::size_t previousCount = previous.calls_.size();
    std::size_t head = 0;
    while (head < count && head < previousCount && sameCall(head, previous, head)) ++head;
    std::size_t tail = 0;
    // Limiting the tail to what the head left keeps a call from being matched twice: with A before
    // and A A now, head is 1 and tail stays 0, so the second A is the change.
    while (tail < count - head && tail < previousCount - head &&
           sameCall(count - 1 - tail, previous, previousCount - 1 - tail)) {
        ++tail;
    }
    changed.clear();
    for (std::size_t i = head; i < count - tail; ++i) addBox(changed, bounds(i), most);
    // The old bounds are needed too, because a quad that moved or vanished leaves pixels to
    // repaint: A B C becoming A X C gives the boxes of X and B.
    for (std::size_t i = head; i < previousCount - tail; ++i) addBox(changed, previous.bounds(i), most);
}

}  // namespace engine
