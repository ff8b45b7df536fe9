/*
 * Builds a scenario's log text, with each quest writing its own part.
 */
#include "ScenarioObjFrom213.h"

namespace inkvale {

std::string ScenarioObjFrom213::toString() const {
    std::string text = "\n----------- ScenarioObjFrom213 -----------\nname: " + name.value_or("") +
                       "\nscore: " + std::to_string(score) + "\nquests: ";
    // An empty list, unlike an absent one, adds nothing after the label.
    if (!quests) {
        return text + "null";
    }
    for (const QuestObjFrom213& quest : *quests) {
        text += quest.toString();
    }
    return text;
}

}  // namespace inkvale
