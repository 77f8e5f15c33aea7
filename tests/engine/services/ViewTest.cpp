/*
 * Feeds a View a frame size in pixels and a 480 by 800 design, then checks the scale, the viewport
 * and the conversion from window pixels to design points. Each case sets both sizes on a fresh
 * View before reading anything back. Pixels count y downwards while design points count y upwards,
 * so the viewport's top edge is design y 800.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/View.h"

namespace engine {
namespace {

struct LetterboxCase {
    Size frame;
    float scale;
    // In window pixels: a 1080x1920 frame takes the smaller of 1080/480 = 2.25 and 1920/800 = 2.4,
    // so the picture is 1800 high with (1920 - 1800) / 2 = 60 above and below.
    Rect viewport;
    Point pixel;          // window pixel, y down
    Point expectedDesign;
};

TEST(ViewTest, LetterboxKeepsTheWholeDesignVisible) {
    const std::vector<LetterboxCase> cases = {
        {{480, 800}, 1, {{0, 0}, {480, 800}}, {0, 0}, {0, 800}},
        {{480, 800}, 1, {{0, 0}, {480, 800}}, {240, 400}, {240, 400}},
        {{1080, 1920}, 2.25f, {{0, 60}, {1080, 1800}}, {540, 60}, {240, 800}},
        {{1080, 1920}, 2.25f, {{0, 60}, {1080, 1800}}, {1080, 1860}, {480, 0}},
        {{800, 800}, 1, {{160, 0}, {480, 800}}, {160, 800}, {0, 0}},
        {{800, 800}, 1, {{160, 0}, {480, 800}}, {640, 0}, {480, 800}},
    };
    for (const LetterboxCase& c : cases) {
        View view;
        view.setPixelSize(c.frame.width, c.frame.height);
        view.setDesignResolution(480, 800, FitPolicy::Letterbox);
        SCOPED_TRACE(::testing::Message() << "frame " << c.frame.width << "x" << c.frame.height << " pixel ("
                                          << c.pixel.x << ", " << c.pixel.y << ")");
        EXPECT_FLOAT_EQ(view.scale(), c.scale);
        EXPECT_FLOAT_EQ(view.viewport().origin.x, c.viewport.origin.x);
        EXPECT_FLOAT_EQ(view.viewport().origin.y, c.viewport.origin.y);
        EXPECT_FLOAT_EQ(view.viewport().size.width, c.viewport.size.width);
        EXPECT_FLOAT_EQ(view.viewport().size.height, c.viewport.size.height);
        EXPECT_EQ(view.visibleSize(), (Size{480, 800}));
        EXPECT_EQ(view.visibleOrigin(), (Point{0, 0}));
        const Point design = view.toDesign(c.pixel);
        EXPECT_NEAR(design.x, c.expectedDesign.x, 1e-3);
        EXPECT_NEAR(design.y, c.expectedDesign.y, 1e-3);
    }
}

TEST(ViewTest, PointsInTheBordersFallOutsideTheDesignArea) {
    View view;
    view.setPixelSize(800, 800);
    view.setDesignResolution(480, 800, FitPolicy::Letterbox);
    // The borders are 160 pixels wide here, so x 10 maps to 10 - 160 = -150 and x 790 to 630: the
    // conversion does not clamp.
    EXPECT_LT(view.toDesign({10, 400}).x, 0);
    EXPECT_GT(view.toDesign({790, 400}).x, 480);
}

TEST(ViewTest, LetterboxIsPolicyTwo) { EXPECT_EQ(static_cast<int>(FitPolicy::Letterbox), 2); }

}  // namespace
}  // namespace engine
