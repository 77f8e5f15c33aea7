/*
 * Moves the cursor over the staggered rows, steering up and down steps by a remembered aim. Steps
 * along a row reset the aim; steps between rows only read it, so their half-column offsets do not
 * add up.
 */
#include "Classes/game/BoardCursor.h"

#include <cmath>

namespace hexstars::board {

double columnPosition(Cell cell) { return cell.col + (cell.row % 2 == 0 ? 0.5 : 0.0); }

Cursor cursorAt(Cell cell) { return {cell, columnPosition(cell), true}; }

namespace {

void stepAlongRow(Cursor& cursor, int delta) {
    const int col = cursor.cell.col + delta;
    // Returns before the aim is touched, so pushing against the edge changes nothing.
    if (!isOnBoard(cursor.cell.row, col)) return;
    cursor.cell.col = col;
    cursor.aimX = columnPosition(cursor.cell);
}

void stepToRow(Cursor& cursor, int row) {
    if (row < 0 || row >= kRows) return;
    // The two cells that touch the cursor's cell in the neighbouring row: an even row sits half
    // a column right of its odd neighbours.
    const int left = cursor.cell.row % 2 == 0 ? cursor.cell.col : cursor.cell.col - 1;
    // At most one of the two is off the board: column -1 from an odd row's column 0, or column 11
    // from an even row's column 10.
    const Cell candidates[2] = {{row, left}, {row, left + 1}};
    const bool leftOn = isOnBoard(row, candidates[0].col);
    const bool rightOn = isOnBoard(row, candidates[1].col);
    Cell chosen;
    if (!leftOn) {
        chosen = candidates[1];
    } else if (!rightOn) {
        chosen = candidates[0];
    } else {
        const double leftGap = std::fabs(columnPosition(candidates[0]) - cursor.aimX);
        const double rightGap = std::fabs(columnPosition(candidates[1]) - cursor.aimX);
        // Going up from (1, 5) with aim 5 compares 4.5 with 5.5: a tie, so a right lean takes (2,
        // 5) and flips. The next step up compares 5 with 6 and takes (3, 5).
        if (std::fabs(leftGap - rightGap) < 1e-9) {
            chosen = candidates[cursor.leanRight ? 1 : 0];
            cursor.leanRight = !cursor.leanRight;
        } else {
            chosen = candidates[rightGap < leftGap ? 1 : 0];
        }
    }
    cursor.cell = chosen;
}

}  // namespace

void moveCursor(Cursor& cursor, CursorMove move) {
    switch (move) {
        case CursorMove::Left: stepAlongRow(cursor, -1); break;
        case CursorMove::Right: stepAlongRow(cursor, 1); break;
        case CursorMove::Up: stepToRow(cursor, cursor.cell.row + 1); break;
        case CursorMove::Down: stepToRow(cursor, cursor.cell.row - 1); break;
    }
}

}  // namespace hexstars::board
