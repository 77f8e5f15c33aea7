/*
 * Builds the playing scene and switches the level's input on and off. init fills starMap from a
 * new or saved board, makes a star for each occupied cell and lets them move to their places; when
 * the last one lands, the top bar appears and touches are accepted. Timers set up in init run the
 * twinkling, the score counter and the end-of-level tick. When no pair is left, startEndOfLevel
 * turns touches off and clears starCanTouch, which that tick waits for. initTopSprites keeps its
 * score and count labels in fields because the scoring and prop methods rewrite them later.
 */
#include "Classes/game/GameLayer.h"

#include <cstdio>
#include <string>

#include "Classes/AssetTable.h"
#include "Classes/effects/DecorativeStars.h"
#include "Classes/effects/SoundUtil.h"
#include "Classes/game/BoardRules.h"
#include "Classes/game/LevelTarget.h"
#include "Classes/game/ShownValues.h"
#include "Classes/game/Star.h"
#include "Classes/game/StarLook.h"
#include "Classes/host/Globals.h"
#include "Classes/host/JNIUtil.h"
#include "Classes/host/TextFormat.h"
#include "engine/actions/CallbackWithData.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/ImageButton.h"

namespace hexstars {
namespace {

// Seconds every top-bar element takes to fade in.
constexpr float kTopBarFadeIn = 2.0f;
// Seconds between two moves of the decorative stars, and between two end-of-level ticks.
constexpr float kTwinkleInterval = 2.0f;
constexpr float kEndTickInterval = 0.4f;
// The top bar's boxes for the level number (between its caption and the target's) and the
// target (up to the magic-star button), points.
constexpr float kLevelNumberWidth = 60;
constexpr float kTargetNumberWidth = 90;
// A deal move lasts 2.0 s plus 0.1 s per row (odd columns and the last star one row more).
constexpr double kDealBaseSeconds = 2.0;
constexpr double kDealSecondsPerRow = 0.1;


// The anchor at (0, 0) makes the given position the picture's lower-left corner, which is how the
// bar's pieces and the cell frames are laid out.
engine::Sprite* cornerSprite(const std::string& path, engine::Point position) {
    engine::Sprite* sprite = engine::Sprite::create(path);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(position);
    return sprite;
}

engine::Label* textLabel(const std::string& text, float fontSize, engine::Point position) {
    engine::Label* label = engine::Label::create(text, kLabelFont, fontSize);
    label->setPosition(position);
    return label;
}

engine::Label* numberLabel(int value, float fontSize, engine::Point position) {
    return textLabel(decimal(value), fontSize, position);
}

void fadeIn(engine::Node* node) { node->runAction(engine::FadeIn::create(kTopBarFadeIn)); }

}  // namespace

// HAVESOUND is read at each call, so a change of the setting acts from the next sound on.
void GameLayer::playSceneSound(int index) {
    if (HAVESOUND) SoundUtil::playEffect(SOUNDFILES[index]);
}

bool GameLayer::init() {
    if (!engine::Layer::init()) return false;

    magicMode = false;
    magicColor = 0;
    targetReached = false;
    // Holds until initTopSprites reads the stored value; up to then the layer acts as if the
    // tutorial were done.
    notFirstRun = true;

    // No touches while the stars are being dealt; callFuncAferStarAction switches them on.
    acceptTouches(false);
    acceptBackKey(true);
    // Only a mouse hovers; on a touch screen no hover ever arrives.
    acceptHover(true);

    engine::Director* director = &engine::Director::shared();
    visibleSize = director->visibleSize();
    visibleOrigin = director->visibleOrigin();

    engine::Sprite* background = cornerSprite("pic/mainbackS.png", visibleOrigin);
    addChild(background, 0);

    // Cells that get no star have to stay null, as the deal loop below and cellCentre test for it.
    starGrid.fill(nullptr);
    cascadeStars.clear();
    cascadeStack.clear();

    // Either way starMap is filled before the loop below reads it: restoreSavedGame deals a new
    // board itself when the stored one is missing or holds a bad code.
    if (newBoard) {
        dealNewBoard();
    } else {
        restoreSavedGame();
    }

    Star* lastStar = nullptr;
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < kBoardCols; ++col) {
            const int colour = starMap[row][col];
            if (colour == 0) continue;
            const int line = (col % 2 == 0 ? 20 : 21) + row;
            Star* star = Star::create(line, col, colour, starlook::normalPicture(colour), visibleOrigin);
            addChild(star, 4);
            starGrid[row * kBoardCols + col] = star;
            lastStar = star;
        }
    }

    for (Star* star : starGrid) {
        if (star == nullptr) continue;
        // Row 4 takes 2.4 s in an even column and 2.5 s in an odd one. The last star is in the
        // highest occupied row and gets the extra row in either kind of column, so no other star
        // has a longer move and its landing can stand for the whole deal.
        const int rowsOfDelay = star == lastStar || star->col % 2 == 1 ? star->row + 1 : star->row;
        const auto seconds = static_cast<float>(kDealBaseSeconds + kDealSecondsPerRow * rowsOfDelay);
        engine::Action* move = engine::MoveTo::create(seconds, board::restingPosition(star->row, star->col, visibleOrigin));
        if (star == lastStar) {
            auto landed = [this](engine::Node* node, void* data) { callFuncAferStarAction(node, data); };
            move = engine::Sequence::create({move, engine::CallbackWithData::create(landed, nullptr)});
        }
        star->runAction(move);
    }
    if (lastStar == nullptr) {
        // No star will land: the top bar comes with the first frame instead.
        once([this](float) { callFuncAferStarAction(this, nullptr); }, "callFuncAferStarAction", 0);
    }

    for (engine::Sprite*& twinkle : twinkleStars) twinkle = makeDecorativeStar(background, visibleSize, visibleOrigin);

    schedule([this](float dt) { updateStarPosition(dt); }, "updateStarPosition", kTwinkleInterval);
    everyFrame([this](float dt) { changeScore(dt); }, "changeScore");
    // This timer runs from the start, but its ticks do nothing while starCanTouch is true.
    schedule([this](float dt) { endOfLevelTick(dt); }, kEndTickKey, kEndTickInterval);
    return true;
}

void GameLayer::callFuncAferStarAction(engine::Node* node, void* data) {
    initTopSprites();
    // Touches go on before the check below, which may end the level and switch them off; in the
    // reverse order they would come on again during the end sequence.
    acceptTouches(true);
    // A restored board may hold no removable group.
    endLevelIfNoMoveLeft();
}

// Once the level is ending, starCanTouch is false, so a further call neither searches the board
// nor starts the end a second time.
void GameLayer::endLevelIfNoMoveLeft() {
    if (starCanTouch && !panDuanStarCanTouchForPlay()) startEndOfLevel();
}

void GameLayer::startEndOfLevel() {
    acceptTouches(false);
    starCanTouch = false;
}

void GameLayer::endOfLevelTick(float dt) {
    playDongHuaCanNotTouch(dt);
    // The verdict's call-back stops the timer a frame later; the board is clear by now, and a
    // tick in between would pay the bonus again.
    if (endBonusPaid) cancelTimer(kEndTickKey);
}

void GameLayer::initTopSprites() {
    engine::Sprite* bestCaption = cornerSprite("pic/maxrecord.png", {5, 700});
    addChild(bestCaption, 5);
    fadeIn(bestCaption);

    engine::Sprite* bestPlate = cornerSprite("pic/maxscore.png", {2, 700});
    bestPlate->setScaleX(1.5f);
    addChild(bestPlate, 4);
    fadeIn(bestPlate);

    bestScore = JNIUtil::getInt("maxScore", 0, JNICLASSPATH);
    bestScoreLabel = numberLabel(bestScore, 20, {150, 14});
    // As a child of the plate the label is placed in the plate's own coordinates, not the layer's.
    bestPlate->addChild(bestScoreLabel, 0);
    fadeIn(bestScoreLabel);

    engine::ImageButton* magicButton =
        engine::ImageButton::create("pic/ms.png", "pic/ms.png", [this](engine::Node* sender) { Instead(sender); });
    magicButton->setPosition(400, 700);
    magicButton->setScale(0.9f);
    engine::ImageButton* refreshButton =
        engine::ImageButton::create("pic/resdraw.png", "pic/resdraw.png", [this](engine::Node* sender) { Redraw(sender); });
    refreshButton->setPosition(400, 630);
    magicButton_ = magicButton;
    refreshButton_ = refreshButton;
    engine::Menu* propMenu = engine::Menu::withItems({magicButton, refreshButton});
    propMenu->setPosition(0, 0);
    addChild(propMenu, 4);
    fadeIn(propMenu);

    soundIcon = cornerSprite(HAVESOUND ? "pic/labaok.png" : "pic/labano.png", {30, 590});
    addChild(soundIcon, 5);

    for (int row = 0; row < kBoardRows; ++row) {
        engine::Sprite* rowEnd = engine::Sprite::create("pic/hui.png");
        // Even rows get this piece at the left edge and odd rows at the right: row 1 has it at x
        // 478.5.
        rowEnd->setPosition(row % 2 == 0 ? 0.5f : 478.5f, board::kRowPitch * row + 24);
        addChild(rowEnd, 4);
        for (int col = 0; col < kBoardCols; ++col) {
            // Empty cells get a frame too, at z-order 2, which keeps it beneath the stars at 4.
            addChild(cornerSprite("pic/biankuang.png", board::restingPosition(row, col, {0, 0})), 2);
        }
    }

    magicStarCountLabel = textLabel(propCountText(GetMagicStarNum(), kFewestMagicStarsShown), 28, {455, 700});
    magicStarCountLabel->setColour({255, 255, 255});
    addChild(magicStarCountLabel, 4);
    fadeIn(magicStarCountLabel);

    refreshCountLabel = textLabel(propCountText(GetMagicButtonNum(), kFewestRefreshesShown), 28, {455, 630});
    refreshCountLabel->setColour({255, 255, 255});
    addChild(refreshCountLabel, 4);
    fadeIn(refreshCountLabel);

    engine::Sprite* levelBar = cornerSprite("pic/guoguan.png", {0, 660});
    addChild(levelBar, 5);
    fadeIn(levelBar);

    engine::Sprite* levelCaption = cornerSprite("pic/level.png", {5, 660});
    addChild(levelCaption, 4);
    fadeIn(levelCaption);
    engine::Label* levelNumber = engine::Label::create(levelNumberText(mapNumber), kLabelFont, 20);
    levelNumber->setPosition(90, 14);
    // The caption starts at x 5 and the number is centred 90 further on, at 95, so a width of 60
    // ends at 125, short of the target caption at 140.
    fitToWidth(*levelNumber, kLevelNumberWidth);
    levelCaption->addChild(levelNumber, 0);
    fadeIn(levelNumber);

    engine::Sprite* targetCaption = cornerSprite("pic/target.png", {140, 660});
    addChild(targetCaption, 4);
    fadeIn(targetCaption);
    engine::Label* targetNumber = numberLabel(levelTarget(mapNumber), 20, {280, 665});
    targetNumber->setAnchorPoint({0, 0});
    // From its left end at 280, a width of 90 reaches 370, before the magic-star button centred at
    // 400.
    fitToWidth(*targetNumber, kTargetNumberWidth);
    addChild(targetNumber, 5);
    fadeIn(targetNumber);

    engine::Sprite* scoreBar = engine::Sprite::create("pic/defenbar.png");
    scoreBar->setPosition(240, 625);
    scoreBar->setScaleY(1.3f);
    addChild(scoreBar, 4);
    fadeIn(scoreBar);
    scoreLabel = numberLabel(score, 20, {117, 14});
    scoreBar->addChild(scoreLabel, 0);

    notFirstRun = JNIUtil::getBool("notFirstRun", false, JNICLASSPATH);
    // The sequence starts its fade with the next frame; until then the label stays unseen.
    scoreLabel->setOpacity(0);
    engine::Action* scoreFade = engine::FadeIn::create(kTopBarFadeIn);
    // On a first run the tutorial step is chained to the fade, so it comes when the score has
    // fully appeared, after 2 s.
    if (!notFirstRun) {
        auto firstPlay = [this](engine::Node* node, void* data) { callFuncFirstPlay(node, data); };
        scoreFade = engine::Sequence::create({scoreFade, engine::CallbackWithData::create(firstPlay, nullptr)});
    }
    scoreLabel->runAction(scoreFade);
}

void GameLayer::updateStarPosition(float dt) { moveFourDecorativeStars(twinkleStars, visibleSize, visibleOrigin); }

// The corner is (0, 0), so the rectangle is in the icon's own coordinates; without an icon or its
// texture the result is empty.
engine::Rect GameLayer::rect() {
    if (soundIcon == nullptr || soundIcon->texture() == nullptr) return {};
    return {{0, 0}, soundIcon->texture()->size()};
}

void GameLayer::claimTouches() {
    engine::Director::shared().touchRouter().addHandler(this, 0, true, this);
}

}  // namespace hexstars
