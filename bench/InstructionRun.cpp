#include "bench/InstructionRun.h"

#include <cstdlib>
#include <cstring>

namespace hexstars::bench {

std::optional<long> takeInstructionRun(int& argc, char** argv) {
    static constexpr const char* kFlag = "--instructions=";
    const std::size_t length = std::strlen(kFlag);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kFlag, length) != 0) continue;
        const long count = std::strtol(argv[i] + length, nullptr, 10);
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        return count > 0 ? count : 1;
    }
    return std::nullopt;
}

}  // namespace hexstars::bench
