/*
 * Plays a level on the board rules alone, with 0 marking an empty cell throughout. A dealt map
 * goes to the play loop, which asks for the largest group, empties its cells and settles the board
 * until the search fails, then scores what is left.
 */
#include "bench/GreedyPlayer.h"

#include <array>

#include "Classes/game/LevelTarget.h"
#include "engine/base/Random.h"

namespace hexstars::bench {

void GreedyPlayer::deal(board::ColourMap& map) {
    for (auto& cells : map) {
        for (int& colour : cells) {
            long drawn = engine::randomNext();
            while (drawn % 6 == 0) drawn = engine::randomNext();
            colour = static_cast<int>(drawn % 6);
        }
    }
}

bool GreedyPlayer::largestGroup(const board::ColourMap& map, board::Group& best) {
    std::array<bool, board::kCells> seen{};
    board::Group group;
    best.size = 0;
    for (int index = 0; index < board::kCells; ++index) {
        const board::Cell cell = board::cellAt(index);
        if (seen[index] || map[cell.row][cell.col] == 0) continue;
        board::findGroup(map, cell, group);
        // Marking the whole group means its other cells don't start the same search again.
        for (int i = 0; i < group.size; ++i) seen[board::cellIndex(group.cells[i].row, group.cells[i].col)] = true;
        if (group.size > best.size) best = group;
    }
    return best.size >= 2;
}

GreedyPlayer::Level GreedyPlayer::play(board::ColourMap& map, int mapNumber, int score) {
    Level level;
    level.score = score;
    // Each pass empties at least two cells, so the loop ends.
    while (largestGroup(map, group_)) {
        for (int i = 0; i < group_.size; ++i) map[group_.cells[i].row][group_.cells[i].col] = 0;
        steps_.clear();
        board::settle(map, steps_);
        level.score += board::groupPoints(group_.size);
        ++level.moves;
    }
    for (const auto& cells : map) {
        for (int colour : cells) level.starsLeft += colour != 0 ? 1 : 0;
    }
    level.score += board::endBonus(level.starsLeft);
    level.passed = level.score >= levelTarget(mapNumber);
    return level;
}

}  // namespace hexstars::bench
