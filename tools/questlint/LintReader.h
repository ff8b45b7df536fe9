#pragma once

#include <optional>

#include "quest_engine/MiniStep.h"
#include "quest_engine/QuestEndState.h"
#include "quest_engine/QuestReaderPort.h"

namespace inkvale {

// Stands where the quest reader stands on screen: it remembers what the last answer
// action asked for, so a play-through can follow the game's own answer actions.
class LintReader final : public QuestReaderPort {
public:
    void updatePanel(const MiniStep& step) override { shownStep = &step; }
    void endQuest(QuestEndState result) override { endedWith = result; }
    void showContinueQuestOffer(bool success) override { continueOffer = success; }

    void clear() {
        shownStep = nullptr;
        endedWith.reset();
        continueOffer.reset();
    }

    const MiniStep* shownStep = nullptr;
    std::optional<QuestEndState> endedWith;
    std::optional<bool> continueOffer;
};

}  // namespace inkvale
