#pragma once

#include <memory>
#include <vector>

#include "engine/render/gl/RenderTarget.h"

namespace engine {

class GlState;

// Render targets kept from frame to frame: a frame takes the ones it needs and gives them all
// back at its end; a target no frame has taken for a while is deleted.
class RenderTargetPool {
public:
    static constexpr int kIdleFramesBeforeDelete = 120;

    // A target of exactly `width` x `height` pixels that no one else holds this frame;
    // nullptr when GL cannot make one.
    RenderTarget* acquire(GlState& state, int width, int height);
    // Hands `target` back before the frame ends (nested drawing reuses it).
    void giveBack(RenderTarget* target);
    // Gives every target back and deletes the long idle ones.
    void endFrame(GlState& state);
    void release(GlState& state);
    void abandon();
    std::size_t size() const { return slots_.size(); }

private:
    struct Slot {
        std::unique_ptr<RenderTarget> target;
        bool inUse = false;
        bool usedThisFrame = false;
        int idleFrames = 0;
    };
    std::vector<Slot> slots_;
};

}  // namespace engine
