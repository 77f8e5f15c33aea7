#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/gl/DamageGrid.h"
#include "engine/render/gl/DamageProbe.h"
#include "engine/render/gl/DrawTarget.h"
#include "engine/render/gl/FrameRecord.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlState.h"
#include "engine/render/gl/LabelTextures.h"
#include "engine/render/gl/MeshRenderer.h"
#include "engine/render/gl/QuadBatcher.h"
#include "engine/render/gl/RenderTargetPool.h"
#include "engine/render/gl/TextureStore.h"
#include "engine/render/gl/TransitionComposer.h"
#include "engine/scene/Painter.h"

namespace engine {

// The OpenGL ES 2.0 renderer: draws the scene graph as it stands each frame into the
// framebuffer bound when the frame starts (the window's, or an offscreen context's). The whole
// surface is cleared black and the design area is drawn into the frame's viewport
// (letterboxed). Quads that share a texture and blend mode go out in one draw call;
// small pictures share atlas pages so that different pictures still batch.
// A frame that asks to keep its picture is drawn into a render target kept from frame to frame,
// only where its quads differ from the last one's, and then copied texel for texel to the
// surface; frames with grid effects or transitions are drawn whole. Each node says what it
// shows through the renderer's Painter side.
class GlRenderer : public Renderer, private Painter {
public:
    // A renderer for the GL context current on this thread; nullptr (logged) when its
    // shaders or buffers cannot be made.
    static std::unique_ptr<GlRenderer> create();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void drawFrame(Node* root, const FrameDescription& frame) override;
    int lastDrawCalls() const override { return lastDrawCalls_; }

    void invalidateState() override;
    void reloadShaders() override;
    void reinitPrimitives() override;
    void uploadTexture(Texture& texture) override;
    void applyDefaultState() override;

    // The GL surface is gone (its objects with it): forget everything; the next frame, or
    // reloadResources(), builds it all again.
    void surfaceLost() { invalidateState(); }

    // Counters of the last frame, for tests and benchmarks.
    struct FrameStats {
        int drawCalls = 0;
        int quads = 0;
        int renderTargets = 0;
        // Pixels of the frame drawn again: the viewport for a whole frame, the changed part
        // for a kept one.
        long pixelsDrawn = 0;
        // While counting fragments: pixels the quads covered (each a fragment shaded), and
        // pixels cleared.
        double fragments = 0;
        long pixelsCleared = 0;
    };
    const FrameStats& lastFrameStats() const { return lastStats_; }
    // Pixels drawn again by every frame so far (FrameStats::pixelsDrawn summed).
    long long pixelsDrawnInAll() const { return pixelsDrawnInAll_; }
    // Measuring runs: counts the fragments each frame's quads shade (off by default: it reads
    // GL state at every draw call and clips every quad).
    void setCountFragments(bool on) { quads_.setCountCoverage(on); }
    // FrameStats::fragments and pixelsCleared summed over every frame so far.
    double fragmentsInAll() const { return fragmentsInAll_; }
    long long pixelsClearedInAll() const { return pixelsClearedInAll_; }
    // Surface pixels (origin bottom left) the last frame drew again: its damaged runs, or the
    // whole surface when lastDrewWhole(); what a host presents of the frame.
    const std::vector<PixelRect>& lastDamage() const { return lastDamage_; }
    // True when the last frame drew the whole surface again (not only its damage).
    bool lastDrewWhole() const { return lastDrewWhole_; }
    std::size_t textureUploads() const { return textures_.uploads(); }
    std::size_t labelRasterisations() const { return labels_.rasterisations(); }
    // Reads back every drawn frame to measure its damage against what changed (instrumented
    // runs only: a full read-back per frame).
    void setDamageProbe(bool on) { probe_ = on ? std::make_unique<DamageProbe>() : nullptr; }
    // The measurement so far; nullptr unless probing.
    const DamageProbe* damageProbe() const { return probe_.get(); }

private:
    GlRenderer() = default;
    bool ensureReady();
    void releaseAll();

    // The frame's viewport in whole pixels.
    struct PixelViewport {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const PixelViewport&) const = default;
    };
    static PixelRect pixelBox(const Rect& points, const PixelViewport& viewport, Size design, int width, int height);
    // True once the surface's true size has held through enough drawn frames for its buffers
    // to be the ones kept, and the frame is described at that size.
    bool surfaceSteady(Size described);
    void drawWhole(Node* root, const PixelViewport& viewport, Size design, unsigned surface);
    // Draws the frame into the kept picture (`surface` when it keeps its own, else the kept
    // render target); false when this frame cannot be (nothing drawn then).
    bool drawKept(Node& root, const PixelViewport& viewport, Size design, std::optional<unsigned> surface,
                  Size surfaceSize);
    // The pixels wholly inside `points` (design points), kBoundsMargin in from its edges.
    static PixelRect innerPixelBox(const Rect& points, const PixelViewport& viewport, Size design);
    // The points of `viewport`'s design area that `box` shows, `margin` pixels wider all round.
    static Rect pointsOf(const PixelRect& box, const PixelViewport& viewport, Size design, float margin);
    bool recordFrame(Node& root, const PixelViewport& viewport, Size design);
    // Hands the frame just drawn to the damage probe, and when it was drawn in part, the same
    // frame drawn whole into a target of its own to be compared with; `surface` bound after.
    void probeFrame(Node& root, const PixelViewport& viewport, Size design, Size surfaceSize, bool inPart,
                    unsigned surface);
    bool ensureKeptTarget(int width, int height);
    // Copies the kept picture to the surface.
    void showKept(unsigned surface);
    Quad& addQuad(unsigned texture, BlendMode mode, bool exact = false, bool opaque = false, unsigned stamp = 0);
    Quad* addQuads(unsigned texture, BlendMode mode, int count);

    void pushTarget(const DrawTarget& target);
    // Draws into the whole of `target` from now on, `space` points across it.
    void pushRenderTarget(RenderTarget& target, Size space);
    void popTarget();
    DrawTools tools();

    void layPicture(Texture& picture, const Point (&corners)[4], const AffineTransform& world, Rgb8 tint,
                    float opacity, BlendMode mode) override;
    void layText(const Text& text, const AffineTransform& world, Rgb8 tint, float opacity) override;
    Run layRun(Texture& picture, BlendMode mode, std::size_t wanted) override;
    void layOnGrid(const Node& node, const Grid& grid, const AffineTransform& world, float opacity) override;
    void composeTransition(const Transition& transition, const AffineTransform& world, float opacity) override;
    // Draws `scene` at rest into a render target of the current target's size; nullptr when
    // none can be made.
    RenderTarget* drawSceneIntoTarget(const Node* scene);

    GlState state_;
    GlShaders shaders_;
    QuadBatcher quads_;
    MeshRenderer meshes_;
    TextureStore textures_;
    LabelTextures labels_;
    RenderTargetPool targets_;
    TransitionComposer composer_;
    MeshData gridMesh_;
    std::vector<DrawTarget> targetStack_;
    void* context_ = nullptr;  // the EGL context the GL objects were made in (none under other hosts)
    bool primitivesReady_ = false;
    bool rebuildFailed_ = false;
    int maxTargetSize_ = 2048;
    int lastDrawCalls_ = 0;
    // The depth flag of the frame being drawn.
    bool depthTest_ = false;
    FrameStats stats_;
    FrameStats lastStats_;
    long long pixelsDrawnInAll_ = 0;
    double fragmentsInAll_ = 0;
    long long pixelsClearedInAll_ = 0;

    // The kept picture and the quads it shows.
    std::unique_ptr<RenderTarget> kept_;
    FrameRecord keptRecord_;
    FrameRecord record_;
    // Kept from frame to frame so that finding and drawing the damage allocates nothing.
    std::vector<FrameRecord::Bound> changed_;
    std::vector<Rect> covers_;        // of changedBounds()
    std::vector<PixelRect> hidden_;   // covers_ in pixels
    std::vector<PixelRect> boxes_;
    DamageGrid damage_;
    std::unique_ptr<DamageProbe> probe_;
    bool keptValid_ = false;
    bool keptOnSurface_ = false;
    // The frame's surface is the window system's (framebuffer 0), not a framebuffer object.
    bool windowSurface_ = false;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    int steadyFrames_ = 0;
    int keptWidth_ = 0;
    int keptHeight_ = 0;
    PixelViewport keptViewport_;
    Size keptDesign_;
    // While recording, quads go to record_ instead of the batcher.
    bool recording_ = false;
    bool recordFailed_ = false;
    // Damaged parts the last frame replayed its record into.
    int replays_ = 0;
    std::vector<PixelRect> lastDamage_;
    bool lastDrewWhole_ = false;
};

}  // namespace engine
