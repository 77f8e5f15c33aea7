#include "engine/render/gl/GlRenderer.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/FrameDescription.h"
#include "engine/director/Transition.h"
#include "engine/render/gl/GridGeometry.h"
#include "engine/scene/Grid.h"
#include "engine/scene/Texture.h"

namespace engine {
namespace {

// Tests the bounding box, so a rotated quad near a corner may be kept although it shows nothing;
// touching an edge counts as inside.
bool outside(const Point (&corners)[4], Size space) {
    const Rect box = boundsOf(corners, 4);
    return box.maxX() < 0 || box.maxY() < 0 || box.minX() > space.width || box.minY() > space.height;
}

// Pixels a quad touches lie inside its bounds; this margin keeps float noise out.
constexpr int kBoundsMargin = 2;
// Damage is tracked on tiles of this many pixels a side and drawn in at most this many runs;
// two runs are joined where that draws fewer pixels than kRunWorth, about what a run of its own
// (its clear, its replay, its draw calls) costs in pixels' time. Chosen by measuring play.
constexpr int kDamageTile = 8;
constexpr std::size_t kMostRuns = 16;
constexpr long kRunWorth = 1024;

// Colour only: the depth buffer is cleared by each depth-tested mesh draw just before it
// (MeshRenderer) and read or written by nothing else, and a software rasteriser would clear every
// tile's depth each frame for nothing.
void clearTransparent() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // Opaque black is put back because drawWhole and drawKept clear without setting a colour of
    // their own.
    glClearColor(0, 0, 0, 1);
}

// A picture drawn axis-aligned at one texel per pixel of `target` is copied texel for texel:
// its corners move to whole pixels (by less than half a pixel), and then nearest sampling
// gives exactly the picture's texels. True, with the corners moved, for such a picture.
bool snapToPixels(Point (&corners)[4], const AffineTransform& world, const DrawTarget& target) {
    constexpr float kTolerance = 1e-4f;
    if (world.b != 0 || world.c != 0 || target.space.width <= 0 || target.space.height <= 0) return false;
    const float pixelsX = static_cast<float>(target.width) / target.space.width;
    const float pixelsY = static_cast<float>(target.height) / target.space.height;
    if (std::fabs(world.a * pixelsX - 1) > kTolerance || std::fabs(world.d * pixelsY - 1) > kTolerance) return false;
    // All four corners get the shift of the first, so the size is unchanged: at 2 pixels per
    // point, a corner at 10.3 lies on pixel 20.6, rounds to 21 and moves by 0.2 points.
    const float dx = (std::round(corners[0].x * pixelsX) - corners[0].x * pixelsX) / pixelsX;
    const float dy = (std::round(corners[0].y * pixelsY) - corners[0].y * pixelsY) / pixelsY;
    for (Point& corner : corners) corner = {corner.x + dx, corner.y + dy};
    return true;
}

// A label drawn at its own size (not scaled or turned) has one texel of its picture, which is
// rasterised at the target's pixel scale, for each pixel of the target: its corners move to whole
// pixels (by less than half a pixel), so that every texel lands on one pixel and the text keeps
// the rasteriser's sharp edges at any window scale.
void snapLabelToPixels(Point (&corners)[4], const AffineTransform& world, const DrawTarget& target) {
    constexpr float kTolerance = 1e-4f;
    if (world.b != 0 || world.c != 0 || target.space.width <= 0 || target.space.height <= 0) return;
    if (std::fabs(world.a - 1) > kTolerance || std::fabs(world.d - 1) > kTolerance) return;
    const float pixelsX = static_cast<float>(target.width) / target.space.width;
    const float pixelsY = static_cast<float>(target.height) / target.space.height;
    const float dx = (std::round(corners[0].x * pixelsX) - corners[0].x * pixelsX) / pixelsX;
    const float dy = (std::round(corners[0].y * pixelsY) - corners[0].y * pixelsY) / pixelsY;
    for (Point& corner : corners) corner = {corner.x + dx, corner.y + dy};
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create() {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->ensureReady()) {
        warn("GL renderer not made: its shaders or buffers could not be built");
        return nullptr;
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    log("GL renderer on %s", name ? name : "an unnamed GL");
    return renderer;
}

GlRenderer::~GlRenderer() {
    // Deleting GL objects is only right in the context that made them; elsewhere (or with
    // none current) they are forgotten.
    if (eglGetCurrentContext() == context_) {
        releaseAll();
    } else {
        GlRenderer::invalidateState();
    }
}

bool GlRenderer::ensureReady() {
    if (shaders_.ready() && primitivesReady_) return true;
    // One attempt per surface: a context that cannot build them will not on the next frame
    // either, and each attempt would log again.
    if (rebuildFailed_) return false;
    if (!shaders_.ready()) reloadShaders();
    if (!primitivesReady_) reinitPrimitives();
    rebuildFailed_ = !(shaders_.ready() && primitivesReady_);
    if (rebuildFailed_) warn("GL renderer: nothing is drawn until the GL surface is made again");
    return !rebuildFailed_;
}

// Deletes the GL objects and so needs their context current; clearing primitivesReady_ makes the
// next ensureReady build the buffers again.
void GlRenderer::releaseAll() {
    if (kept_) kept_->release(state_);
    kept_.reset();
    keptValid_ = false;
    shaders_.release();
    quads_.release(state_);
    meshes_.release(state_);
    textures_.release(state_);
    labels_.release(state_);
    targets_.release(state_);
    state_.invalidate();
    primitivesReady_ = false;
}

// The counterpart of releaseAll for a context that is gone: GL names are dropped, not deleted,
// since in another context the same numbers may name other objects. Clearing rebuildFailed_ allows
// a new attempt.
void GlRenderer::invalidateState() {
    if (kept_) kept_->abandon();
    kept_.reset();
    keptValid_ = false;
    shaders_.abandon();
    quads_.abandon();
    meshes_.abandon();
    textures_.abandon();
    labels_.abandon();
    targets_.abandon();
    state_.invalidate();
    targetStack_.clear();
    primitivesReady_ = false;
    rebuildFailed_ = false;
}

// Making a program puts it in use behind the back of state_, so the cached state is dropped
// afterwards.
void GlRenderer::reloadShaders() {
    shaders_.release();
    shaders_.build();
    state_.invalidate();
}

void GlRenderer::reinitPrimitives() {
    // The objects made from here on belong to the context current now (a second surface's).
    context_ = eglGetCurrentContext();
    quads_.release(state_);
    meshes_.release(state_);
    const bool quadsOk = quads_.init();
    const bool meshesOk = meshes_.init();
    state_.invalidate();
    textures_.configure();
    GLint maxTexture = 0, maxRenderbuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    maxTargetSize_ = std::max(64, static_cast<int>(std::min(maxTexture, maxRenderbuffer)));
    primitivesReady_ = quadsOk && meshesOk;
    if (!primitivesReady_) warn("GL renderer: vertex buffers could not be made");
    applyDefaultState();
}

void GlRenderer::uploadTexture(Texture& texture) {
    if (!ensureReady()) return;
    textures_.upload(state_, texture);
}

void GlRenderer::applyDefaultState() {
    state_.invalidate();
    glEnableVertexAttribArray(GlProgram::kPosition);
    glEnableVertexAttribArray(GlProgram::kTexCoord);
    glEnableVertexAttribArray(GlProgram::kColour);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    // The depth mask also governs glClear, so with writes off the depth buffer would keep its old
    // values.
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    glClearColor(0, 0, 0, 1);
    // Depth testing is switched on only around the meshes of 3D effects (when the director
    // asks for it); flat drawing never needs it.
    state_.setDepthTest(false);
    state_.setBlend(BlendMode::Alpha);
}

void GlRenderer::drawFrame(Node* root, const FrameDescription& frame) {
    lastDrawCalls_ = 0;
    if (!ensureReady()) return;
    quads_.resetCounters();
    meshes_.resetCounter();
    stats_ = {};

    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const auto surface = static_cast<unsigned>(bound);
    windowSurface_ = surface == 0;
    state_.assumeFramebuffer(surface);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);

    depthTest_ = frame.depthTest;
    replays_ = 0;
    lastDamage_.clear();
    lastDrewWhole_ = true;
    const PixelViewport viewport{static_cast<int>(std::lround(frame.viewport.minX())),
                                 static_cast<int>(std::lround(frame.viewport.minY())),
                                 static_cast<int>(std::lround(frame.viewport.size.width)),
                                 static_cast<int>(std::lround(frame.viewport.size.height))};
    const Size design = frame.designSize;
    const bool drawable = root && viewport.width > 0 && viewport.height > 0 && design.width > 0 && design.height > 0;
    const bool onSurface = frame.surfaceKeepsPicture;
    const bool steady = surfaceSteady(frame.surfaceSize);
    bool kept = drawable && frame.keepFrame && steady &&
                drawKept(*root, viewport, design, onSurface ? std::optional<unsigned>(surface) : std::nullopt,
                         frame.surfaceSize);
    const bool drawnInPart = kept;
    if (!kept) {
        keptValid_ = false;
        // A window the kept picture is copied to shows every frame through that copy, so that
        // frames drawn whole and frames drawn in part come from the same rasteriser target: the
        // window's own buffer is stored the other way up and rounds rotated pictures' edges
        // differently.
        const bool throughKept = drawable && !onSurface && windowSurface_ &&
                                 ensureKeptTarget(static_cast<int>(std::lround(frame.surfaceSize.width)),
                                                  static_cast<int>(std::lround(frame.surfaceSize.height)));
        drawWhole(drawable ? root : nullptr, viewport, design, throughKept ? kept_->framebuffer() : surface);
        kept = throughKept;
    }
    // The counters tell what the picture took: the quads it holds, and the draw calls of one
    // damaged part (each replays the calls that reach it); the copy of a kept picture is not
    // counted.
    const int replays = std::max(1, replays_);
    stats_.drawCalls = (quads_.drawCalls() + meshes_.drawCalls()) / replays;
    stats_.quads = replays_ > 0 ? static_cast<int>(keptRecord_.quadCount()) : quads_.quadsDrawn();
    stats_.fragments = quads_.coveredPixels();
    lastStats_ = stats_;
    pixelsDrawnInAll_ += stats_.pixelsDrawn;
    fragmentsInAll_ += stats_.fragments;
    pixelsClearedInAll_ += stats_.pixelsCleared;
    lastDrawCalls_ = stats_.drawCalls;
    if (kept && !onSurface) showKept(surface);
    state_.bindFramebuffer(surface);
    if (probe_ && drawable) probeFrame(*root, viewport, design, frame.surfaceSize, drawnInPart, surface);
    targets_.endFrame(state_);
    labels_.endFrame(state_);
}

void GlRenderer::probeFrame(Node& root, const PixelViewport& viewport, Size design, Size surfaceSize, bool inPart,
                            unsigned surface) {
    const int width = static_cast<int>(std::lround(surfaceSize.width));
    const int height = static_cast<int>(std::lround(surfaceSize.height));
    const std::vector<PixelRect> whole{{viewport.x, viewport.y, viewport.width, viewport.height}};
    probe_->measure(width, height, inPart ? boxes_ : whole);
    if (!inPart) return;
    // The same frame drawn whole beside it: every pixel must be the one drawn in part.
    RenderTarget* reference = targets_.acquire(state_, width, height);
    if (!reference) return;
    drawWhole(&root, viewport, design, reference->framebuffer());
    probe_->compareWithBound(width, height);
    targets_.giveBack(reference);
    state_.bindFramebuffer(surface);
}

bool GlRenderer::surfaceSteady(Size described) {
    // A window's buffers follow its size lazily: the driver may make them again (their picture
    // lost) at the first drawing after a swap that saw the new size, a frame after the host heard
    // of the resize or a frame before it. So frames are drawn whole until the surface has kept
    // one size through two drawn frames and the frame is described at that size.
    int width = static_cast<int>(std::lround(described.width));
    int height = static_cast<int>(std::lround(described.height));
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface drawn = eglGetCurrentSurface(EGL_DRAW);
    EGLint queriedWidth = 0, queriedHeight = 0;
    if (display != EGL_NO_DISPLAY && drawn != EGL_NO_SURFACE && eglQuerySurface(display, drawn, EGL_WIDTH, &queriedWidth) &&
        eglQuerySurface(display, drawn, EGL_HEIGHT, &queriedHeight)) {
        width = queriedWidth;
        height = queriedHeight;
    }
    const bool matches = width == static_cast<int>(std::lround(described.width)) &&
                         height == static_cast<int>(std::lround(described.height));
    if (width != surfaceWidth_ || height != surfaceHeight_) {
        surfaceWidth_ = width;
        surfaceHeight_ = height;
        steadyFrames_ = 0;
    }
    constexpr int kSteadyFrames = 2;
    steadyFrames_ = std::min(steadyFrames_ + 1, kSteadyFrames + 1);
    return matches && steadyFrames_ > kSteadyFrames;
}

void GlRenderer::drawWhole(Node* root, const PixelViewport& viewport, Size design, unsigned surface) {
    // Colour only, as in clearTransparent().
    state_.bindFramebuffer(surface);
    glClear(GL_COLOR_BUFFER_BIT);
    stats_.pixelsCleared = static_cast<long>(surfaceWidth_) * surfaceHeight_;
    if (root) {
        stats_.pixelsDrawn = static_cast<long>(viewport.width) * viewport.height;
        targetStack_.clear();
        pushTarget(DrawTarget::make(surface, viewport.x, viewport.y, viewport.width, viewport.height, design));
        root->drawWith(*this, AffineTransform{}, 1.0f);
        popTarget();
    }
    quads_.flush();
}

bool GlRenderer::recordFrame(Node& root, const PixelViewport& viewport, Size design) {
    record_.clear();
    recording_ = true;
    recordFailed_ = false;
    targetStack_.clear();
    targetStack_.push_back(DrawTarget::make(0, viewport.x, viewport.y, viewport.width, viewport.height, design));
    root.drawWith(*this, AffineTransform{}, 1.0f);
    targetStack_.clear();
    recording_ = false;
    return !recordFailed_;
}

bool GlRenderer::drawKept(Node& root, const PixelViewport& viewport, Size design, std::optional<unsigned> surface,
                          Size surfaceSize) {
    const int width = static_cast<int>(std::lround(surfaceSize.width));
    const int height = static_cast<int>(std::lround(surfaceSize.height));
    // The copy to the surface samples nearest only over a large enough area (QuadBatcher).
    constexpr int kSmallestKeptArea = 128 * 128;
    if (width * height < kSmallestKeptArea || !recordFrame(root, viewport, design)) return false;
    if (!surface && !ensureKeptTarget(width, height)) return false;
    if (surface && kept_) {
        kept_->release(state_);
        kept_.reset();
    }
    // An upload needs no whole frame: a picture uploaded anew takes atlas space no quad of the
    // kept picture samples (padded apart from its neighbours), so only quads showing it change.
    const bool whole = !keptValid_ || keptOnSurface_ != surface.has_value() || keptWidth_ != width ||
                       keptHeight_ != height || !(keptViewport_ == viewport) || !(keptDesign_ == design);
    std::vector<PixelRect>& boxes = boxes_;
    boxes.clear();
    if (whole) {
        boxes.push_back({0, 0, width, height});
    } else {
        record_.changedBounds(keptRecord_, changed_, covers_);
        damage_.reset(width, height, kDamageTile);
        const float perPointX = static_cast<float>(viewport.width) / design.width;
        const float perPointY = static_cast<float>(viewport.height) / design.height;
        hidden_.clear();
        for (const Rect& cover : covers_) hidden_.push_back(innerPixelBox(cover, viewport, design));
        for (const FrameRecord::Bound& changed : changed_) {
            const float radius =
                changed.radius > 0 ? changed.radius * std::max(perPointX, perPointY) + kBoundsMargin : 0;
            damage_.add(pixelBox(changed.box, viewport, design, width, height),
                        static_cast<float>(viewport.x) + changed.centre.x * perPointX,
                        static_cast<float>(viewport.y) + changed.centre.y * perPointY, radius,
                        std::span<const PixelRect>(hidden_).subspan(changed.firstCover));
        }
        damage_.rectangles(kMostRuns, kRunWorth, boxes);
    }
    long pixels = 0;
    for (const PixelRect& box : boxes) pixels += static_cast<long>(box.width) * box.height;
    // Past this share the copy to the surface costs more than it saves: drawn whole.
    if (!surface && !whole && pixels * 4 > static_cast<long>(width) * height * 3) return false;

    stats_.pixelsDrawn = pixels;
    if (!boxes.empty()) {
        const unsigned framebuffer = surface ? *surface : kept_->framebuffer();
        pushTarget(DrawTarget::make(framebuffer, viewport.x, viewport.y, viewport.width, viewport.height, design));
        if (!whole) glEnable(GL_SCISSOR_TEST);
        for (const PixelRect& box : boxes) {
            const long area = static_cast<long>(box.width) * box.height;
            if (whole) {
                glClear(GL_COLOR_BUFFER_BIT);
                stats_.pixelsCleared += area;
                record_.replay(quads_);
            } else {
                glScissor(box.x, box.y, box.width, box.height);
                // An opaque first quad over the whole run sets every pixel of it anyway.
                if (!record_.firstCovers(pointsOf(box, viewport, design, 0))) {
                    glClear(GL_COLOR_BUFFER_BIT);
                    stats_.pixelsCleared += area;
                }
                // Wider by the margin the damage was found with, for the same float noise.
                record_.replay(quads_, pointsOf(box, viewport, design, kBoundsMargin));
            }
            quads_.flush();
            ++replays_;
        }
        popTarget();
        glDisable(GL_SCISSOR_TEST);
    }
    lastDrewWhole_ = whole;
    lastDamage_ = boxes;
    std::swap(record_, keptRecord_);
    keptValid_ = true;
    keptOnSurface_ = surface.has_value();
    keptWidth_ = width;
    keptHeight_ = height;
    keptViewport_ = viewport;
    keptDesign_ = design;
    return true;
}

PixelRect GlRenderer::pixelBox(const Rect& points, const PixelViewport& viewport, Size design, int width,
                                          int height) {
    constexpr int kMargin = kBoundsMargin;
    const float perPointX = static_cast<float>(viewport.width) / design.width;
    const float perPointY = static_cast<float>(viewport.height) / design.height;
    const int left = std::max(0, viewport.x + static_cast<int>(std::floor(points.minX() * perPointX)) - kMargin);
    const int bottom = std::max(0, viewport.y + static_cast<int>(std::floor(points.minY() * perPointY)) - kMargin);
    const int right = std::min(width, viewport.x + static_cast<int>(std::ceil(points.maxX() * perPointX)) + kMargin);
    const int top = std::min(height, viewport.y + static_cast<int>(std::ceil(points.maxY() * perPointY)) + kMargin);
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

PixelRect GlRenderer::innerPixelBox(const Rect& points, const PixelViewport& viewport, Size design) {
    constexpr int kMargin = kBoundsMargin;
    const float perPointX = static_cast<float>(viewport.width) / design.width;
    const float perPointY = static_cast<float>(viewport.height) / design.height;
    const int left = viewport.x + static_cast<int>(std::ceil(points.minX() * perPointX)) + kMargin;
    const int bottom = viewport.y + static_cast<int>(std::ceil(points.minY() * perPointY)) + kMargin;
    const int right = viewport.x + static_cast<int>(std::floor(points.maxX() * perPointX)) - kMargin;
    const int top = viewport.y + static_cast<int>(std::floor(points.maxY() * perPointY)) - kMargin;
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

Rect GlRenderer::pointsOf(const PixelRect& box, const PixelViewport& viewport, Size design, float margin) {
    const float perPointX = static_cast<float>(viewport.width) / design.width;
    const float perPointY = static_cast<float>(viewport.height) / design.height;
    const float left = (static_cast<float>(box.x - viewport.x) - margin) / perPointX;
    const float bottom = (static_cast<float>(box.y - viewport.y) - margin) / perPointY;
    return {{left, bottom},
            {(static_cast<float>(box.width) + 2 * margin) / perPointX, (static_cast<float>(box.height) + 2 * margin) / perPointY}};
}

bool GlRenderer::ensureKeptTarget(int width, int height) {
    if (kept_ && kept_->width() == width && kept_->height() == height) return true;
    if (kept_) kept_->release(state_);
    // A new target holds none of the old picture, so drawKept must fill it whole. If creating it
    // fails, this frame is drawn by drawWhole and the next kept frame tries again.
    keptValid_ = false;
    kept_ = RenderTarget::create(state_, width, height);
    return kept_ != nullptr;
}

void GlRenderer::showKept(unsigned surface) {
    const int width = kept_->width();
    const int height = kept_->height();
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    pushTarget(DrawTarget::make(surface, 0, 0, width, height, Size{w, h}));
    // Texel for pixel, opaque: drawn unblended with nearest sampling, an exact copy.
    Quad& quad = quads_.add(kept_->texture(), BlendMode::Alpha, true, true);
    constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
    // Here v runs upwards with y, unlike in drawSprite, because a texture drawn into by GL holds
    // its bottom row first.
    quad.corners[0] = {0, 0, 0, 0, kWhite};
    quad.corners[1] = {w, 0, 1, 0, kWhite};
    quad.corners[2] = {0, h, 0, 1, kWhite};
    quad.corners[3] = {w, h, 1, 1, kWhite};
    popTarget();
}

// The quad must be filled before another is added, which while recording can move the storage. The
// stamp is used only by the record.
Quad& GlRenderer::addQuad(unsigned texture, BlendMode mode, bool exact, bool opaque, unsigned stamp) {
    if (recording_) return record_.add(texture, stamp, mode, exact, opaque);
    return quads_.add(texture, mode, exact, opaque);
}

Quad* GlRenderer::addQuads(unsigned texture, BlendMode mode, int count) {
    if (recording_) return record_.addMany(texture, mode, count);
    return quads_.addMany(texture, mode, count);
}

// The flush sends quads still queued to the target they were meant for, before the binding
// changes. The argument is read after push_back and must not refer into targetStack_, whose
// elements can move.
void GlRenderer::pushTarget(const DrawTarget& target) {
    quads_.flush();
    targetStack_.push_back(target);
    state_.bindFramebuffer(target.framebuffer);
    state_.setViewport(target.x, target.y, target.width, target.height);
    quads_.begin(state_, *shaders_.quad(), target.flat, shaders_.plainQuad());
}

void GlRenderer::pushRenderTarget(RenderTarget& target, Size space) {
    DrawTarget drawTarget = DrawTarget::make(target.framebuffer(), 0, 0, target.width(), target.height(), space);
    // Setting renderTarget lets prepareDepthTest give this target a depth buffer when a mesh needs
    // one.
    drawTarget.renderTarget = &target;
    pushTarget(drawTarget);
}

void GlRenderer::popTarget() {
    quads_.flush();
    targetStack_.pop_back();
    if (targetStack_.empty()) return;
    const DrawTarget& target = targetStack_.back();
    state_.bindFramebuffer(target.framebuffer);
    state_.setViewport(target.x, target.y, target.width, target.height);
    quads_.begin(state_, *shaders_.quad(), target.flat, shaders_.plainQuad());
}

// The result refers to the top of targetStack_, so it is good only until the next push or pop.
DrawTools GlRenderer::tools() {
    return DrawTools{state_,          shaders_, quads_, meshes_, textures_.white(state_), targetStack_.back(),
                     depthTest_};
}

void GlRenderer::layPicture(Texture& picture, const Point (&placed)[4], const AffineTransform& world, Rgb8 tint,
                            float opacity, BlendMode mode) {
    if (outside(placed, targetStack_.back().space)) return;
    const AtlasImage* image = textures_.image(state_, picture);
    if (!image) return;
    Point corners[4] = {placed[0], placed[1], placed[2], placed[3]};
    const std::uint32_t packed = packColour(tint.r, tint.g, tint.b, opacity);
    const bool exact = snapToPixels(corners, world, targetStack_.back());
    const bool opaque = image->opaque && mode == BlendMode::Alpha && packed >> 24 == 255;
    Quad& quad = addQuad(image->texture, mode, exact, opaque);
    if (recording_) {
        record_.setLastReach(image->reach, image->width, image->height);
        record_.setLastCover(image->cover);
    }
    quad.corners[0] = {corners[0].x, corners[0].y, image->u0, image->v1, packed};
    quad.corners[1] = {corners[1].x, corners[1].y, image->u1, image->v1, packed};
    quad.corners[2] = {corners[2].x, corners[2].y, image->u0, image->v0, packed};
    quad.corners[3] = {corners[3].x, corners[3].y, image->u1, image->v0, packed};
}

void GlRenderer::layText(const Text& text, const AffineTransform& world, Rgb8 tint, float opacity) {
    const DrawTarget& target = targetStack_.back();
    const LabelTextures::Picture* picture = labels_.picture(state_, text, target.pixelScale);
    if (!picture) return;
    // The bitmap is the box rounded up to whole pixels: centre it on the box.
    const float left = (text.box.width - picture->width) / 2;
    const float bottom = (text.box.height - picture->height) / 2;
    Point corners[4] = {world.apply({left, bottom}), world.apply({left + picture->width, bottom}),
                        world.apply({left, bottom + picture->height}),
                        world.apply({left + picture->width, bottom + picture->height})};
    if (outside(corners, target.space)) return;
    snapLabelToPixels(corners, world, target);
    const std::uint32_t packed = packColour(tint.r, tint.g, tint.b, opacity);
    Quad& quad = addQuad(picture->texture, BlendMode::Alpha, false, false, picture->stamp);
    quad.corners[0] = {corners[0].x, corners[0].y, 0, 1, packed};
    quad.corners[1] = {corners[1].x, corners[1].y, 1, 1, packed};
    quad.corners[2] = {corners[2].x, corners[2].y, 0, 0, packed};
    quad.corners[3] = {corners[3].x, corners[3].y, 1, 0, packed};
}

Painter::Run GlRenderer::layRun(Texture& picture, BlendMode mode, std::size_t wanted) {
    if (wanted == 0) return {};
    const AtlasImage* image = textures_.image(state_, picture);
    if (!image) return {};
    const int count = static_cast<int>(std::min<std::size_t>(wanted, QuadBatcher::kMaxQuads));
    Quad* quads = addQuads(image->texture, mode, count);
    if (recording_) record_.setLastReach(image->reach, image->width, image->height);
    return {quads, static_cast<std::size_t>(count), image->u0, image->v0, image->u1, image->v1};
}

void GlRenderer::layOnGrid(const Node& node, const Grid& grid, const AffineTransform& world, float opacity) {
    if (recording_) {
        // Effects that redraw the scene through render targets are drawn whole.
        recordFailed_ = true;
        return;
    }
    const Size picture = grid.picture();
    if (picture.width <= 0 || picture.height <= 0) return;
    const DrawTarget outer = targetStack_.back();
    const int width = std::clamp(static_cast<int>(std::ceil(picture.width * outer.pixelScale)), 1, maxTargetSize_);
    const int height = std::clamp(static_cast<int>(std::ceil(picture.height * outer.pixelScale)), 1, maxTargetSize_);
    RenderTarget* target = targets_.acquire(state_, width, height);
    if (!target) {
        node.drawTree(*this, world, opacity);
        return;
    }
    ++stats_.renderTargets;
    pushRenderTarget(*target, picture);
    clearTransparent();
    node.drawTree(*this, AffineTransform{}, opacity);
    popTarget();

    buildGridMesh(grid, 1.0f, gridMesh_);
    quads_.flush();
    meshes_.draw(state_, *shaders_.quad(), outer.perspective * Matrix4::fromAffine(world), target->texture(),
                 BlendMode::Alpha, gridMesh_, tools().prepareDepthTest());
    targets_.giveBack(target);
}

RenderTarget* GlRenderer::drawSceneIntoTarget(const Node* scene) {
    if (!scene) return nullptr;
    const DrawTarget outer = targetStack_.back();
    RenderTarget* target = targets_.acquire(state_, outer.width, outer.height);
    if (!target) return nullptr;
    ++stats_.renderTargets;
    pushRenderTarget(*target, outer.space);
    clearTransparent();
    // At rest: the scene's own placement and opacity are applied when the picture is composed.
    scene->drawPlaced(*this, AffineTransform{}, 1.0f);
    popTarget();
    return target;
}

void GlRenderer::composeTransition(const Transition& transition, const AffineTransform& world, float opacity) {
    if (recording_) {
        recordFailed_ = true;
        return;
    }
    TransitionComposer::Needs needs = TransitionComposer::needs(transition);
    if (Scene* bottom = TransitionComposer::bottomScene(transition, opacity)) {
        bottom->drawWith(*this, world, opacity);
        (bottom == transition.outgoing() ? needs.outgoing : needs.incoming) = false;
    }
    RenderTarget* outgoing = needs.outgoing ? drawSceneIntoTarget(transition.outgoing()) : nullptr;
    RenderTarget* incoming = needs.incoming ? drawSceneIntoTarget(transition.incoming()) : nullptr;
    composer_.compose(transition, tools(), world, opacity, outgoing ? outgoing->texture() : 0,
                      incoming ? incoming->texture() : 0);
    quads_.flush();
    if (outgoing) targets_.giveBack(outgoing);
    if (incoming) targets_.giveBack(incoming);
    for (const Node* child : transition.children()) child->drawWith(*this, world, opacity);
}

}  // namespace engine
