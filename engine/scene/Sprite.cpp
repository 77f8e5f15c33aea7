/*
 * Shows one texture as a quad spanning the node's content size. Both factories and the path
 * overload go through setTexture(Texture*), which keeps the texture, the size and the content mark
 * in step.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/ImageCache.h"
#include "engine/scene/Painter.h"

namespace engine {

Sprite* Sprite::create(const std::string& path) {
    auto* sprite = autoreleased(new Sprite());
    sprite->setTexture(path);
    return sprite;
}

Sprite* Sprite::withTexture(Texture* texture) {
    auto* sprite = autoreleased(new Sprite());
    sprite->setTexture(texture);
    return sprite;
}

void Sprite::setTexture(Texture* texture) {
    // Setting the same texture again leaves a content size changed since then as it is; a
    // different texture overwrites it.
    if (texture == texture_.get()) return;
    texture_ = texture;
    setContentSize(texture ? texture->size() : Size{});
    markContentChanged();
}

void Sprite::setTexture(const std::string& path) { setTexture(ImageCache::shared().load(path)); }

void Sprite::drawContent(Painter& painter, const AffineTransform& world, float opacity) const {
    Texture* texture = texture_.get();
    if (!texture || !texture->isValid()) return;
    const Size size = contentSize();
    // In the corner order layPicture expects: the bottom pair, then the top pair.
    const Point corners[4] = {world.apply({0, 0}), world.apply({size.width, 0}), world.apply({0, size.height}),
                              world.apply({size.width, size.height})};
    painter.layPicture(*texture, corners, world, colour(), opacity, blendMode_);
}

}  // namespace engine
