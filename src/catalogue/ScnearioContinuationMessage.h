#pragma once

#include <string>
#include <string_view>

namespace inkvale {

// The offer shown when a scenario with a sequel is finished.
struct ScnearioContinuationMessage {
    // The text "default" stands for the standard offer naming the sequel; any other text is
    // kept as it is.
    ScnearioContinuationMessage(std::string_view nextScenarioName, std::string_view messageText);

    std::string message;
    std::string nextScenario;
};

}  // namespace inkvale
