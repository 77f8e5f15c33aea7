#include "engine/render/gl/LabelTextures.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/render/gl/GlState.h"
#include "engine/scene/Font.h"

namespace engine {
namespace {

// Scales this close are one: float noise in a target's scale does not rasterise a text again.
bool sameScale(float one, float other) { return std::fabs(one - other) <= 1e-3f * std::max(one, other); }

// The least scale a text is rasterised at: a text in a target far smaller still gets pixels.
constexpr float kLeastScale = 0.1f;

}  // namespace

const LabelTextures::Picture* LabelTextures::picture(GlState& state, const Painter::Text& text, float pixelScale) {
    Font* font = text.font;
    if (!font || !text.text || text.text->empty()) return nullptr;
    Entry& entry = entries_[text.owner];
    entry.idleFrames = 0;
    const float scale = std::max(pixelScale, kLeastScale);
    // The text and font are compared as well as the version: a new node may sit at the
    // address of one that died.
    const bool current = entry.picture.texture != 0 && entry.version == text.version &&
                         sameScale(entry.pixelScale, scale) && entry.fontSize == text.fontSize &&
                         entry.text == *text.text && entry.font == font->path();
    if (!current) rasterise(state, text, scale, entry);
    return entry.empty ? nullptr : &entry.picture;
}

void LabelTextures::rasterise(GlState& state, const Painter::Text& text, float pixelScale, Entry& entry) {
    Font* font = text.font;
    entry.version = text.version;
    entry.text = *text.text;
    entry.font = font->path();
    entry.fontSize = text.fontSize;
    entry.pixelScale = pixelScale;
    ++rasterisations_;
    entry.picture.stamp = static_cast<unsigned>(rasterisations_);
    const TextBitmap bitmap = font->rasterise(entry.text, entry.fontSize * pixelScale);
    entry.empty = bitmap.width <= 0 || bitmap.height <= 0 ||
                  bitmap.alpha.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height;
    if (entry.empty) return;

    // Luminance-alpha with both channels the coverage samples as premultiplied white.
    scratch_.resize(bitmap.alpha.size() * 2);
    for (std::size_t i = 0; i < bitmap.alpha.size(); ++i) {
        scratch_[2 * i] = bitmap.alpha[i];
        scratch_[2 * i + 1] = bitmap.alpha[i];
    }
    if (!entry.picture.texture) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        entry.picture.texture = texture;
        state.bindTexture(texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    state.bindTexture(entry.picture.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, bitmap.width, bitmap.height, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, scratch_.data());
    entry.picture.width = bitmap.width / pixelScale;
    entry.picture.height = bitmap.height / pixelScale;
}

void LabelTextures::endFrame(GlState& state) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A label drawn this frame was set to 0 by picture() and becomes 1 here, so this must run
        // once per frame, after the drawing.
        if (++it->second.idleFrames <= kIdleFramesBeforeDelete) {
            ++it;
            continue;
        }
        if (it->second.picture.texture) {
            state.forgetTexture(it->second.picture.texture);
            glDeleteTextures(1, &it->second.picture.texture);
        }
        it = entries_.erase(it);
    }
}

void LabelTextures::release(GlState& state) {
    for (auto& [owner, entry] : entries_) {
        if (!entry.picture.texture) continue;
        state.forgetTexture(entry.picture.texture);
        glDeleteTextures(1, &entry.picture.texture);
    }
    entries_.clear();
}

// Makes no GL call, for when the context is gone: its texture names may by then belong to other
// objects in a new one.
void LabelTextures::abandon() { entries_.clear(); }

}  // namespace engine
