#include "engine/render/gl/FrameRecord.h"

#include <algorithm>
#include <cstring>

namespace engine {

void FrameRecord::clear() {
    calls_.clear();
    quads_.clear();
}

Quad& FrameRecord::add(unsigned texture, unsigned stamp, BlendMode mode, bool exact, bool opaque) {
    calls_.push_back({texture, stamp, mode, exact, opaque, false, quads_.size(), 1});
    quads_.emplace_back();
    return quads_.back();
}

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
    return std::memcmp(quads_.data() + a.first, other.quads_.data() + b.first,
                       sizeof(Quad) * static_cast<std::size_t>(a.count)) == 0;
}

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

std::optional<Rect> FrameRecord::changedSince(const FrameRecord& previous) const {
    // Every pixel outside the calls between the common start and the common end sees the
    // same calls in the same order in both frames.
    const std::size_t count = calls_.size();
    const std::size_t previousCount = previous.calls_.size();
    std::size_t head = 0;
    while (head < count && head < previousCount && sameCall(head, previous, head)) ++head;
    std::size_t tail = 0;
    while (tail < count - head && tail < previousCount - head &&
           sameCall(count - 1 - tail, previous, previousCount - 1 - tail)) {
        ++tail;
    }
    std::optional<Rect> changed;
    const auto take = [&changed](const Rect& box) {
        if (!changed) {
            changed = box;
            return;
        }
        const float minX = std::min(changed->minX(), box.minX());
        const float minY = std::min(changed->minY(), box.minY());
        const float maxX = std::max(changed->maxX(), box.maxX());
        const float maxY = std::max(changed->maxY(), box.maxY());
        changed = Rect{{minX, minY}, {maxX - minX, maxY - minY}};
    };
    for (std::size_t i = head; i < count - tail; ++i) take(bounds(i));
    for (std::size_t i = head; i < previousCount - tail; ++i) take(previous.bounds(i));
    return changed;
}

}  // namespace engine
