#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace inkvale {

// One remotely configured value: a flag, a whole number or a text.
using RemoteValue = std::variant<bool, std::int32_t, std::string>;
using RemoteValues = std::map<std::string, RemoteValue, std::less<>>;

}  // namespace inkvale
