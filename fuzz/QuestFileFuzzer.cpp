// libFuzzer target: any bytes as a quest file. Reading, building and evaluating every
// condition must either succeed or fail with the game's own GameError.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "quest_engine/ConditionChecker.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/MiniQuestImpl.h"
#include "quest_engine/QuestFileReader.h"
#include "quest_engine/StartQuestFlag.h"

namespace {

// Turns the input into a quest collection, builds each quest in it and runs the condition of every
// answer through the checker. The start-quest flag is bound to a fixed false, so it does not vary
// between inputs. A GameError from reading or building ends the input, while one from a condition
// skips just that answer.
class NotPassed final : public inkvale::StartQuestFlag {
public:
    [[nodiscard]] bool isStartQuestPassed() const override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace inkvale;
    Process process;
    RecordingLogSink log;
    NotPassed flag;
    const Binding<LogSink> logBinding(log);
    const Binding<StartQuestFlag> flagBinding(flag);
    try {
        const QuestCollection collection =
            QuestFileReader::read(std::string_view(reinterpret_cast<const char*>(data), size));
        for (const QuestObj& questObj : collection.quests) {
            const auto quest = MiniQuestCatalog::instance().processQuestObj(questObj, "fuzz");
            // The reference form of the cast throws std::bad_cast on another type, which neither
            // handler catches.
            const auto& built = dynamic_cast<const MiniQuestImpl&>(*quest);
            const std::vector<ItemObj> none;
            // A quest without item descriptions is checked against the empty list.
            const auto& items = built.itemsDescriptions ? *built.itemsDescriptions : none;
            for (const auto& [id, step] : built.gameSteps) {
                for (const Answer& answer : step->answers) {
                    try {
                        // A missing condition is checked as empty text, with the answer's own step
                        // as the only one passed and nothing held.
                        ConditionChecker::checkCondition(answer.condition.value_or(""),
                                                         std::vector<std::int32_t>{id}, {}, items);
                    } catch (const GameError&) {
                    }
                }
            }
        }
    } catch (const GameError&) {
    }
    return 0;
}
