#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Classes/game/BoardCursor.h"
#include "Classes/ui/FocusRing.h"
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Retained.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyCode.h"

namespace engine {
class ParticleSystem;
class Touch;
}

namespace hexstars {

class SceneManager;
class Star;

constexpr int kBoardRows = 10;
constexpr int kBoardCols = 11;
constexpr int kBoardCells = kBoardRows * kBoardCols;

// The playing screen: the board, its stars, the score, the top bar, the props, the picker and
// the first-play tutorial. Its rules are split over one source file per concern
// (GameLayerBoard, GameLayerRemoval, GameLayerGravity, GameLayerScoring, GameLayerSetup,
// GameLayerTouch, GameLayerSave, GameLayerProps, GameLayerTutorial).
// Fields are public so the harness and the state dump can read them under their own names.
class GameLayer : public engine::Layer {
public:
    // Makes the layer for a level index (from 0) and the new-board flag (true: deal; false:
    // restore the saved game). None when the layer's own set-up fails.
    static GameLayer* create(int mapNumber, bool newBoard);

    ~GameLayer() override;
    bool init() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void claimTouches() override;
    void onBackKey() override;

    // Keyboard play, the hint and the hovered group (GameLayerKeys). Arrows move the cell
    // cursor (or the picker's focus while it waits for a colour), Enter and Space tap the
    // cursor's cell, M and R press the prop buttons, 1-5 pick a colour, H shows or hides the hint
    // and Shift+H the hint that plans ahead, S flips the loudspeaker; the cancel key (Escape)
    // closes an open picker as M does, and is left to be the back key when none is open.
    bool onKeyDown(engine::KeyCode key) override;
    // Lays a faint light over the group under the pointer; hides the cursor (mouse use).
    void onHover(engine::Point designPoint) override;
    void onHoverEnded() override;
    // Taps the centre of cell (row, col) through the touch handler, as a finger would.
    void tapCell(int row, int col);
    // Shows the hint (the best group now, with the cursor on it), or hides it when shown.
    void toggleHint();
    // Shows the hint that plans ahead (the first group of the best line found within 100 ms,
    // with the cursor on it), or hides it when shown.
    void togglePlannedHint();
    // The cursor's cell while it is shown.
    std::optional<board::Cell> cursorCell() const;
    // The hinted group's cells while the hint is shown, in search order.
    const std::vector<board::Cell>& hintCells() const { return hintCells_; }
    // The hovered group's cells while one is lit.
    const std::vector<board::Cell>& hoverCells() const { return hoverCells_; }

    void setMapNumber(int level);

    // Board and group search.
    Star* getStarFormRC(int row, int col);
    void calCascadeStar(int row, int col);
    bool starIsExsit(int row, int col);
    // The cell under a world point (row, then column), logged with "%d".
    void cellAtPoint(engine::Point point, int& row, int& col);
    void dealNewBoard();

    // Removal.
    void changeStarPicture();
    void restoreStarPicture();
    void upAndDownAction();
    std::string pinJieCountAndScoreString();
    void removeCascadeStar();
    engine::ParticleSystem* mackDifferentFireWorks(int type, int row, int col);
    void callFuncRemoveSelf(engine::Node* node, void* data);

    // Gravity and closing.
    void calcuMoveDownAndRight();
    void calcuMoveDisToLeft();
    // The three settle phases that follow every removal.
    void settleBoard();

    // Scoring and the end of a level.
    void changeScore(float dt);
    void giveGuLI(int n);
    bool panDuanStarCanTouchForPlay();
    void playDongHuaCanNotTouch(float dt);
    void callFuncLastStarBom(engine::Node* node, void* data);
    void vectoryOrFailed();
    void callFuncToNextGameScene(engine::Node* node, void* data);
    void callFuncToMainScene(engine::Node* node, void* data);

    // Set-up and top bar.
    void callFuncAferStarAction(engine::Node* node, void* data);
    void initTopSprites();
    void updateStarPosition(float dt);
    // The loudspeaker's hit rectangle in its own coordinates.
    engine::Rect rect();

    // Saved game.
    void restoreSavedGame();
    // Writes the game in progress into the host store as the back key does: the board as it
    // stands (with the stars the end sequence has cleared put back), the level, and the score
    // with the points still being counted but without an end bonus already paid. Nothing once
    // the back key has left the game or the level was lost.
    void saveGame();

    // Props.
    int GetMagicStarNum();
    void SaveMagicStarNum(int delta);
    void ChangeMagicStar();
    int GetMagicButtonNum();
    void SaveMagicButtonNum(int delta);
    void ChangeMagicButton();
    void Instead(engine::Node* sender);
    void ChangeStar(engine::Node* sender);
    void Redraw(engine::Node* sender);
    void closePicker();
    void magicRecolour(Star* star);
    // The "warning" text: no prop left.
    void showWarning();

    // Tutorial.
    void callFuncFirstPlay(engine::Node* node, void* data);

    SceneManager* sceneManager = nullptr;
    std::array<Star*, kBoardCells> starGrid{};
    std::vector<Star*> cascadeStars;
    std::vector<Star*> cascadeStack;
    int mapNumber = 0;
    int starMap[kBoardRows][kBoardCols] = {};
    engine::Label* scoreLabel = nullptr;
    engine::Label* groupInfoLabel = nullptr;
    std::array<engine::Sprite*, 10> twinkleStars{};
    engine::Size visibleSize;
    engine::Point visibleOrigin;
    std::array<engine::RgbaF, 6> sparkColors{};
    int pendingScore = 0;
    int score = 0;
    int bestScore = 0;
    int touchRow = 0;
    int touchCol = 0;
    bool starCanTouch = true;
    int bonusStep = 0;
    bool newBoard = true;
    engine::Retained<engine::Sprite> pickerBackground;
    engine::Retained<engine::Sprite> pickerHighlight;
    engine::Retained<engine::Menu> pickerMenu;
    bool magicMode = false;
    int magicColor = 0;
    bool targetReached = false;
    engine::Label* magicStarCountLabel = nullptr;
    engine::Label* refreshCountLabel = nullptr;
    engine::Label* bestScoreLabel = nullptr;
    engine::Retained<engine::Label> pickerInfoLabel;
    engine::Sprite* soundIcon = nullptr;
    bool notFirstRun = true;
    engine::Retained<engine::Sprite> tutorialPicture;
    engine::Retained<engine::Sprite> tutorialArrow;
    engine::Retained<engine::Sprite> tutorialFrame;

protected:
    GameLayer();

private:
    // The colour of each star the end sequence has cleared (0 elsewhere); a save puts them
    // back, so the resumed end clears as many stars and pays the same bonus.
    int endClearedColours[kBoardRows][kBoardCols] = {};
    // The tutorial arrow's move to its current stage's point, while it may still run.
    engine::Retained<engine::Action> arrowMove;

    // Helpers of the puzzle-core files.
    // Centre of cell (row, col) in layer coordinates: its resting position plus half the size
    // of its star's picture (of a colour-1 star when the cell is empty).
    engine::Point cellCentre(int row, int col);
    // Removes the star of an occupied cell with its burst; the cell becomes empty.
    void burstStar(int row, int col);
    // The bonus label of the end sequence for the current bonusStep.
    void showBonusLabel();
    // The board is clear: the end bonus is paid and the verdict follows next frame.
    void finishEndSequence();
    // Stores bestScore under "maxScore" in the host store.
    void storeBestScore();
    // Shows `score`; at or above the best it becomes the best, shown and stored.
    void showScore();
    // The win or fail picture drops in and `then` runs 2.8 s later.
    void dropVerdictPicture(const char* picture, void (GameLayer::*then)(engine::Node*, void*));

    // Helpers of the scene files.
    // Key of the end-of-level tick timer.
    static constexpr const char* kEndTickKey = "playDongHuaCanNotTouch";
    // Plays SOUNDFILES[index] while the sound switch is on.
    static void playSceneSound(int index);
    // One end-of-level tick; stops the tick timer in the tick that reaches the finish.
    void endOfLevelTick(float dt);
    // After the back key has saved the game and the main menu is on its way: stops every
    // timer and action of the layer and its nodes.
    void stopPlaying();
    // Touch off and `starCanTouch` false: the end-of-level tick takes over.
    // Starts the end of the level when no group of two or more is left, as after a last pop.
    void endLevelIfNoMoveLeft();
    void startEndOfLevel();
    // The touch handler's steps: select, pop, the tutorial's tap, the loudspeaker
    // and a tap while a colour is picked.
    void selectGroup(int row, int col);
    void popSelection(int row, int col);
    void tutorialTap(Star* star);
    void toggleSound();
    void magicTap(Star* star);
    // Gives the selection its normal pictures back, empties it and hides the group text.
    void dropSelection();
    void openPicker();
    // The tutorial's stages for the magic-star button, a colour button and the star tap.
    void tutorialMagicButtonStage();
    void tutorialColourStage();
    void endTutorial();
    // Runs the arrow's move to a stage's point, stopping the previous stage's move.
    void moveArrow(engine::Action* move);
    // Adds an endless bob of `height` design points (0.5 s up, 0.5 s down) to the arrow.
    void bobArrow(float height);

    // Set by the end-of-level tick that empties the board of what it clears and adds the
    // bonus to `score`.
    bool endBonusPaid = false;
    // False once nothing of this game is to be saved: the back key has saved it and left, or
    // the level was lost (a finished game).
    bool gameInProgress = true;
    // Helpers of the keyboard file.
    // The touch handler's work for a tap at a world point, by finger or by key.
    bool handleTap(engine::Point location);
    void showCursor();
    void hideCursor();
    void moveCursor(board::CursorMove move);
    // The picker's colour buttons, in colour order (empty while it is closed).
    std::vector<engine::MenuItem*> pickerButtons() const;
    // Outlines `group` as the hint (planned: the hint that plans ahead) with the cursor on `anchor`.
    void showHint(const board::Group& group, board::Cell anchor, bool planned);
    void hideHint();
    // Drops the hint and hover outlines once the board they were drawn for has changed.
    void refreshOutlines();
    // Replaces `outline`'s cells with `cells`, each drawn as `picture` at `opacity` (0-255).
    void drawOutline(engine::Retained<engine::Node>& outline, const std::vector<board::Cell>& cells, const char* picture,
                     int opacity);

    board::Cursor cursor_ = board::cursorAt({0, kBoardCols / 2});
    engine::Retained<engine::Sprite> cursorSprite_;
    std::vector<board::Cell> hintCells_;
    bool hintPlanned_ = false;
    std::vector<board::Cell> hoverCells_;
    engine::Retained<engine::Node> hintOutline_;
    engine::Retained<engine::Node> hoverOutline_;
    // The colour map the outlines were drawn for.
    std::array<int, kBoardCells> outlinedMap_{};
    FocusRing pickerFocus_;
    engine::MenuItem* magicButton_ = nullptr;
    engine::MenuItem* refreshButton_ = nullptr;
};

}  // namespace hexstars
