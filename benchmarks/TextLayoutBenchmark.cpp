// Page-mode layout of a long story step (about 4,000 characters of Russian text) at the
// story size 45 in the reader's 1000 x 1100 text area, with PT Serif through SDL_ttf.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/sdl/TtfFontMetrics.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"

namespace {

using inkvale::RichText;
using inkvale::TextLayout;
using inkvale::TextLayoutRequest;
using inkvale::TtfFontMetrics;

TextLayoutRequest longStep() {
    std::ifstream in(INKVALE_LONG_STEP_TEXT, std::ios::binary);
    if (!in) {
        throw std::runtime_error("Cannot read " INKVALE_LONG_STEP_TEXT);
    }
    std::ostringstream text;
    text << in.rdbuf();
    TextLayoutRequest request;
    request.runs = RichText::parse(text.str());
    request.width = 1000.0F;
    request.height = 1100.0F;
    request.fontSize = 45;
    request.pageMode = true;
    return request;
}

// The label's kept result cleared each time; the faces' measured words stay, as they do
// while a player reads one quest.
void BM_PageLayoutCold(benchmark::State& state) {
    TtfFontMetrics metrics;
    TextLayout layout(metrics);
    const TextLayoutRequest request = longStep();
    for (auto _ : state) {
        layout.invalidate();
        benchmark::DoNotOptimize(layout.layout(request).pageCount());
    }
}
BENCHMARK(BM_PageLayoutCold);

// Nothing cached at all: every word is measured by SDL_ttf again (the first step a face
// ever shows).
void BM_PageLayoutColdMeasuring(benchmark::State& state) {
    TtfFontMetrics metrics;
    TextLayout layout(metrics);
    const TextLayoutRequest request = longStep();
    for (auto _ : state) {
        layout.invalidate();
        metrics.clearWidthCache();
        benchmark::DoNotOptimize(layout.layout(request).pageCount());
    }
}
BENCHMARK(BM_PageLayoutColdMeasuring);

// The label asks again with nothing changed.
void BM_PageLayoutWarm(benchmark::State& state) {
    TtfFontMetrics metrics;
    TextLayout layout(metrics);
    const TextLayoutRequest request = longStep();
    layout.layout(request);
    for (auto _ : state) {
        benchmark::DoNotOptimize(layout.layout(request).pageCount());
    }
}
BENCHMARK(BM_PageLayoutWarm);

}  // namespace

BENCHMARK_MAIN();
