/*
 * Runs the first-play tutorial: a card, a frame and a moving arrow that lead the player from the
 * refresh button to the picker and then to the board. callFuncFirstPlay builds the nodes, the two
 * stage methods change them as the player advances, and endTutorial records that it is done. The
 * stages can run before the nodes exist, so each checks for them first. The arrow carries one
 * travelling move at a time, tracked in arrowMove, beside its endless bobs.
 */
#include "Classes/game/GameLayer.h"

#include "Classes/game/StarLook.h"
#include "Classes/host/Globals.h"
#include "Classes/host/JNIUtil.h"
#include "Classes/ui/NodeDrop.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Forever.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"

namespace hexstars {
namespace {

// Where the arrow points: the refresh button, the picker's colours, the board, and below the
// refresh button once the tutorial is over.
constexpr engine::Point kArrowStart{240, 100};
constexpr engine::Point kArrowAtRefresh{400, 630};
constexpr engine::Point kArrowAtPicker{240, 470};
constexpr engine::Point kArrowAtBoard{240, 300};
constexpr engine::Point kArrowAfterTutorial{400, 570};

}  // namespace

void GameLayer::callFuncFirstPlay(engine::Node* node, void* data) {
    // A tutorial finished within the fade-in needs no nodes any more.
    if (notFirstRun) return;

    tutorialPicture = engine::Sprite::create("pic/pack1.png");
    tutorialPicture->setPosition(visibleSize.width * 0.5f, visibleSize.height * 0.5f);
    // The card goes in at order 10, below the arrow and frame at 11, so that it does not cover
    // them.
    addChild(tutorialPicture.get(), 10);

    tutorialArrow = engine::Sprite::create("pic/arrow.png");
    tutorialArrow->setScale(0.6f);
    tutorialArrow->setPosition(kArrowStart);
    addChild(tutorialArrow.get(), 11);
    moveArrow(engine::MoveTo::create(1.0f, kArrowAtRefresh));
    bobArrow(10);

    tutorialFrame = engine::Sprite::create("pic/packtangle.png");
    tutorialFrame->setPosition(420, 700);
    addChild(tutorialFrame.get(), 11);
}

void GameLayer::tutorialMagicButtonStage() {
    // The frame belongs to the first stage only.
    dropNode(tutorialFrame);
    if (tutorialArrow) {
        moveArrow(engine::MoveTo::create(0.5f, kArrowAtPicker));
        bobArrow(20);
    }
    if (tutorialPicture) tutorialPicture->setTexture(starlook::tutorialCard("pic/pack3.png"));
}

void GameLayer::tutorialColourStage() {
    if (tutorialPicture) tutorialPicture->setTexture(starlook::tutorialCard("pic/pack2.png"));
    if (!tutorialArrow) return;
    // An absolute half turn, which endTutorial relies on: its further 180 degrees bring the arrow
    // round to 360, upright again.
    tutorialArrow->setRotation(180);
    moveArrow(engine::MoveTo::create(0.5f, kArrowAtBoard));
    bobArrow(10);
}

void GameLayer::endTutorial() {
    if (tutorialPicture) tutorialPicture->runAction(engine::FadeOut::create(0.5f));
    // Set before the arrow check, so the tutorial also ends when no nodes were built;
    // callFuncFirstPlay then sees the flag and builds none. The saved copy keeps the flag in the
    // host's store.
    notFirstRun = true;
    JNIUtil::saveBool("notFirstRun", true, JNICLASSPATH);
    if (!tutorialArrow) return;
    moveArrow(engine::Sequence::create({engine::RotateBy::create(0.1f, 180), engine::MoveTo::create(0.5f, kArrowAfterTutorial)}));
    bobArrow(10);
}

// Callers must make sure that tutorialArrow exists. Without the stop, two moves with different
// targets would drive the arrow at once.
void GameLayer::moveArrow(engine::Action* move) {
    // A stage's move replaces the last stage's, which a quick player can leave unfinished;
    // the bobs keep running.
    if (arrowMove) tutorialArrow->stopAction(arrowMove.get());
    // Kept so that the next stage can stop exactly this action and leave the bobs alone.
    arrowMove = tutorialArrow->runAction(move);
}

void GameLayer::bobArrow(float height) {
    if (!tutorialArrow) return;
    // Up by height in half a second, then back by the same amount, so a full cycle leaves no
    // drift. Each call adds a bob beside the earlier ones.
    engine::MoveBy* up = engine::MoveBy::create(0.5f, {0, height});
    tutorialArrow->runAction(engine::Forever::create(engine::Sequence::create({up, up->reverse()})));
}

}  // namespace hexstars
