// The solver on 100 level-1 boards, each dealt as `hexstars solve --seed N` deals it (a fresh
// source seeded with N, 1 to 100): the greedy line's mean final score, and the beam search's at
// widths 100, 1,000 (the default) and 10,000 on one thread, with the processor time per board
// and the board states reached per second of it.
#include <benchmark/benchmark.h>

#include <time.h>

#include <vector>

#include "Classes/game/BoardSolver.h"
#include "engine/base/Random.h"

namespace hexstars::bench {
namespace {

constexpr int kBoards = 100;

struct Board {
    board::ColourMap map{};
};

const std::vector<Board>& boards() {
    static const std::vector<Board> dealt = [] {
        std::vector<Board> all(kBoards);
        for (int i = 0; i < kBoards; ++i) {
            engine::PrivateRandom source(i + 1);
            board::dealBoard(all[static_cast<std::size_t>(i)].map, [&source] { return source.next(); });
        }
        return all;
    }();
    return dealt;
}

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double greedyMean() {
    double sum = 0;
    for (const Board& b : boards()) sum += board::greedyLine(b.map).score;
    return sum / kBoards;
}

void BM_Greedy(benchmark::State& state) {
    double mean = 0;
    for (auto _ : state) mean = greedyMean();
    state.counters["mean_score"] = mean;
}

void BM_Beam(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const double greedy = greedyMean();
    double sum = 0;
    long long expanded = 0;
    double seconds = 0;
    for (auto _ : state) {
        sum = 0;
        expanded = 0;
        const double start = processSeconds();
        for (const Board& b : boards()) {
            const board::Solution solution = board::solve(b.map, {width, 1});
            sum += solution.line.score;
            expanded += solution.expanded;
        }
        seconds = processSeconds() - start;
    }
    const double mean = sum / kBoards;
    state.counters["mean_score"] = mean;
    state.counters["gain_percent"] = 100.0 * (mean - greedy) / greedy;
    state.counters["s_per_board"] = seconds / kBoards;
    state.counters["states_per_s"] = static_cast<double>(expanded) / seconds;
}

BENCHMARK(BM_Greedy)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Beam)->Arg(100)->Arg(board::kDefaultBeamWidth)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace hexstars::bench

BENCHMARK_MAIN();
