#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "Classes/game/BoardRules.h"

// The best line of pops for a board: a beam search over the board's states on the board's own
// rules (group search, settle, points, end bonus). Plain functions over the colour map; nothing
// here reads the scene graph or a host.
namespace hexstars::board {

// One pop of a line: the group's lowest cell (the leftmost of its lowest row), its size, its
// points and the points of the line so far, this pop included.
struct Pop {
    Cell cell;
    int stars = 0;
    int points = 0;
    int total = 0;
    bool operator==(const Pop&) const = default;
};

// A line played to the end of the level: its pops, the stars left when no group of two is left,
// the end bonus for them, and the line's score (every group's points plus the bonus).
struct Line {
    std::vector<Pop> pops;
    int starsLeft = 0;
    int bonus = 0;
    int score = 0;
};

// The beam's width by default: the benchmark's choice (bench/README.md).
constexpr int kDefaultBeamWidth = 1000;
// The widest beam asked for at all; wider widths are refused before the memory is looked at.
constexpr int kMaxBeamWidth = 10'000'000;

struct SolveOptions {
    // States kept from one pop to the next (1 or more).
    int width = kDefaultBeamWidth;
    // Threads sharing the work (1: the calling thread alone). The line does not depend on it.
    int threads = 1;
};

// What a search found, with its cost.
struct Solution {
    Line line;
    // Board states expanded: each one a state whose groups were all popped and settled.
    long long expanded = 0;
    // No pop's states were cut to the width: the search was exhaustive, a wider beam finds no more.
    bool exhaustive = true;
};

// Memory the search takes at most for a beam of `width`, bytes.
std::size_t solverBytes(int width);

// The best line the beam search finds from `map`, never worse than the greedy line. The same
// line for any thread count.
Solution solve(const ColourMap& map, const SolveOptions& options);

// The greedy line: the hint's group (bestGroup) popped at every step.
Line greedyLine(const ColourMap& map);

// Plays `cells` (each a cell of the group to pop) from `map` on the board's rules, then ends
// the level. None when a cell holds no group of two or more when its turn comes, or when a
// group of two or more is still left after the last.
std::optional<Line> playLine(const ColourMap& map, const std::vector<Cell>& cells);

// The best line found within `budget` on the calling thread alone (wider beams while the
// time allows, each never worse than the greedy line). Its pops are empty when no group is left.
Line planLine(const ColourMap& map, std::chrono::milliseconds budget);

}  // namespace hexstars::board
