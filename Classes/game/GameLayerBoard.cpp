#include "Classes/game/BoardRules.h"
#include "Classes/game/GameLayer.h"
#include "Classes/game/Star.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace hexstars {

static_assert(board::kRows == kBoardRows && board::kCols == kBoardCols);

Star* GameLayer::getStarFormRC(int row, int col) {
    if (!board::isOnBoard(row, col) || starMap[row][col] == 0) return nullptr;
    Star* star = starGrid[board::cellIndex(row, col)];
    if (!star || star->visited) return nullptr;
    return star;
}

void GameLayer::calCascadeStar(int row, int col) {
    cascadeStars.clear();
    if (!getStarFormRC(row, col)) return;

    // The board rule finds the group; the stack and the marks carry it into cascadeStars in
    // the rule's order, each star marked while it is held.
    board::Group group;
    board::findGroup(starMap, {row, col}, group);
    for (int i = group.size - 1; i >= 0; --i) {
        Star* star = starGrid[board::cellIndex(group.cells[i].row, group.cells[i].col)];
        if (!star) continue;
        star->visited = true;
        cascadeStack.push_back(star);
    }
    while (!cascadeStack.empty()) {
        cascadeStars.push_back(cascadeStack.back());
        cascadeStack.pop_back();
    }
    // Entries of empty cells are never read: they may refer to stars already gone.
    for (int index = 0; index < kBoardCells; ++index) {
        const board::Cell cell = board::cellAt(index);
        if (starMap[cell.row][cell.col] != 0 && starGrid[index]) starGrid[index]->visited = false;
    }
}

bool GameLayer::starIsExsit(int row, int col) {
    for (const Star* star : cascadeStars) {
        if (star->row == row && star->col == col) return true;
    }
    return false;
}

void GameLayer::cellAtPoint(engine::Point point, int& row, int& col) {
    const board::Cell cell = board::cellAtPoint(point.x, point.y);
    row = cell.row;
    col = cell.col;
    engine::log("%d", row);
    engine::log("%d", col);
}

void GameLayer::dealNewBoard() { board::dealBoard(starMap, engine::randomNext); }

}  // namespace hexstars
