/*
 * Reads the running screen into plain values that a host can report without touching the layers.
 * The first child of the running scene is taken as the screen's layer, and its dynamic type
 * decides both the scene name and which optional part is filled. Board, selection and label texts
 * are copied, so a snapshot keeps its values while the game moves on.
 */
#include "Classes/app/GameSnapshot.h"

#include "Classes/game/GameLayer.h"
#include "Classes/game/Star.h"
#include "Classes/screens/FlowLoadLayer.h"
#include "Classes/screens/LayerBetweenMainAndGame.h"
#include "Classes/screens/MainLayer.h"
#include "engine/director/Transition.h"
#include "engine/scene/Label.h"

namespace hexstars {

namespace {

// The screen's layer: the first child of a scene that is not a transition.
engine::Node* screenLayer(engine::Scene* running) {
    // A transition is itself a scene, so it is ruled out before its children are read; a snapshot
    // taken during one carries neither game nor intro fields.
    if (!running || dynamic_cast<engine::Transition*>(running)) return nullptr;
    const auto& children = running->children();
    return children.empty() ? nullptr : children.front();
}

const char* sceneName(engine::Scene* running, engine::Node* layer) {
    // screenLayer gives null for no scene and for a transition alike, so both are told apart here
    // before the layer is tested. A scene without children falls through to "other".
    if (!running) return "none";
    if (dynamic_cast<engine::Transition*>(running)) return "transition";
    if (dynamic_cast<FlowLoadLayer*>(layer)) return "load";
    if (dynamic_cast<MainLayer*>(layer)) return "main";
    if (dynamic_cast<LayerBetweenMainAndGame*>(layer)) return "intro";
    if (dynamic_cast<GameLayer*>(layer)) return "game";
    return "other";
}

std::optional<std::string> labelText(const engine::Label* label) {
    // No value means the label does not exist yet, which differs from a label whose text is empty.
    if (!label) return std::nullopt;
    return label->text();
}

IntroFields introFields(const LayerBetweenMainAndGame& intro) {
    return IntroFields{intro.mapNumber, labelText(intro.levelLabel), labelText(intro.captionLabel),
                       labelText(intro.targetLabel)};
}

}  // namespace

GameFields gameFields(const GameLayer& game) {
    GameFields fields;
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < kBoardCols; ++col) fields.starMap[row][col] = game.starMap[row][col];
    }
    fields.score = game.score;
    fields.pendingScore = game.pendingScore;
    fields.bestScore = game.bestScore;
    fields.mapNumber = game.mapNumber;
    fields.targetReached = game.targetReached;
    fields.starCanTouch = game.starCanTouch;
    fields.bonusStep = game.bonusStep;
    fields.magicMode = game.magicMode;
    fields.magicColor = game.magicColor;
    fields.notFirstRun = game.notFirstRun;
    fields.touchEnabled = game.acceptsTouches();
    for (const Star* star : game.cascadeStars) {
        // Null entries are skipped, so the selection can be shorter than cascadeStars but keeps
        // its order.
        if (star) fields.selection.push_back({star->row, star->col});
    }
    fields.cursor = game.cursorCell();
    fields.hint = game.hintCells();
    return fields;
}

GameSnapshot takeGameSnapshot(engine::Scene* running) {
    engine::Node* layer = screenLayer(running);
    GameSnapshot snapshot;
    snapshot.scene = sceneName(running, layer);
    snapshot.haveSound = HAVESOUND;
    snapshot.continueScore = CONTINUESCORE;
    // Casting a null layer gives null, so both optionals stay empty when there is no screen layer.
    if (const auto* game = dynamic_cast<const GameLayer*>(layer)) snapshot.game = gameFields(*game);
    if (const auto* intro = dynamic_cast<const LayerBetweenMainAndGame*>(layer)) snapshot.intro = introFields(*intro);
    return snapshot;
}

}  // namespace hexstars
