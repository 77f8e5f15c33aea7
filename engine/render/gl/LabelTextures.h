#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Painter.h"

namespace engine {

class GlState;

// The text a node shows rasterised into a texture of its own (coverage as premultiplied white),
// once per text: a text is rasterised again only when its version, text, font or the pixel
// scale changes. Textures of texts not drawn for a while are deleted.
class LabelTextures {
public:
    static constexpr int kIdleFramesBeforeDelete = 180;

    struct Picture {
        unsigned texture = 0;
        float width = 0;   // points
        float height = 0;  // points
        // Differs between two rasterisations into the same texture.
        unsigned stamp = 0;
    };

    // The picture of `text` at `pixelScale` pixels per point; nullptr when it has no font or
    // no visible text.
    const Picture* picture(GlState& state, const Painter::Text& text, float pixelScale);
    // Ages the entries and deletes the idle ones.
    void endFrame(GlState& state);
    void release(GlState& state);
    void abandon();

    std::size_t rasterisations() const { return rasterisations_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        unsigned version = 0;
        std::string text;
        std::string font;
        float fontSize = 0;
        float pixelScale = 0;
        Picture picture;
        bool empty = true;
        int idleFrames = 0;
    };

    void rasterise(GlState& state, const Painter::Text& text, float pixelScale, Entry& entry);

    std::unordered_map<const void*, Entry> entries_;
    std::vector<unsigned char> scratch_;
    std::size_t rasterisations_ = 0;
};

}  // namespace engine
