/*
 * Checks that a node class of the test's own can draw itself with nothing but the Painter calls it
 * makes in drawContent. Banner turns corners of its own box into world points and lays two
 * coloured quads, then a picture. The test puts it in a scene, draws through the render fixture
 * and reads single points back from the picture. The order of laying carries the result: the
 * square must come after the bands to be seen over them.
 */
#include <gtest/gtest.h>

#include "engine/base/Retained.h"
#include "engine/scene/Painter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture.h"
#include "tests/render/RenderFixture.h"

namespace engine {
namespace {

// A node type the renderer has never heard of: a banner of two bands side by side (red, blue),
// laid as one run of quads of a white picture, with a green square laid over its middle.
class Banner : public Node {
public:
    static Banner* create(Texture* white) {
        auto* banner = autoreleased(new Banner());
        banner->white_ = white;
        banner->setContentSize({120, 60});
        return banner;
    }

    void drawContent(Painter& painter, const AffineTransform& world, float opacity) const override {
        const Size box = contentSize();
        const Painter::Run run = painter.layRun(*white_, BlendMode::Alpha, 2);
        // The count is checked before any quad is written. ASSERT returns from drawContent only,
        // so on a short run this draw lays nothing and the test body goes on.
        ASSERT_EQ(run.count, 2u) << "a run of two quads fits in one run";
        const std::uint32_t colours[2] = {packColour(255, 0, 0, opacity), packColour(0, 0, 255, opacity)};
        for (std::size_t band = 0; band < 2; ++band) {
            // The box is 120 wide, so band 0 spans 0 to 60 and band 1 spans 60 to 120.
            const float left = box.width / 2 * static_cast<float>(band);
            const float right = left + box.width / 2;
            const Point bl = world.apply({left, 0}), br = world.apply({right, 0});
            const Point tl = world.apply({left, box.height}), tr = world.apply({right, box.height});
            const std::uint32_t colour = colours[band];
            run.quads[band].corners[0] = {bl.x, bl.y, run.left, run.bottom, colour};
            run.quads[band].corners[1] = {br.x, br.y, run.right, run.bottom, colour};
            run.quads[band].corners[2] = {tl.x, tl.y, run.left, run.top, colour};
            run.quads[band].corners[3] = {tr.x, tr.y, run.right, run.top, colour};
        }
        const float side = 20;
        // Puts the square from (50, 20) to (70, 40), across the seam of the bands at x = 60.
        const Point origin{(box.width - side) / 2, (box.height - side) / 2};
        const Point square[4] = {world.apply(origin), world.apply({origin.x + side, origin.y}),
                                 world.apply({origin.x, origin.y + side}), world.apply({origin.x + side, origin.y + side})};
        // 20 / 8 = 2.5 stretches an 8 pixel picture to the square's side, so the divisor has to
        // match the size of the texture passed to create.
        const AffineTransform scaled{side / 8, 0, 0, side / 8, 0, 0};
        painter.layPicture(*white_, square, scaled.then(world), Rgb8{0, 255, 0}, opacity, BlendMode::Alpha);
    }

private:
    Retained<Texture> white_;
};

class UnknownNodeRenderTest : public RenderTest {};

// The banner shows where it stands, kept frame after kept frame, and leaves nothing behind
// when it moves.
TEST_F(UnknownNodeRenderTest, ANewNodeTypeDrawsThroughThePainter) {
    Scene* scene = Scene::create();
    Banner* banner = Banner::create(solidTexture("banner-white", 8, 8, {255, 255, 255, 255}));
    banner->setAnchorPoint({0, 0});
    banner->setPosition({100, 300});
    scene->addChild(banner);
    struct Case {
        Point at;
        Rgba expected;
        const char* what;
    };
    const auto check = [&](const Picture& picture, Point origin, const char* moment) {
        // With the origin at (100, 300) the points are (115, 330), (205, 330), (160, 330) and
        // (160, 370), the last one 10 above the top edge at 360. They hold only while the banner's
        // anchor is its lower left corner.
        const Case cases[] = {{{origin.x + 15, origin.y + 30}, kRed, "the left band"},
                              {{origin.x + 105, origin.y + 30}, kBlue, "the right band"},
                              {{origin.x + 60, origin.y + 30}, kGreen, "the square over the middle"},
                              {{origin.x + 60, origin.y + 70}, kBlack, "above the banner"}};
        for (const Case& c : cases) {
            const Rgba seen = atDesign(picture, c.at);
            EXPECT_TRUE(seen.near(c.expected, 2))
                << moment << ", " << c.what << ": expected " << c.expected.text() << ", saw " << seen.text();
        }
    };
    Picture picture;
    // Each draw replaces the picture, so the fourth frame is the one saved and checked.
    for (int frame = 0; frame < 4; ++frame) picture = draw(scene);
    save(picture, "unknown_node");
    check(picture, {100, 300}, "standing");

    banner->setPosition({200, 500});
    picture = draw(scene);
    check(picture, {200, 500}, "moved");
    // This is the left band's point from before the move; the banner now starts at (200, 500) and
    // cannot cover it.
    EXPECT_TRUE(atDesign(picture, {115, 330}).near(kBlack, 2)) << "the old place is cleared after the move";
}

}  // namespace
}  // namespace engine
