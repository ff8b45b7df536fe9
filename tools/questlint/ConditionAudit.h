#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RecordingLogSink.h"
#include "quest_engine/QuestObj.h"

namespace inkvale {

// Checks one answer condition of a quest with the game's own condition code: every
// predicate must read, name a step the quest has or an item it describes, and the whole
// must evaluate. A sound condition is then tried in every state of the steps and items it
// names, to find answers the player can never see.
class ConditionAudit {
public:
    // Beyond this many states the search for a never-visible answer is not attempted.
    static constexpr std::size_t MAX_STATES = 4096;

    struct Findings {
        std::vector<std::string> problems;
        // True when the condition is sound and false in every state it was tried in.
        bool neverVisible = false;
        // How many states were tried; 0 when the search was not attempted.
        std::size_t statesTried = 0;
    };

    // The quest's steps by id, built once per quest by the caller: a condition only asks
    // whether a step exists, and rebuilding this per condition made a long quest quadratic.
    using StepIndex = std::map<std::int32_t, const StepObj*>;

    // `log` is the sink bound in the current game process; the game's error lines written
    // while the condition is read (such as an amount that is not a number) become problems.
    static Findings audit(std::string_view condition, const QuestObj& quest,
                          const StepIndex& questSteps, RecordingLogSink& log);
};

}  // namespace inkvale
