/*
 * Rebuilds GL resources after a lost context; each cached texture's upload is invalidated before
 * valid ones upload again.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/ImageCache.h"

namespace engine {

void Renderer::reloadResources() {
    invalidateState();
    reloadShaders();
    reinitPrimitives();
    ImageCache::shared().forEach([this](Texture& texture) {
        texture.invalidateUpload();
        if (texture.isValid()) uploadTexture(texture);
    });
}

}  // namespace engine
