/*
 * Copies a quest's scenario name, own name and id, and searches GameControl's scenarios afresh at
 * each get, so no pointer is kept between calls.
 */
#include "LiveQuestRef.h"

#include "catalogue/GameControl.h"
#include "catalogue/Quest.h"
#include "catalogue/Scenario.h"

namespace inkvale {

LiveQuestRef::LiveQuestRef(const Quest& quest)
    : scenarioName_(quest.getParent() != nullptr ? quest.getParent()->getName() : std::string()),
      questName_(quest.getName()),
      id_(quest.getId()) {}

Quest* LiveQuestRef::get() const {
    // The constructor stores an empty name for a quest without a parent.
    if (scenarioName_.empty()) {
        return GameControl::getQuestByName(questName_);
    }
    const auto& scenarios = GameControl::getScenarios();
    if (!scenarios) {
        return nullptr;
    }
    for (const auto& scenario : *scenarios) {
        if (scenario->getName() != scenarioName_) {
            continue;
        }
        for (const auto& quest : scenario->getQuests()) {
            // Both must match, so another quest that now has this id is not returned.
            if (quest->getId() == id_ && quest->getName() == questName_) {
                return quest.get();
            }
        }
        return nullptr;
    }
    return nullptr;
}

std::string LiveQuestRef::describe() const {
    return "quest " + questName_ + " (scenario " + scenarioName_ + ", id " + std::to_string(id_) +
           ")";
}

}  // namespace inkvale
