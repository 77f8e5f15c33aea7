#pragma once

#include "Classes/game/BoardRules.h"

// The keyboard's cell cursor on the staggered board, as plain data and one rule.
namespace hexstars::board {

enum class CursorMove { Left, Right, Up, Down };

// Where the cursor is, and what steers its way up and down: `aimX`, the column position it
// keeps to (in columns, an even row's half-column shift included), set by every step along a
// row; `leanRight`, which of two equally near cells the next up or down step takes.
struct Cursor {
    Cell cell;
    double aimX = 0;
    bool leanRight = true;
};

// A cursor on `cell`, aiming at that cell.
Cursor cursorAt(Cell cell);

// Left and Right step along the row; Up and Down go to the nearer of the two cells of the row
// above or below that touch the cursor's cell, judged by `aimX`, so that a run of steps up or
// down zigzags within half a column of where it started instead of drifting sideways. When both
// are as near, the lean picks one and then swaps, so that such steps alternate. The cursor
// stays at the board's edge.
void moveCursor(Cursor& cursor, CursorMove move);

// A cell's centre along its row, in columns (an even row's cells sit half a column right).
double columnPosition(Cell cell);

}  // namespace hexstars::board
