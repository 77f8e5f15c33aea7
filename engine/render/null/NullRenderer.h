#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing; counts the calls it gets so logic tests can check them.
class NullRenderer : public Renderer {
public:
    void drawFrame(Node* root, const FrameDescription& frame) override;
    int lastDrawCalls() const override { return 0; }
    void invalidateState() override { ++invalidations; }
    void reloadShaders() override { ++shaderReloads; }
    void reinitPrimitives() override { ++primitiveReinits; }
    void uploadTexture(Texture& texture) override;
    void applyDefaultState() override { ++defaultStates; }

    int frames = 0;
    int invalidations = 0;
    int shaderReloads = 0;
    int primitiveReinits = 0;
    int textureUploads = 0;
    int defaultStates = 0;
    Node* lastRoot = nullptr;  // not owned; valid only during the frame it was drawn
};

}  // namespace engine
