#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"

// The board's rules as plain functions over the colour map: adjacency, group search, the
// moves-left test, the settle passes, points, the end bonus and the praise table. Nothing here
// reads the scene graph; the game layer applies the answers to its stars and animates them.
namespace hexstars::board {

constexpr int kRows = 10;
constexpr int kCols = 11;
constexpr int kCells = kRows * kCols;

// Colour codes by cell, [row][column]; 0 empty, 1-5 the colours. Row 0 is the bottom row.
using ColourMap = int[kRows][kCols];

// Deals a new board into `map`: for each cell, rows bottom to top and columns left to right,
// values are drawn from `draw` (non-negative) until one is not a multiple of 6, and the cell's
// colour is that value modulo 6. The game draws from the shared random source.
void dealBoard(ColourMap& map, const std::function<long()>& draw);

// Row pitch in design points.
constexpr float kRowPitch = 36.0f;
// Column pitch in design points (24 times the square root of 3).
constexpr float kColumnPitch = 24.0f * 1.7320508f;
// Right shift of every even row in design points (half a column).
constexpr float kEvenRowShift = 20.784609f;

struct Cell {
    int row = 0;
    int col = 0;
    bool operator==(const Cell&) const = default;
};

constexpr int cellIndex(int row, int col) { return row * kCols + col; }
constexpr Cell cellAt(int index) { return {index / kCols, index % kCols}; }
constexpr bool isOnBoard(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }

// Neighbours per cell, always examined in this order: left, above, right, below, then the two
// diagonal ones of the row's parity (even rows: above right, below right; odd rows: below
// left, above left).
constexpr int kNeighbours = 6;
// The k-th neighbour (0-5) of (row, col) in that order; it may lie off the board.
Cell neighbourCell(int row, int col, int k);

// Bottom-left corner of the star resting in (row, col), in design points from `origin`.
engine::Point restingPosition(int row, int col, engine::Point origin);

// The cell under a point given in design points (row, then column; origin and offset of the
// resting position not taken into account). May lie off the board.
Cell cellAtPoint(double x, double y);

// The connected same-colour group around `start`, depth first: `start` first, then always the
// most recently found star of the group. Empty for an empty or off-board cell.
struct Group {
    std::array<Cell, kCells> cells{};
    int size = 0;
};
void findGroup(const ColourMap& map, Cell start, Group& group);

// The first occupied cell (rows bottom to top, columns left to right) that has a same-coloured
// neighbour, with the neighbour's position (0-5) in the examination order.
struct Pair {
    Cell cell;
    int neighbour = 0;
};
std::optional<Pair> findFirstPair(const ColourMap& map);

// One star moved by a settle pass, cells as indices row * 11 + column.
enum class StepKind : std::uint8_t { Fall, ShiftLeft, ShiftRight };
struct Step {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    StepKind kind = StepKind::Fall;
    bool operator==(const Step&) const = default;
};
using Steps = std::vector<Step>;

// Column of bottom line g (0-10) in `row`.
int bottomLineColumn(int g, int row);
// Column of wall line s (1-7) in `row` (s to 9).
int wallLineColumn(int s, int row);

// One gravity pass: stars step to their empty lower-right neighbour. Appends its moves;
// true when something moved.
bool gravityPass(ColourMap& map, Steps& steps);
// One closing pass: the rightmost empty bottom line, then the empty wall lines, are closed by
// shifting the stars beside them one column. Appends its moves; true when something moved.
bool closingPass(ColourMap& map, Steps& steps);

// Passes of each settle phase: gravity, closing, then pairs of both.
constexpr int kSettlePasses = 100;
// Settles the board after a removal and appends every move in the order made. A phase stops
// at its first pass (or pair) that moves nothing, since every later one would be the same.
void settle(ColourMap& map, Steps& steps);

// What one tick of the end-of-level sequence clears, scanning rows top to bottom and columns
// right to left: every star of a full row, and the first star met in any other row, which
// ends the tick. `finished` when the scan reached cell (0, 0): the board is then clear.
struct EndTick {
    std::array<Cell, kCells> cleared{};
    int count = 0;
    bool finished = false;
};
void endTick(const ColourMap& map, EndTick& tick);

// Points for popping a group of n stars: 5 n squared.
int groupPoints(int n);

// Stars counted by the end bonus; the bonus for more stars left is 0.
constexpr int kBonusSteps = 8;
// End bonus for `stars` stars cleared by the end sequence so far (clamped to 0-8).
int endBonus(int stars);

// Praise for a popped group: picture, sound index, and the props it earns.
struct Praise {
    const char* picture = nullptr;
    int sound = 0;
    bool awardsMagicStar = false;
    bool awardsRefresh = false;
};
// The praise for a group of n stars; none below four.
std::optional<Praise> praiseFor(int n);

}  // namespace hexstars::board
