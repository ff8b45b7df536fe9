#pragma once

#include <optional>
#include <string_view>

#include "quest_engine/QuestForkPoint.h"

namespace inkvale {

// The catalogue's live quest records as the quest hand-over reaches them: when the game
// saves while the reader is open, the running quest's record takes its current state.
class QuestProgressRecords {
public:
    virtual ~QuestProgressRecords() = default;

    // Lets the quest of that name rebuild its saved progress from the hand-over's current
    // lists and sets its bookmark. Fails with a GameError naming the quest when no live
    // quest has that name.
    virtual void storeRunningProgress(std::string_view questName,
                                      const std::optional<QuestForkPoint>& bookmark) = 0;
};

}  // namespace inkvale
