#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/desktop/PlayerRuns.h"
#include "tests/desktop/PngPicture.h"

namespace hexstars::test {
namespace {

constexpr const char* kXvfbRun = "/usr/bin/xvfb-run";
constexpr const char* kXvfb = "/usr/bin/Xvfb";

// The menu with its turning light, then a settled game resized while screenshots are taken:
// smaller, and a second later larger than it began.
std::string resizingScript(int& screenshots) {
    std::string script = "wait 2.2\n";
    screenshots = 0;
    auto shots = [&](int count) {
        for (int i = 0; i < count; ++i) {
            script += "frames 5\nscreenshot s" + std::to_string(screenshots++) + "\n";
        }
    };
    shots(4);
    script += "tap 240 260\nwait 7\n";
    shots(1);
    script += "resize 300 500\n";
    shots(10);
    script += "resize 553 922\n";
    shots(10);
    return script;
}

struct Shown {
    std::vector<PngPicture> pictures;
    std::string log;
};

// The script played in a window under a virtual X server, the window's surface made through
// EGL (`egl`, its back buffer kept) or GLX (no kept back buffer: a kept picture copied to it).
// `server` tells apart the X servers of runs made at the same time.
Shown play(bool drawEveryFrame, bool egl, int server) {
    PlayerRuns runs;
    int screenshots = 0;
    const std::filesystem::path script = runs.folder().write("resize.txt", resizingScript(screenshots));
    const std::filesystem::path shots = runs.folder() / "shots";
    std::map<std::string, std::string> environment = {{"SDL_AUDIODRIVER", "dummy"},
                                                      {"ASAN_OPTIONS", "detect_leaks=0"},
                                                      {"SDL_VIDEO_X11_FORCE_EGL", egl ? "1" : "0"}};
    if (drawEveryFrame) environment["HEXSTARS_DRAW_EVERY_FRAME"] = "1";
    const ProcessResult result = runProcess(
        kXvfbRun,
        {"-n", std::to_string(server), "-s", "-screen 0 1280x1024x24", playerBinary(), "--mute", "--verbose",
         "--data-dir", runs.dataDir().string(), "--seed", "1", "--scale", "1", "--script", script.string(),
         "--screenshot-dir", shots.string()},
        runs.folder().path(), environment);
    EXPECT_EQ(result.status, 0) << result.err;
    Shown shown;
    shown.log = result.err;
    for (int i = 0; i < screenshots; ++i) {
        shown.pictures.push_back(PngPicture::load(shots / ("s" + std::to_string(i) + ".png")));
    }
    return shown;
}

// In a real window, every picture shown while frames are skipped and drawn in part is the one
// drawing every frame whole shows, through the menu's turning light and two resizes of a
// settled game, in both of the window's present paths.
TEST(WindowFrameSkip, EveryPictureShownEqualsTheFullyDrawnOneThroughResizes) {
    if (!std::filesystem::exists(kXvfbRun) || !std::filesystem::exists(kXvfb)) {
        GTEST_SKIP() << "Xvfb is missing (scripts/setup installs xvfb)";
    }
    const struct {
        const char* how;
        bool egl;
    } paths[] = {{"straight into the kept back buffer (EGL)", true}, {"through a kept copy (GLX)", false}};
    // The four runs play in real time, mostly asleep: all at once, each on an X server of its
    // own (numbers from the process id, away from the low ones that xvfb-run -a hands out).
    const int firstServer = 400 + static_cast<int>(getpid() % 4000) * 4;
    std::vector<std::future<Shown>> runs;
    for (int i = 0; i < 4; ++i) {
        runs.push_back(std::async(std::launch::async, play, i % 2 == 0, paths[i / 2].egl, firstServer + i));
    }
    for (int p = 0; p < 2; ++p) {
        const auto& path = paths[p];
        const Shown reference = runs[p * 2].get();
        const Shown skipping = runs[p * 2 + 1].get();
        EXPECT_EQ(skipping.log.find("back buffer kept") != std::string::npos, path.egl) << path.how << ": " << skipping.log;
        ASSERT_EQ(reference.pictures.size(), skipping.pictures.size());
        for (std::size_t i = 0; i < reference.pictures.size(); ++i) {
            const PngPicture& expected = reference.pictures[i];
            const PngPicture& shown = skipping.pictures[i];
            ASSERT_FALSE(expected.empty() || shown.empty()) << path.how << ": screenshot " << i << " missing";
            EXPECT_EQ(shown.differingPixels(expected, 0, expected.height, 0), 0)
                << path.how << ": screenshot " << i << " (" << shown.width << " x " << shown.height
                << ") differs from the one drawn whole";
        }
    }
}

}  // namespace
}  // namespace hexstars::test
