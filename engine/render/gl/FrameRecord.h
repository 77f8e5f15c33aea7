#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/gl/PictureCover.h"
#include "engine/render/gl/QuadBatcher.h"

namespace engine {

// The quads of one flat frame in the order they were handed to the batcher, kept so that the
// next frame can find what changed. A pixel's colour follows from the quads that reach it, in
// order; so the calls both frames share, in the same order (a longest common subsequence), draw
// the same pixels, and only the bounds of the others need drawing again.
class FrameRecord {
public:
    // Where a quad can draw: inside `box`, and when `radius` is above 0 also within `radius` of
    // `centre` (points).
    struct Bound {
        Rect box;
        Point centre;
        float radius = 0;
        // The covers from this one on (FrameRecord::changedBounds) hide what the quad draws.
        std::size_t firstCover = 0;
    };

    void clear();
    // Space for quads as QuadBatcher::add and addMany give it; the same calls are replayed.
    // `stamp` tells apart two contents of one texture (a label drawn again into its texture).
    Quad& add(unsigned texture, unsigned stamp, BlendMode mode, bool exact, bool opaque);
    Quad* addMany(unsigned texture, BlendMode mode, int count);
    // What the picture of the quads added last can cover: texels within `reach` of its centre,
    // the picture `width` × `height` texels. Without it a quad's bound is its corners' box.
    void setLastReach(float reach, int width, int height);
    // Where the picture of the quad added last shows fully opaque; without it the quad hides
    // nothing.
    void setLastCover(const PictureCover& cover);
    std::size_t quadCount() const { return quads_.size(); }
    // Hands every recorded quad to `batcher`, call for call.
    void replay(QuadBatcher& batcher) const;
    // The same for a part of the picture: leaves out quads whose bounds miss `within` (points).
    // Exact quads among them may then fall into other stretches of nearest sampling, which
    // draws them alike (QuadBatcher::add).
    void replay(QuadBatcher& batcher, const Rect& within) const;
    // True when the first quad is opaque and its box holds all of `area` (points): drawing it
    // sets every pixel there, whatever was under it.
    bool firstCovers(const Rect& area) const;

    // At most `most` rectangles (in the points the quads are given in, apart from each other)
    // that hold everything drawn differently from `previous`; none when both draw the same.
    std::vector<Rect> changedSince(const FrameRecord& previous, std::size_t most) const;
    // The same into `changed` (emptied first), so a caller that keeps it allocates nothing.
    void changedSince(const FrameRecord& previous, std::size_t most, std::vector<Rect>& changed) const;
    // The bounds of each quad drawn differently from `previous`, unmerged, into `bounds`, and
    // into `covers` (both emptied first) the areas, in drawing order, where a quad drawn alike in
    // both frames sets every pixel whatever was under it: an axis-aligned quad of a picture's
    // cover, alpha blended at full opacity. A pixel inside a cover drawn after a changed quad in
    // its frame (those from the bound's `firstCover` on) shows that cover and what follows it,
    // the same in both frames, so the change does not reach it there.
    void changedBounds(const FrameRecord& previous, std::vector<Bound>& bounds, std::vector<Rect>& covers) const;

private:
    struct Call {
        unsigned texture = 0;
        unsigned stamp = 0;
        BlendMode mode = BlendMode::Alpha;
        bool exact = false;
        bool opaque = false;
        bool many = false;
        std::size_t first = 0;
        int count = 0;
    };
    // The picture a call's quads show, as far as it reaches from their centres.
    struct Reach {
        float texels = 0;
        int width = 0;
        int height = 0;
        PictureCover cover;
    };
    bool sameCall(std::size_t index, const FrameRecord& other, std::size_t otherIndex) const;
    // Adds the bounds of each quad of call `index` to `changed`.
    void addBounds(std::size_t index, std::size_t most, std::vector<Rect>& changed) const;
    Bound quadBounds(std::size_t call, std::size_t quad) const;
    // Adds to `covers` the areas (points) where call `index` sets every pixel, if any.
    void addCovers(std::size_t index, std::vector<Rect>& covers) const;
    // The calls before `head` and from the end `tail` on are the same in both frames.
    void sameEnds(const FrameRecord& previous, std::size_t& head, std::size_t& tail) const;
    // Marks in unmatched_ (this frame's calls) and previousUnmatched_ the calls outside a
    // longest common subsequence of the two frames' calls.
    void matchCalls(const FrameRecord& previous) const;
    std::uint64_t callHash(std::size_t index) const;

    std::vector<Call> calls_;
    std::vector<Quad> quads_;
    std::vector<Reach> reaches_;  // one per call
    // Scratch of matchCalls(), kept so that a warm record allocates nothing.
    mutable std::vector<std::uint8_t> unmatched_;
    mutable std::vector<std::uint8_t> previousUnmatched_;
    mutable std::vector<std::uint64_t> hashes_;
    mutable std::vector<std::uint64_t> previousHashes_;
    mutable std::vector<std::uint32_t> lengths_;
    // Per count of matched calls, the covers among that many first (changedBounds()).
    mutable std::vector<std::size_t> coversBefore_;
};

}  // namespace engine
