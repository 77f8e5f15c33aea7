/*
 * Acts on a tap as soon as the finger goes down; moving and lifting do nothing. The star under the
 * point and the game's state decide the action: a tutorial step, a magic recolour, or the ordinary
 * two-tap play. In ordinary play cascadeStars holds the selected group between taps and is empty
 * when nothing is selected. The first tap selects a group, a second tap inside it pops it, and a
 * tap on a star outside it moves the selection there.
 */
#include "Classes/game/GameLayer.h"

#include <cstdio>
#include <string>

#include "Classes/game/Star.h"
#include "Classes/game/StarLook.h"
#include "Classes/host/Globals.h"
#include "Classes/host/TextFormat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/services/Touch.h"

namespace hexstars {
namespace {

// Taps on no star below this height (design points) close an open picker; the picker and the
// top bar lie above it.
constexpr float kPickerCloseBelowY = 500;

}  // namespace

bool GameLayer::onTouchBegan(engine::Touch& touch) {
    hideCursor();
    handleTap(touch.location());
    refreshOutlines();
    return false;
}

bool GameLayer::handleTap(engine::Point location) {
    int row = 0;
    int col = 0;
    cellAtPoint(location, row, col);
    Star* star = getStarFormRC(row, col);

    // Until the tutorial is over every tap ends here, so the sound icon and ordinary selection
    // cannot be reached.
    if (!notFirstRun) {
        tutorialTap(star);
        return false;
    }
    // No return follows, so the same tap still goes through the star checks below.
    if (soundIcon != nullptr && rect().contains(soundIcon->toLocal(location))) toggleSound();
    if (star == nullptr) {
        if (location.y < kPickerCloseBelowY && magicMode) closePicker();
        return false;
    }
    // With a colour chosen, a star tap is spent on the recolour and leaves the selection logic
    // below untouched.
    if (magicMode && magicColor != 0) {
        magicTap(star);
        return false;
    }
    // An open picker without a colour closes, and the tap counts as an ordinary one.
    if (magicMode) closePicker();

    if (cascadeStars.empty()) {
        selectGroup(row, col);
    } else if (starIsExsit(row, col)) {
        popSelection(row, col);
    } else {
        // Restore first, while the list still names the highlighted stars.
        restoreStarPicture();
        cascadeStars.clear();
        selectGroup(row, col);
    }
    return false;
}

void GameLayer::onTouchMoved(engine::Touch& touch) {}

void GameLayer::onTouchEnded(engine::Touch& touch) {}

void GameLayer::toggleSound() {
    HAVESOUND = !HAVESOUND;
    soundIcon->setTexture(HAVESOUND ? "pic/labaok.png" : "pic/labano.png");
}

void GameLayer::magicTap(Star* star) {
    if (GetMagicStarNum() > 0) {
        // A star that already has the chosen colour is not recoloured, but the picker still
        // closes. With no magic stars left, the picker stays open and only the sound and warning
        // follow.
        if (star->type != magicColor) magicRecolour(star);
        closePicker();
        return;
    }
    playSceneSound(kSoundCat);
    showWarning();
}

void GameLayer::selectGroup(int row, int col) {
    calCascadeStar(row, col);
    changeStarPicture();
    upAndDownAction();
    playSceneSound(kSoundSelect);
    if (cascadeStars.size() < 2) {
        // The text of a group selected before would describe the wrong stars.
        groupInfoLabel->setVisible(false);
        return;
    }
    groupInfoLabel->setVisible(true);
    groupInfoLabel->setText(pinJieCountAndScoreString());
    // The scales are absolute, so repeated selections do not add up: the label always settles at
    // 0.9.
    groupInfoLabel->runAction(engine::Sequence::create({engine::ScaleTo::create(0.05f, 1.2f), engine::ScaleTo::create(0.05f, 0.9f)}));
}

void GameLayer::popSelection(int row, int col) {
    if (cascadeStars.size() == 1) cascadeStars.front()->setTexture(starlook::normalPicture(cascadeStars.front()->type));
    touchRow = row;
    touchCol = col;
    // The group's size is read before removeCascadeStar takes the group away.
    giveGuLI(static_cast<int>(cascadeStars.size()));
    removeCascadeStar();
    // Checked after the removal, so the test for a remaining move sees the board as the pop left
    // it.
    if (!panDuanStarCanTouchForPlay()) startEndOfLevel();
    groupInfoLabel->setVisible(false);
}

void GameLayer::tutorialTap(Star* star) {
    // Only a star tapped with the picker open and a colour chosen finishes the tutorial; the magic
    // star count is not checked here, unlike in magicTap.
    if (!magicMode || star == nullptr || magicColor == 0) return;
    if (star->type != magicColor) magicRecolour(star);
    closePicker();
    endTutorial();
}

void GameLayer::dropSelection() {
    if (cascadeStars.empty()) return;
    restoreStarPicture();
    cascadeStars.clear();
    groupInfoLabel->setVisible(false);
}

}  // namespace hexstars
