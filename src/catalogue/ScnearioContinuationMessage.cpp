/*
 * Builds the sequel offer once, at construction, from either a built-in Russian sentence or the
 * caller's text.
 */
#include "ScnearioContinuationMessage.h"

namespace inkvale {

namespace {
constexpr std::string_view DEFAULT_MARKER = "default";
}

// The marker must match exactly: "Default" or an empty text is kept verbatim.
ScnearioContinuationMessage::ScnearioContinuationMessage(std::string_view nextScenarioName,
                                                         std::string_view messageText)
    : message(messageText == DEFAULT_MARKER
                  ? "Вы успешно завершили историю! У нее есть продолжение \"" +
                        std::string(nextScenarioName) + "\"! Вы хотите его открыть?"
                  : std::string(messageText)),
      nextScenario(nextScenarioName) {}

}  // namespace inkvale
