#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "desktop/store/RunTable.h"

namespace hexstars {

// The player's `scores` tooling command: the ten best finished runs of the data folder.
//   scores          a table: rank, score, level, finished (UTC), one run a line
//   scores --json   one JSON array of {"rank", "score", "level", "finished"} objects
// Exit status: 0 done (also with no runs yet), 1 the store cannot be read (message on err),
// 2 bad arguments.
int runScoresCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                     std::ostream& err);

// The runs as the table / as the JSON array above (the JSON without a newline at the end).
std::string scoresTable(const std::vector<RunTable::Run>& runs);
std::string scoresJson(const std::vector<RunTable::Run>& runs);

// How many runs the command shows.
inline constexpr int kScoresShown = 10;

}  // namespace hexstars
