#pragma once

namespace engine {

class Node;
struct FrameDescription;

// What the director draws each frame through at step 4; the renderer (engine/render) is one.
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;

    // Draws one frame of `root` (the running scene or transition; nullptr: clears only) into
    // `frame`.
    virtual void drawFrame(Node* root, const FrameDescription& frame) = 0;
    // Puts the GL state back to the engine's defaults (blending, no depth test, clear colour).
    virtual void applyDefaultState() = 0;
};

}  // namespace engine
