/*
 * Records calls instead of drawing, and marks an uploaded texture's current generation as
 * uploaded, as callers expect.
 */
#include "engine/render/null/NullRenderer.h"

#include "engine/scene/Texture.h"

namespace engine {

void NullRenderer::drawFrame(Node* root, const FrameDescription&) {
    ++frames;
    lastRoot = root;
}

void NullRenderer::uploadTexture(Texture& texture) {
    ++textureUploads;
    texture.setUploadedGeneration(texture.generation());
}

}  // namespace engine
