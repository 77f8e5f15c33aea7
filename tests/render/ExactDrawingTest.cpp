#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "tests/render/RenderFixture.h"

namespace engine {
namespace {

constexpr int kSide = 8;

// Every texel a colour of its own, fully opaque.
Rgba texelColour(int x, int yFromTop) { return {30 * x + 10, 30 * yFromTop + 10, 200 - 20 * x, 255}; }

Texture* patternTexture() {
    std::vector<std::uint8_t> pixels(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Rgba c = texelColour(x, y);
            std::uint8_t* at = &pixels[static_cast<std::size_t>(y * kSide + x) * 4];
            at[0] = static_cast<std::uint8_t>(c.r);
            at[1] = static_cast<std::uint8_t>(c.g);
            at[2] = static_cast<std::uint8_t>(c.b);
            at[3] = 255;
        }
    }
    return Texture::withPixels("bench/pattern", kSide, kSide, std::move(pixels));
}

// Enough sprites of the picture for the batcher's nearest-sampled stretch.
constexpr int kSprites = 300;

struct Offset {
    float x;
    float y;
};

class ExactDrawingTest : public RenderTest, public testing::WithParamInterface<Offset> {};

// Pictures drawn unscaled at a fraction of a pixel land on whole pixels and show their texels
// exactly, neither blurred between neighbours nor blended with what lies below.
TEST_P(ExactDrawingTest, UnscaledPicturesShowTheirTexelsAtWholePixels) {
    const Offset offset = GetParam();
    setWindow(480, 800);
    Texture* texture = patternTexture();
    Scene* scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::withTexture(texture);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(20.0f * (i % 20) + 10 + offset.x, 20.0f * (i / 20) + 10 + offset.y);
        scene->addChild(sprite);
    }
    const Picture picture = draw(scene);
    // The first sprite's corner, rounded to the pixel grid.
    const int left = static_cast<int>(std::lround(10 + offset.x));
    const int bottom = static_cast<int>(std::lround(10 + offset.y));
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Rgba drawn = picture.at(left + x, picture.height - 1 - (bottom + kSide - 1 - y));
            EXPECT_TRUE(drawn.near(texelColour(x, y), 1))
                << "texel (" << x << ", " << y << ") at offset (" << offset.x << ", " << offset.y << ") drawn as "
                << drawn.text() << ", the picture has " << texelColour(x, y).text();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, ExactDrawingTest,
                         testing::Values(Offset{0, 0}, Offset{0.3f, 0.7f}, Offset{0.49f, 0.2f}, Offset{0.75f, 0.5f}));

}  // namespace
}  // namespace engine
