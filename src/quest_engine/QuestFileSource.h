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
    // The file as an author finds it, for messages about its lines ("FILE:LINE: message").
    // By default the scenario name itself, for sources that serve one file under its path.
    // Asked only after questFileText gave the text.
    virtual std::string questFileName(std::string_view scenarioName) {
        return std::string(scenarioName);
    }
};

}  // namespace inkvale
