#pragma once

#include <string>
#include <string_view>

namespace inkvale {

// The full text of a scenario's quest file; the content bundle loader provides it.
class QuestFileSource {
public:
    virtual ~QuestFileSource() = default;
    // Fails with a GameError naming the scenario and file when the text cannot be read.
    virtual std::string questFileText(std::string_view scenarioName) = 0;
    // Whether the source holds the scenario's file, without reading it: the screens ask
    // before they offer a scenario's quests, so a story whose file is not shipped yet shows
    // as coming soon instead of failing to load. A GameError when the source cannot tell
    // (its folder cannot be listed, a scenario it has no file name for).
    [[nodiscard]] virtual bool hasQuestFile(std::string_view scenarioName) = 0;
    // The file as an author finds it, for messages about its lines ("FILE:LINE: message").
    // By default the scenario name itself, for sources that serve one file under its path.
    // Asked only after questFileText gave the text.
    virtual std::string questFileName(std::string_view scenarioName) {
        return std::string(scenarioName);
    }
};

}  // namespace inkvale
