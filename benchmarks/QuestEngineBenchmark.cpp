#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include "QuestFileGenerator.h"
#include "platform/Binding.h"
#include "platform/DiskContentFiles.h"
#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "quest_engine/ConditionChecker.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/QuestFileReader.h"
#include "quest_engine/StartQuestFlag.h"

// The heap this program holds, counted by the allocator's own block sizes while the memory
// benchmark runs (pugixml's own allocations included), so its counters say what a loaded
// quest really costs; the timed benchmarks run without the counting.
namespace heap {

bool counting = false;
std::size_t live = 0;
std::size_t peak = 0;

void* take(std::size_t size, std::size_t alignment) {
    void* block =
        alignment <= alignof(std::max_align_t)
            ? std::malloc(size == 0 ? 1 : size)
            : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    if (counting) {
        live += malloc_usable_size(block);
        peak = std::max(peak, live);
    }
    return block;
}

void give(void* block) noexcept {
    if (block != nullptr) {
        if (counting) {
            live -= std::min(live, malloc_usable_size(block));
        }
        std::free(block);
    }
}

void* takeForPugixml(std::size_t size) {
    try {
        return take(size, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace heap

void* operator new(std::size_t size) {
    return heap::take(size, 0);
}
void* operator new[](std::size_t size) {
    return heap::take(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return heap::take(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return heap::take(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* block) noexcept {
    heap::give(block);
}
void operator delete[](void* block) noexcept {
    heap::give(block);
}
void operator delete(void* block, std::size_t /*size*/) noexcept {
    heap::give(block);
}
void operator delete[](void* block, std::size_t /*size*/) noexcept {
    heap::give(block);
}
void operator delete(void* block, std::align_val_t /*alignment*/) noexcept {
    heap::give(block);
}
void operator delete[](void* block, std::align_val_t /*alignment*/) noexcept {
    heap::give(block);
}
void operator delete(void* block, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
    heap::give(block);
}
void operator delete[](void* block, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
    heap::give(block);
}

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
        // As the catalogue does: the file model is handed over to the build.
        QuestCollection collection = QuestFileReader::read(text);
        auto quests = MiniQuestCatalog::instance().buildQuests(std::move(collection), "Маяк");
        benchmark::DoNotOptimize(quests.data());
        // The game keeps the built quests; letting them go is not part of the load.
        state.PauseTiming();
        quests.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LoadAndBuildQuestFile)->Unit(benchmark::kMillisecond);

// The same from the file on disk through the content folder, as the game opens a scenario:
// the read is part of the cost.
void BM_ReadLoadAndBuildQuestFile(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("inkvale-quest-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "quest.xml", std::ios::binary) << questFile();
    const DiskContentFiles files(folder);
    NotPassed flag;
    for (auto _ : state) {
        Process process;
        RecordingLogSink log;
        const Binding<LogSink> logBinding(log);
        const Binding<StartQuestFlag> flagBinding(flag);
        const std::string text = files.readFile("quest.xml");
        QuestCollection collection = QuestFileReader::read(text);
        auto quests = MiniQuestCatalog::instance().buildQuests(std::move(collection), "Маяк");
        benchmark::DoNotOptimize(quests.data());
        state.PauseTiming();
        quests.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(questFile().size()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadLoadAndBuildQuestFile)->Unit(benchmark::kMillisecond);

// Heap bytes per quest step: what the built quests keep (`kept`) and the most held at once
// while the text is read and built (`peak`, the text itself included). The counters are
// the figures; the time is incidental.
void BM_QuestMemoryPerStep(benchmark::State& state) {
    NotPassed flag;
    const std::string& generated = questFile();
    pugi::set_memory_management_functions(heap::takeForPugixml, heap::give);
    heap::counting = true;
    for (auto _ : state) {
        Process process;
        RecordingLogSink log;
        const Binding<LogSink> logBinding(log);
        const Binding<StartQuestFlag> flagBinding(flag);
        const std::size_t before = heap::live;
        heap::peak = heap::live;
        MiniQuestCatalog::QuestList quests;
        {
            const std::string text(generated);  // as read from disk: the file's size

            const std::size_t textBytes = heap::live - before;
            heap::peak = heap::live;
            QuestCollection collection = QuestFileReader::read(text);
            quests = MiniQuestCatalog::instance().buildQuests(std::move(collection), "Маяк");
            state.counters["file_B_per_step"] = static_cast<double>(textBytes) / STEPS;
        }
        state.counters["kept_B_per_step"] = static_cast<double>(heap::live - before) / STEPS;
        state.counters["peak_B_per_step"] = static_cast<double>(heap::peak - before) / STEPS;
        benchmark::DoNotOptimize(quests.data());
        quests.clear();
    }
    heap::counting = false;
    pugi::set_memory_management_functions(std::malloc, std::free);
}
BENCHMARK(BM_QuestMemoryPerStep)->Unit(benchmark::kMillisecond)->Iterations(1);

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
