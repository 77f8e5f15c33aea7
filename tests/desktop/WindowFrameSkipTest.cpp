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

// One way the window shows its frames.
struct PresentPath {
    const char* how;
    // SDL_VIDEO_X11_FORCE_EGL: the window's GL surface made through EGL (its back buffer kept)
    // or GLX (no kept back buffer: a kept picture copied to it).
    const char* egl;
    // HEXSTARS_PRESENT.
    const char* present;
    // The player's log line naming the path.
    const char* logLine;
};

// The script played in a window under a virtual X server along `path`. On the surface path a
// screenshot is what the window's surface holds, as presented frame by frame. `server` tells
// apart the X servers of runs made at the same time.
Shown play(bool drawEveryFrame, const PresentPath& path, int server) {
    PlayerRuns runs;
    int screenshots = 0;
    const std::filesystem::path script = runs.folder().write("resize.txt", resizingScript(screenshots));
    const std::filesystem::path shots = runs.folder() / "shots";
    std::map<std::string, std::string> environment = {{"SDL_AUDIODRIVER", "dummy"},
                                                      {"ASAN_OPTIONS", "detect_leaks=0"},
                                                      {"SDL_VIDEO_X11_FORCE_EGL", path.egl},
                                                      {"HEXSTARS_PRESENT", path.present}};
    if (drawEveryFrame) environment["HEXSTARS_DRAW_EVERY_FRAME"] = "1";
    const ProcessResult result = runProcess(
        kXvfbRun,
        {"-n", std::to_string(server), "-s", "-screen 0 1600x1200x24", playerBinary(), "--mute", "--verbose",
         "--data-dir", runs.dataDir().string(), "--seed", "1", "--scale", "1", "--script", script.string(),
         "--screenshot-dir", shots.string()},
        runs.folder().path(), environment);
    EXPECT_EQ(result.status, 0) << path.how << ": " << result.err;
    Shown shown;
    shown.log = result.err;
    for (int i = 0; i < screenshots; ++i) {
        shown.pictures.push_back(PngPicture::load(shots / ("s" + std::to_string(i) + ".png")));
    }
    return shown;
}

void expectSamePictures(const Shown& shown, const Shown& expected, const std::string& what) {
    ASSERT_EQ(shown.pictures.size(), expected.pictures.size()) << what;
    for (std::size_t i = 0; i < expected.pictures.size(); ++i) {
        const PngPicture& want = expected.pictures[i];
        const PngPicture& got = shown.pictures[i];
        ASSERT_FALSE(want.empty() || got.empty()) << what << ": screenshot " << i << " missing";
        EXPECT_EQ(got.differingPixels(want, 0, want.height, 0), 0)
            << what << ": screenshot " << i << " (" << got.width << " x " << got.height << ", expected "
            << want.width << " x " << want.height << ") differs";
    }
}

// In a real window, every picture shown while frames are skipped and drawn in part is the one
// drawing every frame whole shows, through the menu's turning light and two resizes of a
// settled game, in every present path of the window. The surface path's pictures are also the
// ones the kept copy shows, so a rectangle put in the wrong place or a row turned upside down
// on the way to the window is caught even where every frame is sent whole.
TEST(WindowFrameSkip, EveryPictureShownEqualsTheFullyDrawnOneThroughResizes) {
    if (!std::filesystem::exists(kXvfbRun) || !std::filesystem::exists(kXvfb)) {
        GTEST_SKIP() << "Xvfb is missing (scripts/setup installs xvfb)";
    }
    const PresentPath paths[] = {
        {"straight into the kept back buffer (EGL)", "1", "swap", "present: whole picture through the GL swap\n"},
        {"through a kept copy (GLX)", "0", "swap", "present: whole picture through the GL swap, copied from a kept picture"},
        {"damaged rectangles into the window surface", "1", "surface", "present: damaged rectangles through the window surface"},
    };
    constexpr int kPaths = sizeof paths / sizeof paths[0];
    // The runs play in real time, mostly asleep: all at once, each on an X server of its own
    // (numbers from the process id, away from the low ones that xvfb-run -a hands out).
    const int firstServer = 400 + static_cast<int>(getpid() % 4000) * 8;
    std::vector<std::future<Shown>> runs;
    for (int i = 0; i < kPaths * 2; ++i) {
        runs.push_back(std::async(std::launch::async, play, i % 2 == 0, paths[i / 2], firstServer + i));
    }
    std::vector<Shown> reference;
    for (int p = 0; p < kPaths; ++p) {
        const PresentPath& path = paths[p];
        reference.push_back(runs[p * 2].get());
        const Shown skipping = runs[p * 2 + 1].get();
        for (const Shown* run : {static_cast<const Shown*>(&reference.back()), &skipping}) {
            EXPECT_NE(run->log.find(path.logLine), std::string::npos) << path.how << ": " << run->log;
        }
        expectSamePictures(skipping, reference.back(), std::string(path.how) + ", frames skipped");
    }
    const Shown& copied = reference[1];
    expectSamePictures(reference[2], copied, "every frame sent whole into the window surface, against the kept copy");
}

}  // namespace
}  // namespace hexstars::test
