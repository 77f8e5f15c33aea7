#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace hexstars {

// The player's `solve` tooling command: the best line of pops the beam search finds for one
// board, beside the greedy line (the hint's group at every step).
//   solve --seed N [--level L]     the board the game deals from a random source seeded with N
//   solve --saved                  the saved game of the data folder (its board, level, score)
//   solve --board 10x11 v,v,...    a board as `store set KEY ints` writes one (codes 0-5)
//   [--level L]                    the level as shown, from 1 (default 1): its target
//   [--beam W] [--threads T]       beam width (default kDefaultBeamWidth), threads (default:
//                                  the machine's cores); the line is the same for any T
//   [--json]                       one JSON object instead of the table
// Exit status: 0 done, 1 no saved game to solve (or a damaged one), 2 bad arguments, or a
// beam too wide for the memory (message on err).
int runSolveCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err);

// Memory the machine can give now without swapping, bytes (0 when unknown).
std::size_t availableMemory();

}  // namespace hexstars
