#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace inkvale {

// One named parameter of an analytics event: a text or a whole number. Events keep their
// parameters in a list, in the order the game passes them.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t> value;

    bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace inkvale
