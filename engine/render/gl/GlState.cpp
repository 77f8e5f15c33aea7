/*
 * The setters compare the wanted value with the last one sent to GL, return when they match, and
 * otherwise store the new value and make the call. Skipping is right only while GL's real state
 * agrees with the stored one, so a binding or deletion made elsewhere has to be reported through
 * assumeFramebuffer(), the forget methods or invalidate().
 */
#include "engine/render/gl/GlState.h"

#include <GLES2/gl2.h>

namespace engine {

// Makes no GL call itself: the members return to markers such as a viewport width of -1, which no
// valid request equals, and the list of sampling modes is emptied.
void GlState::invalidate() { *this = GlState(); }

void GlState::useProgram(unsigned program) {
    if (program_ == program) return;
    program_ = program;
    glUseProgram(program);
}

void GlState::bindTexture(unsigned texture) {
    if (texture_ == texture) return;
    texture_ = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlState::setBlend(BlendMode mode) {
    // Every texture and render target holds premultiplied colour, so "over" is (1, 1 - a)
    // and additive is (1, 1).
    const Blend wanted = mode == BlendMode::Additive ? Blend::Additive : Blend::Alpha;
    if (blend_ == wanted) return;
    // Alpha and Additive both run with blending enabled, so going from one to the other changes
    // only the function; Off and Unknown need the enable too.
    if (blend_ == Blend::Off || blend_ == Blend::Unknown) glEnable(GL_BLEND);
    blend_ = wanted;
    if (wanted == Blend::Additive) {
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void GlState::disableBlend() {
    if (blend_ == Blend::Off) return;
    blend_ = Blend::Off;
    glDisable(GL_BLEND);
}

void GlState::setDepthTest(bool on) {
    if (depthTest_ == static_cast<int>(on)) return;
    depthTest_ = on;
    if (on) {
        glEnable(GL_DEPTH_TEST);
        // LEQUAL lets a fragment at the same depth as an earlier one pass, so coplanar geometry
        // still shows in drawing order.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

void GlState::bindFramebuffer(unsigned framebuffer) {
    if (framebuffer_ == framebuffer) return;
    framebuffer_ = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void GlState::setViewport(int x, int y, int width, int height) {
    if (viewport_[0] == x && viewport_[1] == y && viewport_[2] == width && viewport_[3] == height) return;
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = width;
    viewport_[3] = height;
    glViewport(x, y, width, height);
}

void GlState::bindArrayBuffer(unsigned buffer) {
    if (arrayBuffer_ == buffer) return;
    arrayBuffer_ = buffer;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void GlState::bindElementBuffer(unsigned buffer) {
    if (elementBuffer_ == buffer) return;
    elementBuffer_ = buffer;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void GlState::setNearestSampling(unsigned texture, bool nearest) {
    Sampling* known = nullptr;
    for (Sampling& entry : sampling_) {
        if (entry.texture == texture) known = &entry;
    }
    if (known && known->nearest == nearest) return;
    if (!known) known = &sampling_.emplace_back(Sampling{texture, nearest});
    known->nearest = nearest;
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void GlState::forgetTexture(unsigned texture) {
    if (texture_ == texture) texture_ = kUnknown;
    // A new texture under a reused name starts with GL's default filters, so a leftover entry here
    // would make setNearestSampling() skip setting them.
    std::erase_if(sampling_, [texture](const Sampling& entry) { return entry.texture == texture; });
}

void GlState::forgetBuffer(unsigned buffer) {
    if (arrayBuffer_ == buffer) arrayBuffer_ = kUnknown;
    if (elementBuffer_ == buffer) elementBuffer_ = kUnknown;
}

}  // namespace engine
