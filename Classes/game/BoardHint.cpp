#include "Classes/game/BoardHint.h"

namespace hexstars::board {

std::optional<Hint> bestGroup(const ColourMap& map) {
    std::optional<Hint> best;
    bool seen[kRows][kCols] = {};
    Group group;
    // Scanning rows bottom up and columns left to right meets every group first at its lowest
    // cell, so keeping only strictly larger groups settles the ties as the rule says.
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            if (map[row][col] == 0 || seen[row][col]) continue;
            findGroup(map, {row, col}, group);
            for (int i = 0; i < group.size; ++i) seen[group.cells[i].row][group.cells[i].col] = true;
            if (group.size < 2 || (best && group.size <= best->group.size)) continue;
            best = Hint{{row, col}, group};
        }
    }
    return best;
}

}  // namespace hexstars::board
