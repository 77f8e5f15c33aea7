#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/AssetTable.h"
#include "Classes/game/BoardRules.h"
#include "Classes/game/GameLayer.h"
#include "Classes/game/Star.h"
#include "Classes/host/Globals.h"
#include "Classes/host/TextFormat.h"
#include "engine/director/Director.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tests/game/BoardText.h"
#include "tests/support/GameHarness.h"

namespace hexstars::test {

// A game layer without its set-up: no background, no deal, no top bar, no timers. Tests put
// a board in by hand.
class BareLayer : public GameLayer {
public:
    static BareLayer* make() { return engine::autoreleased(new BareLayer()); }
};

// A bare layer running in its own scene on the harness's engine (null renderer, recording
// audio, in-memory host store, temporary settings file), with the labels of the top bar
// that the core writes to.
class CoreLayerTest : public testing::Test {
protected:
    // Visible origin off (0, 0), so positions that forget it show.
    static constexpr engine::Point kOrigin{0, 12};

    CoreLayerTest() {
        HAVESOUND = true;
        CONTINUESCORE = 0;
        scene = engine::Scene::create();
        layer = BareLayer::make();
        layer->visibleSize = {480, 776};
        layer->visibleOrigin = kOrigin;
        layer->scoreLabel = addLabel();
        layer->bestScoreLabel = addLabel();
        layer->magicStarCountLabel = addLabel();
        layer->refreshCountLabel = addLabel();
        scene->addChild(layer);
        engine::Director::shared().start(scene);
    }

    engine::Label* addLabel() {
        engine::Label* label = engine::Label::create("0", kLabelFont, 20);
        layer->addChild(label, 4);
        return label;
    }

    // Replaces the board with `rows` (top row first), each star at its resting position.
    void putBoard(const BoardRows& rows) {
        for (Star* star : layer->starGrid) {
            if (star) layer->removeChild(star);
        }
        layer->starGrid.fill(nullptr);
        fillMap(layer->starMap, rows);
        for (int row = 0; row < kBoardRows; ++row) {
            for (int col = 0; col < kBoardCols; ++col) {
                const int colour = layer->starMap[row][col];
                if (colour == 0) continue;
                Star* star = Star::create((col % 2 == 0 ? 20 : 21) + row, col, colour, formatted(kStarPicture, colour), kOrigin);
                star->setRowCol(row, col);
                star->setPosition(board::restingPosition(row, col, kOrigin));
                layer->addChild(star, 4);
                layer->starGrid[board::cellIndex(row, col)] = star;
            }
        }
    }

    void fillBoard(int colour) {
        BoardRows rows;
        static const std::string line[6] = {"", "11111111111", "22222222222", "33333333333", "44444444444", "55555555555"};
        rows.fill(line[colour].c_str());
        putBoard(rows);
    }


    Star* starAt(int row, int col) const { return layer->starGrid[board::cellIndex(row, col)]; }

    // Selects the group at (row, col) and taps it again, as the touch handler does.
    void pop(int row, int col) {
        layer->calCascadeStar(row, col);
        layer->touchRow = row;
        layer->touchCol = col;
        layer->removeCascadeStar();
    }

    int starCount() const { return static_cast<int>(GameHarness::findAll<Star>(layer).size()); }

    std::vector<engine::ParticleSystem*> bursts() const { return GameHarness::findAll<engine::ParticleSystem>(layer); }

    // Every star in starGrid stands where starMap says, with its colour and coordinates, and
    // no other star is on the layer.
    void expectGridMirrorsMap(const std::string& context = "") const {
        int stars = 0;
        for (int row = 0; row < kBoardRows; ++row) {
            for (int col = 0; col < kBoardCols; ++col) {
                const int colour = layer->starMap[row][col];
                if (colour == 0) continue;
                ++stars;
                const Star* star = starAt(row, col);
                ASSERT_NE(star, nullptr) << "no star in (" << row << "," << col << ") " << context;
                EXPECT_EQ(star->row, row) << context;
                EXPECT_EQ(star->col, col) << context;
                EXPECT_EQ(star->type, colour) << context;
                EXPECT_FALSE(star->visited) << context;
                EXPECT_EQ(star->parent(), layer) << context;
            }
        }
        EXPECT_EQ(starCount(), stars) << context;
    }

    // Every star rests at its cell's resting position (after the step animations).
    void expectStarsAtRest(const std::string& context = "") const {
        for (const Star* star : GameHarness::findAll<Star>(layer)) {
            const engine::Point rest = board::restingPosition(star->row, star->col, kOrigin);
            EXPECT_NEAR(star->position().x, rest.x, 0.01) << "star (" << star->row << "," << star->col << ") " << context;
            EXPECT_NEAR(star->position().y, rest.y, 0.01) << "star (" << star->row << "," << star->col << ") " << context;
        }
    }

    // Centre of a cell in layer coordinates, for a star picture of `size`.
    static engine::Point cellCentre(int row, int col, engine::Size size) {
        const engine::Point corner = board::restingPosition(row, col, kOrigin);
        return {corner.x + size.width / 2, corner.y + size.height / 2};
    }

    GameHarness harness;
    engine::Scene* scene = nullptr;
    BareLayer* layer = nullptr;
};

}  // namespace hexstars::test
