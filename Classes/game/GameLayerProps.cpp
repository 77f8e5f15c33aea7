#include "Classes/game/GameLayer.h"

#include <cstdio>
#include <string>

#include "Classes/AssetTable.h"
#include "Classes/game/ShownValues.h"
#include "Classes/game/Star.h"
#include "Classes/game/StarLook.h"
#include "Classes/host/Globals.h"
#include "Classes/host/JNIUtil.h"
#include "Classes/host/TextFormat.h"
#include "Classes/ui/NodeDrop.h"
#include "engine/actions/ElasticOut.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Random.h"
#include "engine/platform/Dictionary.h"
#include "engine/scene/ImageButton.h"

namespace hexstars {
namespace {

constexpr const char* kStrings = "strings.xml";
constexpr int kColours = 5;
// Colour button i of the picker sits at (kPickerFirstX + kPickerStep * i, kPickerY).
constexpr float kPickerFirstX = 120;
constexpr float kPickerStep = 60;
constexpr float kPickerY = 538;
// Draws a refreshed cell may make before it keeps its colour.
constexpr int kPoolAttempts = kBoardCells;

engine::Point pickerSlot(int index) { return {kPickerFirstX + kPickerStep * index, kPickerY}; }

using ColourMap = int[kBoardRows][kBoardCols];

// Deals the board's colours out again: the occupied cells' codes are packed into a pool in
// row order, then each occupied cell, in row order, draws pool places (row, then column)
// from the shared source until it finds a colour left; after kPoolAttempts misses it keeps
// its own.
void shuffleColours(ColourMap& map) {
    int pool[kBoardRows][kBoardCols] = {};
    int packed = 0;
    for (const auto& row : map) {
        for (int code : row) {
            if (code == 0) continue;
            pool[packed / kBoardCols][packed % kBoardCols] = code;
            ++packed;
        }
    }
    for (auto& row : map) {
        for (int& code : row) {
            if (code == 0) continue;
            for (int attempt = 0; attempt < kPoolAttempts; ++attempt) {
                const long poolRow = engine::randomNext() % kBoardRows;
                const long poolCol = engine::randomNext() % kBoardCols;
                int& drawn = pool[poolRow][poolCol];
                if (drawn == 0) continue;
                code = drawn;
                drawn = 0;
                break;
            }
        }
    }
}

// Every star of row r bounces by 5 + 10 r points, down and up, then up and down, 1.6 s in all.
// Each move is eased on its own: one ease over the whole sequence would pass its end within
// the first tenth of a second and play all four moves in a few frames.
engine::Action* bounceForRow(int row) {
    const float depth = 5.0f + 10.0f * row;
    engine::MoveBy* down = engine::MoveBy::create(0.4f, {0, -depth});
    engine::MoveBy* up = engine::MoveBy::create(0.4f, {0, depth});
    auto eased = [](engine::Action* move) { return engine::ElasticOut::create(static_cast<engine::TimedAction*>(move)); };
    return engine::Sequence::create({eased(down), eased(down->reverse()), eased(up), eased(up->reverse())});
}

}  // namespace

void GameLayer::ChangeMagicStar() {
    if (magicStarCountLabel != nullptr) magicStarCountLabel->setText(propCountText(GetMagicStarNum(), kFewestMagicStarsShown));
}

void GameLayer::ChangeMagicButton() {
    if (refreshCountLabel != nullptr) refreshCountLabel->setText(propCountText(GetMagicButtonNum(), kFewestRefreshesShown));
}

void GameLayer::Instead(engine::Node* sender) {
    if (!notFirstRun && !magicMode) tutorialMagicButtonStage();
    if (!magicMode) {
        openPicker();
        return;
    }
    // During the tutorial the open picker stays until a star takes its colour.
    if (notFirstRun) closePicker();
}

void GameLayer::openPicker() {
    pickerMenu = engine::Menu::create();
    pickerMenu->setPosition(0, 0);

    pickerBackground = engine::Sprite::create("pic/insteadBk.png");
    pickerBackground->setPosition(240, 556);
    pickerBackground->setScale(1.0f);
    addChild(pickerBackground.get(), 5);

    pickerInfoLabel = engine::Label::create(engine::Dictionary::lookup(kStrings, "info"), kLabelFont, 16);
    pickerInfoLabel->setColour({255, 255, 255});
    pickerInfoLabel->setPosition(150, 585);
    addChild(pickerInfoLabel.get(), 5);

    for (int index = 0; index < kColours; ++index) {
        engine::ImageButton* button =
            engine::ImageButton::create(starlook::normalPicture(index + 1), starlook::highlightedPicture(index + 1),
                                        [this](engine::Node* sender) { ChangeStar(sender); });
        button->setPosition(pickerSlot(index));
        pickerMenu->addChild(button, index);
    }
    addChild(pickerMenu.get(), 6);
    magicMode = true;
}

void GameLayer::ChangeStar(engine::Node* sender) {
    if (!notFirstRun) tutorialColourStage();
    playSceneSound(kSoundBee);
    // The button's z-order in the picker menu is its colour index.
    const int index = sender->zOrder();
    if (magicColor != 0) dropNode(pickerHighlight);
    if (index < 0 || index >= kColours) return;
    pickerHighlight = engine::Sprite::create(starlook::highlightedPicture(index + 1));
    pickerHighlight->setPosition(pickerSlot(index));
    addChild(pickerHighlight.get(), 6);
    magicColor = index + 1;
}

void GameLayer::closePicker() {
    pickerFocus_.hide();
    dropNode(pickerBackground);
    dropNode(pickerMenu);
    dropNode(pickerHighlight);
    dropNode(pickerInfoLabel);
    magicMode = false;
    magicColor = 0;
}

void GameLayer::magicRecolour(Star* star) {
    // A selection held across the recolour would pop stars of mixed colours.
    dropSelection();
    SaveMagicStarNum(-1);
    playSceneSound(kSoundChangeKind);
    const int colour = magicColor;
    star->setTexture(starlook::normalPicture(colour));
    star->setType(colour);
    starMap[star->row][star->col] = colour;
    star->runAction(engine::Sequence::create({engine::MoveBy::create(0.05f, {0, 10}), engine::MoveBy::create(0.1f, {0, -20}),
                                              engine::MoveBy::create(0.05f, {0, 10})}));
    // A new colour can leave the board with no group, and no later pop would notice.
    endLevelIfNoMoveLeft();
}

void GameLayer::showWarning() {
    engine::Label* warning = engine::Label::create(engine::Dictionary::lookup(kStrings, "warning"), "Arial", 24);
    warning->setColour({255, 255, 255});
    warning->setPosition(240, 400);
    addChild(warning, 4);
    warning->runAction(engine::Sequence::create({engine::ScaleBy::create(1.0f, 1.2f), engine::FadeOut::create(1.0f)}));
}

void GameLayer::Redraw(engine::Node* sender) {
    if (!notFirstRun) return;
    if (!JNIUtil::getBool("firstRedraw", false, JNICLASSPATH)) {
        dropNode(tutorialArrow);
        JNIUtil::saveBool("firstRedraw", true, JNICLASSPATH);
    }
    if (GetMagicButtonNum() < 1) {
        playSceneSound(kSoundCat);
        showWarning();
        return;
    }
    playSceneSound(kSoundLight1);
    SaveMagicButtonNum(-1);
    // The selection's colours are about to change under it.
    dropSelection();

    shuffleColours(starMap);
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < kBoardCols; ++col) {
            if (starMap[row][col] == 0) continue;
            Star* star = starGrid[row * kBoardCols + col];
            star->setType(starMap[row][col]);
            star->runAction(bounceForRow(row));
        }
    }
    for (int index = 0; index < kBoardCells; ++index) {
        if (starMap[index / kBoardCols][index % kBoardCols] == 0) continue;
        Star* star = starGrid[index];
        star->setTexture(starlook::normalPicture(star->type));
    }
    // A shuffle can leave the board with no group, and no later pop would notice.
    endLevelIfNoMoveLeft();
    refreshOutlines();
}

}  // namespace hexstars
