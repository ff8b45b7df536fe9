#include <pugixml.hpp>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "QuestFileGenerator.h"
#include "platform/Binding.h"
#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "quest_engine/ConditionChecker.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/QuestFileReader.h"
#include "quest_engine/StartQuestFlag.h"

namespace {

using namespace inkvale;

constexpr int STEPS = 20000;

const std::string& questFile() {
    static const std::string text = bench::generateQuestFile(STEPS);
    return text;
}

class NotPassed final : public StartQuestFlag {
public:
    [[nodiscard]] bool isStartQuestPassed() const override { return false; }
};

// The floor: what pugixml alone needs to parse the same text.
void BM_PugixmlParse(benchmark::State& state) {
    const std::string& text = questFile();
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);

// What the game does when a scenario is opened: read the file model and build the
// runnable quest, in a fresh process each time so nothing is cached.
void BM_LoadAndBuildQuestFile(benchmark::State& state) {
    const std::string& text = questFile();
    NotPassed flag;
    for (auto _ : state) {
        Process process;
        RecordingLogSink log;
        const Binding<LogSink> logBinding(log);
        const Binding<StartQuestFlag> flagBinding(flag);
        const QuestCollection collection = QuestFileReader::read(text);
        auto quests = MiniQuestCatalog::instance().buildQuests(collection, "Маяк");
        benchmark::DoNotOptimize(quests.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LoadAndBuildQuestFile)->Unit(benchmark::kMillisecond);

// One visibility check of a typical answer condition.
void BM_ConditionEvaluation(benchmark::State& state) {
    Process process;
    const std::vector<std::int32_t> passed{0, 3, 7, 12, 15, 21};
    const std::vector<ChangedItemObj> held{{"Спички", 3}, {"Фонарь", 1}};
    const std::vector<ItemObj> descriptions{
        ItemObj("шт.", "Спички", 0, 3, "false", "false", "false"),
        ItemObj("", "Фонарь", 0, 4, "true", "true", "false")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ConditionChecker::checkCondition("S12 или (I3:2 и !I4)", passed, held, descriptions));
    }
}
BENCHMARK(BM_ConditionEvaluation);

}  // namespace

BENCHMARK_MAIN();
