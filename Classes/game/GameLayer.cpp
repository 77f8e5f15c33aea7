/*
 * Builds the playing layer in two steps: the constructor sets the state that needs no level, then
 * create() stores the level and board flag and runs init().
 */
#include "Classes/game/GameLayer.h"

#include "Classes/AssetTable.h"
#include "Classes/host/Globals.h"
#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"

namespace hexstars {

GameLayer* GameLayer::create(int mapNumber, bool newBoard) {
    auto* layer = new GameLayer();
    // Both values are stored before init(), so set-up can already read them.
    layer->setMapNumber(mapNumber);
    layer->newBoard = newBoard;
    if (!layer->init()) {
        engine::warn("game layer set-up failed for level %d", mapNumber);
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

GameLayer::GameLayer() {
    // The score starts from the global CONTINUESCORE, not from zero.
    score = CONTINUESCORE;
    // The variance record first, then the five spark colours (0-255 scale, alpha 1).
    sparkColors = {{{0, 0, 0, 0},
                    {221, 54, 58, 1},
                    {211, 208, 67, 1},
                    {74, 134, 210, 1},
                    {63, 194, 51, 1},
                    {191, 46, 183, 1}}};
    groupInfoLabel = engine::Label::create("0", kLabelFont, 25);
    // This return ends the constructor, so anything added below the label code would be skipped
    // when the label is missing.
    if (!groupInfoLabel) return;
    groupInfoLabel->setPosition(240, 520);
    groupInfoLabel->setVisible(false);
    addChild(groupInfoLabel, 4);
}

GameLayer::~GameLayer() = default;

void GameLayer::setMapNumber(int level) { mapNumber = level; }

}  // namespace hexstars
