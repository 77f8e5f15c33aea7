#pragma once

#include <array>
#include <string>
#include <vector>

#include "tests/desktop/JsonValue.h"
#include "tests/desktop/PlayerProcess.h"

namespace hexstars::test {

// One board cell.
struct Cell {
    int row = 0;
    int col = 0;
    bool operator==(const Cell&) const = default;
    auto operator<=>(const Cell&) const = default;
};

using Board = std::array<std::array<int, 11>, 10>;

// The player run headless in a folder of its own: data folder "data", scripts and state
// files beside it.
class PlayerRuns {
public:
    // The game's first-play tutorial is marked done unless `withTutorial`.
    explicit PlayerRuns(bool withTutorial = false);

    // `hexstars --data-dir DATA` followed by `args`.
    ProcessResult tool(const std::vector<std::string>& args) const;
    // Runs `script` headless with `--seed seed` (and `extraArgs`); the state lines it wrote.
    ProcessResult play(const std::string& script, long seed, std::vector<JsonValue>& states,
                       const std::vector<std::string>& extraArgs = {});

    // A saved game in the data folder as the back key leaves it, in a store that has had its
    // first launch (so the launch keeps it): level index, score and the colour codes by row.
    void saveGame(int level, int score, const Board& board) const;

    const TempFolder& folder() const { return folder_; }
    std::filesystem::path dataDir() const { return folder_ / "data"; }

private:
    TempFolder folder_;
    int runs_ = 0;
};

// A state line's game.starMap, or an empty board when the line has no game.
Board boardOf(const JsonValue& state);
int starCount(const Board& board);
// The connected same-colour group around a cell (the board's six-neighbour rule).
std::vector<Cell> groupAt(const Board& board, Cell start);
// The largest group of two or more stars; empty when there is none.
std::vector<Cell> largestGroup(const Board& board);
// A design point inside a cell, as a script taps it.
std::string tapLine(Cell cell);

// A board of `bottomRow`'s colour codes in row 0 and nothing above.
Board bottomRowBoard(const std::vector<int>& bottomRow);

// Script lines that take a fresh launch to the game scene of a new game, touch on.
extern const char* const kToNewGame;

}  // namespace hexstars::test
