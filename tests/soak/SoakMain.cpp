// hexstars_soak SEED FRAMES: one seeded soak run of any length; exit status 1 when a rule broke.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "tests/soak/SoakRun.h"

namespace {

// True when the whole text is a decimal number of at least `low`. Clearing errno first exposes
// overflow, `end != text` rejects empty text and the check for the terminator rejects "12x".
// `value` is overwritten even on failure.
bool parseNumber(const char* text, long long low, long long& value) {
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value >= low;
}

}  // namespace

int main(int argc, char** argv) {
    long long seed = 0;
    long long frames = 0;
    if (argc != 3 || !parseNumber(argv[1], 0, seed) || !parseNumber(argv[2], 1, frames)) {
        std::fprintf(stderr, "usage: hexstars_soak SEED FRAMES (SEED >= 0, FRAMES >= 1)\n");
        // Status 2 keeps a bad command line apart from a broken rule, which gives 1.
        return 2;
    }
    const hexstars::test::SoakReport report =
        hexstars::test::runSoak({static_cast<unsigned long>(seed), static_cast<long>(frames)});
    std::fputs(hexstars::test::describe(report).c_str(), report.failure ? stderr : stdout);
    return report.failure ? 1 : 0;
}
