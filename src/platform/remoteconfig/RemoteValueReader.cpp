/*
 * Reads typed values out of a value map and writes a value as text for messages. The getters share
 * lookUp, which gives a null pointer for an absent key, a pointer for a match and an exception for
 * a value of another kind; only the null case becomes the default.
 */
#include "platform/remoteconfig/RemoteValueReader.h"

#include "platform/GameError.h"

namespace inkvale {

namespace {

template <class T>
const T* lookUp(const RemoteValues& values, std::string_view key, std::string_view kind) {
    const auto it = values.find(key);
    if (it == values.end()) {
        return nullptr;
    }
    // Nothing is converted between kinds: a stored whole number 1 read as a flag throws instead of
    // giving true.
    const T* value = std::get_if<T>(&it->second);
    if (value == nullptr) {
        throw GameError("Remote setting " + std::string(key) + " = " +
                        RemoteValueReader::describe(it->second) + " is not " + std::string(kind));
    }
    return value;
}

}  // namespace

bool RemoteValueReader::getBool(const RemoteValues& values, std::string_view key,
                                bool defaultValue) {
    // The pointer is tested, not the flag, so a stored false wins over a default of true. It
    // points into the map and is copied before returning.
    const bool* value = lookUp<bool>(values, key, "a flag");
    return value != nullptr ? *value : defaultValue;
}

std::int32_t RemoteValueReader::getInt(const RemoteValues& values, std::string_view key,
                                       std::int32_t defaultValue) {
    const std::int32_t* value = lookUp<std::int32_t>(values, key, "a whole number");
    return value != nullptr ? *value : defaultValue;
}

std::string RemoteValueReader::getString(const RemoteValues& values, std::string_view key,
                                         std::string_view defaultValue) {
    const std::string* value = lookUp<std::string>(values, key, "a text");
    return value != nullptr ? *value : std::string(defaultValue);
}

std::string RemoteValueReader::describe(const RemoteValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) {
        return *flag ? "true" : "false";
    }
    if (const std::int32_t* number = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*number);
    }
    return "\"" + std::get<std::string>(value) + "\"";
}

}  // namespace inkvale
