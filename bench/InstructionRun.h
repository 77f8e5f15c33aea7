#pragma once

#include <functional>
#include <optional>

namespace hexstars::bench {

// The count N of `--instructions=N` on a bench's command line, taken out of argv: the program
// then runs its workload N times outside the benchmark loop, for callgrind to count.
std::optional<long> takeInstructionRun(int& argc, char** argv);

// A bench's main: with `--instructions=N`, `workload(N)` and exit; otherwise the registered
// benchmarks under the usual Google Benchmark flags.
int runBench(int argc, char** argv, const std::function<void(long count)>& workload);

}  // namespace hexstars::bench
