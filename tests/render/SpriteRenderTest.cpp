/*
 * Compares sprites drawn by the renderer with colours worked out beforehand. The tests build a
 * small scene, mostly of solid squares, draw it without running the director and probe single
 * design points. At the fixture's 480 x 800 window one design unit is one pixel, and what no
 * sprite covers is opaque black. Probe points are chosen so that a broken rule would show a
 * different colour there.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/ImageCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/render/RenderFixture.h"

namespace engine {
namespace {

// The anchor is the centre unless a test changes it, so a 40 square at (100, 100) covers 80 to 120
// both ways.
Sprite* solidSprite(const char* name, Rgba colour, Point position, int size = 40) {
    Sprite* sprite = Sprite::withTexture(solidTexture(name, size, size, colour));
    sprite->setPosition(position);
    return sprite;
}

class SpriteRenderTest : public RenderTest {};

// Each star picture drawn the way the board places it (anchor at the bottom-left corner)
// shows its own centre colour at the centre of its cell.
TEST_F(SpriteRenderTest, StarPicturesShowTheirColourAtTheCellCentre) {
    struct Case {
        const char* path;
        Point cell;
    };
    const Case cases[] = {{"pic/s1.png", {20.8f, 0}},  {"pic/s2.png", {62.4f, 36}},  {"pic/s3.png", {104, 72}},
                          {"pic/s4.png", {145.5f, 108}}, {"pic/s5.png", {187, 324}}, {"pic/s1B.png", {400, 288}}};
    Scene* scene = Scene::create();
    for (const Case& c : cases) {
        Sprite* star = Sprite::create(c.path);
        ASSERT_TRUE(star->texture()->isValid()) << c.path;
        star->setAnchorPoint({0, 0});
        star->setPosition(c.cell);
        scene->addChild(star);
    }
    const Picture picture = draw(scene);
    save(picture, "sprite_stars");
    for (const Case& c : cases) {
        Texture* texture = ImageCache::shared().textureForPath(c.path);
        const int w = texture->width();
        const int h = texture->height();
        const std::uint8_t* centre = texture->pixels().data() + (static_cast<std::size_t>(h / 2) * w + w / 2) * 4;
        // A translucent centre would mix with the black ground and no longer match the file's own
        // colour.
        ASSERT_EQ(centre[3], 255) << c.path << " is expected to be opaque at its centre";
        const Rgba expected{centre[0], centre[1], centre[2], 255};
        // With the anchor at the bottom-left corner, the centre lies half a picture up and right
        // of the cell point. The tolerance of 6 leaves room for cells such as x 20.8 that fall
        // between pixels.
        const Rgba seen = atDesign(picture, {c.cell.x + w / 2.0f, c.cell.y + h / 2.0f});
        EXPECT_TRUE(seen.near(expected, 6)) << c.path << ": expected " << expected.text() << ", saw " << seen.text();
    }
}

TEST_F(SpriteRenderTest, OpacityMultipliesDownTheTree) {
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    parent->setOpacity(128);
    scene->addChild(parent);
    Sprite* child = solidSprite("opacity-red", kRed, {100, 100});
    child->setOpacity(128);
    parent->addChild(child);
    Sprite* alone = solidSprite("opacity-red-alone", kRed, {300, 100});
    alone->setOpacity(128);
    scene->addChild(alone);

    const Picture picture = draw(scene);
    const Rgba both = atDesign(picture, {100, 100});
    const Rgba single = atDesign(picture, {300, 100});
    // 128 / 255 x 128 / 255 x 255 is about 64; the lone sprite keeps 128.
    EXPECT_NEAR(both.r, 64, 3) << "parent 128 x child 128 over black: " << both.text();
    EXPECT_NEAR(single.r, 128, 3) << single.text();
    EXPECT_EQ(both.g, 0);
}

TEST_F(SpriteRenderTest, HigherZDrawsOnTopAndEqualZKeepsArrivalOrder) {
    Scene* scene = Scene::create();
    // The higher z is added first, so arrival order alone would put blue on top at x 105, where
    // the two squares overlap.
    scene->addChild(solidSprite("z-red-high", kRed, {100, 400}), 2);
    scene->addChild(solidSprite("z-blue-low", kBlue, {110, 400}), 1);
    scene->addChild(solidSprite("z-red-first", kRed, {300, 400}), 0);
    scene->addChild(solidSprite("z-blue-second", kBlue, {310, 400}), 0);
    // A child with a negative z draws under its parent's own picture.
    Sprite* parent = solidSprite("z-white-parent", kWhite, {240, 200});
    // Child positions count from the parent's bottom-left corner, so (20, 20) is the middle of the
    // 40 square, at (240, 200) in the scene. The blue child is as large as the parent and stays
    // fully hidden.
    parent->addChild(solidSprite("z-blue-under", kBlue, {20, 20}), -1);
    parent->addChild(solidSprite("z-red-over", kRed, {20, 20}, 10), 1);
    scene->addChild(parent);

    const Picture picture = draw(scene);
    save(picture, "sprite_zorder");
    EXPECT_TRUE(atDesign(picture, {105, 400}).near(kRed, 2)) << "z 2 over z 1";
    EXPECT_TRUE(atDesign(picture, {305, 400}).near(kBlue, 2)) << "later arrival over earlier at equal z";
    // The red child covers only 235 to 245 by 195 to 205, so this point misses it and shows the
    // parent.
    EXPECT_TRUE(atDesign(picture, {232, 192}).near(kWhite, 2)) << "negative z under the parent";
    EXPECT_TRUE(atDesign(picture, {240, 200}).near(kRed, 2)) << "positive z over the parent";
}

TEST_F(SpriteRenderTest, ColourTintsThePicture) {
    Scene* scene = Scene::create();
    Sprite* sprite = solidSprite("tint-white", kWhite, {240, 400});
    // The tint multiplies the picture's channels, and white is 255 in each, so the tint itself is
    // seen.
    sprite->setColour({0, 200, 0});
    scene->addChild(sprite);
    const Rgba seen = atDesign(draw(scene), {240, 400});
    EXPECT_TRUE(seen.near({0, 200, 0, 255}, 2)) << seen.text();
}

TEST_F(SpriteRenderTest, InvisibleNodesHideTheirChildren) {
    Scene* scene = Scene::create();
    Node* hidden = Node::create();
    hidden->setVisible(false);
    hidden->addChild(solidSprite("hidden-red", kRed, {240, 400}));
    scene->addChild(hidden);
    // The child is not hidden itself; only its parent keeps it from being drawn.
    EXPECT_TRUE(atDesign(draw(scene), {240, 400}).near(kBlack, 0));
}

TEST_F(SpriteRenderTest, AnchorScaleAndClockwiseRotationPlaceThePicture) {
    Scene* scene = Scene::create();
    // 40 x 10 picture, anchor at its left end, rotated 90 degrees clockwise: it then hangs
    // down from the anchor.
    Sprite* bar = Sprite::withTexture(solidTexture("bar-red", 40, 10, kRed));
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(100, 600);
    // Unturned, the bar would cover x 100 to 140 and y 595 to 605; turned, it covers x 95 to 105
    // and y 560 to 600.
    bar->setRotation(90);
    scene->addChild(bar);
    // Scaled 2 x 0.5 about its centre: 80 wide, 20 high.
    Sprite* wide = solidSprite("scaled-blue", kBlue, {300, 200});
    wide->setScaleX(2);
    wide->setScaleY(0.5f);
    scene->addChild(wide);

    const Picture picture = draw(scene);
    save(picture, "sprite_transform");
    EXPECT_TRUE(atDesign(picture, {100, 570}).near(kRed, 2)) << "below the anchor after a clockwise turn";
    EXPECT_TRUE(atDesign(picture, {130, 600}).near(kBlack, 2)) << "nothing left where it lay before turning";
    // Unscaled, the square spans 280 to 320 by 180 to 220, so x 265 is blue only if it was widened
    // and y 215 black only if it was flattened.
    EXPECT_TRUE(atDesign(picture, {265, 200}).near(kBlue, 2));
    EXPECT_TRUE(atDesign(picture, {300, 215}).near(kBlack, 2));
}

TEST_F(SpriteRenderTest, AdditiveBlendingAddsColour) {
    Scene* scene = Scene::create();
    scene->addChild(solidSprite("add-red", kRed, {240, 400}));
    // Alpha 128 halves the blue before it is added: red stays 255 and blue becomes 128.
    Sprite* glow = solidSprite("add-blue", {0, 0, 255, 128}, {240, 400});
    glow->setBlendMode(BlendMode::Additive);
    scene->addChild(glow);
    const Rgba seen = atDesign(draw(scene), {240, 400});
    EXPECT_TRUE(seen.near({255, 0, 128, 255}, 3)) << seen.text();
}

TEST_F(SpriteRenderTest, MissingPictureDrawsNothingAndLogsOnce) {
    LogBuffer::shared().clear();
    Scene* scene = Scene::create();
    Sprite* missing = Sprite::create("pic/no-such-picture.png");
    missing->setPosition(240, 400);
    scene->addChild(missing);
    scene->addChild(solidSprite("beside-missing", kRed, {100, 100}));
    Picture picture = draw(scene);
    // The second draw would raise the count below if the message were logged for each frame.
    picture = draw(scene);
    EXPECT_TRUE(atDesign(picture, {240, 400}).near(kBlack, 0));
    EXPECT_TRUE(atDesign(picture, {100, 100}).near(kRed, 2)) << "the rest of the frame is drawn";
    std::size_t mentions = 0;
    for (const std::string& line : LogBuffer::shared().lines()) {
        if (line.find("no-such-picture") != std::string::npos) ++mentions;
    }
    EXPECT_EQ(mentions, 1u);
}

}  // namespace
}  // namespace engine
