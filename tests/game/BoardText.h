#pragma once

#include <array>
#include <string>

#include "Classes/game/BoardRules.h"

namespace hexstars::test {

// A board drawn as text, top row (9) first, one character per column: '.' empty, '1'-'5' a
// colour code. Short rows are padded with empty cells.
using BoardRows = std::array<const char*, board::kRows>;

inline void fillMap(board::ColourMap& map, const BoardRows& rowsTopFirst) {
    for (int row = 0; row < board::kRows; ++row) {
        const std::string text = rowsTopFirst[board::kRows - 1 - row];
        for (int col = 0; col < board::kCols; ++col) {
            const char c = col < static_cast<int>(text.size()) ? text[col] : '.';
            map[row][col] = c >= '1' && c <= '5' ? c - '0' : 0;
        }
    }
}

// The map in the same notation, for failure messages.
inline std::string mapText(const board::ColourMap& map) {
    std::string text;
    for (int row = board::kRows - 1; row >= 0; --row) {
        for (int col = 0; col < board::kCols; ++col) text += map[row][col] == 0 ? '.' : static_cast<char>('0' + map[row][col]);
        text += '\n';
    }
    return text;
}

inline void fillAll(board::ColourMap& map, int colour) {
    for (auto& row : map)
        for (int& cell : row) cell = colour;
}

}  // namespace hexstars::test
