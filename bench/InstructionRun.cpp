/*
 * Chooses between calling the workload directly with a count and running the registered
 * benchmarks; the direct path returns before Google Benchmark is initialised.
 */
#include "bench/InstructionRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace hexstars::bench {

std::optional<long> takeInstructionRun(int& argc, char** argv) {
    static constexpr const char* kFlag = "--instructions=";
    const std::size_t length = std::strlen(kFlag);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kFlag, length) != 0) continue;
        const long count = std::strtol(argv[i] + length, nullptr, 10);
        // Later arguments move down one place, so the flag is gone from the caller's argv and
        // argc.
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        // Zero, negative or non-numeric counts become 1, so the workload is asked for at least one
        // run.
        return count > 0 ? count : 1;
    }
    return std::nullopt;
}

int runBench(int argc, char** argv, const std::function<void(long count)>& workload) {
    if (const std::optional<long> count = takeInstructionRun(argc, argv)) {
        workload(*count);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace hexstars::bench
