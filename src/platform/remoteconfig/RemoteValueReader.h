#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/remoteconfig/RemoteValue.h"

namespace inkvale {

// Reads a key of a value map with a default for an absent key. A value of another kind
// fails with a GameError naming the key, the value and the kind wanted.
class RemoteValueReader {
public:
    RemoteValueReader() = delete;

    [[nodiscard]] static bool getBool(const RemoteValues& values, std::string_view key,
                                      bool defaultValue);
    [[nodiscard]] static std::int32_t getInt(const RemoteValues& values, std::string_view key,
                                             std::int32_t defaultValue);
    [[nodiscard]] static std::string getString(const RemoteValues& values, std::string_view key,
                                               std::string_view defaultValue);
    // true, 42, "text" (the text quoted as written).
    [[nodiscard]] static std::string describe(const RemoteValue& value);
};

}  // namespace inkvale
