#include "engine/render/gl/TextureStore.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/gl/PictureCover.h"
#include "engine/scene/Texture.h"

namespace engine {
namespace {

void premultiply(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        rgba[i] = static_cast<std::uint8_t>((rgba[i] * a + 127) / 255);
        rgba[i + 1] = static_cast<std::uint8_t>((rgba[i + 1] * a + 127) / 255);
        rgba[i + 2] = static_cast<std::uint8_t>((rgba[i + 2] * a + 127) / 255);
    }
}

bool everyTexelOpaque(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return false;
    }
    return true;
}

// The distance from the centre of a `width` × `height` picture to the farthest corner of a texel
// that is not fully transparent, one texel more for what filtering spreads of it.
float reachOf(const std::vector<std::uint8_t>& rgba, int width, int height) {
    const float centreX = static_cast<float>(width) / 2;
    const float centreY = static_cast<float>(height) / 2;
    float farthest = 0;
    for (int y = 0; y < height; ++y) {
        const float dy =
            std::max(std::fabs(static_cast<float>(y) - 1 - centreY), std::fabs(static_cast<float>(y) + 2 - centreY));
        for (int x = 0; x < width; ++x) {
            if (rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] == 0) continue;
            const float dx =
                std::max(std::fabs(static_cast<float>(x) - 1 - centreX), std::fabs(static_cast<float>(x) + 2 - centreX));
            farthest = std::max(farthest, dx * dx + dy * dy);
        }
    }
    return std::sqrt(farthest);
}

}  // namespace

void TextureStore::configure() {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // A page costs its whole size in memory however full it is. 512 pixels a side (1 MB) holds
    // the game's small pictures on one page; pictures over half a page (the backgrounds, the
    // light, the praise words and banners) get textures of their own sized to them, drawn a few
    // to a frame.
    atlas_.setPageSize(std::clamp(static_cast<int>(maxSize), 64, kPageSize));
}

const AtlasImage* TextureStore::image(GlState& state, Texture& texture) {
    if (!texture.isValid()) return nullptr;
    auto found = entries_.find(&texture);
    // A texture at the address of a dead one starts with a new generation, so a stale entry
    // is never taken for it.
    if (found != entries_.end() && found->second.generation == texture.generation() &&
        texture.uploadedGeneration() == texture.generation()) {
        return found->second.failed ? nullptr : &found->second.image;
    }
    upload(state, texture);
    found = entries_.find(&texture);
    if (found == entries_.end() || found->second.failed) return nullptr;
    return &found->second.image;
}

void TextureStore::upload(GlState& state, Texture& texture) {
    Entry& entry = entries_[&texture];
    entry.generation = texture.generation();
    texture.setUploadedGeneration(texture.generation());
    entry.failed = true;
    if (!texture.isValid()) return;
    // GL keeps the picture: the decoded pixels are taken, premultiplied where they are and freed
    // after the upload; a lost surface decodes the file again to upload it anew.
    std::vector<std::uint8_t> pixels = texture.takePixels();
    if (pixels.size() != static_cast<std::size_t>(texture.width()) * texture.height() * 4) return;
    const bool opaque = everyTexelOpaque(pixels);
    const float reach = opaque ? 0 : reachOf(pixels, texture.width(), texture.height());
    const PictureCover cover = opaqueCover(pixels, texture.width(), texture.height());
    premultiply(pixels);
    std::optional<AtlasImage> placed = atlas_.upload(state, texture.width(), texture.height(), pixels.data());
    if (!placed) {
        warn("Picture %s not drawn: it could not be uploaded", texture.path().c_str());
        return;
    }
    entry.image = *placed;
    entry.image.opaque = opaque;
    entry.image.reach = reach;
    entry.image.cover = cover;
    entry.image.width = texture.width();
    entry.image.height = texture.height();
    entry.failed = false;
    texture.setGlName(placed->texture);
    ++uploads_;
}

const AtlasImage& TextureStore::white(GlState& state) {
    if (haveWhite_) return white_;
    constexpr int kSide = 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide * 4, 255);
    std::optional<AtlasImage> placed = atlas_.upload(state, kSide, kSide, pixels.data());
    if (placed) {
        // Sample the middle only, well away from the padding.
        const float du = (placed->u1 - placed->u0) / 2;
        const float dv = (placed->v1 - placed->v0) / 2;
        white_ = {placed->texture, placed->u0 + du, placed->v0 + dv, placed->u0 + du, placed->v0 + dv};
        haveWhite_ = true;
    }
    return white_;
}

void TextureStore::release(GlState& state) {
    atlas_.release(state);
    entries_.clear();
    haveWhite_ = false;
}

void TextureStore::abandon() {
    atlas_.abandon();
    entries_.clear();
    haveWhite_ = false;
}

}  // namespace engine
