#pragma once

#include <optional>

namespace hexstars::bench {

// The count N of `--instructions=N` on a bench's command line, taken out of argv: the program
// then runs its workload N times outside the benchmark loop, for callgrind to count.
std::optional<long> takeInstructionRun(int& argc, char** argv);

}  // namespace hexstars::bench
