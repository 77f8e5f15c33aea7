#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "tests/desktop/PlayerRuns.h"

namespace hexstars::test {
namespace {

struct Counts {
    long long drawn = -1;
    long long changed = -1;
    long long fragments = -1;
};

// The measuring run's totals of a headless script, from its last lines on stderr.
Counts measure(const std::string& script, const std::map<std::string, std::string>& environment) {
    PlayerRuns runs;
    const std::filesystem::path file = runs.folder().write("script.txt", script);
    const ProcessResult result = runProcess(
        playerBinary(), {"--headless", "--mute", "--data-dir", runs.dataDir().string(), "--seed", "1", "--script", file.string()},
        runs.folder().path(), environment);
    EXPECT_EQ(result.status, 0) << result.err;
    Counts counts;
    std::smatch found;
    if (std::regex_search(result.err, found, std::regex(R"((\d+) pixels drawn)"))) counts.drawn = std::stoll(found[1]);
    if (std::regex_search(result.err, found, std::regex(R"((\d+) pixels changed, (\d+) fragments shaded)"))) {
        counts.changed = std::stoll(found[1]);
        counts.fragments = std::stoll(found[2]);
    }
    return counts;
}

// A measuring run counts the pixels that differ from the frame shown before: the first frame
// is new everywhere, and the drawn damage holds every pixel that changed.
TEST(PlayerPixelCounts, ChangedPixelsAreCountedFrameByFrameAndTheDamageHoldsThemAll) {
    constexpr long long kSurface = 480LL * 800;
    const std::map<std::string, std::string> measuring = {{"HEXSTARS_PIXEL_COUNTS", "1"}};
    const Counts first = measure("frames 1\n", measuring);
    EXPECT_EQ(first.changed, kSurface) << "the first frame is all new";
    const Counts menu = measure("wait 3\n", measuring);
    EXPECT_GT(menu.changed, kSurface) << "the loading screen and the menu's fade change pixels";
    EXPECT_LE(menu.changed, menu.drawn) << "a changed pixel lies outside the damage drawn";
    EXPECT_GE(menu.fragments, menu.drawn) << "the opaque background alone covers every damaged pixel";
    const Counts plain = measure("frames 1\n", {});
    EXPECT_EQ(plain.changed, -1) << "only a measuring run reads frames back";
}

}  // namespace
}  // namespace hexstars::test
