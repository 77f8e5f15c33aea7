/*
 * Checks how the layer looks up, groups, locates and deals stars. The tests call the layer's
 * methods directly and read its fields afterwards; no engine time is advanced. starMap holds the
 * colours, starGrid the star objects, and the lookup depends on the map as well as on each star's
 * visited mark. A group search must therefore leave no mark behind, or the next search would miss
 * those stars. The deal tests depend on the shared random source, which they seed themselves.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "tests/game/CoreLayerFixture.h"

namespace hexstars::test {
namespace {

class GameLayerBoard : public CoreLayerTest {};

TEST_F(GameLayerBoard, GetStarFormRCAnswersNoneOffTheBoardOnEmptyCellsAndForMarkedStars) {
    fillBoard(2);
    for (auto [row, col] : {std::pair{-1, 0}, {10, 0}, {0, -1}, {0, 11}, {-1, -1}, {10, 11}}) {
        EXPECT_EQ(layer->getStarFormRC(row, col), nullptr) << row << "," << col;
    }
    EXPECT_EQ(layer->getStarFormRC(9, 10), starAt(9, 10));
    // Only the map is cleared and starGrid still holds the star, so a null answer here has to come
    // from starMap.
    layer->starMap[4][4] = 0;
    EXPECT_EQ(layer->getStarFormRC(4, 4), nullptr);
    starAt(5, 5)->visited = true;
    EXPECT_EQ(layer->getStarFormRC(5, 5), nullptr);
}

TEST_F(GameLayerBoard, GroupSearchListsTheTappedStarFirstDepthFirstAndClearsTheMarks) {
    // (1, 0) lies in an odd row and touches just (0, 0) of this group, so it can be listed only
    // after (0, 0).
    putBoard({"", "", "", "", "", "", "", "", "1", "111"});
    layer->calCascadeStar(0, 1);
    const std::vector<Star*> expected{starAt(0, 1), starAt(0, 2), starAt(0, 0), starAt(1, 0)};
    EXPECT_EQ(layer->cascadeStars, expected);
    EXPECT_TRUE(layer->cascadeStack.empty());
    expectGridMirrorsMap();

    layer->calCascadeStar(0, 1);
    EXPECT_EQ(layer->cascadeStars, expected) << "a second search over the same cells finds the same group";
}

TEST_F(GameLayerBoard, GroupSearchFollowsTheStaggeredNeighbours) {
    // (2, 4) in an even row joins (3, 5) and (1, 5), not (3, 3).
    putBoard({"", "", "", "", "", "", "...1.1", "....1", ".....1", ""});
    layer->calCascadeStar(2, 4);
    EXPECT_EQ(layer->cascadeStars.size(), 3u);
    EXPECT_FALSE(layer->starIsExsit(3, 3));
    EXPECT_TRUE(layer->starIsExsit(3, 5));
    EXPECT_TRUE(layer->starIsExsit(1, 5));

    // (3, 4) in an odd row joins (2, 3) and (4, 3), not (4, 5).
    putBoard({"", "", "", "", "", "...1.1", "....1", "...1", "", ""});
    layer->calCascadeStar(3, 4);
    EXPECT_EQ(layer->cascadeStars.size(), 3u);
    EXPECT_TRUE(layer->starIsExsit(2, 3));
    EXPECT_TRUE(layer->starIsExsit(4, 3));
    EXPECT_FALSE(layer->starIsExsit(4, 5));
}

TEST_F(GameLayerBoard, GroupSearchOnEmptyOrOffBoardCellsLeavesTheSelectionEmpty) {
    putBoard({"", "", "", "", "", "", "", "", "", "1.1"});
    // The lone star is searched first so that the selection is not empty when (0, 1) is tried; a
    // search that returned early and kept the old group would fail there.
    layer->calCascadeStar(0, 0);
    ASSERT_EQ(layer->cascadeStars.size(), 1u) << "a lone star is a group of one";
    for (auto [row, col] : {std::pair{0, 1}, {-1, 0}, {0, 11}, {10, 3}}) {
        layer->calCascadeStar(row, col);
        EXPECT_TRUE(layer->cascadeStars.empty()) << row << "," << col;
    }
}

TEST_F(GameLayerBoard, WholeBoardOfOneColourIsOneGroup) {
    fillBoard(5);
    layer->calCascadeStar(3, 6);
    ASSERT_EQ(layer->cascadeStars.size(), static_cast<std::size_t>(kBoardCells));
    EXPECT_EQ(layer->cascadeStars.front(), starAt(3, 6));
    for (const Star* star : layer->cascadeStars) EXPECT_FALSE(star->visited);
}

struct TouchCase {
    float x, y;
    int row, col;
};

TEST_F(GameLayerBoard, CellAtPointLogsRowThenColumn) {
    // (470, 355) gives column 11, one past the last column 10: the result is not clamped to the
    // board, so a caller has to check it, as getStarFormRC does.
    const TouchCase cases[] = {{100, 40, 1, 2}, {100, 10, 0, 1}, {470, 355, 9, 11}};
    for (const TouchCase& c : cases) {
        engine::LogBuffer::shared().clear();
        // No case expects -5, so an output that is left unwritten shows.
        int row = -5, col = -5;
        layer->cellAtPoint({c.x, c.y}, row, col);
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(col, c.col) << c.x << "," << c.y;
        const std::vector<std::string> expected{std::to_string(c.row), std::to_string(c.col)};
        EXPECT_EQ(engine::LogBuffer::shared().lines(), expected);
    }
}

TEST_F(GameLayerBoard, DealFillsEveryCellFromTheSharedSourceSkippingMultiplesOfSix) {
    engine::seedRandom(4242);
    layer->dealNewBoard();
    // The same seed replays the deal's draws, so an extra draw or another cell order in
    // dealNewBoard puts the two sequences out of step.
    engine::seedRandom(4242);
    int draws = 0;
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < kBoardCols; ++col) {
            // A remainder of 0 would mean an empty cell, so such a draw is thrown away: 12 is
            // drawn again, 13 gives colour 1.
            long drawn;
            do {
                drawn = engine::randomNext();
                ++draws;
            } while (drawn % 6 == 0);
            ASSERT_EQ(layer->starMap[row][col], drawn % 6) << row << "," << col;
            ASSERT_GE(layer->starMap[row][col], 1);
            ASSERT_LE(layer->starMap[row][col], 5);
        }
    }
    EXPECT_GE(draws, kBoardCells);
}

TEST_F(GameLayerBoard, DealsDifferFromSeedToSeed) {
    engine::seedRandom(1);
    layer->dealNewBoard();
    // Kept as text because the second deal overwrites the map.
    const std::string first = mapText(layer->starMap);
    engine::seedRandom(2);
    layer->dealNewBoard();
    EXPECT_NE(mapText(layer->starMap), first);
}

}  // namespace
}  // namespace hexstars::test
