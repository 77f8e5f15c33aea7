/*
 * Makes and deletes a texture with a framebuffer that draws into it, and adds a depth buffer on
 * request. create() hands out only complete targets, and ensureDepth() may be called before each
 * use because it remembers both success and refusal. Texture and framebuffer bindings go through
 * GlState, and release() or abandon() leaves the object with names of 0.
 */
#include "engine/render/gl/RenderTarget.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/render/gl/GlState.h"

namespace engine {

std::unique_ptr<RenderTarget> RenderTarget::create(GlState& state, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    target->width_ = width;
    target->height_ = height;

    GLuint texture = 0;
    glGenTextures(1, &texture);
    target->texture_ = texture;
    state.bindTexture(texture);
    // OpenGL ES 2 samples a texture whose sides are not powers of two only with clamped edges and
    // no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // No pixels are given, so the contents are undefined until something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    target->framebuffer_ = framebuffer;
    // The new framebuffer stays bound on success; a caller that was drawing elsewhere must bind
    // its own again.
    state.bindFramebuffer(framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        warn("Render target of %d x %d pixels incomplete (status 0x%x)", width, height, status);
        target->release(state);
        return nullptr;
    }
    return target;
}

bool RenderTarget::ensureDepth(GlState& state) {
    if (depth_) return true;
    // One refusal is final for this target, which keeps the warning from repeating.
    if (depthRefused_ || !framebuffer_) return false;
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    state.bindFramebuffer(framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        warn("Depth buffer of %d x %d pixels refused (status 0x%x): drawn without the depth test", width_, height_,
            status);
        // Detached before deletion, so the framebuffer goes back to colour only and can still be
        // drawn into.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &depth);
        depthRefused_ = true;
        return false;
    }
    depth_ = depth;
    return true;
}

void RenderTarget::release(GlState& state) {
    state.forgetTexture(texture_);
    GLuint framebuffer = framebuffer_;
    GLuint texture = texture_;
    GLuint depth = depth_;
    // GL falls back to framebuffer 0 when the bound one is deleted; binding it through the state
    // first keeps the two in agreement.
    if (state.framebuffer() == framebuffer_) state.bindFramebuffer(0);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
    if (depth) glDeleteRenderbuffers(1, &depth);
    abandon();
}

void RenderTarget::abandon() { framebuffer_ = texture_ = depth_ = 0; }

}  // namespace engine
