/*
 * Computes what happens on a colour map that the caller owns. findGroup and findFirstPair read the
 * map to tell what can be popped; once the caller has set the popped cells to 0, settle runs
 * gravityPass and closingPass, which change the map in place through moveStar and append each move
 * to the steps. Replaying the steps in order on the map from before settling therefore gives the
 * settled map. endTick only reads the map, and the points and praise depend on a star count alone.
 */
#include "Classes/game/BoardRules.h"

#include <algorithm>
#include <cmath>

#include "Classes/host/Globals.h"

namespace hexstars::board {

namespace {

// Left, above, right, below as (row, column) offsets; the two diagonals depend on the row.
constexpr int kRowOffsets[4] = {0, 1, 0, -1};
constexpr int kColOffsets[4] = {-1, 0, 1, 0};

// Each cell's neighbours as cell indices in the examination order, -1 off the board: the
// group search runs on these instead of working out rows, columns and parities per step.
struct NeighbourTable {
    std::array<std::array<int, kNeighbours>, kCells> index{};
};

constexpr NeighbourTable makeNeighbourTable() {
    NeighbourTable table;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const bool even = row % 2 == 0;
            // The order must match neighbourCell, so that both describe the same k-th neighbour.
            // Cell (0, 0) gets -1, 11, 1, -1, 12, -1.
            const int rows[kNeighbours] = {row, row + 1, row, row - 1, even ? row + 1 : row - 1, even ? row - 1 : row + 1};
            const int cols[kNeighbours] = {col - 1, col, col + 1, col, even ? col + 1 : col - 1, even ? col + 1 : col - 1};
            for (int k = 0; k < kNeighbours; ++k) {
                table.index[cellIndex(row, col)][k] = isOnBoard(rows[k], cols[k]) ? cellIndex(rows[k], cols[k]) : -1;
            }
        }
    }
    return table;
}

constexpr NeighbourTable kNeighbourTable = makeNeighbourTable();

// Moves the star of `from` to `to` and records the step.
inline void moveStar(ColourMap& map, int fromRow, int fromCol, int toRow, int toCol, StepKind kind, Steps& steps) {
    // The target must be empty: a star standing there would be overwritten and lost.
    const int colour = map[fromRow][fromCol];
    map[fromRow][fromCol] = 0;
    map[toRow][toCol] = colour;
    steps.push_back({static_cast<std::uint8_t>(cellIndex(fromRow, fromCol)),
                     static_cast<std::uint8_t>(cellIndex(toRow, toCol)), kind});
}

// Truncates toward zero, keeping values far off the board from overflowing an int.
int truncatedCoordinate(double value) {
    if (!std::isfinite(value)) return -1;
    return static_cast<int>(std::clamp(value, -1.0e6, 1.0e6));
}

bool bottomLineEmpty(const ColourMap& map, int g) {
    for (int row = 0; row < kRows; ++row) {
        if (map[row][bottomLineColumn(g, row)] != 0) return false;
    }
    return true;
}

bool wallLineEmpty(const ColourMap& map, int s) {
    for (int row = s; row < kRows; ++row) {
        if (map[row][wallLineColumn(s, row)] != 0) return false;
    }
    return true;
}

// Largest i (0-9) with (0, i) empty and (0, i + 1) occupied; 0 when there is none.
int bottomGap(const ColourMap& map) {
    // A result of 0 can also mean a gap at column 0. That one has no star on its left to move in,
    // so closingPass may treat both alike.
    for (int i = kCols - 2; i >= 0; --i) {
        if (map[0][i] == 0 && map[0][i + 1] != 0) return i;
    }
    return 0;
}

// Shifts every star right of column `line` in `row` one column left, nearest first.
void shiftLeftTowards(ColourMap& map, int row, int line, Steps& steps) {
    // The cell on the line must be empty. Each star then moves into a free cell or one just
    // vacated; starting from the far end would overwrite stars.
    for (int col = line + 1; col < kCols; ++col) {
        if (map[row][col] != 0) moveStar(map, row, col, row, col - 1, StepKind::ShiftLeft, steps);
    }
}

// Shifts every star left of column `line` in `row` one column right, nearest first.
void shiftRightTowards(ColourMap& map, int row, int line, Steps& steps) {
    for (int col = line - 1; col >= 0; --col) {
        if (map[row][col] != 0) moveStar(map, row, col, row, col + 1, StepKind::ShiftRight, steps);
    }
}

}  // namespace

void dealBoard(ColourMap& map, const std::function<long()>& draw) {
    for (auto& cells : map) {
        for (int& colour : cells) {
            long drawn = draw();
            while (drawn % 6 == 0) drawn = draw();
            // 0 is kept for empty cells, hence the redraw: 12 is drawn again, 7 gives colour 1.
            colour = static_cast<int>(drawn % 6);
        }
    }
}

Cell neighbourCell(int row, int col, int k) {
    if (k < 4) return {row + kRowOffsets[k], col + kColOffsets[k]};
    const bool even = row % 2 == 0;
    if (k == 4) return even ? Cell{row + 1, col + 1} : Cell{row - 1, col - 1};
    return even ? Cell{row - 1, col + 1} : Cell{row + 1, col - 1};
}

engine::Point restingPosition(int row, int col, engine::Point origin) {
    float x = origin.x + static_cast<float>(col) * 24.0f * 1.7320508f - 1.5f;
    if (row % 2 == 0) x += kEvenRowShift;
    return {x, origin.y + kRowPitch * static_cast<float>(row)};
}

Cell cellAtPoint(double x, double y) {
    const int row = truncatedCoordinate(y / 36.0);
    // Undoes the even rows' shift, so the row has to be known first. The point (100, 80) gives row
    // 2, then 79.2 / 41.57, which is column 1.
    if (row % 2 == 0) x -= 20.784609;
    return {row, truncatedCoordinate(x / 41.569218)};
}

void findGroup(const ColourMap& map, Cell start, Group& group) {
    group.size = 0;
    if (!isOnBoard(start.row, start.col) || map[start.row][start.col] == 0) return;

    const int* cells = &map[0][0];
    const int colour = map[start.row][start.col];
    std::array<bool, kCells> marked{};
    std::array<int, kCells> stack;
    int depth = 0;
    marked[cellIndex(start.row, start.col)] = true;
    stack[depth++] = cellIndex(start.row, start.col);
    while (depth > 0) {
        const int taken = stack[--depth];
        group.cells[group.size++] = cellAt(taken);
        for (const int next : kNeighbourTable.index[taken]) {
            if (next < 0 || marked[next] || cells[next] != colour) continue;
            // Marked when pushed, not when taken, so a cell enters the stack at most once and
            // neither the stack nor the group can outgrow kCells.
            marked[next] = true;
            stack[depth++] = next;
        }
    }
}

std::optional<Pair> findFirstPair(const ColourMap& map) {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const int colour = map[row][col];
            if (colour == 0) continue;
            for (int k = 0; k < kNeighbours; ++k) {
                const Cell next = neighbourCell(row, col, k);
                if (isOnBoard(next.row, next.col) && map[next.row][next.col] == colour) return Pair{{row, col}, k};
            }
        }
    }
    return std::nullopt;
}

// Follows the path by which stars fall into (0, g), leaning left as it rises: g = 3 gives columns
// 3, 3, 2, 2, 1, 1 for rows 0 to 5, then stays at 0.
int bottomLineColumn(int g, int row) { return std::max(0, g - row / 2); }

// Starts at the right wall in (s, 10) and leans left going up: s = 2 gives columns 10, 10, 9, 9
// for rows 2 to 5.
int wallLineColumn(int s, int row) { return kCols - 1 - row / 2 + s / 2; }

bool gravityPass(ColourMap& map, Steps& steps) {
    const std::size_t before = steps.size();
    // Going bottom up lets a star drop into a cell vacated in the same pass, so a whole stack
    // sinks together, yet no star falls more than one row per pass.
    for (int row = 1; row < kRows; ++row) {
        // From an odd row the lower-right cell is straight below; from an even row it is one
        // column right, and column 10 of an even row has none.
        const int shift = row % 2 == 0 ? 1 : 0;
        for (int col = 0; col + shift < kCols; ++col) {
            if (map[row][col] != 0 && map[row - 1][col + shift] == 0) {
                moveStar(map, row, col, row - 1, col + shift, StepKind::Fall, steps);
            }
        }
    }
    return steps.size() != before;
}

bool closingPass(ColourMap& map, Steps& steps) {
    const std::size_t before = steps.size();
    const int g = bottomGap(map);
    if (g != 0 && bottomLineEmpty(map, g)) {
        for (int row = 0; row < kRows; ++row) {
            const int line = bottomLineColumn(g, row);
            // The part nearer the side wall moves in: g = 3 takes row 0 stars from columns 2, 1, 0
            // to 3, 2, 1, while g = 7 pulls columns 8 to 10 left.
            if (g <= 5) {
                shiftRightTowards(map, row, line, steps);
            } else {
                shiftLeftTowards(map, row, line, steps);
            }
        }
    }
    for (int s = 1; s <= 7; ++s) {
        // Tested afresh for each s, since the shifts for a smaller s may have changed this line.
        if (!wallLineEmpty(map, s)) continue;
        for (int row = s; row < kRows; ++row) shiftLeftTowards(map, row, wallLineColumn(s, row), steps);
    }
    return steps.size() != before;
}

void settle(ColourMap& map, Steps& steps) {
    for (int i = 0; i < kSettlePasses && gravityPass(map, steps); ++i) {
    }
    for (int i = 0; i < kSettlePasses && closingPass(map, steps); ++i) {
    }
    for (int i = 0; i < kSettlePasses; ++i) {
        // Two separate calls, because joining them with || would skip the closing pass whenever a
        // star fell.
        const bool fell = gravityPass(map, steps);
        const bool closed = closingPass(map, steps);
        if (!fell && !closed) break;
    }
}

void endTick(const ColourMap& map, EndTick& tick) {
    tick.count = 0;
    tick.finished = false;
    for (int row = kRows - 1; row >= 0; --row) {
        const bool full = std::all_of(std::begin(map[row]), std::end(map[row]), [](int colour) { return colour != 0; });
        for (int col = kCols - 1; col >= 0; --col) {
            if (map[row][col] != 0) {
                tick.cleared[tick.count++] = {row, col};
                // A partly filled row gives up only its rightmost star. The caller must empty the
                // cleared cells before the next tick, or the same ones come back.
                if (!full) return;
            }
        }
    }
    tick.finished = true;
}

int groupPoints(int n) { return 5 * n * n; }

int endBonus(int stars) {
    // 0 stars give 1920, 3 give 1500 and 8 give 0; without the clamp, 9 would give -420.
    const int step = std::clamp(stars, 0, kBonusSteps);
    return 2000 - 20 * (step + 2) * (step + 2);
}

std::optional<Praise> praiseFor(int n) {
    if (n < 4) return std::nullopt;
    if (n <= 5) return Praise{"pic/good.png", kSoundGood1, false, false};
    if (n <= 7) return Praise{"pic/great.png", kSoundGood2, false, false};
    if (n <= 9) return Praise{"pic/excellent.png", kSoundGood3, false, false};
    if (n <= 11) return Praise{"pic/amazing.png", kSoundGood4, false, false};
    // Groups of 12 and 13 earn the magic star alone, 14 or more the refresh as well.
    return Praise{"pic/unbelieveable.png", kSoundGood5, true, n >= 14};
}

}  // namespace hexstars::board
