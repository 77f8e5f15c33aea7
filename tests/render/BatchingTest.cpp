/*
 * Builds small scenes, draws each once and reads the renderer's counters for that frame: draw
 * calls, quads and covered fragments. Together the tests fix what may be merged into one run, what
 * ends a run, and what is left out altogether. The counters describe the last frame, so each check
 * has to follow its own draw.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Geometry.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/render/RenderFixture.h"

namespace engine {
namespace {

class BatchingTest : public RenderTest {};

TEST_F(BatchingTest, SpritesOfOnePictureTakeOneDrawCall) {
    Scene* scene = Scene::create();
    // Lays the stars out in 20 columns and 10 rows, the last at x = 20 + 19 * 22 = 438 and y = 20
    // + 9 * 40 = 380. Each has its own rotation, so differing transforms must not split the run.
    for (int i = 0; i < 200; ++i) {
        Sprite* star = Sprite::create("pic/s1.png");
        star->setPosition(20.0f + (i % 20) * 22, 20.0f + (i / 20) * 40);
        star->setRotation(static_cast<float>(i * 7));
        scene->addChild(star);
    }
    draw(scene);
    EXPECT_EQ(renderer().lastDrawCalls(), 1);
}

// Different small pictures share an atlas page, so a board of five colours mixed with cell
// frames still goes out in one run.
TEST_F(BatchingTest, MixedSmallPicturesShareOneRun) {
    Scene* scene = Scene::create();
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 11; ++column) {
            Sprite* frame = Sprite::create("pic/biankuang.png");
            frame->setAnchorPoint({0, 0});
            frame->setPosition(column * 41.6f, row * 36.0f);
            scene->addChild(frame, 2);
            // Cycles through s1 to s5: row 1, column 0 gives 11 % 5 = 1 and so s2. Frames are
            // added at order 2 and stars at order 4, although the loop creates them in turns.
            const std::string path = "pic/s" + std::to_string(1 + (row * 11 + column) % 5) + ".png";
            Sprite* star = Sprite::create(path);
            star->setAnchorPoint({0, 0});
            star->setPosition(column * 41.6f, row * 36.0f);
            scene->addChild(star, 4);
        }
    }
    const Picture picture = draw(scene);
    save(picture, "batching_board");
    EXPECT_EQ(renderer().lastDrawCalls(), 1);
    // 10 * 11 cells with a frame and a star each make 220 quads, which shows that the single call
    // did not come from skipped sprites.
    EXPECT_EQ(renderer().lastFrameStats().quads, 220);
}

TEST_F(BatchingTest, ARunEndsWhereTheBlendModeOrTextureChanges) {
    struct Case {
        const char* name;
        int sprites;
        bool alternateBlend;
        bool labelInMiddle;
        int drawCalls;
    };
    // Six sprites with alternating blend modes never have two alike in a row, so each needs its
    // own call. With the label, sprites 0 to 5 form one run, the label a second and sprites 6 to 9
    // a third.
    const Case cases[] = {
        {"one blend mode", 10, false, false, 1},
        {"alternating blend modes", 6, true, false, 6},
        {"a label between sprites", 10, false, true, 3},
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        for (int i = 0; i < c.sprites; ++i) {
            Sprite* sprite = Sprite::create("pic/fire.png");
            sprite->setPosition(40.0f + i * 30, 400);
            if (c.alternateBlend && i % 2 == 1) sprite->setBlendMode(BlendMode::Additive);
            scene->addChild(sprite);
            // The label is added right after the middle sprite, so it falls between sprites in
            // drawing order even though it is placed elsewhere on the screen.
            if (c.labelInMiddle && i == c.sprites / 2) {
                Label* label = Label::create("7", "fonts/Marker Felt.ttf", 20);
                label->setPosition(240, 300);
                scene->addChild(label);
            }
        }
        draw(scene);
        EXPECT_EQ(renderer().lastDrawCalls(), c.drawCalls) << c.name;
    }
}

TEST_F(BatchingTest, NodesOutsideTheDesignAreaCostNothing) {
    Scene* scene = Scene::create();
    for (int i = 0; i < 30; ++i) {
        Sprite* star = Sprite::create("pic/s2.png");
        star->setPosition(100, 900.0f + i * 40);  // above the screen, as dealt stars start
        scene->addChild(star);
    }
    draw(scene);
    // Zero calls, not one with nothing in it: the nodes are dropped before a run is started.
    EXPECT_EQ(renderer().lastDrawCalls(), 0);
}

// Counting fragments, each quad adds the pixels it covers within the surface: its area when it
// lies inside, whatever it is turned by, and only the part on the surface when it reaches out.
TEST_F(BatchingTest, CountedFragmentsAreEachQuadsCoveredPixels) {
    struct Case {
        const char* name;
        Point position;  // of the picture's centre, design points (one a pixel here)
        float rotation;  // degrees
        double fragments;
    };
    // The block is 40 by 20 around its centre. At x = 0 half its width remains, 20 * 20 = 400; at
    // the corner half of each side remains, 20 * 10 = 200. Turning it by 30 degrees inside the
    // surface keeps the full 800.
    const Case cases[] = {
        {"inside", {240, 400}, 0, 40.0 * 20},
        {"turned inside", {240, 400}, 30, 40.0 * 20},
        {"half off the left edge", {0, 400}, 0, 20.0 * 20},
        {"a quarter on the surface at a corner", {0, 0}, 0, 20.0 * 10},
        {"off the surface", {-100, 400}, 0, 0},
    };
    // Counting is switched on for this test alone and off again at the end. The checks in the loop
    // are EXPECT, so a failing case still reaches that last line.
    renderer().setCountFragments(true);
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        Sprite* picture = Sprite::withTexture(solidTexture("fragments-block", 40, 20, {255, 255, 255, 255}));
        picture->setPosition(c.position.x, c.position.y);
        picture->setRotation(c.rotation);
        scene->addChild(picture);
        draw(scene);
        // The tolerance of half a pixel leaves room for rounding in the turned quad's corners.
        EXPECT_NEAR(renderer().lastFrameStats().fragments, c.fragments, 0.5) << c.name;
    }
    renderer().setCountFragments(false);
}

}  // namespace
}  // namespace engine
