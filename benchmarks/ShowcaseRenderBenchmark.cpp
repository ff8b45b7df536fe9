#include <benchmark/benchmark.h>

#include "platform/Process.h"
#include "platform/engine/EngineHost.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "showcase/ShowcaseBehaviours.h"

namespace {

// The shipped showcase on virtual time, settled (entrances played, caches warm).
struct Showcase {
    Showcase() {
        inkvale::ShowcaseBehaviours::registerAll(host.behaviours());
        host.useFontMetrics(metrics);
        capture.attach(host.loop());
        host.loadScene("Showcase");
        // Sparks and glow going too, so a full frame has all of it.
        host.tap("InkPot");
        host.wait(1.0);
        capture.render();
    }
    ~Showcase() { capture.detach(); }
    Showcase(const Showcase&) = delete;
    Showcase& operator=(const Showcase&) = delete;

    inkvale::Process process;
    inkvale::TtfFontMetrics metrics;
    inkvale::SdlImageDecoder decoder;
    inkvale::EngineHost host{INKVALE_CONTENT_DIR};
    inkvale::SoftwareFrameCapture capture{host.scenes(), metrics, decoder};
};

// Everything drawn again: the cost of a frame whenever something on screen moves.
void BM_ShowcaseFullFrame(benchmark::State& state) {
    Showcase showcase;
    inkvale::SceneRenderer& renderer = showcase.capture.renderer();
    for (auto _ : state) {
        renderer.invalidate();
        renderer.update(showcase.host.loop().time());
        renderer.draw();
        benchmark::DoNotOptimize(showcase.capture.pixel(540, 960));
    }
    state.counters["quads"] = static_cast<double>(renderer.batch().quads());
    state.counters["drawCalls"] = static_cast<double>(renderer.batch().drawCalls());
}
BENCHMARK(BM_ShowcaseFullFrame)->Unit(benchmark::kMillisecond);

// An idle frame: the loop's frame (layout and text pass finding nothing to do) plus the
// renderer's look for changes; nothing is drawn.
void BM_ShowcaseIdleFrame(benchmark::State& state) {
    Showcase showcase;
    showcase.host.wait(3.0);
    inkvale::SceneRenderer& renderer = showcase.capture.renderer();
    showcase.capture.render();
    for (auto _ : state) {
        showcase.host.loop().frame();
        if (renderer.needsRedraw()) {
            state.SkipWithError("the idle showcase asked for a redraw");
            break;
        }
    }
}
BENCHMARK(BM_ShowcaseIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
