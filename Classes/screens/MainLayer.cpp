/*
 * Builds the menu in stages chained by action callbacks: init places the backdrop, header and
 * bottom row, the header's sequence calls callFuncNextAction to drop in the button column, and the
 * top button's arrival calls callFuncMaxScoreShow, which adds the score panel and turns touch on.
 * buttonColumn and soundIcon stay null until their stage, so the input code tests them first.
 * Touches reach the column through this layer, while keys work on a target list rebuilt at each
 * press. New game and continue leave through leaveFor, which shuts off input before asking for the
 * intro; the other buttons call HostBridge.
 */
#include "Classes/screens/MainLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/AssetTable.h"
#include "Classes/app/SceneManager.h"
#include "Classes/effects/DecorativeStars.h"
#include "Classes/effects/SoundUtil.h"
#include "Classes/host/Globals.h"
#include "Classes/host/HostBridge.h"
#include "Classes/host/JNIUtil.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/ImageCache.h"
#include "engine/scene/Label.h"
#include "engine/services/Touch.h"

namespace hexstars {

namespace {

constexpr const char* kSoundOnPicture = "pic/labaok.png";
constexpr const char* kSoundOffPicture = "pic/labano.png";
constexpr float kFadeInSeconds = 1.5f;
constexpr float kLightTurnSeconds = 300.0f;
constexpr float kLightTurnDegrees = 3600.0f;

engine::Sprite* addSprite(engine::Node* parent, const char* path, engine::Point position, int z,
                          bool anchorBottomLeft) {
    engine::Sprite* sprite = engine::Sprite::create(path);
    if (anchorBottomLeft) sprite->setAnchorPoint({0, 0});
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

// A menu's items in the order they were added.
std::vector<engine::MenuItem*> buttonsOf(const engine::Menu& menu) {
    // The cast skips children that are not menu items, so they never become focus targets.
    std::vector<engine::MenuItem*> buttons;
    for (engine::Node* child : menu.children()) {
        if (auto* button = dynamic_cast<engine::MenuItem*>(child)) buttons.push_back(button);
    }
    return buttons;
}

// The opacity must be 0 before the action starts, or the node would show at full strength first.
void fadeIn(engine::Node* node) {
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(kFadeInSeconds));
}

}  // namespace

MainLayer* MainLayer::create() {
    auto* layer = new MainLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool MainLayer::init() {
    if (!engine::Layer::init()) return false;
    acceptBackKey(true);
    // Touch stays off until callFuncMaxScoreShow, so the column's buttons cannot be tapped while
    // they are still falling. The back key works from the start.
    acceptTouches(false);

    engine::Director* director = &engine::Director::shared();
    visibleSize = director->visibleSize();
    visibleOrigin = director->visibleOrigin();

    background = addSprite(this, "pic/mainbackS.png", visibleOrigin, 0, true);
    addSprite(this, "pic/mainbackbottom.png", visibleOrigin, 3, true);

    engine::Sprite* header = addSprite(this, "pic/blink1.png", {-250, 500}, 4, false);
    header->setScale(0.8f);
    // The slide and the pause take 0.5 s each, so the button column is built 1.0 s after the
    // header starts moving.
    header->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.5f, {240, 500}),
        engine::Delay::create(0.5f),
        engine::CallbackWithData::create([this](engine::Node* node, void* data) { callFuncNextAction(node, data); },
                                   nullptr),
    }));

    for (engine::Sprite*& star : stars) star = makeDecorativeStar(background, visibleSize, visibleOrigin);

    buildBottomRow();
    return true;
}

// Item positions are offsets from the menu's own position: with a visible width of 480 the row
// sits at x 240, which puts the two buttons at x 40 and 440, both at y 70.
void MainLayer::buildBottomRow() {
    engine::ImageButton* moreGames = engine::ImageButton::create(
        "pic/moregame.png", "pic/moregame1.png", [this](engine::Node* sender) { moregameClick(sender); });
    moreGames->setPosition(-200, 40);
    engine::ImageButton* about =
        engine::ImageButton::create("pic/about.png", "pic/about1.png", [this](engine::Node* sender) { aboutClick(sender); });
    about->setPosition(200, 40);
    bottomRow = engine::Menu::withItems({moreGames, about});
    bottomRow->setPosition(visibleSize.width * 0.5f, 30);
    addChild(bottomRow, 7);
}

void MainLayer::callFuncNextAction(engine::Node*, void*) {
    // One read decides both the continue button's pictures and continueButtonLive, so its look and
    // its keyboard state agree. Without a saved game the normal and pressed pictures are the same,
    // and a press shows no change.
    const bool haveMap = JNIUtil::getBool("haveMap", false, JNICLASSPATH);
    engine::ImageButton* items[] = {
        engine::ImageButton::create("pic/newgame.png", "pic/newgame_p.png",
                                    [this](engine::Node* sender) { menuCallbackStartGame(sender); }),
        engine::ImageButton::create(haveMap ? "pic/resume.png" : "pic/resume2.png",
                                    haveMap ? "pic/resume_p.png" : "pic/resume2.png",
                                    [this](engine::Node* sender) { menuCallbackContinueGame(sender); }),
        engine::ImageButton::create("pic/exitgame.png", "pic/exitgame1.png",
                                    [this](engine::Node* sender) { exitClick(sender); }),
    };
    // Index 1 relies on the order of the array above; the layout loop below also takes index 0 as
    // the top button.
    continueButton = items[1];
    continueButtonLive = haveMap;
    buttonColumn = engine::Menu::withItems({items[0], items[1], items[2]});
    // With the menu at the origin, the item positions set below are layer coordinates.
    buttonColumn->setPosition(0, 0);
    addChild(buttonColumn, 4);

    // The lowest item lands first, the top one last; the top one's arrival shows the panel.
    const int n = static_cast<int>(std::size(items));
    for (int i = 0; i < n; ++i) {
        // k counts down as i goes up, giving lower items a shorter delay and a faster fall. For i
        // = 0, k is 3: it waits 0.4 s, moves for 0.75 s and lands at y 260 after 1.15 s. For i = 1
        // the landing is at y 180 after 0.7 s, and for i = 2 at y 100 after 0.25 s.
        const int k = n - i;
        items[i]->setPosition(240, 850);
        const engine::Point target{240, static_cast<float>(80 * (n - 1) + 100 - 80 * i)};
        // Only the top item carries the callback: it lands last, so the whole column is in place
        // when touch is turned on.
        engine::Action* arrived =
            i == 0 ? engine::CallbackWithData::create(
                         [this](engine::Node* node, void* data) { callFuncMaxScoreShow(node, data); }, nullptr)
                   : nullptr;
        items[i]->runAction(engine::Sequence::create({
            engine::Delay::create(0.2f * static_cast<float>(k - 1)),
            engine::MoveTo::create(0.25f * static_cast<float>(k), target),
            arrived,
        }));
    }
}

void MainLayer::callFuncMaxScoreShow(engine::Node*, void*) {
    engine::Sprite* caption = addSprite(this, "pic/maxrecord.png", {5, 690}, 4, true);
    engine::Sprite* plate = addSprite(this, "pic/maxscore.png", {150, 690}, 4, true);

    // Sixteen characters hold any 32-bit int: the longest, -2147483648, takes 11 and the
    // terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", JNIUtil::getInt("maxScore", 0, JNICLASSPATH));
    engine::Label* score = engine::Label::create(digits, kLabelFont, 20);
    score->setPosition(128, 14);
    plate->addChild(score);

    // The host's music setting replaces whatever HAVESOUND held, so the icon and the click sounds
    // start from the same value.
    HAVESOUND = HostBridge::getInstance().getMusicOn();
    soundIcon = addSprite(this, HAVESOUND ? kSoundOnPicture : kSoundOffPicture, {420, 680}, 5, true);

    // The score label is a child of the plate, yet it gets a fade of its own alongside its
    // parent's.
    for (engine::Node* node : {static_cast<engine::Node*>(caption), static_cast<engine::Node*>(plate),
                               static_cast<engine::Node*>(soundIcon), static_cast<engine::Node*>(score)}) {
        fadeIn(node);
    }

    // Depth 2 puts the light above the background but below the bottom picture at 3 and the
    // buttons at 4. It turns 3600 degrees in 300 s, which is 12 degrees a second, and stops after
    // ten turns.
    engine::Sprite* light = addSprite(this, "pic/img_light.png", {240, 100}, 2, false);
    light->setOpacity(0);
    light->runAction(engine::Spawn::create({
        engine::FadeIn::create(kFadeInSeconds),
        engine::RotateBy::create(kLightTurnSeconds, kLightTurnDegrees),
    }));

    // From here on the layer takes touches, and focusableButtons, which tests the same flag,
    // starts to list the column and the loudspeaker.
    acceptTouches(true);
}

// Needs soundIcon to exist; both the touch and the keyboard path test it before calling. The flag
// flips first because the picture is chosen from its new value.
void MainLayer::toggleSound() {
    HAVESOUND = !HAVESOUND;
    soundIcon->setTexture(engine::ImageCache::shared().load(HAVESOUND ? kSoundOnPicture : kSoundOffPicture));
}

void MainLayer::click() {
    if (HAVESOUND) SoundUtil::playEffect(SOUNDFILES[kSoundButton]);
}

void MainLayer::menuCallbackStartGame(engine::Node*) {
    click();
    // A saved game given up for a new one is a finished run. Only a host that keeps runs has the
    // saved game read for it, so the store sees the same calls as ever elsewhere; there the
    // recorded game is no save any more, or a second new game would record it again.
    HostBridge* host = &HostBridge::getInstance();
    // keepsRuns is tested first so that && skips the store read on other hosts.
    if (host->keepsRuns() && JNIUtil::getBool("haveMap", false, JNICLASSPATH)) {
        // Missing or negative stored values are raised to 0. The level is stored as an index from
        // 0 and reported from 1, so a stored 4 is reported as 5 and a missing one as 1.
        const int score = std::max(0, JNIUtil::getInt("score", 0, JNICLASSPATH));
        const int level = std::max(0, JNIUtil::getInt("guanKa", 0, JNICLASSPATH)) + 1;
        host->runFinished(score, level);
        JNIUtil::saveBool("haveMap", false, JNICLASSPATH);
    }
    CONTINUESCORE = 0;
    leaveFor(0, true);
}

// Reads the store again at the press instead of trusting continueButtonLive. Without a saved game
// it returns before leaveFor, so the menu keeps answering.
void MainLayer::menuCallbackContinueGame(engine::Node*) {
    click();
    // The default of -1 makes a missing level fail the range check below, which logs it and falls
    // back to index 0. The board is still asked for as a saved one, since newBoard stays false.
    int level = JNIUtil::getInt("guanKa", -1, JNICLASSPATH);
    const bool haveMap = JNIUtil::getBool("haveMap", false, JNICLASSPATH);
    if (!haveMap) return;
    if (level < 0) {
        engine::warn("continue: stored level %d is not a level; starting from level index 0", level);
        level = 0;
    }
    leaveFor(level, false);
}

// The cast gives null when the running scene is no transition. Comparing the outgoing scene with
// this layer's parent keeps a transition that brings the menu in from counting as leaving.
bool MainLayer::isLeaving() const {
    auto* transition = dynamic_cast<engine::Transition*>(engine::Director::shared().runningScene());
    return transition && transition->outgoing() == parent();
}

void MainLayer::leaveFor(int mapNumber, bool newBoard) {
    // The back key still reaches this layer while the intro's transition runs; the menu is
    // leaving, so it stops answering.
    acceptBackKey(false);
    // This also takes the column and the loudspeaker out of focusableButtons.
    acceptTouches(false);
    if (sceneManager) sceneManager->goToBetweenScene(mapNumber, newBoard);
}

void MainLayer::exitClick(engine::Node*) {
    click();
    HostBridge::getInstance().cExitGame();
}

void MainLayer::moregameClick(engine::Node*) {
    click();
    HostBridge::getInstance().cMoreGame();
}

void MainLayer::aboutClick(engine::Node*) {
    click();
    HostBridge::getInstance().cAbout();
}

void MainLayer::onBackKey() {
    if (isLeaving()) return;
    click();
    exitClick(this);
}

// The rectangle is in the icon's own coordinates, so a touch must go through toLocal before the
// test. It is empty until the icon exists.
engine::Rect MainLayer::rect() {
    if (!soundIcon) return {};
    return {{0, 0}, soundIcon->contentSize()};
}

void MainLayer::claimTouches() {
    engine::Director::shared().touchRouter().addHandler(this, 0, true, this);
}

// Built afresh for each key press, so it follows the current stage: the bottom row alone until
// touch is on, then the column, the loudspeaker and the bottom row. The order of the list is the
// order in which the focus moves.
std::vector<FocusTarget> MainLayer::focusableButtons() {
    std::vector<engine::MenuItem*> items;
    // The column answers once it takes touches, as it does for a finger; the loudspeaker comes
    // with it, after it and before the bottom row.
    const bool columnLive = acceptsTouches() && buttonColumn;
    if (columnLive) items = buttonsOf(*buttonColumn);
    std::vector<FocusTarget> targets = FocusRing::targetsOf(items);
    for (FocusTarget& target : targets) {
        // The greyed continue does nothing without a saved game: the frame passes it by.
        if (target.node == continueButton && !continueButtonLive) target.enabled = false;
    }
    // The loudspeaker is a plain sprite that buttonsOf cannot find, so its target is put together
    // by hand with toggleSound as its action.
    if (columnLive && soundIcon) targets.push_back({soundIcon, [this] { toggleSound(); }, true});
    if (bottomRow) {
        for (const FocusTarget& target : FocusRing::targetsOf(buttonsOf(*bottomRow))) targets.push_back(target);
    }
    return targets;
}

bool MainLayer::onKeyDown(engine::KeyCode key) {
    // During the transition out the key is reported as not handled, so Enter cannot start a second
    // departure.
    if (isLeaving()) return false;
    switch (key) {
        case engine::kKeyUp: focus_.move(focusableButtons(), -1); return true;
        case engine::kKeyDown:
        case engine::kKeyTab: focus_.move(focusableButtons(), 1); return true;
        case engine::kKeyEnter:
        case engine::kKeySpace: focus_.press(focusableButtons()); return true;
        default: return false;
    }
}

// A touch puts the keyboard's focus frame away. The column's answer is kept in columnHoldsTouch,
// because this layer claims the touch either way and must know whether to pass its later events
// on.
bool MainLayer::onTouchBegan(engine::Touch& touch) {
    focus_.hide();
    if (soundIcon && rect().contains(soundIcon->toLocal(touch.location()))) toggleSound();
    columnHoldsTouch = buttonColumn && buttonColumn->onTouchBegan(touch);
    return true;
}

void MainLayer::onTouchMoved(engine::Touch& touch) {
    if (columnHoldsTouch) buttonColumn->onTouchMoved(touch);
}

void MainLayer::onTouchEnded(engine::Touch& touch) {
    if (columnHoldsTouch) buttonColumn->onTouchEnded(touch);
    // Cleared so that later events are not forwarded until the column claims a new touch.
    columnHoldsTouch = false;
}

void MainLayer::onTouchCancelled(engine::Touch& touch) {
    if (columnHoldsTouch) buttonColumn->onTouchCancelled(touch);
    columnHoldsTouch = false;
}

}  // namespace hexstars
