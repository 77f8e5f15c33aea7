#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

namespace hexstars::test {
namespace {

// A first game on a fresh install with a state line after every step of it: the menu, the
// intro, the tutorial's magic star and colour picker, pops, a refresh, back to the menu and
// continue.
std::string firstGameScript() {
    std::string script = "wait 1\nstate\nwait 1.8\nstate\n";
    script += "tap 240 260\nwait 0.5\nstate\nwait 5.5\nstate\n";
    script += "tap 400 700\nwait 1\nstate\ntap 120 538\nwait 1\nstate\n";
    script += tapLine({0, 0}) + "wait 3\nstate\n";
    for (int i = 0; i < 8; ++i) {
        const Cell cell{(i * 3) % 10, (i * 7) % 11};
        script += tapLine(cell) + "frames 6\nstate\n" + tapLine(cell) + "wait 0.3\nstate\nwait 1\nstate\n";
    }
    script += "tap 400 630\nwait 0.5\nstate\nwait 3\nstate\n";
    script += "back\nwait 0.4\nstate\nwait 3\nstate\ntap 240 180\nwait 6\nstate\n";
    return script;
}

// The state lines of the script played headless from a fresh install.
std::vector<std::string> stateLines(const std::map<std::string, std::string>& environment) {
    PlayerRuns runs(true);
    const std::filesystem::path script = runs.folder().write("game.txt", firstGameScript());
    const std::filesystem::path stateFile = runs.folder() / "game.jsonl";
    const ProcessResult result =
        runProcess(playerBinary(),
                   {"--headless", "--data-dir", runs.dataDir().string(), "--seed", "3", "--script", script.string(),
                    "--state-out", stateFile.string()},
                   runs.folder().path(), environment);
    EXPECT_EQ(result.status, 0) << result.err;
    return readLines(stateFile);
}

// Skipping unchanged frames changes what is drawn, never what happens: every state line of a
// scripted game is byte for byte the one of the same game with every frame drawn.
TEST(FrameSkipState, StateLinesAreTheSameWithEveryFrameDrawn) {
    const std::vector<std::string> everyFrame = stateLines({{"HEXSTARS_DRAW_EVERY_FRAME", "1"}});
    const std::vector<std::string> skipping = stateLines({});
    ASSERT_GT(everyFrame.size(), 30u);
    ASSERT_EQ(skipping.size(), everyFrame.size());
    for (std::size_t i = 0; i < everyFrame.size(); ++i) {
        EXPECT_EQ(skipping[i], everyFrame[i]) << "state line " << i + 1;
    }
}

}  // namespace
}  // namespace hexstars::test
