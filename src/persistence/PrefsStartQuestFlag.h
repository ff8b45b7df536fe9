#pragma once

#include "quest_engine/StartQuestFlag.h"

namespace inkvale {

// Answers the quest engine's question "has the prequel been finished?" from the player
// preference START_QUEST_PASSED. Like every read of a player preference by key, it needs
// the save to be loaded first; quest files are built only after that.
class PrefsStartQuestFlag final : public StartQuestFlag {
public:
    [[nodiscard]] bool isStartQuestPassed() const override;
};

}  // namespace inkvale
