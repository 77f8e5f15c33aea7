#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/soak/SoakReferee.h"

namespace hexstars::test {

struct SoakOptions {
    // Seeds the player, the game's shared random source and the starting state.
    unsigned long seed = 1;
    // Frames of 1/60 s to step.
    long frames = 200'000;
};

struct SoakReport {
    unsigned long seed = 0;
    long frames = 0;               // frames stepped
    std::optional<std::string> failure;
    long failureFrame = 0;         // the frame after which the failure was seen
    std::vector<std::string> lastMoves;
    SoakStats stats;
};

// Boots the game in a harness, lets the seeded player drive it for the given frames and has
// the referee check every frame; stops at the first broken rule.
SoakReport runSoak(const SoakOptions& options);

// A few lines for people: the figures, and on failure the seed, the frame, how to replay it
// and the last moves.
std::string describe(const SoakReport& report);

}  // namespace hexstars::test
