#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/gl/PictureCover.h"

namespace engine {

class GlState;

// Where a picture went: its GL texture and the texture coordinates of its top-left and
// bottom-right corners (top row of the picture at v0).
struct AtlasImage {
    unsigned texture = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // Every texel has full alpha (set by the texture store).
    bool opaque = false;
    // How far from the picture's centre its texels that are not fully transparent (and what
    // filtering spreads of them) reach, in texels; 0 when unknown (set by the texture store).
    float reach = 0;
    int width = 0;   // texels
    int height = 0;
    // Where a quad of the picture shows it fully opaque whatever the filtering (set by the
    // texture store).
    PictureCover cover{};
};

// Square GL texture pages that many small pictures share, so that quads of different pictures
// still draw in one run. Pictures are packed on shelves, each surrounded by a copy of its own
// edge pixels so that filtering at the border never picks up a neighbour.
class TextureAtlas {
public:
    static constexpr int kPadding = 2;

    // Pages of `pageSize` pixels a side; pictures larger than half a page get a texture of
    // their own.
    explicit TextureAtlas(int pageSize = 2048) : pageSize_(pageSize) {}

    // Uploads premultiplied RGBA pixels (top row first) and says where they went; none when
    // GL refuses (logged). `width`, `height` in pixels.
    std::optional<AtlasImage> upload(GlState& state, int width, int height, const std::uint8_t* rgba);
    // Deletes every page and standalone texture.
    void release(GlState& state);
    // Forgets every GL texture without deleting (their context is gone).
    void abandon();

    int pageSize() const { return pageSize_; }
    void setPageSize(int pageSize) { pageSize_ = pageSize; }
    // GL textures made so far (pages and standalone ones).
    std::size_t textureCount() const { return pages_.size() + standalone_.size(); }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct Page {
        unsigned texture = 0;
        std::vector<Shelf> shelves;
        int top = 0;  // first row no shelf uses
    };
    struct Slot {
        std::size_t page;
        int x;
        int y;
    };

    std::optional<Slot> reserve(int width, int height);
    std::optional<Slot> reserveOnPage(std::size_t pageIndex, int width, int height);
    bool addPage(GlState& state);
    AtlasImage uploadStandalone(GlState& state, int width, int height, const std::uint8_t* rgba);

    int pageSize_;
    std::vector<Page> pages_;
    std::vector<unsigned> standalone_;
};

}  // namespace engine
