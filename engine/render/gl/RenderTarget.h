#pragma once

#include <memory>

namespace engine {

class GlState;

// A framebuffer object drawing into a texture (premultiplied RGBA) with a depth buffer, for
// grid effects and transitions. Texture row 0 is the bottom of what was drawn.
class RenderTarget {
public:
    // A target of `width` x `height` pixels; nullptr (logged) when GL cannot make it.
    static std::unique_ptr<RenderTarget> create(GlState& state, int width, int height);
    ~RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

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
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
