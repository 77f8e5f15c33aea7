#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tests/render/RenderFixture.h"

namespace engine {
namespace {

class LabelRenderTest : public RenderTest {
protected:
    // The picture pixel (column, row from the top) at a design point of a window letterboxed at
    // `scale`.
    static Point atDesignPixel(Point design, float scale, int width, int height) {
        const float left = (static_cast<float>(width) - 480 * scale) / 2;
        const float bottom = (static_cast<float>(height) - 800 * scale) / 2;
        return {left + design.x * scale, static_cast<float>(height) - (bottom + design.y * scale)};
    }

    // Pixels of the label's box (in design points) brighter than `threshold` in red.
    int litPixels(const Picture& picture, const Label& label, int threshold = 128) const {
        const Rect box = label.bounds();
        int lit = 0;
        // Takes one sample per design point, not per window pixel, so the count does not grow with
        // the window.
        for (float y = box.minY(); y < box.maxY(); y += 1) {
            for (float x = box.minX(); x < box.maxX(); x += 1) {
                if (atDesign(picture, {x, y}).r > threshold) ++lit;
            }
        }
        return lit;
    }
};

TEST_F(LabelRenderTest, TextIsDrawnInTheLabelColourInsideItsBox) {
    Scene* scene = Scene::create();
    Label* label = Label::create("12345", "fonts/Marker Felt.ttf", 40);
    label->setPosition(240, 400);
    label->setColour({255, 0, 0});
    scene->addChild(label);
    const Picture picture = draw(scene);
    save(picture, "label_red");
    EXPECT_GT(litPixels(picture, *label), 100) << "glyph pixels in the box";
    const Rect box = label->bounds();
    EXPECT_EQ(atDesign(picture, {box.minX() - 5, box.minY() - 5}).r, 0) << "nothing outside the box";
    // Only red: the label colour tints white coverage.
    int greenish = 0;
    // Samples the row at the label's own y. Each comparison adds 0 or 1, and green up to 8 is
    // tolerated.
    for (float x = box.minX(); x < box.maxX(); x += 1) greenish += atDesign(picture, {x, 400}).g > 8;
    EXPECT_EQ(greenish, 0);
}

TEST_F(LabelRenderTest, SystemFontNameFallsBackToTheBundledSans) {
    Scene* scene = Scene::create();
    Label* label = Label::create("Score", "Arial", 32);
    label->setPosition(240, 400);
    scene->addChild(label);
    ASSERT_NE(label->font(), nullptr);
    EXPECT_GT(litPixels(draw(scene), *label), 50);
}

TEST_F(LabelRenderTest, TextIsRasterisedOncePerText) {
    Scene* scene = Scene::create();
    Label* label = Label::create("100", "fonts/Marker Felt.ttf", 24);
    label->setPosition(240, 400);
    scene->addChild(label);
    const std::size_t before = renderer().labelRasterisations();
    draw(scene);
    draw(scene);
    draw(scene);
    EXPECT_EQ(renderer().labelRasterisations(), before + 1) << "three frames of one text";
    label->setText("200");
    const Picture changed = draw(scene);
    draw(scene);
    EXPECT_EQ(renderer().labelRasterisations(), before + 2) << "one more for the new text";
    EXPECT_GT(litPixels(changed, *label), 20);
}

// A window at `scale` times the design size, letterboxed as a browser's device pixels or a
// scaled desktop window are: the text is the font's own rasterisation at that scale, copied
// pixel for pixel, not a picture made at one size and stretched to another.
TEST_F(LabelRenderTest, TextIsRasterisedAtTheWindowsScaleAndCopiedPixelForPixel) {
    const struct {
        int width;
        int height;
        float scale;
    } windows[] = {{288, 480, 0.6f}, {480, 800, 1.0f}, {720, 1200, 1.5f}, {1440, 3000, 3.0f}};
    for (const auto& window : windows) {
        setWindow(window.width, window.height);
        Scene* scene = Scene::create();
        Label* label = Label::create("Pick a colour", "fonts/Marker Felt.ttf", 16);
        label->setPosition(240, 400);
        scene->addChild(label);
        const Picture picture = draw(scene);
        const TextBitmap text = label->font()->rasterise(label->text(), 16 * window.scale);
        ASSERT_GT(text.width, 0);
        // The bitmap's place: centred on the label, within a pixel or two.
        const Point centre = atDesignPixel({240, 400}, window.scale, window.width, window.height);
        int best = 256;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int left = static_cast<int>(centre.x) - text.width / 2 + dx;
                const int top = static_cast<int>(centre.y) - text.height / 2 + dy;
                int worst = 0;
                for (int y = 0; y < text.height && worst < best; ++y) {
                    for (int x = 0; x < text.width; ++x) {
                        const int drawn = picture.at(left + x, top + y).r;
                        worst = std::max(worst, std::abs(drawn - text.alpha[static_cast<std::size_t>(y) * text.width + x]));
                    }
                }
                best = std::min(best, worst);
            }
        }
        EXPECT_LE(best, 2) << "scale " << window.scale << ": the drawn text is the rasterised text, texel for pixel";
    }
}

TEST_F(LabelRenderTest, EmptyTextDrawsNothing) {
    Scene* scene = Scene::create();
    Label* label = Label::create("", "fonts/Marker Felt.ttf", 24);
    label->setPosition(240, 400);
    scene->addChild(label);
    draw(scene);
    // Empty text must not even send an empty quad, which would show up as a call.
    EXPECT_EQ(renderer().lastDrawCalls(), 0);
}

}  // namespace
}  // namespace engine
