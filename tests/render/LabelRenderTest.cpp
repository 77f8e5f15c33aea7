#include <gtest/gtest.h>

#include "tests/render/RenderFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class LabelRenderTest : public RenderTest {
protected:
    // Pixels of the label's box (in design points) brighter than `threshold` in red.
    int litPixels(const Picture& picture, const Label& label, int threshold = 128) const {
        const Rect box = label.bounds();
        int lit = 0;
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
    for (float x = box.minX(); x < box.maxX(); x += 1) greenish += atDesign(picture, {x, 400}).g > 8;
    EXPECT_EQ(greenish, 0);
}

TEST_F(LabelRenderTest, SystemFontNameFallsBackToTheBundledSans) {
    Scene* scene = Scene::create();
    Label* label = Label::create("Score", "Arial", 32);
    label->setPosition(240, 400);
    scene->addChild(label);
    ASSERT_NE(label->getFont(), nullptr);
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
    label->setString("200");
    const Picture changed = draw(scene);
    draw(scene);
    EXPECT_EQ(renderer().labelRasterisations(), before + 2) << "one more for the new text";
    EXPECT_GT(litPixels(changed, *label), 20);
}

TEST_F(LabelRenderTest, EmptyTextDrawsNothing) {
    Scene* scene = Scene::create();
    Label* label = Label::create("", "fonts/Marker Felt.ttf", 24);
    label->setPosition(240, 400);
    scene->addChild(label);
    draw(scene);
    EXPECT_EQ(renderer().lastDrawCalls(), 0);
}

}  // namespace
}  // namespace engine
