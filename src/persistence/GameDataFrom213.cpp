/*
 * Builds the log text of a save by appending labelled values to one string and handing the nested
 * progress, preferences and scenarios to their own toString. An absent text leaves nothing after
 * its label, while an absent nested record prints the word null.
 */
#include "GameDataFrom213.h"

namespace inkvale {

std::string GameDataFrom213::toString() const {
    std::string text = "\nuser_id: " + user_id.value_or("") +
                       "\nquit_time: " + quit_time.value_or("") +
                       "\ntimer: " + std::to_string(timer) + "\ninc: " + std::to_string(inc) +
                       "\nmoney: " + std::to_string(money) + "\neyes: " + std::to_string(eyes) +
                       "\nbookmarks: " + std::to_string(bookmarks) +
                       "\nlast_played_quest_name: " + last_played_quest_name.value_or("") +
                       "\nsave_version: " + std::to_string(save_version);
    text += quest_progress ? quest_progress->toString() : "\nquest_progress: null";
    text += user_prefs_data ? user_prefs_data->toString() : "\nuser_prefs_data: null";
    text += "\n---------------------- scenarios data ----------------------";
    if (!scenarios) {
        // An absent list ends the text with null, whereas an empty list adds nothing after the
        // heading.
        return text + "null";
    }
    for (const ScenarioObjFrom213& scenario : *scenarios) {
        text += scenario.toString();
    }
    return text;
}

}  // namespace inkvale
