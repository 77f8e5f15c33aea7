#pragma once

#include <memory>

namespace engine {

class GlState;

// A framebuffer object drawing into a texture (premultiplied RGBA), for grid effects and
// transitions. Texture row 0 is the bottom of what was drawn. The depth buffer is made the first
// time something drawn into the target asks for the depth test: most targets never do, and
// depth costs half as much memory again.
class RenderTarget {
public:
    // A target of `width` x `height` pixels; nullptr (logged) when GL cannot make it.
    static std::unique_ptr<RenderTarget> create(GlState& state, int width, int height);
    ~RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Gives the target a depth buffer if it has none (binds its framebuffer); false, logged
    // once per target, when GL refuses, and drawing goes on without the depth test.
    bool ensureDepth(GlState& state);
    // Deletes the GL objects now (the context is current).
    void release(GlState& state);
    // Forgets the GL objects without deleting them (their context is gone).
    void abandon();

    unsigned framebuffer() const { return framebuffer_; }
    unsigned texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    RenderTarget() = default;

    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    unsigned depth_ = 0;
    bool depthRefused_ = false;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
