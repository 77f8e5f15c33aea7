// Whole levels played by the greedy rules-only player, from a dealt board to the verdict. A
// failed level starts the game again from the first level with no score, as the game does.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/GreedyPlayer.h"
#include "bench/InstructionRun.h"
#include "engine/base/Random.h"

namespace hexstars::bench {
namespace {

struct Run {
    GreedyPlayer player;
    board::ColourMap map{};
    int mapNumber = 0;
    int score = 0;
    long passed = 0;
    long moves = 0;

    void playLevel() {
        GreedyPlayer::deal(map);
        const GreedyPlayer::Level level = player.play(map, mapNumber, score);
        moves += level.moves;
        if (level.passed) {
            ++passed;
            ++mapNumber;
            score = level.score;
        } else {
            mapNumber = 0;
            score = 0;
        }
    }
};

void BM_LevelSim(benchmark::State& state) {
    engine::seedRandom(1);
    Run run;
    for (auto _ : state) run.playLevel();
    state.counters["levels_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["moves_per_level"] = benchmark::Counter(static_cast<double>(run.moves), benchmark::Counter::kAvgIterations);
    state.counters["passed_share"] = benchmark::Counter(static_cast<double>(run.passed), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_LevelSim)->Unit(benchmark::kMicrosecond);

// Callgrind's collection is switched on inside this function alone.
[[gnu::noinline]] long runLevels(long count) {
    engine::seedRandom(1);
    Run run;
    for (long i = 0; i < count; ++i) run.playLevel();
    return run.moves;
}

}  // namespace
}  // namespace hexstars::bench

int main(int argc, char** argv) {
    using namespace hexstars::bench;
    return runBench(argc, argv, [](long count) {
        const long moves = runLevels(count);
        std::printf("%ld levels, %ld moves\n", count, moves);
    });
}
