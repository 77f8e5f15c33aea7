/*
 * Marks a group of stars, then scores it and takes it off the board. The group is held in
 * cascadeStars: the picture and bounce methods act on it, and removeCascadeStar pays for it,
 * bursts its stars one by one and hands over to settleBoard. The board is kept twice, as colour
 * codes in starMap and as nodes in starGrid, and burstStar empties both for a cell so that they
 * stay in step.
 */
#include <cstdio>
#include <string>

#include "Classes/AssetTable.h"
#include "Classes/game/BoardRules.h"
#include "Classes/game/GameLayer.h"
#include "Classes/game/Star.h"
#include "Classes/game/StarLook.h"
#include "Classes/host/Globals.h"
#include "Classes/host/TextFormat.h"
#include "engine/actions/CallbackWithData.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Assert.h"
#include "engine/effects/ParticlePresets.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/platform/Dictionary.h"
#include "engine/scene/ImageCache.h"

namespace hexstars {

namespace {

// Record of sparkColors used by each colour code (0 is the all-zero variance record).
constexpr int kSparkRecord[6] = {0, 3, 4, 5, 1, 2};
constexpr int kBurstParticles = 30;

}  // namespace

void GameLayer::changeStarPicture() {
    for (Star* star : cascadeStars) star->setTexture(starlook::highlightedPicture(star->type));
}

void GameLayer::restoreStarPicture() {
    for (Star* star : cascadeStars) star->setTexture(starlook::normalPicture(star->type));
}

// The two moves cancel out, (-5, 10) then (5, -10), so after 0.2 s a star is back where it began.
void GameLayer::upAndDownAction() {
    for (Star* star : cascadeStars) {
        star->runAction(engine::Sequence::create({engine::MoveBy::create(0.1f, {-5, 10}), engine::MoveBy::create(0.1f, {5, -10})}));
    }
}

std::string GameLayer::pinJieCountAndScoreString() {
    const int n = static_cast<int>(cascadeStars.size());
    return decimal(n) + engine::Dictionary::lookup("strings.xml", "blocks") + decimal(board::groupPoints(n)) +
           engine::Dictionary::lookup("strings.xml", "points");
}

void GameLayer::removeCascadeStar() {
    const int n = static_cast<int>(cascadeStars.size());
    // A lone star, or none at all, is no group: it scores nothing and stays on the board, and just
    // the list is emptied before the board settles.
    if (n < 2) {
        cascadeStars.clear();
        playSceneSound(kSoundSelect);
        settleBoard();
        return;
    }

    const int points = board::groupPoints(n);
    // Points still being counted from an earlier group are dropped, not added.
    pendingScore = points;

    if (engine::Label* popup = engine::Label::create(decimal(points), kLabelFont, 20)) {
        popup->setPosition(cellCentre(touchRow, touchCol));
        addChild(popup, 5);
        auto removeSelf = [this](engine::Node* node, void* data) { callFuncRemoveSelf(node, data); };
        popup->runAction(engine::Sequence::create({engine::MoveTo::create(1.0f, {240, 590}), engine::FadeOut::create(0.5f),
                                                   engine::CallbackWithData::create(removeSelf, nullptr)}));
    }

    // burstStar leaves the list alone, so it can be walked here; it is cleared right after, so
    // that no removed star stays in it.
    for (Star* star : cascadeStars) burstStar(star->row, star->col);
    cascadeStars.clear();
    playSceneSound(kSoundBroken);
    settleBoard();
}

void GameLayer::burstStar(int row, int col) {
    const int index = board::cellIndex(row, col);
    Star* star = starGrid[index];
    // The particles are made first: their type is read from starMap and their place from the
    // star's size, and the next two lines wipe both.
    if (engine::ParticleSystem* burst = mackDifferentFireWorks(starMap[row][col], row, col)) addChild(burst, 10);
    starMap[row][col] = 0;
    starGrid[index] = nullptr;
    if (star) removeChild(star);
}

engine::Point GameLayer::cellCentre(int row, int col) {
    // A cell without a star still gets a centre: the size of pic/s1.png then stands in for the
    // star's, and half of it is added to the resting corner.
    const bool occupied = board::isOnBoard(row, col) && starMap[row][col] != 0 && starGrid[board::cellIndex(row, col)];
    engine::Size size;
    if (occupied) {
        size = starGrid[board::cellIndex(row, col)]->contentSize();
    } else if (const engine::Texture* normal = engine::ImageCache::shared().load("pic/s1.png")) {
        size = normal->size();
    }
    const engine::Point corner = board::restingPosition(row, col, visibleOrigin);
    return {corner.x + size.width / 2, corner.y + size.height / 2};
}

engine::ParticleSystem* GameLayer::mackDifferentFireWorks(int type, int row, int col) {
    ENGINE_ASSERT(type >= 1 && type <= 5);
    if (type < 1 || type > 5) return nullptr;
    engine::ParticleSystem* burst =
        engine::ParticleSystem::withCapacity(engine::ParticlePresets::explosion(), kBurstParticles);
    if (!burst) return nullptr;
    burst->setTexture(engine::ImageCache::shared().load(formatted("pic/sp%d.png", type)));
    // Type 1, for example, takes record 3 for both start and end, so a spark keeps one colour
    // while it lives.
    const engine::RgbaF colour = sparkColors[kSparkRecord[type]];
    burst->setStartColour(colour);
    burst->setEndColour(colour);
    burst->setPosition(cellCentre(row, col));
    burst->setStartColourSpread(sparkColors[0]);
    burst->setEndColourSpread(sparkColors[0]);
    burst->setGravity({0, -300});
    burst->setSpeed(200);
    burst->setScale(0.8f);
    return burst;
}

void GameLayer::callFuncRemoveSelf(engine::Node* node, void* data) {
    if (node) node->removeFromParent();
}

}  // namespace hexstars
