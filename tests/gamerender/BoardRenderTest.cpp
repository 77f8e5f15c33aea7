#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/game/BoardRules.h"
#include "Classes/game/GameLayer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/gamerender/GameRenderFixture.h"

namespace hexstars::test {
namespace {

// The star pictures are 44 x 48 design points; a cell's resting rectangle is that size.
constexpr float kStarWidth = 44;
constexpr float kStarHeight = 48;
// Below the white star in the middle of each picture lies its saturated body.
constexpr float kBodyBelowCentre = 16;
// Half the side of the square around a cell's centre whose brightness is compared.
constexpr float kPatchHalfSide = 12;

struct StarColour {
    int code;
    const char* name;
    double hue;  // degrees, of both the body and the tinted white star of pic/s<code>.png
};

constexpr StarColour kStarColours[] = {
    {1, "blue", 217}, {2, "green", 120}, {3, "purple", 285}, {4, "red", 357}, {5, "yellow", 46},
};

double hueDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return d > 180 ? 360 - d : d;
}

// The colour code whose hue is nearest to the pixel's.
const StarColour& nearestColour(const Rgba& pixel) {
    const StarColour* best = &kStarColours[0];
    for (const StarColour& colour : kStarColours) {
        if (hueDistance(pixel.hue(), colour.hue) < hueDistance(pixel.hue(), best->hue)) best = &colour;
    }
    return *best;
}

std::string cellName(int row, int col) { return "(" + std::to_string(row) + ", " + std::to_string(col) + ")"; }

engine::Point cellCentre(const GameLayer& layer, int row, int col) {
    const engine::Point corner = board::restingPosition(row, col, layer.visibleOrigin);
    return {corner.x + kStarWidth / 2, corner.y + kStarHeight / 2};
}

engine::Point bodyPoint(const GameLayer& layer, int row, int col) {
    const engine::Point centre = cellCentre(layer, row, col);
    return {centre.x, centre.y - kBodyBelowCentre};
}

// The largest group on the board, the first found of that size (empty on an empty board).
board::Group largestGroup(const GameLayer& layer) {
    board::Group best;
    for (int row = 0; row < board::kRows; ++row) {
        for (int col = 0; col < board::kCols; ++col) {
            board::Group group;
            board::findGroup(layer.starMap, {row, col}, group);
            if (group.size > best.size) best = group;
        }
    }
    return best;
}

bool inGroup(const board::Group& group, int row, int col) {
    for (int i = 0; i < group.size; ++i) {
        if (group.cells[i] == board::Cell{row, col}) return true;
    }
    return false;
}

using BoardRenderTest = GameRenderTest;

// Every occupied cell of a dealt board shows its own colour's picture where it rests: the
// tinted white star in the middle of the rectangle and the saturated body below it both have
// the hue of the cell's colour code.
TEST_F(BoardRenderTest, DealtBoardDrawsEachStarsPictureAtItsCell) {
    GameLayer* layer = bootIntoDealtBoard();
    ASSERT_NE(layer, nullptr);
    const Frame frame = read();
    save(frame, "board_dealt");

    int occupied = 0;
    for (int row = 0; row < board::kRows; ++row) {
        for (int col = 0; col < board::kCols; ++col) {
            const int code = layer->starMap[row][col];
            if (code == 0) continue;
            ++occupied;
            const StarColour& expected = kStarColours[code - 1];
            const Rgba centre = atDesign(frame, cellCentre(*layer, row, col));
            const Rgba body = atDesign(frame, bodyPoint(*layer, row, col));
            EXPECT_EQ(nearestColour(centre).code, code)
                << "cell " << cellName(row, col) << " should be " << expected.name << "; its centre is " << centre.text()
                << ", read as " << nearestColour(centre).name;
            EXPECT_GT(centre.luma(), 190) << "cell " << cellName(row, col) << ": no white star in the middle, " << centre.text();
            EXPECT_EQ(nearestColour(body).code, code)
                << "cell " << cellName(row, col) << " should be " << expected.name << "; its body is " << body.text()
                << ", read as " << nearestColour(body).name;
            EXPECT_GT(body.saturation(), 0.5) << "cell " << cellName(row, col) << ": body not a full colour, " << body.text();
        }
    }
    EXPECT_EQ(occupied, board::kCells) << "a new board deals every cell";
}

// The prop button and the score bar are not drawn while the stars fall; once the last star has
// landed they fade in and then show their own pictures. "Absent" compares with the background
// (and its decorative stars) drawn alone at the same moment.
TEST_F(BoardRenderTest, TopBarIsAbsentDuringTheDealAndAppearsAfterIt) {
    GameLayer* layer = bootIntoDealtBoard(false);
    ASSERT_NE(layer, nullptr);
    engine::Sprite* background = GameHarness::findSprite(layer, "pic/mainbackS.png");
    ASSERT_NE(background, nullptr);

    struct Probe {
        const char* what;
        engine::Point design;
        Rgba shown;  // the picture's own pixel there
    };
    // The prop button: pic/ms.png scaled 0.9 about its middle at (400, 700). The score bar:
    // pic/defenbar.png 234 x 28 about (240, 625), probed left of its score text.
    const Probe probes[] = {
        {"prop button", {400, 700}, texel("pic/ms.png", 28, 28)},
        {"score bar", {180, 625}, texel("pic/defenbar.png", 57, 14)},
    };

    // Frame 1 of the deal (stars still above both probes) and its last frame before landing;
    // the frames between are not drawn.
    for (int framesIntoDeal : {1, kDealFrames - 1}) {
        const int framesIntoDealNow = static_cast<int>(game().framesStepped()) - 1;
        fastForward(framesIntoDeal - framesIntoDealNow - 1);
        game().frames(1);
        const Frame during = read();
        const Frame backgroundAlone = drawNow(background);
        save(during, "topbar_deal_frame_" + std::to_string(framesIntoDeal));
        for (const Probe& probe : probes) {
            const Rgba drawn = atDesign(during, probe.design);
            const Rgba bare = atDesign(backgroundAlone, probe.design);
            EXPECT_LE(drawn.distance(bare), 3) << probe.what << " drawn at deal frame " << framesIntoDeal << ": " << drawn.text()
                                               << " where the background is " << bare.text();
        }
    }

    fastForward(kTopBarFadeFrames);
    game().frames(3);
    const Frame after = read();
    const Frame backgroundAlone = drawNow(background);
    save(after, "topbar_shown");
    for (const Probe& probe : probes) {
        ASSERT_EQ(probe.shown.a, 255) << probe.what << ": the probe must lie on an opaque texel";
        const Rgba drawn = atDesign(after, probe.design);
        const Rgba bare = atDesign(backgroundAlone, probe.design);
        EXPECT_GT(drawn.distance(bare), 40) << probe.what << " not drawn after the deal: " << drawn.text();
        EXPECT_LE(drawn.distance(probe.shown), 24)
            << probe.what << " after the deal is " << drawn.text() << ", its picture there " << probe.shown.text();
    }
}

// Tapping a star of a group swaps the group's pictures for their highlighted ones: each of its
// cells is drawn brighter (the mean luma of its star and the body around it) and of the same
// hue; every other cell is drawn as before.
TEST_F(BoardRenderTest, SelectedGroupIsDrawnBrighter) {
    GameLayer* layer = bootIntoDealtBoard();
    ASSERT_NE(layer, nullptr);
    const board::Group group = largestGroup(*layer);
    ASSERT_GE(group.size, 2) << "a dealt board without a group";
    const board::Cell tapped = group.cells[0];

    const Frame before = read();
    game().tap(cellCentre(*layer, tapped.row, tapped.col));
    ASSERT_EQ(static_cast<int>(layer->cascadeStars.size()), group.size) << "the tap selected another group";
    game().frames(15);  // past the selection's 0.2 s hop
    const Frame selected = read();
    save(before, "selection_before");
    save(selected, "selection_highlighted");

    for (int row = 0; row < board::kRows; ++row) {
        for (int col = 0; col < board::kCols; ++col) {
            const engine::Point body = bodyPoint(*layer, row, col);
            const Rgba was = atDesign(before, body);
            const Rgba now = atDesign(selected, body);
            if (!inGroup(group, row, col)) {
                EXPECT_LE(now.distance(was), 2) << "cell " << cellName(row, col) << " outside the group changed: " << was.text()
                                                << " became " << now.text();
                continue;
            }
            const double lumaWas = meanLuma(before, cellCentre(*layer, row, col), kPatchHalfSide);
            const double lumaNow = meanLuma(selected, cellCentre(*layer, row, col), kPatchHalfSide);
            EXPECT_GT(lumaNow, lumaWas + 15) << "cell " << cellName(row, col) << " of the group not brighter: mean luma "
                                             << lumaWas << " became " << lumaNow;
            EXPECT_LT(hueDistance(now.hue(), was.hue()), 12) << "cell " << cellName(row, col) << " changed colour: " << was.text()
                                                             << " became " << now.text();
        }
    }
}

// The second tap pops the group: 0.3 s later its bursts are in flight. Drawn once with them
// and once with them hidden, the frames differ, and the difference lies around the group.
TEST_F(BoardRenderTest, BurstMidPopDrawsParticles) {
    GameLayer* layer = bootIntoDealtBoard();
    ASSERT_NE(layer, nullptr);
    const board::Group group = largestGroup(*layer);
    ASSERT_GE(group.size, 2);
    const engine::Point tapPoint = cellCentre(*layer, group.cells[0].row, group.cells[0].col);
    engine::Point groupMiddle{0, 0};
    for (int i = 0; i < group.size; ++i) {
        const engine::Point centre = cellCentre(*layer, group.cells[i].row, group.cells[i].col);
        groupMiddle = {groupMiddle.x + centre.x / group.size, groupMiddle.y + centre.y / group.size};
    }

    game().tap(tapPoint);
    game().tap(tapPoint);
    game().frames(18);
    const std::vector<engine::ParticleSystem*> bursts = GameHarness::findAll<engine::ParticleSystem>(layer);
    ASSERT_EQ(static_cast<int>(bursts.size()), group.size) << "one burst per popped star";

    const Frame withBursts = read();
    for (engine::ParticleSystem* burst : bursts) burst->setVisible(false);
    const Frame withoutBursts = drawNow();
    for (engine::ParticleSystem* burst : bursts) burst->setVisible(true);
    save(withBursts, "burst_mid_pop");
    save(withoutBursts, "burst_mid_pop_hidden");

    const double share = withBursts.differingShare(withoutBursts, 16);
    EXPECT_GT(share, 0.001) << "the bursts drew (almost) nothing";

    // The changed pixels' middle, in design points (the window is the design area here).
    double sumX = 0, sumY = 0;
    long changed = 0;
    for (int y = 0; y < withBursts.height; ++y) {
        for (int x = 0; x < withBursts.width; ++x) {
            if (withBursts.at(x, y).distance(withoutBursts.at(x, y)) <= 16) continue;
            sumX += x;
            sumY += withBursts.height - 1 - y;
            ++changed;
        }
    }
    ASSERT_GT(changed, 0);
    const double dx = sumX / changed - groupMiddle.x;
    const double dy = sumY / changed - groupMiddle.y;
    EXPECT_LT(std::hypot(dx, dy), 120) << "the particles' middle is (" << sumX / changed << ", " << sumY / changed
                                       << "), the group's (" << groupMiddle.x << ", " << groupMiddle.y << ")";
}

}  // namespace
}  // namespace hexstars::test
