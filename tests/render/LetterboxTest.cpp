/*
 * Draws a design area of 480 × 800 points in windows of several shapes and checks where it lands.
 * Each test sets the window size first, builds a scene, draws it and reads pixels back from the
 * picture. The first test compares every pixel with the viewport the Director reports, and the
 * second draws real pictures and saves them under the window's name. The window list at the end
 * drives both.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/render/RenderFixture.h"

namespace engine {
namespace {

struct WindowCase {
    int width;
    int height;
    // Ends both the test's name and the saved picture's, so it has to be unique and hold only
    // characters that GoogleTest accepts in names.
    const char* name;
};

class LetterboxTest : public RenderTest, public ::testing::WithParamInterface<WindowCase> {};

// A white design area of 480 x 800 points: every pixel of the viewport is white and every
// pixel outside it black, so nothing is cut and the borders stay clear.
TEST_P(LetterboxTest, BordersAreBlackAndTheDesignAreaIsWhole) {
    const WindowCase window = GetParam();
    setWindow(window.width, window.height);
    Scene* scene = Scene::create();
    Sprite* area = Sprite::withTexture(solidTexture("design-white", 480, 800, {255, 255, 255, 255}));
    // Anchored at its lower left corner and left at the origin, the sprite fills the design area
    // exactly.
    area->setAnchorPoint({0, 0});
    scene->addChild(area);
    const Picture picture = draw(scene);

    // In the 1200 × 700 window the height limits the scale to 700 / 800 = 0.875, so the viewport
    // is 420 × 700 and runs from x 390 to 810.
    const Rect viewport = Director::shared().view().viewport();
    const int left = static_cast<int>(std::lround(viewport.minX()));
    const int bottom = static_cast<int>(std::lround(viewport.minY()));
    const int right = left + static_cast<int>(std::lround(viewport.size.width));
    const int top = bottom + static_cast<int>(std::lround(viewport.size.height));
    // An empty viewport would pass the aspect check as 0 against 0 and leave no inside pixel to
    // test.
    ASSERT_GT(right - left, 0);
    // Multiplied crosswise to avoid a division; one pixel too many in width shifts the difference
    // by 800, so the tolerance allows for that much rounding.
    EXPECT_NEAR((right - left) * 800.0, (top - bottom) * 480.0, 800.0) << "aspect kept";

    int wrongInside = 0, wrongOutside = 0;
    for (int y = 0; y < picture.height; ++y) {
        // Picture rows count from the top, the viewport from the bottom.
        const int yUp = picture.height - 1 - y;
        for (int x = 0; x < picture.width; ++x) {
            const Rgba p = picture.at(x, y);
            const bool inside = x >= left && x < right && yUp >= bottom && yUp < top;
            if (inside && !(p.r == 255 && p.g == 255 && p.b == 255)) ++wrongInside;
            if (!inside && !(p.r == 0 && p.g == 0 && p.b == 0)) ++wrongOutside;
        }
    }
    EXPECT_EQ(wrongInside, 0) << window.name << ": design pixels not drawn";
    EXPECT_EQ(wrongOutside, 0) << window.name << ": border pixels not black";
}

// The real background in each window size, for people to look at.
TEST_P(LetterboxTest, BackgroundFillsTheViewport) {
    const WindowCase window = GetParam();
    setWindow(window.width, window.height);
    Scene* scene = Scene::create();
    Sprite* background = Sprite::create("pic/mainbackS.png");
    background->setAnchorPoint({0, 0});
    scene->addChild(background);
    Sprite* star = Sprite::create("pic/s4.png");
    star->setPosition(240, 400);
    scene->addChild(star);
    const Picture picture = draw(scene);
    save(picture, std::string("letterbox_") + window.name);
    const Rgba corner = atDesign(picture, {2, 2});
    EXPECT_GT(corner.r + corner.g + corner.b, 0) << "the background reaches the design corner";
    const Rgba centre = atDesign(picture, {240, 400});
    EXPECT_GT(centre.r, 150) << "the red star at the centre: " << centre.text();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LetterboxTest,
                         ::testing::Values(WindowCase{480, 800, "480x800"}, WindowCase{1080, 1920, "1080x1920"},
                                           WindowCase{800, 800, "800x800"}, WindowCase{1200, 700, "1200x700"}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
