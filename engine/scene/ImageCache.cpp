/*
 * Loads pictures by path and hands out the same texture for later requests. byPath_ holds the
 * references and order_ lists the textures in loading order, so the two are filled and emptied
 * together.
 */
#include "engine/scene/ImageCache.h"

#include "engine/base/Log.h"

namespace engine {

ImageCache& ImageCache::shared() {
    static ImageCache cache;
    return cache;
}

Texture* ImageCache::load(const std::string& path) {
    if (Texture* cached = textureForPath(path)) return cached;
    Texture* texture = Texture::create(path);
    // A picture too large has said so already.
    const bool toReport = !texture->isValid() && texture->problem() != "too large";
    if (toReport && reportedMissing_.insert(path).second) {
        if (texture->problem() == "missing") {
            warn("ImageCache: missing picture '%s'; drawn as nothing", path.c_str());
        } else {
            warn("ImageCache: picture '%s' cannot be used (%s); drawn as nothing", path.c_str(), texture->problem().c_str());
        }
    }
    // An unusable texture is cached like a good one, so later calls return it without trying the
    // file again.
    byPath_.emplace(path, Retained<Texture>(texture));
    order_.push_back(texture);
    return texture;
}

Texture* ImageCache::textureForPath(const std::string& path) const {
    auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : it->second.get();
}

void ImageCache::removeAll() {
    // order_ holds plain pointers to what byPath_ retains, so it is emptied first.
    // reportedMissing_ stays, so a picture asked for again does not repeat its warning.
    order_.clear();
    byPath_.clear();
}

// `visit` must not load or remove pictures, since that changes the list being walked.
void ImageCache::forEach(const std::function<void(Texture&)>& visit) const {
    for (Texture* texture : order_) visit(*texture);
}

void ImageCache::invalidateUploads() {
    for (Texture* texture : order_) texture->invalidateUpload();
}

}  // namespace engine
