#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/egl/OffscreenContext.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine {

class Node;
class Scene;
class Texture;

// One pixel of a read-back picture.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool near(const Rgba& o, int tolerance) const;
    std::string text() const;
};

// Plain colours the render tests draw and look for.
inline const Rgba kRed{255, 0, 0, 255};
inline const Rgba kGreen{0, 255, 0, 255};
inline const Rgba kBlue{0, 0, 255, 255};
inline const Rgba kWhite{255, 255, 255, 255};
inline const Rgba kBlack{0, 0, 0, 255};

// A picture read back from the offscreen target, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Rgba at(int x, int yFromTop) const;
    // Share (0..1) of the pixels that differ from `other` by more than `tolerance` in a channel.
    double differingShare(const Picture& other, int tolerance = 8) const;
};

// A solid picture of `width` x `height` in the given colour (alpha 0-255), made in memory.
Texture* solidTexture(const std::string& name, int width, int height, Rgba colour);

// Draws through a real GLES2 context on EGL's surfaceless platform, one for the whole test
// program. Tests are skipped (with the reason) where no such context can be made.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window size in pixels; the design area (480 x 800) is letterboxed.
    void setWindow(int width, int height);
    // Draws `root` once (no time passes) and reads the frame back.
    Picture draw(Node* root);
    // Runs `scene` and steps the director `frames` frames of 1/60 s, drawing each; returns the
    // last frame.
    Picture run(Scene* scene, int frames);
    Picture step(int frames);
    Picture read();
    // The pixel under a design point (origin bottom left) of the current window.
    Rgba atDesign(const Picture& picture, Point designPoint) const;
    // Writes the picture as renders/<name>.png in the build folder, for people to look at.
    void save(const Picture& picture, const std::string& name) const;

    static std::string assetRoot();

    GlRenderer& renderer() { return *renderer_; }
    OffscreenContext& context() { return *context_; }

private:
    GlRenderer* renderer_ = nullptr;
    OffscreenContext* context_ = nullptr;
};

}  // namespace engine
