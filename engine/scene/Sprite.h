#pragma once

#include <string>

#include "engine/base/Retained.h"
#include "engine/scene/BlendMode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

namespace engine {

// A node that draws one picture; its content size is the picture's size.
class Sprite : public Node {
public:
    // A sprite of the picture at `path` (through the ImageCache). A missing picture gives a
    // sprite of size 0x0 that draws nothing. Auto-released.
    static Sprite* create(const std::string& path);
    // A sprite of `texture` (may be nullptr: draws nothing). Auto-released.
    static Sprite* withTexture(Texture* texture);

    // Changes the picture; the content size follows the texture.
    void setTexture(Texture* texture);
    void setTexture(const std::string& path);
    Texture* texture() const { return texture_.get(); }

    void setBlendMode(BlendMode mode) {
        if (mode == blendMode_) return;
        blendMode_ = mode;
        markPictureChanged();
    }
    BlendMode blendMode() const { return blendMode_; }

    void drawContent(Painter& painter, const AffineTransform& world, float opacity) const override;

protected:
    Sprite() = default;

private:
    Retained<Texture> texture_;
    BlendMode blendMode_ = BlendMode::Alpha;
};

}  // namespace engine
