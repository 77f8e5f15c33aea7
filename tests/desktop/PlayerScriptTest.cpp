/*
 * Runs the built player headless with short scripts and checks what it leaves behind: exit status,
 * standard error, state lines, screenshots and stores. Each test has a PlayerRuns of its own, so
 * no store or file carries over from another test. PlayerRuns::play serves where parsed state
 * lines are enough; tests that need raw standard output, a changed environment, a signal or a file
 * size limit start playerBinary themselves. Scripts that tap the menu begin with kToMenu, since
 * its buttons take no touches before then. pngSize judges screenshots from their header alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

namespace hexstars::test {
namespace {

// The menu's column has landed and takes touches 2.65 s after launch.
constexpr const char* kToMenu = "wait 2.8\n";

// The zero defaults stand for "no picture": a missing file reads as "" and gives 0 x 0, so a size
// comparison fails instead of reading out of bounds.
struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Width and height from a PNG file's header; zeros when it is not a PNG.
PngSize pngSize(const std::filesystem::path& file) {
    const std::string bytes = readText(file);
    // 24 bytes are the 8 of the signature, the IHDR chunk's length and type (4 each), then width
    // and height (4 each). Checking the size first keeps the reads below inside the string.
    const bool png = bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
    if (!png || bytes.compare(12, 4, "IHDR") != 0) return {};
    // PNG numbers are big-endian: 00 00 01 E0 gives 1 after three bytes, then 1 * 256 + 224 = 480.
    // The cast matters where char is signed, as E0 would otherwise widen to a negative number and
    // set all the upper bits.
    auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

TEST(PlayerScript, StateLinesCarryEveryKey) {
    PlayerRuns runs;
    std::vector<JsonValue> states;
    const ProcessResult result = runs.play("state\nframes 1\nstate\n", 3, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 2u);
    // The order counts as well as the names, since whole vectors are compared; a key added to the
    // state line has to be added here in its place.
    const std::vector<std::string> keys{"frame", "time",   "scene", "globals", "game",
                                        "intro", "sounds", "host",  "log",     "store"};
    EXPECT_EQ(states[1].keyOrder(), keys);
    EXPECT_EQ(states[0]["frame"].asInt(), 0);
    EXPECT_EQ(states[0]["scene"].asString(), "load");
    EXPECT_EQ(states[1]["frame"].asInt(), 1);
    // Scripted time moves by a fixed 1/60 s a frame, whatever the machine's speed. The tolerance
    // is far below one frame (0.0167 s), so a frame too many or too few still fails.
    EXPECT_NEAR(states[1]["time"].asNumber(), 1.0 / 60, 1e-4);
    EXPECT_TRUE(states[1]["globals"]["HAVESOUND"].asBool());
    EXPECT_EQ(states[1]["globals"]["CONTINUESCORE"].asInt(), 0);
    EXPECT_TRUE(states[1]["store"]["host"].has("isFirst")) << "the first launch wrote its values";
    EXPECT_FALSE(states[0]["log"].items().empty()) << "the start-up log lines";
}

TEST(PlayerScript, WithoutAStateFileStateLinesGoToStandardOutput) {
    PlayerRuns runs;
    const std::filesystem::path script = runs.folder().write("s.txt", "state\nstate\n");
    // Started without --state-out, which is the case under test; the raw output is needed to see
    // that nothing else is mixed into it.
    const ProcessResult result =
        runProcess(playerBinary(), {"--headless", "--data-dir", runs.dataDir().string(), "--script", script.string()},
                   runs.folder().path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 2) << result.out.substr(0, 300);
    // rfind with position 0 can match only at the very start, so this is a "starts with" check.
    EXPECT_EQ(result.out.rfind("{\"frame\":0,", 0), 0u) << result.out.substr(0, 100);
}

TEST(PlayerScript, ScreenshotsArePngFilesOfTheSurface) {
    PlayerRuns runs;
    std::vector<JsonValue> states;
    // A name without an extension gets .png, and one that has it is kept as it is; both spellings
    // are covered.
    ASSERT_EQ(runs.play("screenshot first\nframes 2\nscreenshot second.png\n", 1, states).status, 0);
    EXPECT_EQ(pngSize(runs.folder() / "shots/first.png").width, 480u);
    EXPECT_EQ(pngSize(runs.folder() / "shots/second.png").height, 800u);

    // The scale applies to both sides of the 480 x 800 surface: half of each is 240 x 400.
    ASSERT_EQ(runs.play("screenshot half\n", 1, states, {"--scale", "0.5"}).status, 0);
    const PngSize half = pngSize(runs.folder() / "shots/half.png");
    EXPECT_EQ(half.width, 240u);
    EXPECT_EQ(half.height, 400u);
}

TEST(PlayerScript, WithoutEglTheGameRunsUndrawnAndAScreenshotFailsClearly) {
    PlayerRuns runs;
    const std::filesystem::path script = runs.folder().write("s.txt", "frames 3\nstate\nscreenshot menu\nstate\n");
    const std::filesystem::path stateFile = runs.folder() / "state.jsonl";
    // The variable makes the EGL loader read only the vendor file it names, and the test makes no
    // such file, so no driver is found even on a machine that has one.
    const ProcessResult result = runProcess(
        playerBinary(),
        {"--headless", "--data-dir", runs.dataDir().string(), "--script", script.string(), "--state-out",
         stateFile.string()},
        runs.folder().path(), {{"__EGL_VENDOR_LIBRARY_FILENAMES", (runs.folder() / "no-vendor.json").string()}});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("headless: no EGL context"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("s.txt:3: screenshot menu.png cannot be taken: nothing is drawn"), std::string::npos)
        << result.err;
    EXPECT_EQ(readLines(stateFile).size(), 1u) << "the script stops at the failed screenshot";
}

TEST(PlayerScript, TheExitButtonEndsThePlayerAndTheScript) {
    PlayerRuns runs;
    std::vector<JsonValue> states;
    // The first state is taken before the tap to show that the menu was up. Status 0 tells this
    // exit from an interrupted run, which ends with 130.
    const ProcessResult result =
        runs.play(std::string(kToMenu) + "state\ntap 240 100\nstate\nwait 1\nstate\n", 1, states);
    EXPECT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 1u) << "nothing runs after the exit";
    EXPECT_EQ(states[0]["scene"].asString(), "main");
}

TEST(PlayerScript, AboutAndMoreGamesReachTheBridgeAndItsMessages) {
    PlayerRuns runs;
    std::vector<JsonValue> states;
    const ProcessResult result = runs.play(std::string(kToMenu) + "state\ntap 440 70\ntap 40 70\nstate\n", 1, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 2u);
    std::vector<std::string> calls;
    // The host list keeps the calls in the order they were made, so swapped buttons fail as surely
    // as a missing call.
    for (const JsonValue& call : states[1]["host"].items()) calls.push_back(call.asString());
    EXPECT_EQ(calls, (std::vector<std::string>{"about", "moreGame"}));
    EXPECT_NE(result.err.find("About Hexstars: "), std::string::npos) << "headless, the message is a log line";
}

TEST(PlayerScript, MuteTurnsTheMusicSwitchOff) {
    PlayerRuns runs;
    std::vector<JsonValue> states;
    // The state before the tap shows the switch off from the launch on. The tap then hits the
    // new-game button, which would click if sound were on.
    ASSERT_EQ(runs.play(std::string(kToMenu) + "state\ntap 240 260\nstate\n", 1, states, {"--mute"}).status, 0);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_FALSE(states[0]["globals"]["HAVESOUND"].asBool());
    EXPECT_TRUE(states[1]["sounds"].items().empty()) << "no click with the switch off";
}

TEST(PlayerScript, NoFramesPassInTheBackgroundAndTimeDoesNotJump) {
    PlayerRuns runs;
    std::vector<JsonValue> states;
    const ProcessResult result =
        runs.play("frames 10\nbackground\nwait 1\ntap 1 1\nstate\nforeground\nframes 1\nstate\n", 1, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 2u);
    // Still 10 although the script waited a second in the background. After one more frame the
    // time is 11/60, about 0.18 s; had the wait counted, it would be near 1.18 s.
    EXPECT_EQ(states[0]["frame"].asInt(), 10);
    EXPECT_EQ(states[1]["frame"].asInt(), 11);
    EXPECT_NEAR(states[1]["time"].asNumber(), 11.0 / 60, 1e-4);
}

TEST(PlayerScript, AHeadlessPlayerWithoutAScriptRunsUntilInterrupted) {
    PlayerRuns runs;
    // Long enough for a sanitizer build on a loaded machine to have launched before the signal.
    const ProcessResult result = runProcess(playerBinary(), {"--headless", "--data-dir", runs.dataDir().string()},
                                            runs.folder().path(), {}, std::chrono::milliseconds(4000));
    // The player catches SIGTERM and chooses this status itself; had the signal ended it, the
    // status would be -1.
    EXPECT_EQ(result.status, 130);
    EXPECT_NE(result.err.find("hexstars: interrupted"), std::string::npos) << result.err;
    // A second process reads the store, so the value must have reached the disk before the first
    // one ended.
    EXPECT_EQ(runs.tool({"store", "get", "isFirst"}).out, "false\n") << "the launch's writes are kept";
}

TEST(PlayerScript, AStateFileIsAppendedTo) {
    PlayerRuns runs;
    const std::filesystem::path stateFile = runs.folder() / "kept.jsonl";
    // The unnamed stream closes at the end of the statement, so the line is in the file before the
    // player opens it.
    std::ofstream(stateFile) << "{\"earlier\":true}\n";
    const std::filesystem::path script = runs.folder().write("s.txt", "state\n");
    const ProcessResult result = runProcess(playerBinary(),
                                            {"--headless", "--data-dir", runs.dataDir().string(), "--script",
                                             script.string(), "--state-out", stateFile.string()},
                                            runs.folder().path());
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = readLines(stateFile);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "{\"earlier\":true}");
}

// A headless game plays and sounds with no SDL: neither SDL nor SDL_mixer (nor the window and
// codec libraries they bring) is loaded. The window test shows they load when a window opens.
TEST(PlayerScript, AHeadlessRunLoadsNoSdlLibrary) {
    PlayerRuns runs;
    const std::filesystem::path script = runs.folder().write("s.txt", "wait 1\nstate\n");
    // LD_DEBUG=files makes the dynamic loader report on standard error the libraries it opens,
    // those loaded while running included.
    const ProcessResult result =
        runProcess(playerBinary(), {"--headless", "--data-dir", runs.dataDir().string(), "--script", script.string()},
                   runs.folder().path(), {{"LD_DEBUG", "files"}});
    ASSERT_EQ(result.status, 0) << result.err.substr(0, 2000);
    // This shows that the listing works; without it, finding no libSDL2 below would prove nothing.
    // That search also covers SDL_mixer, whose library name begins with the same text.
    ASSERT_NE(result.err.find("libGLESv2"), std::string::npos) << "the dynamic loader lists what it loads";
    EXPECT_EQ(result.err.find("libSDL2"), std::string::npos) << "SDL is loaded in a headless run";
}

}  // namespace
}  // namespace hexstars::test

namespace hexstars::test {
namespace {

// Room for the stores and the state lines, not for a picture of the menu (a few hundred KB).
constexpr long kSmallDiskBytes = 128 * 1024;

// The limit holds for each file by itself, not for their sum, so the stores and state lines still
// fit while the picture is cut at 131072 bytes.
TEST(PlayerScreenshot, ThatCannotBeWrittenWholeFailsAndLeavesNoFile) {
    PlayerRuns runs;
    const std::filesystem::path script = runs.folder().write("s.txt", std::string(kToMenu) + "screenshot menu\nstate\n");
    const std::filesystem::path shots = runs.folder() / "shots";
    const std::filesystem::path stateFile = runs.folder() / "state.jsonl";
    ProcessSetup setup;
    setup.fileSizeLimit = kSmallDiskBytes;
    const ProcessResult result = runProcessWith(
        playerBinary(),
        {"--headless", "--data-dir", runs.dataDir().string(), "--script", script.string(), "--state-out",
         stateFile.string(), "--screenshot-dir", shots.string()},
        runs.folder().path(), setup);
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("s.txt:2: screenshot " + (shots / "menu.png").string() + " cannot be written"),
              std::string::npos)
        << result.err;
    std::vector<std::string> left;
    // The test does not create this folder; the iterator throws if the player has not made it,
    // which fails the test too.
    for (const auto& entry : std::filesystem::directory_iterator(shots)) left.push_back(entry.path().filename());
    EXPECT_TRUE(left.empty()) << "no cut picture and no temporary file is left: " << (left.empty() ? "" : left[0]);
    EXPECT_TRUE(readLines(stateFile).empty()) << "the script stops at the failed screenshot";
}

}  // namespace
}  // namespace hexstars::test
