#pragma once

#include <string>
#include <string_view>

namespace inkvale {

// Which scenario owns a quest; the built-in catalogue answers it.
class ScenarioLookup {
public:
    virtual ~ScenarioLookup() = default;
    // The name of the first scenario that holds a quest of that name. Fails with
    // "Not found quest with name " + name + " in any scenario".
    [[nodiscard]] virtual std::string getScenarioName(std::string_view questName) const = 0;
};

}  // namespace inkvale
