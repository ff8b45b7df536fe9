#include <vector>

#include <benchmark/benchmark.h>

#include "platform/Process.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/Routine.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/RoutineWait.h"
#include "platform/loop/VirtualTimeSource.h"

namespace {

using namespace inkvale;

Routine everyFrame(long& resumes) {
    for (;;) {
        co_await nextFrame();
        ++resumes;
    }
}

Routine sleeping() {
    co_await seconds(1.0e6);
}

// One frame's cost with `range(0)` routines resumed every frame, as many asleep, and 100
// frame callbacks: the loop's own share of a frame.
void BM_FrameWithRoutines(benchmark::State& state) {
    Process process;
    VirtualTimeSource time;
    GameLoop loop(time);
    RoutineRunner runner(loop);
    long resumes = 0;
    long calls = 0;
    for (int i = 0; i < 100; ++i) {
        loop.onFrame([&calls] { ++calls; });
    }
    for (long i = 0; i < state.range(0); ++i) {
        runner.start(everyFrame(resumes));
        runner.start(sleeping());
    }
    for (auto _ : state) {
        loop.runFrames(1);
    }
    benchmark::DoNotOptimize(resumes);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRoutines)->Arg(10)->Arg(100)->Arg(1000);

// Starting a routine and cancelling it: what a screen pays for each routine it opens.
void BM_StartAndStop(benchmark::State& state) {
    Process process;
    VirtualTimeSource time;
    GameLoop loop(time);
    RoutineRunner runner(loop);
    long resumes = 0;
    for (auto _ : state) {
        const auto id = runner.start(everyFrame(resumes));
        runner.stop(id);
    }
}
BENCHMARK(BM_StartAndStop);

}  // namespace

BENCHMARK_MAIN();
