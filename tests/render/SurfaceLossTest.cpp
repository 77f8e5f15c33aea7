/*
 * Checks that the renderer can rebuild its GL objects and still draw the same picture. Each test
 * draws a scene, makes the renderer drop or reload its objects, draws again and accepts a
 * difference of at most 1 in a channel. The last test does this across two contexts and must leave
 * the shared one current with its resources reloaded, since the fixture keeps one renderer for the
 * whole test program.
 */
#include <gtest/gtest.h>

#include "engine/base/Retained.h"
#include "engine/director/Director.h"
#include "engine/effects/ParticlePresets.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/ImageCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/TestScenes.h"

namespace engine {
namespace {

class SurfaceLossTest : public RenderTest {
protected:
    // A frame with pictures, text and a plain-colour picture made in memory.
    Scene* makeScene() {
        Scene* scene = makeBoardScene();
        // The only label in the scene; the exact rasterisation count in the reload test depends on
        // that.
        Label* label = Label::create("98765", "fonts/Marker Felt.ttf", 30);
        label->setPosition(240, 700);
        scene->addChild(label, 5);
        Sprite* made = Sprite::withTexture(solidTexture("surface-orange", 50, 30, {250, 140, 0, 255}));
        made->setPosition(60, 600);
        scene->addChild(made, 5);
        return scene;
    }
};

TEST_F(SurfaceLossTest, ReloadingResourcesLosesNoPicture) {
    // The scene is not handed to the director, so this Retained keeps it alive between the draws.
    Retained<Scene> scene = makeScene();
    const Picture before = draw(scene.get());
    const std::size_t uploads = renderer().textureUploads();
    const std::size_t rasterisations = renderer().labelRasterisations();

    renderer().reloadResources();
    const Picture after = draw(scene.get());
    EXPECT_EQ(after.differingShare(before, 1), 0.0);
    EXPECT_GT(renderer().textureUploads(), uploads) << "pictures uploaded again";
    EXPECT_EQ(renderer().labelRasterisations(), rasterisations + 1) << "the label rasterised again";
}

TEST_F(SurfaceLossTest, ALostSurfaceIsRebuiltByTheNextFrame) {
    Retained<Scene> scene = makeScene();
    const Picture before = draw(scene.get());
    renderer().surfaceLost();
    const Picture after = draw(scene.get());
    EXPECT_EQ(after.differingShare(before, 1), 0.0);
}

// The phone's second surface: a new GL context, the old objects gone with the old one.
TEST_F(SurfaceLossTest, ANewContextDrawsTheSamePictureAfterReloading) {
    Retained<Scene> scene = makeScene();
    const Picture before = draw(scene.get());
    {
        // No makeCurrent follows, so the drawing below relies on create leaving the new context
        // current.
        std::unique_ptr<OffscreenContext> second = OffscreenContext::create(480, 800);
        ASSERT_NE(second, nullptr);
        renderer().surfaceLost();
        renderer().reloadResources();
        // Called directly, because draw and read would go to the shared context.
        renderer().drawFrame(scene.get(), Director::shared().frameDescription());
        Picture seen;
        seen.width = second->width();
        seen.height = second->height();
        seen.rgba = second->readPixels();
        save(seen, "surface_second_context");
        EXPECT_EQ(seen.differingShare(before, 1), 0.0);
        // Back to the shared context for the tests that follow.
        context().makeCurrent();
        // The renderer's objects now belong to the second context, which goes at the end of this
        // block, so they are made anew in the shared one.
        renderer().surfaceLost();
        renderer().reloadResources();
    }
    const Picture again = draw(scene.get());
    EXPECT_EQ(again.differingShare(before, 1), 0.0);
}

}  // namespace
}  // namespace engine
