#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace inkvale {

// The device's persistent store of small named values (the local preferences). Each value
// keeps its kind: a text, a 32-bit integer or a float. A read names the kind it expects
// and a default; the default comes back when the key is absent or holds another kind, as
// a typed store has no value of the asked kind under that key.
class KeyValueStore {
public:
    using Value = std::variant<std::string, std::int32_t, float>;

    virtual ~KeyValueStore() = default;

    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;

    [[nodiscard]] virtual std::string getString(std::string_view key,
                                                std::string_view defaultValue) const = 0;
    [[nodiscard]] virtual std::int32_t getInt(std::string_view key,
                                              std::int32_t defaultValue) const = 0;
    [[nodiscard]] virtual float getFloat(std::string_view key, float defaultValue) const = 0;

    [[nodiscard]] virtual bool hasKey(std::string_view key) const = 0;
    // Removing an absent key does nothing.
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
};

}  // namespace inkvale
