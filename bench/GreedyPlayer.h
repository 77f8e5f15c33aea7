#pragma once

#include "Classes/game/BoardRules.h"

namespace hexstars::bench {

// A player on the board rules alone (no scene, no layer): each move pops the largest group of
// two or more (the first found, scanning rows bottom to top and columns left to right, on a
// tie), settles the board and adds the group's points, until no two neighbours match; the end
// bonus and the level's target then give the verdict.
class GreedyPlayer {
public:
    struct Level {
        int moves = 0;
        int score = 0;       // the running score after the end bonus
        int starsLeft = 0;
        bool passed = false;  // the running score reached the level's target
    };

    // Deals a board as the game does, from the shared random source (engine::randomNext).
    static void deal(board::ColourMap& map);
    // Plays the dealt `map` of level `mapNumber` (from 0) to its verdict, starting from
    // `score` carried from the levels before.
    Level play(board::ColourMap& map, int mapNumber, int score);

    // Finds the largest group of `map` into `group`; false when none has two stars.
    static bool largestGroup(const board::ColourMap& map, board::Group& group);

private:
    board::Steps steps_;
    board::Group group_;
};

}  // namespace hexstars::bench
