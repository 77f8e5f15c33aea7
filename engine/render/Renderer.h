#pragma once

#include "engine/director/FrameDrawer.h"

namespace engine {

class Node;
class Texture;

// Draws the scene graph each frame (the director calls drawFrame at step 4, with the frame's
// description), and owns the GL objects a lost surface makes again.
class Renderer : public FrameDrawer {
public:
    // Draw calls made by the last frame.
    virtual int lastDrawCalls() const = 0;

    // The second-surface path, after the GL context was lost and made again:
    // forget every cached GL object and state,
    virtual void invalidateState() = 0;
    // build the shaders again,
    virtual void reloadShaders() = 0;
    // and the buffers of primitive drawing.
    virtual void reinitPrimitives() = 0;
    // Uploads (again) the pixels of one texture.
    virtual void uploadTexture(Texture& texture) = 0;

    // The whole second-surface path in its order: invalidateState, reloadShaders,
    // reinitPrimitives, then every cached texture uploaded again.
    void reloadResources();
};

}  // namespace engine
