// The desktop player from the outside: headless, from process start to its first drawn frame,
// and its peak resident memory over a scripted minute of play; beside it the floor, a bare
// program that makes the same offscreen EGL context and draws one cleared frame.
//
//   startup [--player=PATH] [--floor=PATH] [--assets=DIR] [--minute-script=PATH] [benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ChildRun.h"

namespace hexstars::bench {
namespace {

namespace fs = std::filesystem;

struct Paths {
    std::string player = HEXSTARS_PLAYER_PATH;
    std::string floor = HEXSTARS_FLOOR_PATH;
    std::string assets = HEXSTARS_ASSET_ROOT;
    std::string minuteScript = HEXSTARS_MINUTE_SCRIPT;
};

Paths paths;

// Takes `--name=VALUE` out of argv into `value`.
void takeOption(int& argc, char** argv, const char* name, std::string& value) {
    const std::string flag = std::string("--") + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag.c_str(), flag.size()) != 0) continue;
        value = argv[i] + flag.size();
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        return;
    }
}

// A fresh data folder for one run of the player, removed with the object.
class DataDir {
public:
    DataDir() {
        std::string pattern = (fs::temp_directory_path() / "hexstars-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~DataDir() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const std::vector<std::string> kOneCore = {"LP_NUM_THREADS=1", "SDL_AUDIODRIVER=dummy"};

std::vector<std::string> playerArgs(const DataDir& data, const std::string& script) {
    return {paths.player, "--headless", "--mute", "--seed", "1", "--data-dir", data.path(),
            "--assets", paths.assets, "--script", script};
}

bool report(benchmark::State& state, const ChildRun& run) {
    if (run.ok) return true;
    state.SkipWithError(run.problem.c_str());
    return false;
}

void BM_FloorFirstFrame(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        const ChildRun run = runChild({paths.floor}, kOneCore);
        if (!report(state, run)) return;
        state.SetIterationTime(run.firstLineSeconds);
        peak = std::max(peak, run.peakResidentMb);
    }
    state.counters["peak_rss_mb"] = peak;
}

// A fresh install: the player's first frame is the loading screen, and the script's `state`
// line after it marks the moment it was drawn.
void BM_PlayerFirstFrame(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DataDir data;
        const std::string script = data.path() + "/first-frame.txt";
        std::ofstream(script) << "frames 1\nstate\n";
        state.ResumeTiming();
        const ChildRun run = runChild(playerArgs(data, script), kOneCore);
        if (!report(state, run)) return;
        state.SetIterationTime(run.firstLineSeconds);
        peak = std::max(peak, run.peakResidentMb);
    }
    state.counters["peak_rss_mb"] = peak;
}

// The scripted minute on an install that has seen the tutorial.
ChildRun playMinute() {
    DataDir data;
    const ChildRun seen = runChild({paths.player, "--data-dir", data.path(), "store", "set", "notFirstRun", "bool", "true"});
    if (!seen.ok) return seen;
    return runChild(playerArgs(data, paths.minuteScript), kOneCore);
}

// The scripted minute (new game, 20 pops, a refresh, back, continue). Its time is how long the
// player takes to step the minute headless. One untimed minute comes first: it fills Mesa's
// shader cache, so the measured runs are those of a player launched before, not of the first
// launch after a shader change, which compiles every shader and peaks a few MB higher.
void BM_PlayerMinute(benchmark::State& state) {
    static bool warmedUp = false;
    if (!warmedUp) {
        warmedUp = true;
        if (!report(state, playMinute())) return;
    }
    double peak = 0;
    for (auto _ : state) {
        const ChildRun run = playMinute();
        if (!report(state, run)) return;
        state.SetIterationTime(run.exitSeconds);
        peak = std::max(peak, run.peakResidentMb);
    }
    state.counters["peak_rss_mb"] = peak;
}

BENCHMARK(BM_FloorFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PlayerFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PlayerMinute)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace hexstars::bench

int main(int argc, char** argv) {
    using hexstars::bench::paths;
    hexstars::bench::takeOption(argc, argv, "player", paths.player);
    hexstars::bench::takeOption(argc, argv, "floor", paths.floor);
    hexstars::bench::takeOption(argc, argv, "assets", paths.assets);
    hexstars::bench::takeOption(argc, argv, "minute-script", paths.minuteScript);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
