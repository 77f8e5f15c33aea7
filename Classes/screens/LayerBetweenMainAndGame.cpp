/*
 * Shows the level intro in two steps. create runs init, which needs no level and sets up the
 * backdrop, the stars and their repeating timer; initString then reads mapNumber to build the
 * three labels and starts the one action sequence that slides them in. The last action of that
 * sequence calls CallFuncBetweenLayerOver, which passes mapNumber and newBoard to the scene
 * manager. mapNumber must therefore be set before initString, while sceneManager and newBoard are
 * read only at the end.
 */
#include "Classes/screens/LayerBetweenMainAndGame.h"

#include <cstdio>
#include <optional>
#include <string>

#include "Classes/AssetTable.h"
#include "Classes/app/SceneManager.h"
#include "Classes/effects/DecorativeStars.h"
#include "Classes/game/LevelTarget.h"
#include "Classes/host/TextFormat.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Dictionary.h"

namespace hexstars {

namespace {

constexpr const char* kStringsFile = "strings.xml";
constexpr float kLabelFontSize = 40;
constexpr float kSlideSeconds = 0.5f;
constexpr float kHoldSeconds = 1.0f;
constexpr float kStarShuffleSeconds = 2.0f;

// The display text of `key`; a missing file or key gives "" with one log line, and the intro
// then shows its numbers alone.
std::string introText(const std::optional<engine::Dictionary>& strings, const char* key) {
    // No warning here: the failed load has been logged already, and this runs once for each text.
    if (!strings) return "";
    if (!strings->hasKey(key)) {
        engine::warn("level intro: %s has no text for \"%s\"; showing the number alone", kStringsFile, key);
        return "";
    }
    return strings->text(key);
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, engine::Point start) {
    engine::Label* label = engine::Label::create(text, kLabelFont, kLabelFontSize);
    label->setColour({255, 255, 255});
    label->setPosition(start);
    parent->addChild(label, 2);
    return label;
}

}  // namespace

LayerBetweenMainAndGame* LayerBetweenMainAndGame::create() {
    auto* layer = new LayerBetweenMainAndGame();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool LayerBetweenMainAndGame::init() {
    if (!engine::Layer::init()) return false;
    engine::Director* director = &engine::Director::shared();
    visibleSize = director->visibleSize();
    visibleOrigin = director->visibleOrigin();

    engine::Sprite* background = engine::Sprite::create("pic/mainbackS.png");
    background->setAnchorPoint({0, 0});
    background->setPosition(visibleOrigin);
    addChild(background, 0);

    engine::Sprite* bottom = engine::Sprite::create("pic/mainbackbottom.png");
    bottom->setAnchorPoint({0, 0});
    bottom->setPosition(visibleOrigin);
    addChild(bottom, 1);

    // The stars hang under the background at depth 0, so the bottom picture at depth 1 and the
    // labels at depth 2 are drawn over them.
    for (engine::Sprite*& star : stars) star = makeDecorativeStar(background, visibleSize, visibleOrigin);

    schedule([this](float dt) { updateStarPosition(dt); }, "updateStarPosition", kStarShuffleSeconds);
    return true;
}

void LayerBetweenMainAndGame::initString() {
    // An unreadable file is logged once by the dictionary; the labels then show the numbers alone.
    std::optional<engine::Dictionary> strings = engine::Dictionary::load(kStringsFile);

    // The labels start to the right, at x 580 or 600, and each slides to x 240 at its own height.
    levelLabel = addLabel(this, introText(strings, "guanka") + levelNumberText(mapNumber), {580, 600});
    captionLabel = addLabel(this, introText(strings, "mubiao"), {600, 500});
    targetLabel = addLabel(this, decimal(levelTarget(mapNumber)), {580, 400});

    // The whole timeline runs on levelLabel, and RunOn lets it move the other two labels in their
    // turn. Three slides of 0.5 s and the 1.0 s hold give 2.5 s before the callback. Removing
    // levelLabel early would take the hand-over to the game scene with it.
    levelLabel->runAction(engine::Sequence::create({
        engine::MoveTo::create(kSlideSeconds, {240, 600}),
        engine::RunOn::create(captionLabel, engine::MoveTo::create(kSlideSeconds, {240, 500})),
        engine::RunOn::create(targetLabel, engine::MoveTo::create(kSlideSeconds, {240, 400})),
        engine::Delay::create(kHoldSeconds),
        engine::CallbackWithData::create(
            [this](engine::Node* node, void* data) { CallFuncBetweenLayerOver(node, data); }, nullptr),
    }));
}

void LayerBetweenMainAndGame::updateStarPosition(float) {
    moveFourDecorativeStars(stars, visibleSize, visibleOrigin);
}

void LayerBetweenMainAndGame::CallFuncBetweenLayerOver(engine::Node*, void*) {
    if (sceneManager) sceneManager->goToGameScene(mapNumber, newBoard);
}

}  // namespace hexstars
