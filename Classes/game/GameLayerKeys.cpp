#include <algorithm>
#include <chrono>

#include "Classes/game/BoardHint.h"
#include "Classes/game/BoardSolver.h"
#include "Classes/game/GameLayer.h"
#include "Classes/game/Star.h"
#include "engine/director/Director.h"

namespace hexstars {
namespace {

constexpr const char* kCursorPicture = "pic/cursor.png";
constexpr const char* kOutlinePicture = "pic/outline.png";
constexpr const char* kGlowPicture = "pic/glow.png";
// Cursor, hover and hint lie over everything on the board: the stars (z 4), the picker (z 5 and
// 6, above the board) and the tutorial's cards and arrow (z 10 and 11), which would hide them.
constexpr int kOverlayZ = 12;
// The hovered group is a faint veil over its cells, far weaker than the selection's bright
// pictures; the hint's outline stands out.
constexpr int kHoverOpacity = 72;
constexpr int kHintOpacity = 235;
constexpr int kColours = 5;
// How long the hint that plans ahead may search, on the frame's own thread.
constexpr std::chrono::milliseconds kPlanBudget{100};

// An empty result means the key is no arrow, and onKeyDown goes on to its other keys.
std::optional<board::CursorMove> cursorMoveFor(engine::KeyCode key) {
    switch (key) {
        case engine::kKeyLeft: return board::CursorMove::Left;
        case engine::kKeyRight: return board::CursorMove::Right;
        case engine::kKeyUp: return board::CursorMove::Up;
        case engine::kKeyDown: return board::CursorMove::Down;
        default: return std::nullopt;
    }
}

// The picker's buttons are in one row: left and up go back, right and down go on.
int pickerStep(board::CursorMove move) {
    return move == board::CursorMove::Left || move == board::CursorMove::Up ? -1 : 1;
}

// A point well inside cell (row, col), which the board's point rule maps back to that cell.
engine::Point cellMiddle(int row, int col) {
    // Even rows sit kEvenRowShift further along x. Cell (3, 2) gives x = 2.5 column pitches and y
    // = 3.5 row pitches; cell (2, 2) gives the same x plus the shift, and y = 2.5 row pitches.
    const float shift = row % 2 == 0 ? board::kEvenRowShift : 0;
    return {(static_cast<float>(col) + 0.5f) * board::kColumnPitch + shift, (static_cast<float>(row) + 0.5f) * board::kRowPitch};
}

}  // namespace

bool GameLayer::onKeyDown(engine::KeyCode key) {
    const bool pickerWaits = magicMode && magicColor == 0;
    if (std::optional<board::CursorMove> move = cursorMoveFor(key)) {
        if (pickerWaits) {
            pickerFocus_.move(pickerButtons(), pickerStep(*move));
        } else {
            moveCursor(*move);
        }
        return true;
    }
    switch (key) {
        case engine::kKeyEnter:
        case engine::kKeySpace:
            if (pickerWaits && pickerFocus_.isShown()) {
                pickerFocus_.press(pickerButtons());
            } else if (!cursorSprite_ || !cursorSprite_->parent()) {
                showCursor();
            } else {
                tapCell(cursor_.cell.row, cursor_.cell.col);
            }
            return true;
        case 'm':
            if (magicButton_) magicButton_->activate();
            return true;
        case 'r':
            if (refreshButton_) refreshButton_->activate();
            return true;
        case 'h': toggleHint(); return true;
        case engine::kKeyShift + 'h': togglePlannedHint(); return true;
        case 's':
            if (soundIcon) toggleSound();
            return true;
        case engine::kKeyCancel:
            // An open picker closes first, just as M again would; otherwise it is the back key.
            if (!magicMode || !magicButton_) return false;
            magicButton_->activate();
            return true;
        default: break;
    }
    if (key >= '1' && key < '1' + kColours) {
        const std::vector<engine::MenuItem*> buttons = pickerButtons();
        if (buttons.empty()) return false;
        pickerFocus_.focus(buttons, key - '1');
        pickerFocus_.press(buttons);
        return true;
    }
    return false;
}

void GameLayer::tapCell(int row, int col) {
    // The same rule as a finger: no tap reaches the board while touch handling is off.
    if (!acceptsTouches() || !board::isOnBoard(row, col)) return;
    handleTap(cellMiddle(row, col));
    refreshOutlines();
}

std::vector<engine::MenuItem*> GameLayer::pickerButtons() const {
    std::vector<engine::MenuItem*> buttons;
    if (!pickerMenu) return buttons;
    for (engine::Node* child : pickerMenu->children()) {
        if (auto* button = dynamic_cast<engine::MenuItem*>(child)) buttons.push_back(button);
    }
    // The z-order of a colour button is its colour index.
    std::sort(buttons.begin(), buttons.end(), [](const engine::Node* a, const engine::Node* b) { return a->zOrder() < b->zOrder(); });
    return buttons;
}

void GameLayer::showCursor() {
    if (!cursorSprite_) {
        cursorSprite_ = engine::Sprite::create(kCursorPicture);
        cursorSprite_->setAnchorPoint({0, 0});
    }
    if (!cursorSprite_->parent()) addChild(cursorSprite_.get(), kOverlayZ);
    cursorSprite_->setPosition(board::restingPosition(cursor_.cell.row, cursor_.cell.col, {0, 0}));
}

void GameLayer::hideCursor() {
    if (cursorSprite_) cursorSprite_->removeFromParent();
}

std::optional<board::Cell> GameLayer::cursorCell() const {
    if (!cursorSprite_ || !cursorSprite_->parent()) return std::nullopt;
    return cursor_.cell;
}

void GameLayer::moveCursor(board::CursorMove move) {
    // The first press only shows where the cursor is.
    if (cursorCell()) board::moveCursor(cursor_, move);
    showCursor();
}

void GameLayer::toggleHint() {
    if (!hintCells_.empty() && !hintPlanned_) {
        hideHint();
        return;
    }
    std::optional<board::Hint> hint = board::bestGroup(starMap);
    if (!hint) return;
    showHint(hint->group, hint->anchor, false);
}

void GameLayer::togglePlannedHint() {
    if (!hintCells_.empty() && hintPlanned_) {
        hideHint();
        return;
    }
    const board::Line line = board::planLine(starMap, kPlanBudget);
    if (line.pops.empty()) return;
    board::Group group;
    board::findGroup(starMap, line.pops.front().cell, group);
    showHint(group, line.pops.front().cell, true);
}

void GameLayer::showHint(const board::Group& group, board::Cell anchor, bool planned) {
    hintPlanned_ = planned;
    hintCells_.assign(group.cells.begin(), group.cells.begin() + group.size);
    drawOutline(hintOutline_, hintCells_, kOutlinePicture, kHintOpacity);
    cursor_ = board::cursorAt(anchor);
    showCursor();
}

void GameLayer::hideHint() {
    hintCells_.clear();
    drawOutline(hintOutline_, hintCells_, kOutlinePicture, kHintOpacity);
}

void GameLayer::onHover(engine::Point designPoint) {
    hideCursor();
    const board::Cell cell = board::cellAtPoint(designPoint.x, designPoint.y);
    const bool overStar = acceptsTouches() && notFirstRun && board::isOnBoard(cell.row, cell.col) && starMap[cell.row][cell.col] != 0;
    if (!overStar) {
        onHoverEnded();
        return;
    }
    if (std::find(hoverCells_.begin(), hoverCells_.end(), cell) != hoverCells_.end()) return;
    board::Group group;
    board::findGroup(starMap, cell, group);
    hoverCells_.assign(group.cells.begin(), group.cells.begin() + group.size);
    drawOutline(hoverOutline_, hoverCells_, kGlowPicture, kHoverOpacity);
}

void GameLayer::onHoverEnded() {
    if (hoverCells_.empty()) return;
    hoverCells_.clear();
    drawOutline(hoverOutline_, hoverCells_, kGlowPicture, kHoverOpacity);
}

void GameLayer::refreshOutlines() {
    if (hintCells_.empty() && hoverCells_.empty()) return;
    if (std::equal(outlinedMap_.begin(), outlinedMap_.end(), &starMap[0][0])) return;
    hintCells_.clear();
    drawOutline(hintOutline_, hintCells_, kOutlinePicture, kHintOpacity);
    hoverCells_.clear();
    drawOutline(hoverOutline_, hoverCells_, kGlowPicture, kHoverOpacity);
}

void GameLayer::drawOutline(engine::Retained<engine::Node>& outline, const std::vector<board::Cell>& cells, const char* picture,
                            int opacity) {
    if (outline) {
        outline->removeFromParent();
        outline.reset();
    }
    if (cells.empty()) return;
    std::copy(&starMap[0][0], &starMap[0][0] + kBoardCells, outlinedMap_.begin());
    outline = engine::Node::create();
    for (const board::Cell& cell : cells) {
        engine::Sprite* ring = engine::Sprite::create(picture);
        ring->setAnchorPoint({0, 0});
        ring->setPosition(board::restingPosition(cell.row, cell.col, {0, 0}));
        ring->setOpacity(opacity);
        outline->addChild(ring);
    }
    addChild(outline.get(), kOverlayZ);
}

}  // namespace hexstars
