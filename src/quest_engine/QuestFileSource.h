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
};

}  // namespace inkvale
