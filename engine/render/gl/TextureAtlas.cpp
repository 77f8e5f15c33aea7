/*
 * Packs pictures into shared texture pages and returns the coordinates at which to sample them.
 * upload() sends large pictures to a texture of their own; for others it reserves a padded slot on
 * an existing page, adds a page when none has room, and copies the extruded pixels there. Shelves
 * only grow, so space comes back only when release() or abandon() drops all the pages together.
 */
#include "engine/render/gl/TextureAtlas.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/gl/GlState.h"

namespace engine {
namespace {

// Acts on the texture bound at the time, so callers bind theirs first.
void setSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Copies the picture into `out` with `pad` pixels of its own edge repeated around it.
void extrude(const std::uint8_t* rgba, int width, int height, int pad, std::vector<std::uint8_t>& out) {
    const int outWidth = width + 2 * pad;
    const int outHeight = height + 2 * pad;
    out.resize(static_cast<std::size_t>(outWidth) * outHeight * 4);
    for (int y = 0; y < outHeight; ++y) {
        // Clamping repeats the edge rows: with height 3 and pad 2 the source rows are 0, 0, 0, 1,
        // 2, 2, 2. The height must be at least 1, which upload() checks.
        const int sourceY = std::min(std::max(y - pad, 0), height - 1);
        const std::uint8_t* sourceRow = rgba + static_cast<std::ptrdiff_t>(sourceY) * width * 4;
        std::uint8_t* row = out.data() + static_cast<std::ptrdiff_t>(y) * outWidth * 4;
        for (int x = 0; x < pad; ++x) std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, sourceRow, 4);
        std::memcpy(row + static_cast<std::ptrdiff_t>(pad) * 4, sourceRow, static_cast<std::size_t>(width) * 4);
        const std::uint8_t* lastPixel = sourceRow + static_cast<std::ptrdiff_t>(width - 1) * 4;
        for (int x = pad + width; x < outWidth; ++x) std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, lastPixel, 4);
    }
}

}  // namespace

std::optional<AtlasImage> TextureAtlas::upload(GlState& state, int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return std::nullopt;
    // The rows are tightly packed, with no filler bytes between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With pages of 2048, a side of 1024 still goes on a page and 1025 gets its own texture.
    if (width > pageSize_ / 2 || height > pageSize_ / 2) {
        AtlasImage image = uploadStandalone(state, width, height, rgba);
        if (!image.texture) return std::nullopt;
        return image;
    }
    std::optional<Slot> slot = reserve(width + 2 * kPadding, height + 2 * kPadding);
    if (!slot) {
        if (!addPage(state)) return std::nullopt;
        slot = reserveOnPage(pages_.size() - 1, width + 2 * kPadding, height + 2 * kPadding);
        // An empty page refuses only a picture whose padded size exceeds the page itself.
        if (!slot) return std::nullopt;
    }
    std::vector<std::uint8_t> padded;
    extrude(rgba, width, height, kPadding, padded);
    state.bindTexture(pages_[slot->page].texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot->x, slot->y, width + 2 * kPadding, height + 2 * kPadding, GL_RGBA,
                    GL_UNSIGNED_BYTE, padded.data());
    const float size = static_cast<float>(pageSize_);
    AtlasImage image;
    image.texture = pages_[slot->page].texture;
    // The coordinates leave the padding out: a picture 64 wide in a slot at x 0 of a 2048 page
    // spans 2/2048 to 66/2048. The divisor must be the size the page was made with.
    image.u0 = (slot->x + kPadding) / size;
    image.v0 = (slot->y + kPadding) / size;
    image.u1 = (slot->x + kPadding + width) / size;
    image.v1 = (slot->y + kPadding + height) / size;
    return image;
}

// Earlier pages are tried first, so their gaps fill up before a later page is used.
std::optional<TextureAtlas::Slot> TextureAtlas::reserve(int width, int height) {
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        if (auto slot = reserveOnPage(page, width, height)) return slot;
    }
    return std::nullopt;
}

std::optional<TextureAtlas::Slot> TextureAtlas::reserveOnPage(std::size_t pageIndex, int width, int height) {
    Page& page = pages_[pageIndex];
    // A shelf fits when the picture is not much lower than it, so short pictures do not waste
    // the height of tall shelves.
    for (Shelf& shelf : page.shelves) {
        // A shelf 40 high takes heights from 30 (30 * 4 = 120 = 40 * 3) to 40; a height of 29
        // needs another shelf.
        if (height <= shelf.height && height * 4 >= shelf.height * 3 && shelf.x + width <= pageSize_) {
            Slot slot{pageIndex, shelf.x, shelf.y};
            shelf.x += width;
            return slot;
        }
    }
    if (page.top + height > pageSize_ || width > pageSize_) return std::nullopt;
    // The new shelf starts with x already past this picture, which itself sits at x 0. Its height
    // is fixed from now on, so shelves stacked below `top` do not overlap.
    page.shelves.push_back({page.top, height, width});
    page.top += height;
    return Slot{pageIndex, 0, page.shelves.back().y};
}

bool TextureAtlas::addPage(GlState& state) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    state.bindTexture(texture);
    setSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pageSize_, pageSize_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (glGetError() != GL_NO_ERROR) {
        warn("Texture page of %d x %d pixels refused by GL", pageSize_, pageSize_);
        // Forgotten before deletion, because GL may give the same name to a later texture.
        state.forgetTexture(texture);
        glDeleteTextures(1, &texture);
        return false;
    }
    pages_.push_back(Page{texture, {}, 0});
    return true;
}

// Needs no padding, since clamping repeats the picture's own edge and no neighbour shares the
// texture. On failure the result has texture 0, which upload() turns into none.
AtlasImage TextureAtlas::uploadStandalone(GlState& state, int width, int height, const std::uint8_t* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    state.bindTexture(texture);
    setSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (glGetError() != GL_NO_ERROR) {
        warn("Texture of %d x %d pixels refused by GL", width, height);
        state.forgetTexture(texture);
        glDeleteTextures(1, &texture);
        return {};
    }
    // Recorded so that release() can delete it; the returned image does not own the texture.
    standalone_.push_back(texture);
    return AtlasImage{texture, 0, 0, 1, 1};
}

void TextureAtlas::release(GlState& state) {
    for (const Page& page : pages_) {
        state.forgetTexture(page.texture);
        glDeleteTextures(1, &page.texture);
    }
    for (unsigned texture : standalone_) {
        state.forgetTexture(texture);
        glDeleteTextures(1, &texture);
    }
    abandon();
}

// Keeps pageSize_, so later uploads start again with a new page of that size.
void TextureAtlas::abandon() {
    pages_.clear();
    standalone_.clear();
}

}  // namespace engine
