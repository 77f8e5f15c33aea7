#include "effects/EffectsUtil.h"

#include <gtest/gtest.h>

#include <ostream>
#include "engine/actions/Action.h"
#include "engine/base/Retained.h"
#include "engine/scene/Grid.h"
#include "engine/scene/Sprite.h"
#include "tests/effects/RunningLayer.h"

namespace hexstars {
namespace {

class EffectsUtilTest : public testing::Test {
protected:
    test::RunningLayer stage;
};

TEST_F(EffectsUtilTest, EveryNumberLeavesTheDepthTestOffButThePageTurn) {
    engine::Director* director = engine::Director::getInstance();
    for (int number = -2; number <= 23; ++number) {
        director->setDepthTest(true);
        engine::Retained<engine::Action> effect = EffectsUtil::createEffect(number, 1.0f);
        EXPECT_EQ(director->isDepthTest(), number == 21) << "effect " << number;
        EXPECT_EQ(static_cast<bool>(effect), number >= 0 && number <= 21) << "effect " << number;
    }
    director->setDepthTest(true);
    engine::Retained<engine::Action> shaky = EffectsUtil::createEffect(0, 0.5f);
    EXPECT_FALSE(director->isDepthTest()) << "after a page turn the next effect switches it off again";
}

struct DurationCase {
    int number;
    double seconds;  // with d = 1.0
};

void PrintTo(const DurationCase& c, std::ostream* os) { *os << "effect " << c.number; }

class EffectDuration : public EffectsUtilTest, public testing::WithParamInterface<DurationCase> {};

TEST_P(EffectDuration, RunsForTheEffectOrForBothHalvesAndThePause) {
    engine::Retained<engine::Action> effect = EffectsUtil::createEffect(GetParam().number, 1.0f);
    ASSERT_TRUE(effect);
    EXPECT_NEAR(effect->getDuration(), GetParam().seconds, 1e-6) << "effect " << GetParam().number;
}

INSTANTIATE_TEST_SUITE_P(Table, EffectDuration,
                         testing::Values(DurationCase{0, 1.0}, DurationCase{1, 1.0}, DurationCase{2, 4.0}, DurationCase{3, 4.0},
                                         DurationCase{10, 1.0}, DurationCase{11, 4.0}, DurationCase{12, 2.5},
                                         DurationCase{13, 2.5}, DurationCase{14, 2.5}, DurationCase{15, 2.5},
                                         DurationCase{16, 2.5}, DurationCase{20, 1.0}, DurationCase{21, 1.0}));

bool everyTileVisible(const engine::Node& node) {
    const engine::Grid* grid = node.getGrid();
    if (!grid || !grid->active) return true;
    for (std::size_t i = 0; i < grid->tiles.size(); ++i) {
        const engine::Grid::Tile& tile = grid->tiles[i];
        if (!tile.visible || tile.opacity < 1) return false;
        for (std::size_t k = 0; k < 4; ++k) {
            if (!(tile.corners[k] == grid->originalTiles[i].corners[k])) return false;
        }
    }
    return true;
}

TEST_F(EffectsUtilTest, TileFadeLastsTwoAndAHalfSecondsAndEndsWithEveryTileBack) {
    engine::Sprite* picture = engine::Sprite::create("pic/mainbackS.png");
    ASSERT_GT(picture->getContentSize().width, 0);
    stage.layer->addChild(picture);
    engine::Retained<engine::Action> effect = EffectsUtil::createEffect(12, 1.0f);
    picture->runAction(effect.get());
    stage.harness.advance(1.25);
    EXPECT_FALSE(everyTileVisible(*picture)) << "in the pause the tiles are faded out";
    stage.harness.frames(74);
    EXPECT_EQ(picture->numberOfRunningActions(), 1) << "still running a frame before 2.5 s";
    stage.harness.frames(1);
    EXPECT_EQ(picture->numberOfRunningActions(), 0);
    EXPECT_TRUE(effect->isDone());
    EXPECT_TRUE(everyTileVisible(*picture));
}

}  // namespace
}  // namespace hexstars
