#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/egl/OffscreenContext.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/support/GameHarness.h"

namespace engine {
class Node;
}

namespace hexstars::test {

// One pixel of a read-back frame or of a picture file, 0-255 a channel.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
    // Hue in degrees 0-360 and saturation 0-1.
    double hue() const;
    double saturation() const;
    // Rec. 601 luma, 0-255.
    double luma() const;
    // The largest channel difference (alpha left out).
    int distance(const Rgba& other) const;
    bool isBlack() const { return r == 0 && g == 0 && b == 0; }
    std::string text() const;
};

// A frame read back from the offscreen target, top row first.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Rgba at(int x, int yFromTop) const;
    // Share (0-1) of the pixels that differ from `other` by more than `tolerance` in a channel.
    double differingShare(const Frame& other, int tolerance = 8) const;
};

// The pixel of a picture file (through the image cache) at a texel, top row first.
Rgba texel(const std::string& picturePath, int x, int yFromTop);

// Boots the game with the GL renderer into an offscreen target of a chosen window size. One
// EGL context serves the whole program; each test gets its own renderer. Tests are skipped
// (with the reason) where no context can be made.
class GameRenderTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sizes the target and launches a harness drawing through the GL renderer; every stepped
    // frame is drawn. The loading scene is running, no frame stepped yet.
    void boot(int width, int height, HarnessOptions options = {});
    // Boots at 480 x 800 with the tutorial done, goes straight to a new board of level index 0
    // and steps until the deal has landed (`waitForDeal`), or not at all.
    GameLayer* bootIntoDealtBoard(bool waitForDeal = true);

    // Steps `n` frames without drawing them (the renderer detached), for stretches no check
    // looks at; the frames after it are drawn again.
    void fastForward(int n);

    // The frame last drawn by a stepped frame.
    Frame read();
    // Draws `root` once more as it stands (no time passes) and reads it back.
    Frame drawNow(engine::Node* root);
    // The running scene drawn again as it stands.
    Frame drawNow();
    // The pixel under a design point (origin bottom left) of the current window.
    Rgba atDesign(const Frame& frame, engine::Point designPoint) const;
    // Mean luma of the square of design points of half side `halfSide` about `centre`,
    // sampled a design point apart.
    double meanLuma(const Frame& frame, engine::Point centre, float halfSide) const;
    // The viewport of the design area in whole pixels, origin bottom left.
    struct PixelRect {
        int left = 0, bottom = 0, right = 0, top = 0;
    };
    PixelRect viewportPixels() const;
    // Writes the frame as renders/<name>.png in the build folder, for people to look at.
    void save(const Frame& frame, const std::string& name) const;

    GameHarness& game() { return *harness_; }
    engine::GlRenderer& renderer() { return *renderer_; }
    // The host's window changed size: the target takes the new size and the view is told.
    void resizeWindow(int width, int height);
    // The GL surface is lost and made again, as a phone's second surface (nothing stepped).
    void loseSurface();
    // Ends the harness and makes a new renderer, so that the next boot starts from empty
    // caches (pictures packed into atlas pages afresh).
    void remakeRenderer();

    // Frames of 1/60 s from the start of a full board's deal to its last star landing.
    static constexpr int kDealFrames = 180;
    // Frames the top bar takes to fade in once the deal has landed.
    static constexpr int kTopBarFadeFrames = 120;

private:
    engine::OffscreenContext* context_ = nullptr;
    std::unique_ptr<engine::GlRenderer> renderer_;
    std::unique_ptr<GameHarness> harness_;
};

}  // namespace hexstars::test
