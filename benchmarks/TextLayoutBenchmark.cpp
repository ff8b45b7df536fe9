// Page-mode layout of a long story step (about 4,000 characters of Russian text) at the
// story size 45 in the reader's 1000 x 1100 text area, with PT Serif through SDL_ttf; and
// one word of 16 KB to 1 MB broken across the reader's 960 px lines, which must take time
// in proportion to its length.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/sdl/TtfFontMetrics.h"
#include "platform/text/FakeFontMetrics.h"
#include "platform/text/FontMetrics.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"

namespace {

using inkvale::FakeFontMetrics;
using inkvale::FontMetrics;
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

// One word of `bytes` bytes of Cyrillic (two bytes a letter, no space anywhere) as a step's
// text in the reader's 960 x 1100 text area at the story size, paged.
TextLayoutRequest longWord(std::int64_t bytes) {
    const std::string alphabet = "абвгдежзийклмнопрстуфхцчшщъыьэюя";
    std::string word;
    word.reserve(static_cast<std::size_t>(bytes));
    while (word.size() < static_cast<std::size_t>(bytes)) {
        word += alphabet;
    }
    word.resize(static_cast<std::size_t>(bytes));
    TextLayoutRequest request;
    request.runs = RichText::parse(word);
    request.width = 960.0F;
    request.height = 1100.0F;
    request.fontSize = 45;
    request.pageMode = true;
    return request;
}

// Lays the long word of the state's size out again and again; `beforeEach` runs before every
// layout (dropping what the metrics remember, for a cold measurement).
template <class BeforeEach>
void layOutLongWord(benchmark::State& state, FontMetrics& metrics, BeforeEach beforeEach) {
    TextLayout layout(metrics);
    const TextLayoutRequest request = longWord(state.range(0));
    for (auto _ : state) {
        layout.invalidate();
        beforeEach();
        benchmark::DoNotOptimize(layout.layout(request).lines.size());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Breaking the word with the hand-computable metrics: the layout's own cost.
void BM_LongWordFake(benchmark::State& state) {
    FakeFontMetrics metrics;
    layOutLongWord(state, metrics, [] {});
}
BENCHMARK(BM_LongWordFake)
    ->RangeMultiplier(4)
    ->Range(16 << 10, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// With PT Serif through SDL_ttf and nothing measured before, as the first time a player
// opens such a step.
void BM_LongWordTtf(benchmark::State& state) {
    TtfFontMetrics metrics;
    layOutLongWord(state, metrics, [&metrics] { metrics.clearWidthCache(); });
}
BENCHMARK(BM_LongWordTtf)
    ->RangeMultiplier(4)
    ->Range(16 << 10, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
