#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

namespace hexstars::test {
namespace {

constexpr const char* kXvfbRun = "/usr/bin/xvfb-run";
constexpr const char* kXvfb = "/usr/bin/Xvfb";

// A sound device that always opens; and in sanitizer builds no leak report, since the X,
// D-Bus and GL client libraries keep allocations to process exit (the headless runs keep
// the check for our own code).
const std::map<std::string, std::string> kWindowEnvironment = {{"SDL_AUDIODRIVER", "dummy"},
                                                               {"ASAN_OPTIONS", "detect_leaks=0"}};

// The window under a virtual X server: a scripted click on new game reaches the game scene.
TEST(PlayerWindow, AScriptedClickOnNewGameReachesTheGame) {
    if (!std::filesystem::exists(kXvfbRun) || !std::filesystem::exists(kXvfb)) {
        GTEST_SKIP() << "Xvfb is missing (scripts/setup installs xvfb)";
    }
    PlayerRuns runs;
    const std::filesystem::path script =
        runs.folder().write("window.txt", "wait 2.8\nstate\ntap 240 260\nwait 2.7\nstate\n");
    const std::filesystem::path stateFile = runs.folder() / "window.jsonl";
    const ProcessResult result = runProcess(
        kXvfbRun,
        {"-a", playerBinary(), "--data-dir", runs.dataDir().string(), "--seed", "1", "--scale", "0.5", "--script",
         script.string(), "--state-out", stateFile.string(), "--verbose"},
        runs.folder().path(), kWindowEnvironment);
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<JsonValue> states;
    for (const std::string& line : readLines(stateFile)) {
        if (std::optional<JsonValue> state = JsonValue::parse(line)) states.push_back(*state);
    }
    ASSERT_EQ(states.size(), 2u) << result.err;
    EXPECT_EQ(states[0]["scene"].asString(), "main");
    EXPECT_EQ(states[1]["scene"].asString(), "game");
    EXPECT_NE(result.err.find("GL renderer on"), std::string::npos) << "the window draws with the GL renderer";
}

TEST(PlayerWindow, WithoutADisplayThePlayerSaysSoAndExits) {
    PlayerRuns runs;
    const ProcessResult result =
        runProcess(playerBinary(), {"--data-dir", runs.dataDir().string()}, runs.folder().path(),
                   {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "no-such-display"}, {"ASAN_OPTIONS", "detect_leaks=0"}});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("hexstars: no display for the window"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace hexstars::test
