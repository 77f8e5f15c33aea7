#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/TextureAtlas.h"

namespace engine {

class GlState;
class Texture;

// The GL copies of the engine's textures: uploaded from their decoded pixels (premultiplied
// on the way) on first use or when the texture says its copy is stale, packed into the atlas.
// A file texture's decoded pixels are freed once uploaded; they are decoded again when needed.
class TextureStore {
public:
    // Largest atlas page side, pixels.
    static constexpr int kPageSize = 512;

    // The GL picture of `texture`, uploading it when needed; nullptr for an invalid texture or
    // one that cannot be decoded or uploaded (it then draws nothing).
    const AtlasImage* image(GlState& state, Texture& texture);
    // A small opaque white area, for quads of plain colour (the fades of transitions).
    const AtlasImage& white(GlState& state);
    // Uploads `texture` now (the re-created surface path).
    void upload(GlState& state, Texture& texture);

    // Deletes every GL texture (the context is still current) / forgets them (it is gone).
    void release(GlState& state);
    void abandon();
    // The largest page side, from the GL limit (call with a current context).
    void configure();

    std::size_t uploads() const { return uploads_; }

private:
    struct Entry {
        AtlasImage image;
        unsigned generation = 0;
        bool failed = false;
    };

    TextureAtlas atlas_;
    std::unordered_map<const Texture*, Entry> entries_;
    AtlasImage white_;
    bool haveWhite_ = false;
    std::size_t uploads_ = 0;
};

}  // namespace engine
