// libFuzzer target: any bytes as an answer condition, against a fixed quest state.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "quest_engine/ConditionChecker.h"

// Hands the input straight to the checker as condition text and ignores the verdict: a GameError
// counts as a normal refusal, while any other exception escapes and is reported as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace inkvale;
    Process process;
    RecordingLogSink log;
    // Declared after the log, so it is destroyed before the log it refers to.
    const Binding<LogSink> logBinding(log);
    const std::vector<std::int32_t> passed{0, 1, 5, 12};
    // Both names also appear in the item list below.
    const std::vector<ChangedItemObj> held{{"Спички", 3}, {"Фонарь", 1}};
    const std::vector<ItemObj> items{ItemObj("шт.", "Спички", 0, 1, "false", "false", "false"),
                                     ItemObj("", "Фонарь", 0, 2, "true", "false", "true")};
    try {
        ConditionChecker::checkCondition(
            std::string_view(reinterpret_cast<const char*>(data), size), passed, held, items);
    } catch (const GameError&) {
    }
    return 0;
}
