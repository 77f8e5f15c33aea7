/*
 * Renders the game off screen and hands its pixels back for tests to measure. A test's start
 * borrows the shared context and makes a renderer; boot then sizes the target and starts a harness
 * that draws through that renderer, and read copies out whatever the target holds. The remaining
 * helpers map design points to pixels, compare frames or change the window and surface while the
 * game runs. The harness is given a raw pointer to the renderer, so it has to go first whenever
 * either is replaced.
 */
#include "tests/gamerender/GameRenderFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "Classes/game/GameLayer.h"
#include "engine/director/Director.h"
#include "engine/render/egl/PngFile.h"
#include "engine/scene/ImageCache.h"
#include "engine/scene/Texture.h"
#include "tests/support/PixelShare.h"

#ifndef HEXSTARS_RENDER_OUTPUT_DIR
#error "HEXSTARS_RENDER_OUTPUT_DIR must name the folder the checked frames are written to"
#endif

namespace hexstars::test {
namespace {

// Holds either a context or, when none could be made, the reason that skipped tests print.
struct SharedContext {
    std::unique_ptr<engine::OffscreenContext> context;
    std::string failure;
};

// The static is filled on the first call, so a failed creation is remembered too: later tests skip
// with the same reason instead of trying again.
SharedContext& sharedContext() {
    static SharedContext shared = [] {
        SharedContext made;
        made.context = engine::OffscreenContext::create(480, 800);
        if (!made.context) made.failure = "no EGL offscreen context on this machine";
        return made;
    }();
    return shared;
}

engine::Director& director() { return engine::Director::shared(); }

}  // namespace

double Rgba::hue() const {
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    // Greys have no hue; leaving here also avoids dividing by a zero span.
    if (high == low) return 0;
    const double span = high - low;
    double h = 0;
    if (high == r) {
        h = std::fmod((g - b) / span, 6.0);
    } else if (high == g) {
        h = (b - r) / span + 2;
    } else {
        h = (r - g) / span + 4;
    }
    h *= 60;
    // fmod keeps the sign of its dividend, so reds leaning to blue come out negative: rgb(255, 0,
    // 128) gives about -0.5, then -30 degrees, and wraps to 330.
    return h < 0 ? h + 360 : h;
}

// Span over the largest channel: rgb(200, 100, 50) gives 150 / 200 = 0.75. Black is answered
// apart, as it would divide by zero.
double Rgba::saturation() const {
    const int high = std::max({r, g, b});
    return high == 0 ? 0 : static_cast<double>(high - std::min({r, g, b})) / high;
}

double Rgba::luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }

int Rgba::distance(const Rgba& other) const {
    return std::max({std::abs(r - other.r), std::abs(g - other.g), std::abs(b - other.b)});
}

std::string Rgba::text() const {
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "rgb(%d, %d, %d) hue %.0f sat %.2f", r, g, b, hue(), saturation());
    return buffer;
}

Rgba Frame::at(int x, int yFromTop) const {
    // A point outside the frame reads as black with alpha 0, and isBlack, which ignores alpha,
    // holds for it.
    if (x < 0 || yFromTop < 0 || x >= width || yFromTop >= height) return {0, 0, 0, 0};
    // Four bytes a pixel, rows packed from the top: in a frame 480 wide, (10, 2) starts at byte (2
    // * 480 + 10) * 4 = 3880.
    const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(yFromTop) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

double Frame::differingShare(const Frame& other, int tolerance) const {
    // Frames of different sizes count as wholly different; their buffers are not compared.
    if (other.width != width || other.height != height) return 1;
    return hexstars::test::differingPixelShare(rgba, other.rgba, tolerance);
}

// A picture that does not load, a texel outside it and a texture holding no pixels all give black
// with alpha 0.
Rgba texel(const std::string& picturePath, int x, int yFromTop) {
    const engine::Texture* texture = engine::ImageCache::shared().load(picturePath);
    if (!texture || x < 0 || yFromTop < 0 || x >= texture->width() || yFromTop >= texture->height()) return {0, 0, 0, 0};
    const std::vector<std::uint8_t>& pixels = texture->pixels();
    if (pixels.empty()) return {0, 0, 0, 0};
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(yFromTop) * texture->width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void GameRenderTest::SetUp() {
    SharedContext& shared = sharedContext();
    if (!shared.context) GTEST_SKIP() << "Offscreen rendering unavailable: " << shared.failure;
    context_ = shared.context.get();
    ASSERT_TRUE(context_->makeCurrent());
    renderer_ = engine::GlRenderer::create();
    if (!renderer_) GTEST_SKIP() << "Offscreen rendering unavailable: the GL renderer could not be made";
}

void GameRenderTest::TearDown() {
    // The harness puts the engine back to clean singletons before its renderer goes.
    harness_.reset();
    renderer_.reset();
}

void GameRenderTest::boot(int width, int height, HarnessOptions options) {
    ASSERT_TRUE(context_->resize(width, height)) << width << " x " << height;
    ASSERT_TRUE(context_->makeCurrent());
    // Without this the new harness would be built while the old one lived, and the old one's
    // clean-up would then hit the singletons the new one uses.
    harness_.reset();
    options.frameWidth = width;
    options.frameHeight = height;
    options.renderer = renderer_.get();
    harness_ = std::make_unique<GameHarness>(options);
    harness_->launch();
}

GameLayer* GameRenderTest::bootIntoDealtBoard(bool waitForDeal) {
    boot(480, 800);
    // Must follow boot, which makes the host's harness anew, and precede goToGame, so that the
    // game starts with the tutorial done.
    game().host().putBool("notFirstRun", true);
    GameLayer* layer = game().goToGame(0, true);
    if (layer && waitForDeal) game().frames(kDealFrames);
    return layer;
}

// The harness is kept, so the running scene carries on at the new size. The target is resized
// before the view learns of it.
void GameRenderTest::resizeWindow(int width, int height) {
    ASSERT_TRUE(context_->resize(width, height)) << width << " x " << height;
    ASSERT_TRUE(context_->makeCurrent());
    director().view().setPixelSize(static_cast<float>(width), static_cast<float>(height));
}

void GameRenderTest::remakeRenderer() {
    // The harness goes while its renderer still exists. None is left afterwards, so boot must run
    // before game() is used again.
    harness_.reset();
    renderer_ = engine::GlRenderer::create();
    ASSERT_NE(renderer_, nullptr);
}

void GameRenderTest::loseSurface() {
    renderer_->surfaceLost();
    harness_->secondSurface();
}

void GameRenderTest::fastForward(int n) {
    // Game time still advances while detached. The target keeps its old picture, so step a drawn
    // frame before reading.
    director().setRenderer(nullptr);
    harness_->frames(n);
    director().setRenderer(renderer_.get());
}

Frame GameRenderTest::read() {
    Frame frame;
    frame.width = context_->width();
    frame.height = context_->height();
    frame.rgba = context_->readPixels();
    return frame;
}

// Goes straight to the renderer and overwrites the target, so a stepped frame that is still wanted
// must be read before this call.
Frame GameRenderTest::drawNow(engine::Node* root) {
    renderer_->drawFrame(root, director().frameDescription());
    return read();
}

Frame GameRenderTest::drawNow() { return drawNow(director().runningScene()); }

Rgba GameRenderTest::atDesign(const Frame& frame, engine::Point designPoint) const {
    const engine::View& view = director().view();
    const engine::Rect viewport = view.viewport();
    const float x = viewport.minX() + designPoint.x * view.scaleX();
    const float yUp = viewport.minY() + designPoint.y * view.scaleY();
    // Design points count up from the bottom and frame rows down from the top, hence the flip:
    // with scale 2, a viewport bottom at 100 and a frame 1800 high, design y 10.5 is 121 pixels
    // up, row 1678. Flooring sends a slightly negative position to -1, outside the frame, where a
    // plain cast would give pixel 0.
    return frame.at(static_cast<int>(std::floor(x)), frame.height - 1 - static_cast<int>(std::floor(yUp)));
}

double GameRenderTest::meanLuma(const Frame& frame, engine::Point centre, float halfSide) const {
    double sum = 0;
    int samples = 0;
    for (float dy = -halfSide; dy < halfSide; dy += 1) {
        for (float dx = -halfSide; dx < halfSide; dx += 1) {
            // The half point samples the middle of each unit square: a half side of 2 gives
            // offsets -1.5 to 1.5, 16 samples in all. Points off the frame add 0 and still count.
            sum += atDesign(frame, {centre.x + dx + 0.5f, centre.y + dy + 0.5f}).luma();
            ++samples;
        }
    }
    return samples > 0 ? sum / samples : 0;
}

GameRenderTest::PixelRect GameRenderTest::viewportPixels() const {
    const engine::Rect viewport = director().view().viewport();
    PixelRect rect;
    rect.left = static_cast<int>(std::lround(viewport.minX()));
    rect.bottom = static_cast<int>(std::lround(viewport.minY()));
    // Right and top are exclusive. The size is rounded apart from the origin: left 95.6 and width
    // 288.4 become 96 and 384.
    rect.right = rect.left + static_cast<int>(std::lround(viewport.size.width));
    rect.top = rect.bottom + static_cast<int>(std::lround(viewport.size.height));
    return rect;
}

void GameRenderTest::save(const Frame& frame, const std::string& name) const {
    const std::filesystem::path folder(HEXSTARS_RENDER_OUTPUT_DIR);
    std::error_code error;
    // With the error code passed in, a folder that cannot be made does not throw here.
    std::filesystem::create_directories(folder, error);
    engine::writePngFile((folder / (name + ".png")).string(), frame.width, frame.height, frame.rgba);
}

}  // namespace hexstars::test
