#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace inkvale::backend {

// One event of a batch as the game sends it, after the batch passed its checks. Absent values
// were sent as JSON null.
struct IncomingEvent {
    std::string eventName;
    std::optional<std::string> cdate;
    std::optional<std::string> eventGuid;
    std::optional<std::string> appVersion;
    // The parameters in the order the game wrote them; absent when sent as null.
    std::optional<std::vector<std::pair<std::string, std::string>>> parameters;

    // The parameter's value, or null when the event has none by that key.
    [[nodiscard]] const std::string* parameter(std::string_view key) const {
        if (parameters) {
            for (const auto& [name, value] : *parameters) {
                if (name == key) {
                    return &value;
                }
            }
        }
        return nullptr;
    }
};

}  // namespace inkvale::backend
