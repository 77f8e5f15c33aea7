#include <gtest/gtest.h>

#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/effects/GridEffect.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/TestScenes.h"

namespace engine {
namespace {

class GridEffectRenderTest : public RenderTest {};

// The game's effect when the target score is reached: shaky 3D over 0.5 s on the
// "ggsuccess" picture.
TEST_F(GridEffectRenderTest, ShakyPictureDiffersHalfWayAndEndsStill) {
    Scene* scene = makeBoardScene();
    Sprite* badge = Sprite::create("pic/ggsuccess.png");
    badge->setPosition(240, 400);
    scene->addChild(badge, 10);
    const Picture still = run(scene, 1);

    GridEffectDef def;
    def.gridSize = {15, 15};
    def.range = 5;
    badge->runAction(GridEffect::create(GridEffectKind::Jitter, 0.5f, def));
    const Picture halfWay = step(15);
    save(halfWay, "grid_shaky_half");
    const double changed = halfWay.differingShare(still);
    EXPECT_GT(changed * halfWay.width * halfWay.height, 300) << "pixels moved by the shake";
    EXPECT_LT(changed, 0.05) << "only the badge shakes";
    EXPECT_EQ(renderer().lastFrameStats().renderTargets, 1);

    const Picture end = step(20);
    EXPECT_LT(end.differingShare(still), 0.0005) << "the badge is drawn plainly again";
    EXPECT_EQ(renderer().lastFrameStats().renderTargets, 0);
}

class EveryGridEffectTest : public RenderTest, public ::testing::WithParamInterface<int> {};

// Every kind, forward then reversed over the board layer: part-way through the forward run
// (0.4 of it, off the rest points of the periodic kinds) the picture differs from the still
// one, and the pair ends on the still picture.
TEST_P(EveryGridEffectTest, DiffersHalfWayAndEndsOnTheStillPicture) {
    const auto kind = static_cast<GridEffectKind>(GetParam());
    Scene* scene = Scene::create();
    Layer* layer = makeBoardLayer();
    scene->addChild(layer);
    const Picture still = run(scene, 1);

    Director::shared().setDepthTest(kind == GridEffectKind::PageCurl);
    GridEffect* effect = GridEffect::create(kind, 1.0f);
    layer->runAction(Sequence::create({effect, effect->reverse()}));
    const Picture partWay = step(24);
    save(partWay, std::string("grid_") + gridEffectName(kind));
    EXPECT_GT(partWay.differingShare(still), 0.02) << gridEffectName(kind) << " shows no change part-way";

    const Picture end = step(101);
    EXPECT_LT(end.differingShare(still), 0.002) << gridEffectName(kind) << " does not end on the still picture";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryGridEffectTest, ::testing::Range(0, kGridEffectKindCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(gridEffectName(static_cast<GridEffectKind>(info.param)));
                         });

}  // namespace
}  // namespace engine
