/*
 * Keeps a sprite's content size in step with its texture: both factories and the path overload go
 * through setTexture(Texture*), which changes the two together.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/ImageCache.h"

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
    // Setting the same texture again also leaves the content size alone.
    if (texture == texture_.get()) return;
    texture_ = texture;
    setContentSize(texture ? texture->size() : Size{});
    markContentChanged();
}

void Sprite::setTexture(const std::string& path) { setTexture(ImageCache::shared().load(path)); }

}  // namespace engine
