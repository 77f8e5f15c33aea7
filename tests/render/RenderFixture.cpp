/*
 * Sets up and drives offscreen rendering for the tests and turns frames into pictures that can be
 * compared. The GL context and renderer are made once and shared, while SetUp and TearDown reset
 * the director around a test so that no scene carries over. A test draws in one of two ways: draw
 * sends a node straight to the renderer, while run and step go through the director and let time
 * pass. Both end in read, which copies the context's pixels into a Picture.
 */
#include "tests/render/RenderFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetPaths.h"
#include "engine/render/egl/PngFile.h"
#include "engine/scene/ImageCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture.h"
#include "tests/support/PixelShare.h"

namespace engine {
namespace {

// Members are destroyed in reverse order, so the renderer goes while its context still exists.
struct SharedGl {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<GlRenderer> renderer;
    std::string failure;
};

SharedGl& sharedGl() {
    // Runs once, on the first call. A failure is kept too, so later tests skip with the same
    // reason instead of trying again.
    static SharedGl gl = [] {
        SharedGl made;
        made.context = OffscreenContext::create(480, 800);
        if (!made.context) {
            made.failure = "no EGL offscreen context on this machine";
            return made;
        }
        made.renderer = GlRenderer::create();
        if (!made.renderer) made.failure = "the GL renderer could not be made";
        return made;
    }();
    return gl;
}

}  // namespace

bool Rgba::near(const Rgba& o, int tolerance) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance &&
           std::abs(a - o.a) <= tolerance;
}

std::string Rgba::text() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%d, %d, %d, %d)", r, g, b, a);
    return buffer;
}

Rgba Picture::at(int x, int yFromTop) const {
    // Outside the picture the result has alpha 0, so it does not pass for opaque black in a close
    // comparison.
    if (x < 0 || yFromTop < 0 || x >= width || yFromTop >= height) return {};
    const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(yFromTop) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

double Picture::differingShare(const Picture& other, int tolerance) const {
    // Pictures of different sizes have no matching pixels and count as wholly different.
    if (other.width != width || other.height != height) return 1;
    return hexstars::test::differingPixelShare(rgba, other.rgba, tolerance);
}

void RenderTest::SetUp() {
    SharedGl& gl = sharedGl();
    // The skip leaves renderer_ null. GoogleTest still calls TearDown, which returns early on
    // that.
    if (!gl.renderer) GTEST_SKIP() << "Offscreen rendering unavailable: " << gl.failure;
    renderer_ = gl.renderer.get();
    context_ = gl.context.get();
    LogBuffer::shared().setEcho(false);
    AssetPaths::shared().setRoot(assetRoot());
    AssetPaths::shared().setRoots({"", "pic", "fonts"});
    Director* director = &Director::shared();
    director->reset();
    director->setRenderer(renderer_);
    setWindow(480, 800);
}

void RenderTest::TearDown() {
    if (!renderer_) return;
    Director* director = &Director::shared();
    director->reset();
    director->setRenderer(nullptr);
    // Comes last, so that objects still waiting in the pool are released after the director has
    // let go of its scene and renderer.
    ReleasePool::shared().drain();
}

void RenderTest::setWindow(int width, int height) {
    // A failed ASSERT returns from this function only; a test body that calls it runs on.
    ASSERT_TRUE(context_->resize(width, height));
    View& view = Director::shared().view();
    view.setPixelSize(static_cast<float>(width), static_cast<float>(height));
    view.setDesignResolution(480, 800, FitPolicy::Letterbox);
}

Picture RenderTest::draw(Node* root) {
    // A test may have made another context current, and GL calls go to whichever one is current.
    context_->makeCurrent();
    renderer_->drawFrame(root, Director::shared().frameDescription());
    return read();
}

Picture RenderTest::run(Scene* scene, int frames) {
    Director::shared().start(scene);
    return step(frames);
}

Picture RenderTest::step(int frames) {
    context_->makeCurrent();
    for (int i = 0; i < frames; ++i) Director::shared().step(1.0f / 60);
    return read();
}

Picture RenderTest::read() {
    Picture picture;
    picture.width = context_->width();
    picture.height = context_->height();
    picture.rgba = context_->readPixels();
    return picture;
}

Rgba RenderTest::atDesign(const Picture& picture, Point designPoint) const {
    const View& view = Director::shared().view();
    const Rect viewport = view.viewport();
    const float x = viewport.minX() + designPoint.x * view.scaleX();
    const float yUp = viewport.minY() + designPoint.y * view.scaleY();
    // Design points count from the bottom and picture rows from the top: at 480 x 800, design
    // (240, 400) is picture pixel (240, 399).
    return picture.at(static_cast<int>(x), picture.height - 1 - static_cast<int>(yUp));
}

void RenderTest::save(const Picture& picture, const std::string& name) const {
    const std::filesystem::path folder = std::filesystem::path(HEXSTARS_RENDER_OUTPUT_DIR);
    std::error_code error;
    // The error code keeps a folder problem from throwing; saving is for viewing and does not
    // decide a test.
    std::filesystem::create_directories(folder, error);
    writePngFile((folder / (name + ".png")).string(), picture.width, picture.height, picture.rgba);
}

Texture* solidTexture(const std::string& name, int width, int height, Rgba colour) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<std::uint8_t>(colour.r);
        pixels[i + 1] = static_cast<std::uint8_t>(colour.g);
        pixels[i + 2] = static_cast<std::uint8_t>(colour.b);
        pixels[i + 3] = static_cast<std::uint8_t>(colour.a);
    }
    return Texture::withPixels(name, width, height, std::move(pixels));
}

std::string RenderTest::assetRoot() { return HEXSTARS_ASSET_DIR; }

}  // namespace engine
