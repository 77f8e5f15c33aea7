/*
 * Checks the grid effects, which draw a node through a deformable mesh or a set of tiles. Actions
 * are stepped by hand with begin, step and stop on a bare node, without the director. One suite
 * runs the same checks over the whole range of effect kinds, another plays tile effects forward,
 * through a pause and back, and the rest pin single behaviours such as random orders, replaced
 * grids and empty sizes. The state they share is the node's grid: an effect may leave it switched
 * on for a following action, so many checks look at its active and reusable flags.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/actions/Delay.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/Retained.h"
#include "engine/base/TileRules.h"
#include "engine/effects/EndGridEffect.h"
#include "engine/effects/GridEffect.h"
#include "engine/effects/TileDeform.h"
#include "engine/scene/Grid.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;
// Tolerance for positions and opacities, wide enough for float rounding over a run.
constexpr float kNear = 1e-3f;

bool sameVertex(const Grid::Vertex& a, const Grid::Vertex& b) {
    return std::fabs(a.x - b.x) < kNear && std::fabs(a.y - b.y) < kNear && std::fabs(a.z - b.z) < kNear;
}

// Opacity and visibility count as well as position, so a faded tile that has not moved is still
// different.
bool sameTile(const Grid::Tile& a, const Grid::Tile& b) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (!sameVertex(a.corners[i], b.corners[i])) return false;
    }
    return a.visible == b.visible && std::fabs(a.opacity - b.opacity) < kNear;
}

// True when the grid shows the plain picture: every vertex or tile where it started.
bool atRest(const Grid& grid) {
    // A mesh keeps its points in original and deformed, a tiled grid in originalTiles and tiles,
    // so the kind decides which pair to compare.
    if (grid.kind() == Grid::Kind::Mesh) {
        for (std::size_t i = 0; i < grid.original.size(); ++i) {
            if (!sameVertex(grid.original[i], grid.deformed[i])) return false;
        }
        return true;
    }
    for (std::size_t i = 0; i < grid.originalTiles.size(); ++i) {
        if (!sameTile(grid.originalTiles[i], grid.tiles[i])) return false;
    }
    return true;
}

// A tile can vanish through its flag or through an opacity of 0, and either one takes it out of
// the count.
int visibleTiles(const Grid& grid) {
    return static_cast<int>(std::count_if(grid.tiles.begin(), grid.tiles.end(),
                                          [](const Grid::Tile& t) { return t.visible && t.opacity > 0; }));
}

// Also true for a grid without tiles, so it is used together with a count of the visible ones.
bool everyTileWhole(const Grid& grid) {
    return std::all_of(grid.tiles.begin(), grid.tiles.end(),
                       [](const Grid::Tile& t) { return t.visible && t.opacity == 1; });
}

// Steps an action the way the action runner does, until it is done; returns the frames taken.
int runToEnd(Action* action, Node* target, float dt = kFrame) {
    action->begin(target);
    int frames = 0;
    // The limit ends the loop for an action that never finishes, and the frame count then fails
    // the test.
    while (!action->isDone() && frames < 100000) {
        action->step(dt);
        ++frames;
    }
    action->stop();
    return frames;
}

class GridEffectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        node = Node::create();
        node->setContentSize({480, 800});
    }
    void TearDown() override {
        // The test's own reference goes first. The drain then frees the autoreleased objects,
        // which no frame loop does here.
        node.reset();
        ReleasePool::shared().drain();
    }

    Retained<Node> node;
};

// Gives each parameterised test the effect's name as its suffix; GoogleTest needs these to be
// unique and made of letters, digits or underscores.
std::string kindName(const ::testing::TestParamInfo<GridEffectKind>& info) { return gridEffectName(info.param); }

std::vector<GridEffectKind> everyKind() {
    std::vector<GridEffectKind> kinds;
    // Relies on the kinds being numbered from 0 without gaps, so a new kind is covered once the
    // count includes it.
    for (int i = 0; i < kGridEffectKindCount; ++i) kinds.push_back(static_cast<GridEffectKind>(i));
    return kinds;
}

class EveryGridEffect : public GridEffectFixture, public ::testing::WithParamInterface<GridEffectKind> {
protected:
    // A coarse grid with different column and row counts, so that mixing the two up can show. The
    // fixed seed makes the random kinds repeatable.
    static GridEffectDef smallGrid() {
        GridEffectDef def;
        def.gridSize = {8, 6};
        def.seed = 7;
        return def;
    }
};

TEST_P(EveryGridEffect, LastsItsDurationAndSoDoesItsReverse) {
    Retained<GridEffect> effect = GridEffect::create(GetParam(), 0.75f, smallGrid());
    Retained<Action> reverse = effect->reverse();
    EXPECT_DOUBLE_EQ(effect->duration(), 0.75);
    EXPECT_DOUBLE_EQ(reverse->duration(), 0.75);
    // 0.75 s at 60 frames a second is 45 frames, in both directions.
    EXPECT_EQ(runToEnd(effect.get(), node.get()), 45);
    EXPECT_EQ(runToEnd(reverse.get(), node.get()), 45);
}

TEST_P(EveryGridEffect, DeformsThePictureWhileRunning) {
    Retained<GridEffect> effect = GridEffect::create(GetParam(), 1.0f, smallGrid());
    effect->begin(node.get());
    ASSERT_NE(node->grid(), nullptr);
    EXPECT_EQ(node->grid()->kind() == Grid::Kind::Tiles, isTiledEffect(GetParam()));
    // 18 of 60 steps bring the run to 0.3, where each kind must show some change.
    for (int i = 0; i < 18; ++i) effect->step(kFrame);
    EXPECT_TRUE(node->grid()->active);
    EXPECT_FALSE(atRest(*node->grid())) << "the picture is not deformed at 0.3 of the run";
    effect->stop();
}

TEST_P(EveryGridEffect, ForwardThenReverseEndsWithThePlainPicture) {
    Retained<GridEffect> effect = GridEffect::create(GetParam(), 0.5f, smallGrid());
    runToEnd(effect.get(), node.get());
    Grid* grid = node->grid();
    ASSERT_NE(grid, nullptr);
    // Some kinds leave their last picture on the node for a following action. For those the grid
    // stays active and reusable after stop, for the others it is switched off.
    bool kept = keepsEndState(GetParam());
    EXPECT_EQ(grid->active, kept) << "after the forward run";
    EXPECT_EQ(grid->reusable, kept);
    if (kept) {
        EXPECT_FALSE(atRest(*grid)) << "the end state to be continued is the plain picture";
    }

    Retained<Action> reverse = effect->reverse();
    reverse->begin(node.get());
    if (kept) {
        // The same pointer shows that the reverse goes on from the kept grid instead of building a
        // new one.
        EXPECT_EQ(node->grid(), grid) << "the reverse takes over the grid left on";
    }
    while (!reverse->isDone()) reverse->step(kFrame);
    ASSERT_NE(node->grid(), nullptr);
    if (kept) {
        // Checked before stop, because stop switches the grid off and the node would then draw
        // plainly even from a wrong last picture.
        EXPECT_TRUE(atRest(*node->grid())) << "the reverse does not end at the plain picture";
    }
    reverse->stop();
    EXPECT_FALSE(node->grid()->active) << "the node should draw plainly after the reverse";
}

TEST_P(EveryGridEffect, StoppedHalfWayLeavesTheNodeDrawingPlainly) {
    Retained<GridEffect> effect = GridEffect::create(GetParam(), 1.0f, smallGrid());
    effect->begin(node.get());
    for (int i = 0; i < 30; ++i) effect->step(kFrame);
    effect->stop();
    ASSERT_NE(node->grid(), nullptr);
    // Holds for the kinds that keep their end state too: a run cut short has not reached that
    // state, so nothing is left on.
    EXPECT_FALSE(node->grid()->active);
}

TEST_P(EveryGridEffect, CloneRunsTheSameWay) {
    Retained<GridEffect> effect = GridEffect::create(GetParam(), 1.0f, smallGrid());
    Retained<Action> copy = effect->clone();
    Retained<Node> other = Node::create();
    other->setContentSize({480, 800});
    effect->begin(node.get());
    copy->begin(other.get());
    // The two are stepped in turn on separate nodes, so a clone that shared progress or grid with
    // its source would fall out of line.
    for (int i = 0; i < 20; ++i) {
        effect->step(kFrame);
        copy->step(kFrame);
    }
    const Grid& a = *node->grid();
    const Grid& b = *other->grid();
    // b is indexed with a's sizes, so both effects must have built grids of the same size. One
    // loop covers meshes, the other tiles.
    for (std::size_t i = 0; i < a.deformed.size(); ++i) EXPECT_TRUE(sameVertex(a.deformed[i], b.deformed[i]));
    for (std::size_t i = 0; i < a.tiles.size(); ++i) EXPECT_TRUE(sameTile(a.tiles[i], b.tiles[i]));
    effect->stop();
    copy->stop();
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryGridEffect, ::testing::ValuesIn(everyKind()), kindName);

// Effects that come back with their reverse after a pause, as one sequence.
struct ThereAndBackCase {
    GridEffectKind kind;
    GridSize grid;
    float pause;
};

class ThereAndBack : public GridEffectFixture, public ::testing::WithParamInterface<ThereAndBackCase> {};

TEST_P(ThereAndBack, RunsTwiceTheDurationPlusThePauseAndEndsWithEveryTileBack) {
    const ThereAndBackCase& c = GetParam();
    GridEffectDef def;
    def.gridSize = c.grid;
    def.seed = 25;
    GridEffect* effect = GridEffect::create(c.kind, 1.0f, def);
    // The reverse is made before anything has run, so it cannot depend on the state the forward
    // effect ends in.
    Retained<Action> sequence = Sequence::create({effect, Delay::create(c.pause), effect->reverse()});
    EXPECT_NEAR(sequence->duration(), 2 + c.pause, 1e-9);

    sequence->begin(node.get());
    int frames = 0;
    int tiles = c.grid.columns * c.grid.rows;
    bool checkedPause = false;
    while (!sequence->isDone()) {
        sequence->step(kFrame);
        ++frames;
        // The forward run ends in frame 60 and a pause of 0.5 s fills frames 61 to 90. The check
        // falls in its middle, at 61 + 15 = 76.
        if (frames == 61 + static_cast<int>(c.pause * 30)) {
            ASSERT_NE(node->grid(), nullptr);
            EXPECT_TRUE(node->grid()->active) << "the grid went off during the pause";
            EXPECT_EQ(visibleTiles(*node->grid()), 0) << "tiles are back during the pause";
            checkedPause = true;
        }
    }
    sequence->stop();
    // Without this flag a sequence that ended too early would skip the check in the pause
    // unnoticed.
    EXPECT_TRUE(checkedPause);
    // With the pause of 0.5 s this is 2.5 * 60 = 150 frames. Rounding keeps a product just below a
    // whole number from losing a frame.
    EXPECT_EQ(frames, static_cast<int>(std::lround((2 + c.pause) * 60)));
    ASSERT_NE(node->grid(), nullptr);
    // The full count, for example 16 * 12 = 192, shows that no tile stayed away; the next checks
    // add that each is whole and in its own place.
    EXPECT_EQ(visibleTiles(*node->grid()), tiles);
    EXPECT_TRUE(everyTileWhole(*node->grid()));
    EXPECT_TRUE(atRest(*node->grid()));
    EXPECT_FALSE(node->grid()->active);
}

INSTANTIATE_TEST_SUITE_P(
    TilesGoAndComeBack, ThereAndBack,
    ::testing::Values(ThereAndBackCase{GridEffectKind::TilesFadeTopRight, {16, 12}, 0.5f},
                      ThereAndBackCase{GridEffectKind::TilesFadeBottomLeft, {16, 12}, 0.5f},
                      ThereAndBackCase{GridEffectKind::TilesFadeUp, {16, 12}, 0.5f},
                      ThereAndBackCase{GridEffectKind::TilesFadeDown, {16, 12}, 0.5f},
                      ThereAndBackCase{GridEffectKind::TilesTurnOff, {48, 32}, 0.5f}),
    [](const ::testing::TestParamInfo<ThereAndBackCase>& info) { return gridEffectName(info.param.kind); });

TEST_F(GridEffectFixture, ShuffleSendsEveryTileToADifferentHomeOnce) {
    GridEffectDef def;
    def.gridSize = {16, 12};
    def.seed = 25;
    Retained<GridEffect> effect = GridEffect::create(GridEffectKind::TileShuffle, 1.0f, def);
    runToEnd(effect.get(), node.get());
    const Grid& grid = *node->grid();
    ASSERT_EQ(effect->tileOrder().size(), grid.tiles.size());
    std::set<std::pair<float, float>> homes;
    int moved = 0;
    for (std::size_t i = 0; i < grid.tiles.size(); ++i) {
        // Entry i of the order is the number of the place where tile i ends up.
        const Grid::Tile& destination = grid.originalTiles[static_cast<std::size_t>(effect->tileOrder()[i])];
        EXPECT_TRUE(sameVertex(grid.tiles[i].corners[0], destination.corners[0])) << "tile " << i;
        homes.insert({grid.tiles[i].corners[0].x, grid.tiles[i].corners[0].y});
        if (effect->tileOrder()[i] != static_cast<int>(i)) ++moved;
    }
    // As many different first corners as tiles means that each place was taken exactly once.
    EXPECT_EQ(homes.size(), grid.tiles.size()) << "two tiles ended on the same place";
    // More than half of the 192 tiles must have moved, so an order that is nearly sorted fails.
    EXPECT_GT(moved, static_cast<int>(grid.tiles.size()) / 2);
}

// The turn-off order, read back tile by tile: at progress (k + 0.5) / n exactly k tiles are off.
std::vector<int> observedTurnOffOrder(Node* node, long seed) {
    GridEffectDef def;
    def.gridSize = {48, 32};
    def.seed = seed;
    Retained<GridEffect> effect = GridEffect::create(GridEffectKind::TilesTurnOff, 0.8f, def);
    effect->begin(node);
    Grid& grid = *node->grid();
    const int n = grid.columns() * grid.rows();
    std::vector<bool> wasOff(static_cast<std::size_t>(n), false);
    std::vector<int> order;
    for (int k = 1; k <= n; ++k) {
        // The extra half keeps progress away from the exact step between two tiles, where rounding
        // could go either way. With 1536 tiles, k = 1 gives 1.5 / 1536, which is past the first
        // tile and short of the second.
        effect->update((static_cast<float>(k) + 0.5f) / static_cast<float>(n));
        for (int i = 0; i < n; ++i) {
            auto index = static_cast<std::size_t>(i);
            if (!grid.tiles[index].visible && !wasOff[index]) {
                wasOff[index] = true;
                order.push_back(i);
            }
        }
        // Stops as soon as a step turns off none or several tiles. The order then has the wrong
        // length, which the caller's size check reports.
        if (static_cast<int>(order.size()) != k) break;
    }
    effect->stop();
    return order;
}

TEST_F(GridEffectFixture, TurnOffOrderFollowsTheSeedEveryTime) {
    // The expected order comes straight from the shared tile rule with the same count and seed, so
    // the effect has to use that rule and not a shuffle of its own.
    std::vector<int> expected = shuffledOrder(48 * 32, 25);
    std::vector<int> first = observedTurnOffOrder(node.get(), 25);
    std::vector<int> second = observedTurnOffOrder(node.get(), 25);
    ASSERT_EQ(first.size(), expected.size()) << "tiles did not turn off one at a time";
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
    // Another seed must change the order, which rules out an effect that ignores its seed.
    EXPECT_NE(observedTurnOffOrder(node.get(), 26), expected);

    std::vector<int> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    // Makes sure that the rule's own order holds each of the 1536 tile numbers once; the
    // comparisons above would not notice if it did not.
    for (int i = 0; i < static_cast<int>(sorted.size()); ++i) ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i);
}

TEST_F(GridEffectFixture, TileEffectsLeaveTheSharedRandomSourceAlone) {
    seedRandom(4321);
    long untouchedFirst = randomNext();
    long untouchedSecond = randomNext();

    seedRandom(4321);
    // Drawing the first number puts the source in mid-sequence. An effect that drew from it or
    // seeded it again would then change the second number, which is compared after the loop.
    EXPECT_EQ(randomNext(), untouchedFirst);
    for (GridEffectKind kind : {GridEffectKind::TilesTurnOff, GridEffectKind::TileShuffle, GridEffectKind::Jitter,
                                GridEffectKind::JitterTiles, GridEffectKind::ShatterTiles}) {
        GridEffectDef def;
        def.seed = 25;
        Retained<GridEffect> effect = GridEffect::create(kind, 0.3f, def);
        runToEnd(effect.get(), node.get());
        Retained<Action> reverse = effect->reverse();
        runToEnd(reverse.get(), node.get());
    }
    EXPECT_EQ(randomNext(), untouchedSecond);
}

TEST_F(GridEffectFixture, EndGridEffectSwitchesOffAKeptGrid) {
    Retained<GridEffect> effect = GridEffect::create(GridEffectKind::TilesFadeUp, 0.2f);
    runToEnd(effect.get(), node.get());
    // The fade must have left its grid on, or the checks after the end action would prove nothing.
    ASSERT_TRUE(node->grid()->active);
    Retained<EndGridEffect> stop = EndGridEffect::create();
    runToEnd(stop.get(), node.get());
    EXPECT_FALSE(node->grid()->active);
    // The reusable flag is cleared along with the active one, so the grid is no longer offered to
    // a later effect.
    EXPECT_FALSE(node->grid()->reusable);
}

TEST_F(GridEffectFixture, AnotherEffectsKeptGridOfOtherSizeIsReplaced) {
    GridEffectDef coarse;
    coarse.gridSize = {4, 4};
    Retained<GridEffect> fade = GridEffect::create(GridEffectKind::TilesFadeTopRight, 0.2f, coarse);
    runToEnd(fade.get(), node.get());
    Grid* kept = node->grid();
    ASSERT_TRUE(kept->active);

    Retained<GridEffect> waves = GridEffect::create(GridEffectKind::TileWaves, 0.2f);
    waves->begin(node.get());
    // The kept grid has 4 x 4 cells and the waves want their default size, so a new grid takes its
    // place.
    EXPECT_NE(node->grid(), kept);
    EXPECT_EQ(node->grid()->columns(), 15);
    waves->step(kFrame);
    // The default grid has 15 columns and 10 rows. All 150 tiles must be visible, with nothing
    // left over from the faded ones.
    EXPECT_EQ(visibleTiles(*node->grid()), 150);
    waves->stop();
}

TEST_F(GridEffectFixture, AnEmptyGridSizeIsLoggedAndDrawsThePlainNode) {
    // Emptied first, so that the line found below can only come from this test.
    LogBuffer::shared().clear();
    GridEffectDef def;
    def.gridSize = {0, 5};
    Retained<GridEffect> effect = GridEffect::create(GridEffectKind::DepthWaves, 0.2f, def);
    // Without a grid the effect still takes its full 0.2 s, or 12 frames, so whatever follows it
    // in a sequence keeps its timing.
    EXPECT_EQ(runToEnd(effect.get(), node.get()), 12);
    EXPECT_EQ(node->grid(), nullptr);
    EXPECT_TRUE(LogBuffer::shared().contains("grid effect DepthWaves: no grid of 0 x 5 cells, the node is drawn plainly"));
}

TEST_F(GridEffectFixture, SplitsUseOneColumnOrOneRow) {
    GridEffectDef def;
    def.splitRows = 9;
    def.splitColumns = 7;
    Retained<GridEffect> rows = GridEffect::create(GridEffectKind::RowsSplit, 0.5f, def);
    rows->begin(node.get());
    // The split counts decide the grid here: 9 rows give 1 x 9 cells, and 7 columns further down
    // give 7 x 1.
    EXPECT_EQ(node->grid()->columns(), 1);
    EXPECT_EQ(node->grid()->rows(), 9);
    rows->update(1);
    // Every row has left the picture, alternately to the left and to the right.
    EXPECT_LE(node->grid()->tile(0, 0).corners[1].x, 0.0f + kNear);
    EXPECT_GE(node->grid()->tile(0, 1).corners[0].x, 480.0f - kNear);
    rows->stop();

    Retained<GridEffect> columns = GridEffect::create(GridEffectKind::ColumnsSplit, 0.5f, def);
    columns->begin(node.get());
    EXPECT_EQ(node->grid()->columns(), 7);
    EXPECT_EQ(node->grid()->rows(), 1);
    columns->stop();
}

TEST_F(GridEffectFixture, FlipShowsThePictureMirroredAtTheEnd) {
    GridEffectDef def;
    def.gridSize = {4, 2};
    Retained<GridEffect> flipX = GridEffect::create(GridEffectKind::TurnOverSideways, 0.5f, def);
    flipX->begin(node.get());
    // Progress is set directly to the end, and the grid is read before stop.
    flipX->update(1);
    Grid& grid = *node->grid();
    // Four columns have vertices 0 to 4. The leftmost goes from x = 0 to 480 and the rightmost
    // from 480 to 0, while the height stays the same.
    EXPECT_NEAR(grid.vertex(0, 0).x, 480, kNear);
    EXPECT_NEAR(grid.vertex(4, 0).x, 0, kNear);
    EXPECT_NEAR(grid.vertex(0, 0).y, grid.originalVertex(0, 0).y, kNear);
    flipX->stop();
}

}  // namespace
}  // namespace engine
