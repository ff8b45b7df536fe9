#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/Binding.h"
#include "platform/RecordingLogSink.h"
#include "platform/sdl/RasterCacheDecoder.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "quest_handover/QuestDataControl.h"
#include "reader/ReaderBehaviours.h"
#include "reader/ReaderSettingsBehaviours.h"
#include "support/FakeQuestServices.h"
#include "ui/MessageControl.h"
#include "ui/UiBehaviours.h"

namespace {

using namespace inkvale;

constexpr const char* SCENARIO = "ТЕСТОВЫЕ КВЕСТЫ";

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped reader over the main scene at 1080 x 1920, resumed two steps into "test1"
// with a chosen answer in the history and items held, settled (entrances played).
struct Reader {
    Reader() {
        game.host().useFontMetrics(metrics);
        registerUiBehaviours(game.host().behaviours());
        registerReaderBehaviours(game.host().behaviours());
        registerReaderSettingsBehaviours(game.host().behaviours());
        services.files.texts[SCENARIO] =
            fileText(std::string(INKVALE_CONTENT_DIR) + "/AssetBundles/quests/TEST_QUESTS.xml");
        services.lookup.owners = {{"test1", SCENARIO}};
        PrefsControl::setPrefsLoaded(true);
        PrefsControl::savePlayerPref(PrefsEnum::NICK, std::string("Яна"));
        capture.attach(game.host().loop());
        game.load("ScenarioScene");
        MessageControl::startMainScene();
        const std::vector<ChangedItemObj> held{{"Спички", 5}, {"Вахтенный журнал", 1}};
        QuestDataControl::loadQuest(
            "test1", std::string("0,1,2"), std::string("1,2"), held, std::nullopt,
            [](const QuestDataControl::Parameters&, const std::vector<ChangedItemObj>&,
               const std::vector<ItemObj>&, const std::vector<std::int32_t>&) {});
        game.wait(1.0);
        capture.render();
    }
    ~Reader() { capture.detach(); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    test::HeadlessGame game;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    TtfFontMetrics metrics;
    test::FakeQuestServices services;
    SdlImageDecoder decoder;
    SoftwareFrameCapture capture{game.host().scenes(), metrics, decoder};
};

// Everything drawn again in software: the cost of a frame when the reader changes. `blended`
// 1 draws it the old way, every quad blended, for the before-and-after figure.
void BM_ReaderFullFrame(benchmark::State& state) {
    Reader reader;
    SceneRenderer& renderer = reader.capture.renderer();
    renderer.setOpaqueCopies(state.range(0) == 0);
    for (auto _ : state) {
        renderer.invalidate();
        reader.capture.render();
        benchmark::DoNotOptimize(reader.capture.pixel(540, 960));
    }
    state.counters["quads"] = static_cast<double>(renderer.batch().quads());
    state.counters["opaque"] = static_cast<double>(renderer.batch().opaqueQuads());
    state.counters["drawCalls"] = static_cast<double>(renderer.batch().drawCalls());
}
BENCHMARK(BM_ReaderFullFrame)->ArgName("blended")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reader's full-screen paper at 1080 x 1920: rasterised from its SVG (`cached` 0), as
// every start did, and read back from the raster cache (`cached` 1), as starts after the
// first do.
void BM_PaperBackground(benchmark::State& state) {
    const SpriteResource paper{
        "images/ui/paper_background.svg", SpriteFormat::Svg,
        fileText(std::string(INKVALE_CONTENT_DIR) + "/images/ui/paper_background.svg")};
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "inkvale-bench-raster-cache";
    std::filesystem::remove_all(folder);
    SdlImageDecoder decoder;
    RasterCacheDecoder cache(decoder, folder);
    const bool cached = state.range(0) == 1;
    if (cached) {
        cache.decode(paper, 1080, 1920);  // the first start
    }
    for (auto _ : state) {
        const DecodedImage image =
            cached ? cache.decode(paper, 1080, 1920) : decoder.decode(paper, 1080, 1920);
        benchmark::DoNotOptimize(image.rgba.data());
    }
    if (cached && cache.hits() == 0) {
        state.SkipWithError("the raster cache never answered");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PaperBackground)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
