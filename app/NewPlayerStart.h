#pragma once

#include <string>

namespace inkvale {

// The player an author's run of one quest (--quest) plays: a new player made up for the run,
// not the player's save, so the reader's own offers (buy essence, eyes, bookmarks) can be
// played from nothing. The live scenarios are the released ones fresh from the catalogue
// (SaveLoader::getInitialListOfScenarios), the bottle holds 5 and refills one ink every
// 1800 s, there is one ink for the quest's start and nothing else, the player preferences
// count as loaded and the default nick is stored when none was.
class NewPlayerStart {
public:
    NewPlayerStart() = delete;

    // `questName`'s scenario joins the list when it is not released (the test quests).
    static void begin(const std::string& questName);
};

}  // namespace inkvale
