/*
 * Lends out render targets by exact size and keeps them for later frames. acquire marks a slot as
 * taken, giveBack frees it early, and endFrame frees the rest and ages those that went unused.
 */
#include "engine/render/gl/RenderTargetPool.h"

#include <algorithm>

namespace engine {

// A reused target still holds its former picture, so clear it before use. The returned pointer
// survives growth of the slot list, since each slot owns its target through a pointer.
RenderTarget* RenderTargetPool::acquire(GlState& state, int width, int height) {
    for (Slot& slot : slots_) {
        if (!slot.inUse && slot.target->width() == width && slot.target->height() == height) {
            slot.inUse = true;
            slot.usedThisFrame = true;
            return slot.target.get();
        }
    }
    std::unique_ptr<RenderTarget> target = RenderTarget::create(state, width, height);
    if (!target) return nullptr;
    slots_.push_back(Slot{std::move(target), true, true, 0});
    return slots_.back().target.get();
}

void RenderTargetPool::giveBack(RenderTarget* target) {
    for (Slot& slot : slots_) {
        if (slot.target.get() == target) slot.inUse = false;
    }
}

void RenderTargetPool::endFrame(GlState& state) {
    for (Slot& slot : slots_) {
        slot.inUse = false;
        if (slot.usedThisFrame) {
            slot.usedThisFrame = false;
            slot.idleFrames = 0;
        } else if (++slot.idleFrames > kIdleFramesBeforeDelete) {
            slot.target->release(state);
        }
    }
    // Released targets are recognised by framebuffer 0. Erasing after the loop keeps the iteration
    // above valid.
    std::erase_if(slots_, [](const Slot& slot) { return slot.target->framebuffer() == 0; });
}

void RenderTargetPool::release(GlState& state) {
    for (Slot& slot : slots_) slot.target->release(state);
    slots_.clear();
}

void RenderTargetPool::abandon() {
    for (Slot& slot : slots_) slot.target->abandon();
    slots_.clear();
}

}  // namespace engine
