#pragma once

#include <vector>

#include "engine/scene/BlendMode.h"

namespace engine {

// The GL state the renderer sets, cached so that only changes reach GL. invalidate() forgets
// the cache (a new context, or state touched by someone else); the next calls then set all.
class GlState {
public:
    void invalidate();

    void useProgram(unsigned program);
    // Binds a texture on unit 0.
    void bindTexture(unsigned texture);
    void setBlend(BlendMode mode);
    // Blending off (opaque copies).
    void disableBlend();
    void setDepthTest(bool on);
    void bindFramebuffer(unsigned framebuffer);
    // Records a binding made outside this cache (the host's framebuffer at the frame's start).
    void assumeFramebuffer(unsigned framebuffer) { framebuffer_ = framebuffer; }
    void setViewport(int x, int y, int width, int height);
    void bindArrayBuffer(unsigned buffer);
    void bindElementBuffer(unsigned buffer);
    // Nearest (true) or linear sampling for `texture`, which must be the bound one. Textures
    // this cache has not set yet (or since invalidate) are always set.
    void setNearestSampling(unsigned texture, bool nearest);
    // Forgets a deleted texture or buffer so a new object with the same name is bound again.
    void forgetTexture(unsigned texture);
    void forgetBuffer(unsigned buffer);

    unsigned framebuffer() const { return framebuffer_; }

private:
    enum class Blend { Unknown, Off, Alpha, Additive };
    struct Sampling {
        unsigned texture;
        bool nearest;
    };

    static constexpr unsigned kUnknown = ~0u;
    unsigned program_ = kUnknown;
    unsigned texture_ = kUnknown;
    unsigned framebuffer_ = kUnknown;
    unsigned arrayBuffer_ = kUnknown;
    unsigned elementBuffer_ = kUnknown;
    Blend blend_ = Blend::Unknown;
    int depthTest_ = -1;
    int viewport_[4] = {-1, -1, -1, -1};
    std::vector<Sampling> sampling_;
};

}  // namespace engine
