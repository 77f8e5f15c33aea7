#pragma once

#include <array>
#include <vector>

#include "Classes/ui/FocusRing.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace hexstars {

class SceneManager;

// The main menu: header slide, button column (new game, continue, exit), bottom row (more
// games, about), best score and sound switch. New game and continue lead to the level intro;
// exit, more games and about go to the host.
class MainLayer : public engine::Layer {
public:
    // The layer with its set-up run, or none when set-up fails. Auto-released.
    static MainLayer* create();

    bool init() override;

    // The header has arrived: builds the button column and starts its entrance.
    void callFuncNextAction(engine::Node* node, void* data);
    // The top button has arrived: score panel, sound switch and light; touch on.
    void callFuncMaxScoreShow(engine::Node* node, void* data);

    void menuCallbackStartGame(engine::Node* sender);
    void menuCallbackContinueGame(engine::Node* sender);
    void exitClick(engine::Node* sender);
    void moregameClick(engine::Node* sender);
    void aboutClick(engine::Node* sender);

    // Click, then the exit button's action.
    void onBackKey() override;
    // Up, Down and Tab move the focus frame over the buttons and the loudspeaker (passing the
    // greyed continue by); Enter and Space press the focused one.
    bool onKeyDown(engine::KeyCode key) override;
    // Toggles the sound switch under the touch, then offers the touch to the button column;
    // claims every touch.
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;
    // Priority 0, swallowing.
    void claimTouches() override;

    // The sound icon's hit rectangle in its own coordinates: origin (0, 0), its picture's size.
    engine::Rect rect();

    // Set by the scene manager right after creation.
    SceneManager* sceneManager = nullptr;
    engine::Size visibleSize;
    engine::Point visibleOrigin;
    // The scene graph owns every node below; these only refer to them.
    engine::Sprite* background = nullptr;
    engine::Sprite* soundIcon = nullptr;
    std::array<engine::Sprite*, 10> stars{};
    bool columnHoldsTouch = false;
    engine::Menu* buttonColumn = nullptr;
    engine::Menu* bottomRow = nullptr;
    // The continue button, live only over a saved game (else greyed and doing nothing).
    engine::MenuItem* continueButton = nullptr;
    bool continueButtonLive = false;

protected:
    MainLayer() = default;

private:
    void click();
    // Flips the sound switch and its picture (a tap on the loudspeaker, or the keyboard).
    void toggleSound();
    // True while a transition takes this menu's scene out (the back key still reaches it).
    bool isLeaving() const;
    // Stops answering input and asks for the level intro.
    void leaveFor(int mapNumber, bool newBoard);
    void buildBottomRow();
    // What the keyboard can reach now: the button column top to bottom, the loudspeaker, then
    // the bottom row left to right.
    std::vector<FocusTarget> focusableButtons();

    FocusRing focus_;
};

}  // namespace hexstars
