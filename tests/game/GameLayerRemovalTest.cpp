/*
 * Checks the steps between choosing a group and its stars leaving the board, partly by calling the
 * layer's methods directly on a small fixed board. calCascadeStar gathers the group into
 * cascadeStars, and the highlighting, the hop, the text and the removal work on that list, so it
 * has to come first. Removal empties the list, clears the cells in the map, adds a burst per star
 * and leaves the points in pendingScore. Groups of 2, 3 and 5 stars are expected to give 20, 45
 * and 125 points, which fits 5 * n * n.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/scene/Label.h"
#include "tests/game/CoreLayerFixture.h"

namespace hexstars::test {
namespace {

class GameLayerRemoval : public CoreLayerTest {
protected:
    // Gives null when no label under the layer has this text, which is also how a test sees that a
    // popup is gone.
    engine::Label* labelWithText(const std::string& text) { return GameHarness::findLabel(layer, text); }
};

TEST_F(GameLayerRemoval, HighlightAndRestoreSwapThePicturesOfTheGroupOnly) {
    putBoard({"", "", "", "", "", "", "", "", "", "33.4"});
    layer->calCascadeStar(0, 0);
    layer->changeStarPicture();
    EXPECT_EQ(starAt(0, 0)->texture()->path(), "pic/s3B.png");
    EXPECT_EQ(starAt(0, 1)->texture()->path(), "pic/s3B.png");
    EXPECT_EQ(starAt(0, 3)->texture()->path(), "pic/s4.png");
    layer->restoreStarPicture();
    EXPECT_EQ(starAt(0, 0)->texture()->path(), "pic/s3.png");
    EXPECT_EQ(starAt(0, 1)->texture()->path(), "pic/s3.png");
}

TEST_F(GameLayerRemoval, HopReturnsEveryStarOfTheGroupToItsPlace) {
    putBoard({"", "", "", "", "", "", "", "", "", "22"});
    layer->calCascadeStar(0, 0);
    layer->upAndDownAction();
    // The hop takes twelve frames: after six the star is 5 to the left of its place and 10 above
    // it, after six more it is back.
    harness.frames(6);
    EXPECT_NEAR(starAt(0, 0)->position().x, board::restingPosition(0, 0, kOrigin).x - 5, 0.01) << "at the top of the hop";
    EXPECT_NEAR(starAt(0, 0)->position().y, board::restingPosition(0, 0, kOrigin).y + 10, 0.01) << "at the top of the hop";
    harness.frames(6);
    expectStarsAtRest();
}

TEST_F(GameLayerRemoval, SelectionTextJoinsCountWordsAndPoints) {
    putBoard({"", "", "", "", "", "", "", "", "", "22222"});
    layer->calCascadeStar(0, 2);
    EXPECT_EQ(layer->pinJieCountAndScoreString(), "5 stars 125 points");
}

TEST_F(GameLayerRemoval, SecondTapOnALoneStarOnlyClearsTheSelection) {
    putBoard({"", "", "", "", "", "", "", "", "1", "213"});
    harness.takeSounds();
    // The 1 at (1,0) has the colour of the tapped star at (0,1) but does not count as its
    // neighbour, so the tapped star is alone and all four stars stay.
    pop(0, 1);
    EXPECT_TRUE(layer->cascadeStars.empty());
    EXPECT_EQ(layer->pendingScore, 0);
    EXPECT_EQ(harness.takeSounds(), std::vector<std::string>{"sound/select2.mp3"});
    EXPECT_EQ(starCount(), 4);
    EXPECT_TRUE(bursts().empty());
    for (const Star* star : GameHarness::findAll<Star>(layer)) EXPECT_EQ(star->actionCount(), 0);
}

TEST_F(GameLayerRemoval, PopScoresBurstsAndEmptiesTheSelection) {
    putBoard({"", "", "", "", "", "", "", "", "44", "12121212121"});
    harness.takeSounds();
    pop(1, 1);

    EXPECT_EQ(layer->pendingScore, 20);
    EXPECT_TRUE(layer->cascadeStars.empty());
    EXPECT_EQ(layer->starMap[1][0], 0);
    EXPECT_EQ(layer->starMap[1][1], 0);
    EXPECT_EQ(harness.takeSounds(), std::vector<std::string>{"sound/broken.mp3"});
    expectGridMirrorsMap();

    engine::Label* popup = labelWithText("20");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->zOrder(), 5);
    EXPECT_EQ(popup->fontName(), "fonts/Marker Felt.ttf");
    EXPECT_EQ(popup->fontSize(), 20);
    const engine::Point tapped = cellCentre(1, 1, {44, 48});
    EXPECT_NEAR(popup->position().x, tapped.x, 0.01) << "the popup starts at the tapped cell's centre";
    EXPECT_NEAR(popup->position().y, tapped.y, 0.01);

    harness.advance(1.0);
    EXPECT_NEAR(popup->position().x, 240, 0.01);
    EXPECT_NEAR(popup->position().y, 590, 0.01);
    // popup must not be used after this step: the label is gone, so the check searches for its
    // text instead of reading the pointer.
    harness.advance(0.6);
    EXPECT_EQ(labelWithText("20"), nullptr) << "the popup removes itself after its fade";
}

TEST_F(GameLayerRemoval, EachPoppedStarLeavesOneBurstAtItsOwnCellCentreInItsColour) {
    putBoard({"", "", "", "", "", "", "", "3", "3", "33"});
    layer->calCascadeStar(0, 0);
    std::vector<board::Cell> cells;
    // The cells are noted now because the removal empties cascadeStars. The order of the list is
    // also the order in which the bursts are expected.
    for (const Star* star : layer->cascadeStars) cells.push_back({star->row, star->col});
    // No tap leads here, so the touched cell is set by hand before the removal.
    layer->touchRow = 0;
    layer->touchCol = 0;
    layer->removeCascadeStar();

    const std::vector<engine::ParticleSystem*> made = bursts();
    ASSERT_EQ(made.size(), cells.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        const engine::ParticleSystem* burst = made[i];
        const engine::Point centre = cellCentre(cells[i].row, cells[i].col, {44, 48});
        EXPECT_NEAR(burst->position().x, centre.x, 0.01) << "burst " << i;
        EXPECT_NEAR(burst->position().y, centre.y, 0.01) << "burst " << i;
        EXPECT_EQ(burst->zOrder(), 10);
        EXPECT_EQ(burst->capacity(), 30);
        EXPECT_EQ(burst->texture()->path(), "pic/sp3.png");
        EXPECT_EQ(burst->definition().startColour, (engine::RgbaF{191, 46, 183, 1}));
        EXPECT_EQ(burst->definition().endColour, (engine::RgbaF{191, 46, 183, 1}));
        EXPECT_EQ(burst->definition().startColourSpread, (engine::RgbaF{0, 0, 0, 0}));
        EXPECT_EQ(burst->gravity(), (engine::Point{0, -300}));
        EXPECT_EQ(burst->speed(), 200);
        EXPECT_FLOAT_EQ(burst->scale(), 0.8f);
    }
    harness.advance(5.0);
    EXPECT_EQ(bursts().size(), cells.size()) << "the layer never removes a burst itself";
}

TEST_F(GameLayerRemoval, SparkColourFollowsTheColourCode) {
    const std::map<int, engine::RgbaF> expected{{1, {74, 134, 210, 1}},
                                                  {2, {63, 194, 51, 1}},
                                                  {3, {191, 46, 183, 1}},
                                                  {4, {221, 54, 58, 1}},
                                                  {5, {211, 208, 67, 1}}};
    for (auto [code, colour] : expected) {
        // Retained keeps the burst alive for the checks; only the code changes from one round to
        // the next.
        engine::Retained<engine::ParticleSystem> burst = layer->mackDifferentFireWorks(code, 2, 3);
        ASSERT_TRUE(burst);
        EXPECT_EQ(burst->definition().startColour, colour) << "code " << code;
        EXPECT_EQ(burst->texture()->path(), "pic/sp" + std::to_string(code) + ".png");
    }
}

TEST_F(GameLayerRemoval, NewGroupsPointsReplaceThePointsNotYetCounted) {
    putBoard({"", "", "", "", "", "", "", "", "", "11.222"});
    pop(0, 0);
    EXPECT_EQ(layer->pendingScore, 20);
    layer->pendingScore = 15;  // part of it counted
    // Three stars give 45. The 15 points still waiting are replaced, so the result is 45 and not
    // 60.
    pop(0, 4);
    EXPECT_EQ(layer->pendingScore, 45);
}

TEST_F(GameLayerRemoval, WithoutSoundEverythingButTheSoundHappens) {
    HAVESOUND = false;
    putBoard({"", "", "", "", "", "", "", "", "", "11.2"});
    harness.takeSounds();
    pop(0, 0);
    // The star at (0,3) is alone, so this tap adds no points and no bursts: both stay at those of
    // the pair.
    pop(0, 3);
    EXPECT_EQ(layer->pendingScore, 20);
    EXPECT_EQ(bursts().size(), 2u);
    EXPECT_TRUE(harness.takeSounds().empty());
}

TEST_F(GameLayerRemoval, APopThatLeavesNothingToSettleStartsNoAnimation) {
    // Row 0 is full and nothing stands above the pair.
    putBoard({"", "", "", "", "", "", "", "", "33", "12121212121"});
    pop(1, 0);
    // Makes sure the pair did pop; otherwise a tap that did nothing would pass the check on idle
    // stars.
    ASSERT_EQ(layer->pendingScore, 20);
    for (const Star* star : GameHarness::findAll<Star>(layer)) {
        EXPECT_EQ(star->actionCount(), 0) << "star (" << star->row << "," << star->col << ")";
    }
}

}  // namespace
}  // namespace hexstars::test
