#pragma once

#include <cstdint>
#include <string>

namespace inkvale {

class Quest;

// A quest named by its place in GameControl's scenario list (its scenario's name and its id)
// rather than by its address, for the actions that outlive the moment they were made: a
// dialog's buttons, the reader's completion callback, the rating window's answer. The list
// is rebuilt whenever the save is loaded, so such an action looks its quest up when it runs
// and finds the quest that stands there now.
class LiveQuestRef {
public:
    explicit LiveQuestRef(const Quest& quest);

    // The live quest at that place with that name, or null when the list no longer holds
    // it. A quest without a scenario is looked up by its name alone.
    [[nodiscard]] Quest* get() const;

    // "quest NAME (scenario NAME, id N)", for the log line of an action that lost its quest.
    [[nodiscard]] std::string describe() const;

private:
    std::string scenarioName_;
    std::string questName_;
    std::int32_t id_;
};

}  // namespace inkvale
