// The heaviest frames of play (a 44-star group popped on a full board) stepped for the 1.6 s
// its animations last, with and without drawing, and the allocations of steady frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <memory>

#include <GLES2/gl2.h>

#include "Classes/game/GameLayer.h"
#include "bench/AllocationCounter.h"
#include "bench/WorstFrameScene.h"
#include "engine/director/Director.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/egl/OffscreenContext.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/null/NullRenderer.h"

namespace hexstars::bench {
namespace {

// Frames are timed on the process's CPU clock: with the software rasteriser on one thread of
// its own, main thread and rasteriser run one after the other, so their CPU time is the time
// the frame takes on one core, whatever else the machine is running.
struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<CpuClock, duration>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return time_point(duration(static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec));
    }
};
using Clock = CpuClock;

constexpr int kWidth = 480;
constexpr int kHeight = 800;
// Steady frames counted for allocations: long enough for the decorative stars' timer and the
// label cache's idle ageing to run several times.
constexpr int kSteadyFrames = 600;

struct Drawing {
    std::unique_ptr<engine::OffscreenContext> context;
    std::unique_ptr<engine::GlRenderer> renderer;
};

WorstFrameScene* scene = nullptr;
Drawing* drawing = nullptr;
engine::NullRenderer nullRenderer;

engine::Director& director() { return engine::Director::shared(); }

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

int burstCount() {
    return static_cast<int>(test::GameHarness::findAll<engine::ParticleSystem>(scene->layer()).size());
}

// Prepares a scene on the null renderer (fast), then hands the frames to `renderer`.
void prepareSelected(engine::Renderer* renderer) {
    director().setRenderer(&nullRenderer);
    scene->prepare(true);
    director().setRenderer(renderer);
    // One untimed frame so the pictures of the selection and the labels are on the GPU, as
    // they are after the frames a player saw before the pop.
    director().step(WorstFrameScene::kFrame);
    if (renderer == drawing->renderer.get()) glFinish();
}

struct PopRun {
    double totalSeconds = 0;
    double slowestSeconds = 0;
    double popFrameSeconds = 0;
    int bursts = 0;
    int maxDrawCalls = 0;
    double meanDrawCalls = 0;
    // Heap allocations per frame after the pop's own frame, while its animations run.
    double animatedAllocations = 0;
    bool popped = false;
};

PopRun stepPop(bool draw) {
    PopRun run;
    scene->popTap();
    long drawCalls = 0;
    std::size_t allocationsAfterPop = 0;
    for (int frame = 0; frame < WorstFrameScene::kPopFrames; ++frame) {
        if (frame == 1) allocationsAfterPop = allocationCount();
        const Clock::time_point start = Clock::now();
        director().step(WorstFrameScene::kFrame);
        if (draw) glFinish();
        const double took = seconds(Clock::now() - start);
        if (frame == 0) {
            run.popFrameSeconds = took;
            run.bursts = burstCount();
            run.popped = scene->popped();
        }
        run.totalSeconds += took;
        run.slowestSeconds = std::max(run.slowestSeconds, took);
        if (draw) {
            const int calls = drawing->renderer->lastFrameStats().drawCalls;
            run.maxDrawCalls = std::max(run.maxDrawCalls, calls);
            drawCalls += calls;
        }
    }
    run.meanDrawCalls = static_cast<double>(drawCalls) / WorstFrameScene::kPopFrames;
    run.animatedAllocations =
        static_cast<double>(allocationCount() - allocationsAfterPop) / (WorstFrameScene::kPopFrames - 1);
    return run;
}

// Sums of the runs of one benchmark, reported as means per run.
struct PopTotals {
    double slowestSeconds = 0;
    double popFrameSeconds = 0;
    double bursts = 0;
    double maxDrawCalls = 0;
    double meanDrawCalls = 0;
    double animatedAllocations = 0;

    void add(const PopRun& run) {
        slowestSeconds += run.slowestSeconds;
        popFrameSeconds += run.popFrameSeconds;
        bursts += run.bursts;
        maxDrawCalls = std::max(maxDrawCalls, static_cast<double>(run.maxDrawCalls));
        meanDrawCalls += run.meanDrawCalls;
        animatedAllocations += run.animatedAllocations;
    }

    void report(benchmark::State& state, bool draw) const {
        using benchmark::Counter;
        state.counters["slowest_frame_ms"] = Counter(slowestSeconds * 1e3, Counter::kAvgIterations);
        state.counters["pop_frame_ms"] = Counter(popFrameSeconds * 1e3, Counter::kAvgIterations);
        state.counters["bursts"] = Counter(bursts, Counter::kAvgIterations);
        state.counters["allocs_per_animated_frame"] = Counter(animatedAllocations, Counter::kAvgIterations);
        if (!draw) return;
        state.counters["draw_calls_max"] = maxDrawCalls;
        state.counters["draw_calls_mean"] = Counter(meanDrawCalls, Counter::kAvgIterations);
    }
};

// Pops the prepared group once per iteration with `renderer` drawing (or not) each frame, and
// reports the totals; the null renderer is back afterwards.
void measurePops(benchmark::State& state, engine::Renderer* renderer, bool draw) {
    PopTotals totals;
    for (auto _ : state) {
        prepareSelected(renderer);
        const PopRun run = stepPop(draw);
        if (!run.popped || run.bursts < 40) {
            state.SkipWithError("the group was not popped as planned");
            break;
        }
        state.SetIterationTime(run.totalSeconds / WorstFrameScene::kPopFrames);
        totals.add(run);
    }
    director().setRenderer(&nullRenderer);
    totals.report(state, draw);
}

// Time per frame (the mean over the pop's 96 frames) of Director::step on the null renderer:
// input, actions, call-backs, timers and the release pool, no drawing.
void BM_WorstFrameUpdate(benchmark::State& state) { measurePops(state, &nullRenderer, false); }

// The same frames drawn by the GLES2 renderer into a 480 x 800 offscreen target, each frame
// finished with glFinish.
void BM_WorstFrameDraw(benchmark::State& state) {
    if (!drawing) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    measurePops(state, drawing->renderer.get(), true);
}

// Allocations per frame over steady frames of a game scene after the deal (nothing
// happening but the decorative stars), with and without drawing.
void BM_SteadyFrames(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    if (draw && !drawing) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    engine::Renderer* renderer = draw ? static_cast<engine::Renderer*>(drawing->renderer.get()) : &nullRenderer;
    double allocationsPerFrame = 0;
    for (auto _ : state) {
        director().setRenderer(&nullRenderer);
        scene->prepare(false);
        director().setRenderer(renderer);
        // Warm-up: the first drawn frame uploads the pictures and rasterises the labels.
        for (int i = 0; i < 2; ++i) director().step(WorstFrameScene::kFrame);
        const std::size_t before = allocationCount();
        const Clock::time_point start = Clock::now();
        for (int frame = 0; frame < kSteadyFrames; ++frame) {
            director().step(WorstFrameScene::kFrame);
            if (draw) glFinish();
        }
        const double took = seconds(Clock::now() - start);
        const std::size_t allocations = allocationCount() - before;
        state.SetIterationTime(took / kSteadyFrames);
        allocationsPerFrame += static_cast<double>(allocations) / kSteadyFrames;
    }
    director().setRenderer(&nullRenderer);
    state.counters["allocs_per_frame"] = benchmark::Counter(allocationsPerFrame, benchmark::Counter::kAvgIterations);
}

// The floor of the drawn figures, measured in the same run on the same clock: the steady frames
// of the same board drawn whole every frame (every pixel of 480 x 800 drawn once, as a frame
// that changes everywhere costs at least), each finished with glFinish.
void BM_WholeFrameFloor(benchmark::State& state) {
    if (!drawing) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    constexpr int kFloorFrames = 120;
    for (auto _ : state) {
        director().setRenderer(&nullRenderer);
        scene->prepare(false);
        director().setRenderer(drawing->renderer.get());
        director().setDrawEveryFrame(true);
        for (int i = 0; i < 2; ++i) director().step(WorstFrameScene::kFrame);
        glFinish();
        const Clock::time_point start = Clock::now();
        for (int frame = 0; frame < kFloorFrames; ++frame) {
            director().step(WorstFrameScene::kFrame);
            glFinish();
        }
        state.SetIterationTime(seconds(Clock::now() - start) / kFloorFrames);
        director().setDrawEveryFrame(false);
    }
    director().setRenderer(&nullRenderer);
}

BENCHMARK(BM_WorstFrameUpdate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_WorstFrameDraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeFrameFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SteadyFrames)->ArgName("draw")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace hexstars::bench

int main(int argc, char** argv) {
    // Mesa's software GL on one thread: the figures are for one core.
    setenv("LP_NUM_THREADS", "1", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    using namespace hexstars::bench;
    auto drawingStore = std::make_unique<Drawing>();
    drawingStore->context = engine::OffscreenContext::create(kWidth, kHeight);
    if (drawingStore->context) drawingStore->renderer = engine::GlRenderer::create();
    if (drawingStore->renderer) drawing = drawingStore.get();

    auto sceneStore = std::make_unique<WorstFrameScene>();
    scene = sceneStore.get();
    // The software rasteriser compiles a shader variant the first time each state is met: a
    // first pop, untimed, leaves that to no measured frame.
    if (drawing) {
        prepareSelected(drawing->renderer.get());
        stepPop(true);
        director().setRenderer(&nullRenderer);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    scene = nullptr;
    sceneStore.reset();
    drawing = nullptr;
    drawingStore->renderer.reset();
    drawingStore->context.reset();
    return 0;
}
