#pragma once

namespace engine {

class Node;
class Texture;

// Draws the scene graph each frame (the director calls drawFrame at step 4).
class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws one frame of `root` (the running scene or transition; nullptr: clears only).
    virtual void drawFrame(Node* root) = 0;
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
    // Puts the GL state back to the engine's defaults (blending, depth test as the director's
    // flag says, clear colour).
    virtual void applyDefaultState() = 0;

    // The whole second-surface path in its order: invalidateState, reloadShaders,
    // reinitPrimitives, then every cached texture uploaded again.
    void reloadResources();
};

}  // namespace engine
