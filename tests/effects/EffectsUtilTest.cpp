/*
 * Pins down the numbered effects of createEffect by their total duration, their grid settings and
 * their frame-by-frame behaviour. Two tables divide the numbers 0 to 21: SingleEffect inspects
 * those that are one grid effect, while ThereAndBack plays 2, 3 and 11 to 16 beside a reference
 * sequence built by hand. The fixtures share a base whose running layer is new for each test case,
 * so no picture or running action carries over. The depth test is a setting of the shared
 * director, which is why the test for it sets the starting value itself.
 */
#include "Classes/effects/EffectsUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/actions/Action.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Retained.h"
#include "engine/effects/GridEffect.h"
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
    engine::Director* director = &engine::Director::shared();
    // The range runs two past each end of the valid numbers 0 to 21. Numbers outside it must give
    // an empty handle, yet still switch the depth test off.
    for (int number = -2; number <= 23; ++number) {
        // Switched on before each call, since otherwise an effect that never touches the setting
        // would pass after an earlier one had cleared it.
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
    // There-and-back effects count d twice plus their pause: number 2 takes 1 + 2 + 1 = 4 s,
    // number 12 takes 1 + 0.5 + 1 = 2.5 s. Single effects take d alone.
    double seconds;  // with d = 1.0
};

// GoogleTest finds this overload through the namespace of the argument and uses it to show the
// parameter as an effect number instead of raw bytes.
void PrintTo(const DurationCase& c, std::ostream* os) { *os << "effect " << c.number; }

class EffectDuration : public EffectsUtilTest, public testing::WithParamInterface<DurationCase> {};

TEST_P(EffectDuration, RunsForTheEffectOrForBothHalvesAndThePause) {
    engine::Retained<engine::Action> effect = EffectsUtil::createEffect(GetParam().number, 1.0f);
    ASSERT_TRUE(effect);
    EXPECT_NEAR(effect->duration(), GetParam().seconds, 1e-6) << "effect " << GetParam().number;
}

INSTANTIATE_TEST_SUITE_P(Table, EffectDuration,
                         testing::Values(DurationCase{0, 1.0}, DurationCase{1, 1.0}, DurationCase{2, 4.0}, DurationCase{3, 4.0},
                                         DurationCase{10, 1.0}, DurationCase{11, 4.0}, DurationCase{12, 2.5},
                                         DurationCase{13, 2.5}, DurationCase{14, 2.5}, DurationCase{15, 2.5},
                                         DurationCase{16, 2.5}, DurationCase{20, 1.0}, DurationCase{21, 1.0}));

// A node without an active grid counts as fully visible, because no tiles are in play then. With
// an active grid, one hidden, partly faded or displaced tile is enough for false.
bool everyTileVisible(const engine::Node& node) {
    const engine::Grid* grid = node.grid();
    if (!grid || !grid->active) return true;
    for (std::size_t i = 0; i < grid->tiles.size(); ++i) {
        const engine::Grid::Tile& tile = grid->tiles[i];
        if (!tile.visible || tile.opacity < 1) return false;
        // Corners are compared exactly, without a tolerance, so the tiles must return to their
        // original values and not merely close to them.
        for (std::size_t k = 0; k < 4; ++k) {
            if (!(tile.corners[k] == grid->originalTiles[i].corners[k])) return false;
        }
    }
    return true;
}

TEST_F(EffectsUtilTest, TileFadeLastsTwoAndAHalfSecondsAndEndsWithEveryTileBack) {
    engine::Sprite* picture = engine::Sprite::create("pic/mainbackS.png");
    // A picture without a width would make the tile checks below meaningless, so the test stops
    // here.
    ASSERT_GT(picture->contentSize().width, 0);
    stage.layer->addChild(picture);
    engine::Retained<engine::Action> effect = EffectsUtil::createEffect(12, 1.0f);
    picture->runAction(effect.get());
    // The fade out ends at 1.0 s and the pause lasts until 1.5 s, so 1.25 s is the middle of the
    // pause.
    stage.harness.advance(1.25);
    EXPECT_FALSE(everyTileVisible(*picture)) << "in the pause the tiles are faded out";
    // At 60 frames a second 1.25 s is 75 frames; 74 more make 149, one short of the 150 frames in
    // 2.5 s.
    stage.harness.frames(74);
    EXPECT_EQ(picture->actionCount(), 1) << "still running a frame before 2.5 s";
    stage.harness.frames(1);
    EXPECT_EQ(picture->actionCount(), 0);
    // The handle keeps the action alive after the picture has dropped it, so its state can still
    // be asked for.
    EXPECT_TRUE(effect->isDone());
    EXPECT_TRUE(everyTileVisible(*picture));
}

struct SingleEffectCase {
    int number;
    engine::GridEffectKind kind;
    engine::GridSize grid;
    // Parameters the table names for this number; the others are not looked at.
    std::function<void(const engine::GridEffectDef&)> expectParameters;
};

void PrintTo(const SingleEffectCase& c, std::ostream* os) { *os << "effect " << c.number; }

class SingleEffect : public EffectsUtilTest, public testing::WithParamInterface<SingleEffectCase> {};

TEST_P(SingleEffect, IsTheTabledKindOnItsGridWithItsParameters) {
    const SingleEffectCase& c = GetParam();
    // A duration other than 1 shows that the argument is passed on and not replaced by a fixed
    // second.
    engine::Retained<engine::Action> action = EffectsUtil::createEffect(c.number, 0.75f);
    // The cast gives null for a sequence, so this also proves that the effect has no pause or
    // second half.
    const auto* effect = dynamic_cast<const engine::GridEffect*>(action.get());
    ASSERT_NE(effect, nullptr) << "effect " << c.number << " is one grid effect";
    EXPECT_EQ(effect->kind(), c.kind) << "effect " << c.number << " is " << engine::gridEffectName(effect->kind());
    EXPECT_EQ(effect->gridSize().columns, c.grid.columns) << "effect " << c.number;
    EXPECT_EQ(effect->gridSize().rows, c.grid.rows) << "effect " << c.number;
    EXPECT_NEAR(effect->duration(), 0.75, 1e-6) << "effect " << c.number;
    // The parameter checks do not know which number they are run for; the trace adds it to their
    // failure messages.
    SCOPED_TRACE(testing::Message() << "parameters of effect " << c.number);
    c.expectParameters(effect->definition());
}

void noParameters(const engine::GridEffectDef&) {}

void shakes(const engine::GridEffectDef& def) {
    EXPECT_FLOAT_EQ(def.range, 5);
    EXPECT_FALSE(def.shakeZ);
}

// Builds a check for the given values. The lambda captures them by copy because it outlives this
// call inside the table; other entries call the result at once to combine it with further checks.
auto waves(int count, float amplitude) {
    return [count, amplitude](const engine::GridEffectDef& def) {
        EXPECT_EQ(def.waves, count);
        EXPECT_FLOAT_EQ(def.amplitude, amplitude);
    };
}

// The window centre of the 480 x 800 design size.
void centredOnTheWindow(const engine::GridEffectDef& def) {
    // Guards the dereference below. A failed assertion leaves only this helper, so a calling
    // lambda still goes on to its own checks.
    ASSERT_TRUE(def.centre.has_value()) << "no centre given";
    EXPECT_EQ(*def.centre, (engine::Point{240, 400}));
}

using Kind = engine::GridEffectKind;

// In the lens and ripple entries the radius of 240 is half the design width of 480. The two split
// effects have a grid of one row or one column only: 1 x 9 for rows, 9 x 1 for columns.
INSTANTIATE_TEST_SUITE_P(
    Table, SingleEffect,
    testing::Values(
        SingleEffectCase{0, Kind::Jitter, {15, 15}, shakes},
        SingleEffectCase{1, Kind::DepthWaves, {15, 10}, waves(5, 40)},
        SingleEffectCase{4, Kind::Lens, {15, 10},
                         [](const engine::GridEffectDef& def) {
                             centredOnTheWindow(def);
                             EXPECT_FLOAT_EQ(def.radius, 240);
                         }},
        SingleEffectCase{5, Kind::Ripple, {32, 24},
                         [](const engine::GridEffectDef& def) {
                             centredOnTheWindow(def);
                             EXPECT_FLOAT_EQ(def.radius, 240);
                             waves(4, 160)(def);
                         }},
        SingleEffectCase{6, Kind::Wobble, {16, 12}, waves(4, 20)},
        SingleEffectCase{7, Kind::Sway, {16, 12},
                         [](const engine::GridEffectDef& def) {
                             waves(4, 20)(def);
                             EXPECT_TRUE(def.horizontal);
                             EXPECT_TRUE(def.vertical);
                         }},
        SingleEffectCase{8, Kind::Twist, {12, 8},
                         [](const engine::GridEffectDef& def) {
                             centredOnTheWindow(def);
                             EXPECT_EQ(def.twirls, 1);
                             EXPECT_FLOAT_EQ(def.amplitude, 2.5f);
                         }},
        SingleEffectCase{9, Kind::JitterTiles, {16, 12}, shakes},
        SingleEffectCase{10, Kind::ShatterTiles, {16, 12}, shakes},
        SingleEffectCase{17, Kind::TileWaves, {15, 10}, waves(4, 120)},
        SingleEffectCase{18, Kind::TileJumps, {15, 10},
                         [](const engine::GridEffectDef& def) {
                             EXPECT_EQ(def.jumps, 2);
                             EXPECT_FLOAT_EQ(def.amplitude, 30);
                         }},
        SingleEffectCase{19, Kind::RowsSplit, {1, 9}, noParameters},
        SingleEffectCase{20, Kind::ColumnsSplit, {9, 1}, noParameters},
        SingleEffectCase{21, Kind::PageCurl, {15, 10}, noParameters}));

struct ThereAndBackCase {
    int number;
    engine::GridEffectKind kind;
    // When empty, the definition keeps its default grid size.
    std::optional<engine::GridSize> grid;  // none: the table names no grid (the flips)
    // Has to match the seed used by the built effect, or the shuffled and switched-off tiles would
    // differ from the reference; the other entries leave it at 0.
    long seed;
    float pause;
};

void PrintTo(const ThereAndBackCase& c, std::ostream* os) { *os << "effect " << c.number; }

class ThereAndBack : public EffectsUtilTest, public testing::WithParamInterface<ThereAndBackCase> {
protected:
    // The node's grid as comparable text: kind, size, and every vertex or tile.
    static std::string gridState(const engine::Node& node) {
        const engine::Grid* grid = node.grid();
        // A missing grid and an inactive one give the same text, so the comparison does not depend
        // on which of the two a finished effect leaves behind.
        if (!grid || !grid->active) return "plain";
        std::string text = (grid->kind() == engine::Grid::Kind::Mesh ? "mesh " : "tiles ") + std::to_string(grid->columns()) +
                           "x" + std::to_string(grid->rows());
        char buffer[96];
        auto add = [&](const engine::Grid::Vertex& v) {
            // Three decimals keep tiny rounding differences from mattering, while a visible shift
            // still changes the text.
            std::snprintf(buffer, sizeof buffer, " %.3f,%.3f,%.3f", v.x, v.y, v.z);
            text += buffer;
        };
        // Both lists are written whatever the kind, so leftover vertices or tiles would also show
        // as a difference.
        for (const engine::Grid::Vertex& v : grid->deformed) add(v);
        for (const engine::Grid::Tile& tile : grid->tiles) {
            for (const engine::Grid::Vertex& v : tile.corners) add(v);
            std::snprintf(buffer, sizeof buffer, " o%.3f v%d", tile.opacity, tile.visible ? 1 : 0);
            text += buffer;
        }
        return text;
    }
};

// The effect of the tabled kind, grid and seed, the tabled pause, then that effect reversed:
// the built effect must leave the picture in the same state as this one in every frame.
TEST_P(ThereAndBack, RunsTheTabledEffectPausesThenRunsItReversed) {
    const ThereAndBackCase& c = GetParam();
    engine::GridEffectDef def;
    if (c.grid) def.gridSize = *c.grid;
    def.seed = c.seed;
    // The same forward effect is placed first in the sequence and used as the source of the
    // reversed half, so both halves share one definition.
    engine::GridEffect* forward = engine::GridEffect::create(c.kind, 1.0f, def);
    engine::Retained<engine::Action> expected =
        engine::Sequence::create({forward, engine::Delay::create(c.pause), forward->reverse()});
    engine::Retained<engine::Action> built = EffectsUtil::createEffect(c.number, 1.0f);
    ASSERT_TRUE(built);

    // Both sprites use the same image, so their grids cover equal areas and the vertices can be
    // compared directly.
    engine::Sprite* shown = engine::Sprite::create("pic/mainbackS.png");
    engine::Sprite* reference = engine::Sprite::create("pic/mainbackS.png");
    stage.layer->addChild(shown);
    stage.layer->addChild(reference);
    // Both actions start before the first frame and then advance together; starting one later
    // would put the two out of step in every comparison.
    shown->runAction(built.get());
    reference->runAction(expected.get());
    // Two halves of 1 s plus the pause, and two frames more to compare the state after the end: a
    // pause of 2 s gives 242 frames, one of 0.5 s gives 152.
    const int frames = static_cast<int>((2.0 + c.pause) * 60) + 2;
    for (int frame = 1; frame <= frames; ++frame) {
        stage.harness.frames(1);
        // Stops at the first frame that differs, which names where the two part instead of
        // reporting all the later frames too.
        ASSERT_EQ(gridState(*shown), gridState(*reference)) << "effect " << c.number << " differs in frame " << frame;
    }
    EXPECT_TRUE(built->isDone());
}

// The last column is the pause: 2 s for the two flips and the shuffle, 0.5 s for the fades and for
// the tiles that turn off.
INSTANTIATE_TEST_SUITE_P(Table, ThereAndBack,
                         testing::Values(ThereAndBackCase{2, Kind::TurnOverSideways, std::nullopt, 0, 2.0f},
                                         ThereAndBackCase{3, Kind::TurnOverUpright, std::nullopt, 0, 2.0f},
                                         ThereAndBackCase{11, Kind::TileShuffle, engine::GridSize{16, 12}, 25, 2.0f},
                                         ThereAndBackCase{12, Kind::TilesFadeTopRight, engine::GridSize{16, 12}, 0, 0.5f},
                                         ThereAndBackCase{13, Kind::TilesFadeBottomLeft, engine::GridSize{16, 12}, 0, 0.5f},
                                         ThereAndBackCase{14, Kind::TilesFadeUp, engine::GridSize{16, 12}, 0, 0.5f},
                                         ThereAndBackCase{15, Kind::TilesFadeDown, engine::GridSize{16, 12}, 0, 0.5f},
                                         ThereAndBackCase{16, Kind::TilesTurnOff, engine::GridSize{48, 32}, 25, 0.5f}));

}  // namespace
}  // namespace hexstars
