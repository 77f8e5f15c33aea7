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

// The engine's info lines (each tap's cell, the moves-left steps, the renderer) stay in the
// state lines' log; the terminal shows them only when asked, and shows warnings always.
TEST(PlayerWindow, TheTerminalGetsTheEnginesInfoLinesOnlyWhenAskedAndWarningsAlways) {
    if (!std::filesystem::exists(kXvfbRun) || !std::filesystem::exists(kXvfb)) {
        GTEST_SKIP() << "Xvfb is missing (scripts/setup installs xvfb)";
    }
    PlayerRuns runs;
    const std::filesystem::path script =
        runs.folder().write("taps.txt", std::string(kToNewGame) + tapLine({0, 0}) + tapLine({0, 0}) + "wait 2\nstate\n");
    const auto play = [&](const std::map<std::string, std::string>& extra) {
        // A damaged settings file: the one warning this run must give.
        runs.folder().write("data/settings.txt", "not a settings file\n");
        std::map<std::string, std::string> environment = kWindowEnvironment;
        environment.insert(extra.begin(), extra.end());
        std::vector<std::string> args{"-a", playerBinary(), "--data-dir", runs.dataDir().string(), "--seed", "7",
                                      "--scale", "0.5", "--script", script.string(), "--state-out",
                                      (runs.folder() / "taps.jsonl").string()};
        std::filesystem::remove(runs.folder() / "taps.jsonl");
        return runProcess(kXvfbRun, args, runs.folder().path(), environment);
    };
    const auto tapLogged = [&] {
        const std::vector<std::string> lines = readLines(runs.folder() / "taps.jsonl");
        std::optional<JsonValue> state = lines.empty() ? std::nullopt : JsonValue::parse(lines.back());
        if (!state) return false;
        int numbers = 0;
        for (const JsonValue& line : (*state)["log"].items()) numbers += line.asString() == "0";
        return numbers >= 2;
    };
    const auto hasLine = [](const std::string& text, const std::string& line) {
        return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
    };

    const ProcessResult quiet = play({});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_TRUE(tapLogged()) << "the state lines' log keeps each tap's row and column";
    EXPECT_EQ(quiet.err.find("GL renderer on"), std::string::npos) << quiet.err;
    EXPECT_EQ(quiet.err.find("Window: "), std::string::npos) << quiet.err;
    EXPECT_FALSE(hasLine(quiet.err, "0")) << "no tap coordinates on stderr by default:\n" << quiet.err;
    EXPECT_NE(quiet.err.find("is damaged"), std::string::npos) << "a warning is always shown:\n" << quiet.err;

    // (--verbose, the same switch, is the window test's above.)
    const ProcessResult verbose = play({{"HEXSTARS_LOG", "1"}});
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_TRUE(tapLogged());
    EXPECT_NE(verbose.err.find("GL renderer on"), std::string::npos) << verbose.err;
    EXPECT_TRUE(hasLine(verbose.err, "0")) << "asked for, the tap coordinates show:\n" << verbose.err;
    EXPECT_NE(verbose.err.find("is damaged"), std::string::npos);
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
