// One pop on the board rules: the group search at the tapped star, the group's removal from
// the colour map and the three settle phases, on full random boards. No scene, no drawing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "Classes/game/BoardRules.h"
#include "bench/InstructionRun.h"

namespace hexstars::bench {
namespace {

constexpr int kBoards = 1024;

struct PopCase {
    board::ColourMap map;
    board::Cell start;
};

// Full random boards, each with a random star that has a same-coloured neighbour.
std::vector<PopCase> popCases() {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> colour(1, 5), cell(0, board::kCells - 1);
    std::vector<PopCase> cases(kBoards);
    for (PopCase& c : cases) {
        board::Group group;
        do {
            for (auto& row : c.map)
                for (int& value : row) value = colour(rng);
            for (int tries = 0; tries < board::kCells && group.size < 2; ++tries) {
                c.start = board::cellAt(cell(rng));
                board::findGroup(c.map, c.start, group);
            }
        } while (group.size < 2);
    }
    return cases;
}

struct Popper {
    board::ColourMap map;
    board::Group group;
    board::Steps steps;

    Popper() { steps.reserve(4 * board::kCells); }

    // Pops the case's group on a copy of its board; the moves the settling made.
    std::size_t pop(const PopCase& c) {
        std::memcpy(map, c.map, sizeof map);
        board::findGroup(map, c.start, group);
        for (int i = 0; i < group.size; ++i) map[group.cells[i].row][group.cells[i].col] = 0;
        steps.clear();
        board::settle(map, steps);
        return steps.size();
    }
};

void BM_Pop(benchmark::State& state) {
    const std::vector<PopCase> cases = popCases();
    Popper popper;
    std::size_t next = 0;
    long moves = 0;
    for (auto _ : state) {
        moves += static_cast<long>(popper.pop(cases[next]));
        next = (next + 1) % cases.size();
        benchmark::DoNotOptimize(popper.map);
    }
    state.counters["moves_per_pop"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_Pop)->Unit(benchmark::kMicrosecond);

// Callgrind's collection is switched on inside this function alone.
[[gnu::noinline]] long runPops(const std::vector<PopCase>& cases, long count) {
    Popper popper;
    long moves = 0;
    for (long i = 0; i < count; ++i) moves += static_cast<long>(popper.pop(cases[static_cast<std::size_t>(i) % cases.size()]));
    return moves;
}

}  // namespace
}  // namespace hexstars::bench

int main(int argc, char** argv) {
    using namespace hexstars::bench;
    return runBench(argc, argv, [](long count) {
        const long moves = runPops(popCases(), count);
        std::printf("%ld pops, %ld moves\n", count, moves);
    });
}
