#pragma once

namespace inkvale {

// Whether the player has finished the introductory quest (the preference
// START_QUEST_PASSED); it picks the label of a quest's final answer.
class StartQuestFlag {
public:
    virtual ~StartQuestFlag() = default;
    [[nodiscard]] virtual bool isStartQuestPassed() const = 0;
};

}  // namespace inkvale
