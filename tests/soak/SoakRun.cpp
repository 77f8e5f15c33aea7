#include "tests/soak/SoakRun.h"

#include <cstdio>
#include <iterator>
#include <random>

#include "engine/base/Assert.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/FontCache.h"
#include "tests/soak/SoakPlayer.h"

namespace hexstars::test {

namespace {

// Assertion failures of the engine and the game count as broken rules.
class AssertCatcher {
public:
    AssertCatcher() {
        engine::setAssertHandler([this](const char* expression, const char* file, int line) {
            char text[256];
            std::snprintf(text, sizeof text, "assertion failed: %s (%s:%d)", expression, file, line);
            if (!caught) caught = text;
        });
    }
    ~AssertCatcher() { engine::setAssertHandler(nullptr); }
    AssertCatcher(const AssertCatcher&) = delete;
    AssertCatcher& operator=(const AssertCatcher&) = delete;

    std::optional<std::string> caught;
};

// A starting state drawn from the seed: the host's music switch, the prop counts and whether
// the tutorial was already done, so runs cover an empty magic-star count meeting the
// tutorial's unchecked spend as well as a fresh install.
void prepareStart(GameHarness& harness, unsigned long seed) {
    std::mt19937_64 random(seed ^ 0x5eedULL);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    harness.bridge().setMusicOn(pick(4) != 0);
    engine::SettingsStore& settings = harness.settings();
    const int magic[] = {-1, 0, 2};
    const int refresh[] = {-1, 0, 3};
    const int m = magic[pick(3)];
    const int r = refresh[pick(3)];
    if (m >= 0) settings.setInt("pop_magic_nums", m);
    if (r >= 0) settings.setInt("pop_refreash_nums", r);
    if (m >= 0 || r >= 0) settings.flush();
    if (pick(3) == 0) harness.host().putBool("notFirstRun", true);
}

}  // namespace

SoakReport runSoak(const SoakOptions& options) {
    SoakReport report;
    report.seed = options.seed;
    AssertCatcher asserts;

    HarnessOptions harnessOptions;
    harnessOptions.seed = static_cast<long>(options.seed % 0x7fffffffUL);
    // Window sizes with and without letterbox borders, so every touch goes through the view.
    const int sizes[][2] = {{480, 800}, {720, 1280}, {1080, 1920}, {800, 480}, {600, 800}};
    const auto& size = sizes[options.seed % std::size(sizes)];
    harnessOptions.frameWidth = size[0];
    harnessOptions.frameHeight = size[1];
    GameHarness harness(harnessOptions);
    prepareStart(harness, options.seed);
    // Fonts load once for the process; loading them up front keeps them out of the count of
    // objects alive at each visit of the main menu.
    engine::FontCache::shared().font("fonts/Marker Felt.ttf");
    engine::FontCache::shared().font("Arial");
    harness.launch();

    SoakReferee referee(harness);
    SoakPlayer player(harness, options.seed);
    while (harness.framesStepped() < options.frames) {
        const int wait = player.move();
        for (int i = 0; i < wait && harness.framesStepped() < options.frames; ++i) {
            if (!engine::Director::shared().framesRunning()) break;
            harness.frames(1);
            std::optional<std::string> broken = asserts.caught ? asserts.caught : referee.afterFrame();
            if (!broken) continue;
            report.failure = broken;
            report.failureFrame = harness.framesStepped();
            break;
        }
        if (report.failure) break;
    }
    report.frames = harness.framesStepped();
    report.stats = referee.stats();
    report.lastMoves.assign(player.recentMoves().begin(), player.recentMoves().end());
    return report;
}

std::string describe(const SoakReport& report) {
    const SoakStats& s = report.stats;
    char text[768];
    std::snprintf(text, sizeof text,
                  "soak seed %lu: %ld frames, %ld game scenes, %ld levels won, %ld lost, %ld saves, %ld resumes, "
                  "%ld main-menu visits (%ld leak checks), %ld pops, %ld magic stars and %ld refreshes spent, "
                  "%ld tutorials finished, lowest magic-star count %d, highest level index %d, highest score %d\n",
                  report.seed, report.frames, s.gameScenes, s.levelsWon, s.levelsLost, s.saves, s.resumes, s.mainMenuVisits,
                  s.leakChecks, s.pops, s.recolours, s.refreshes, s.tutorialsFinished, s.lowestMagicStars, s.highestLevel,
                  s.highestScore);
    std::string out = text;
    if (!report.failure) return out;
    std::snprintf(text, sizeof text, "SOAK FAILURE at seed %lu, frame %ld: %s\nreplay: scripts/soak %lu %ld\nlast moves:\n",
                  report.seed, report.failureFrame, report.failure->c_str(), report.seed, report.failureFrame);
    out += text;
    for (const std::string& move : report.lastMoves) out += "  " + move + "\n";
    return out;
}

}  // namespace hexstars::test
