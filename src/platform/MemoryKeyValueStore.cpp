/*
 * Typed setters all go through set(), which replaces the whole value under a key, and typed
 * getters through get(), which hands a value back only when its kind is the one asked for. Reads
 * never insert a key.
 */
#include "MemoryKeyValueStore.h"

namespace inkvale {

void MemoryKeyValueStore::set(std::string_view key, Value value) {
    // The map compares with std::less<>, so find() takes the view as it is; a std::string is built
    // only when the key is new.
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second = std::move(value);
    } else {
        entries_.emplace(std::string(key), std::move(value));
    }
}

template <class T>
T MemoryKeyValueStore::get(std::string_view key, T defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        return defaultValue;
    }
    // A value of another kind counts as absent: after setInt("a", 5), getString("a", "x") gives
    // "x", although hasKey("a") is true.
    const T* held = std::get_if<T>(&it->second);
    return held != nullptr ? *held : defaultValue;
}

void MemoryKeyValueStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void MemoryKeyValueStore::setInt(std::string_view key, std::int32_t value) {
    set(key, value);
}

void MemoryKeyValueStore::setFloat(std::string_view key, float value) {
    set(key, value);
}

std::string MemoryKeyValueStore::getString(std::string_view key,
                                           std::string_view defaultValue) const {
    return get<std::string>(key, std::string(defaultValue));
}

std::int32_t MemoryKeyValueStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    return get<std::int32_t>(key, defaultValue);
}

float MemoryKeyValueStore::getFloat(std::string_view key, float defaultValue) const {
    return get<float>(key, defaultValue);
}

bool MemoryKeyValueStore::hasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void MemoryKeyValueStore::deleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        entries_.erase(it);
    }
}

}  // namespace inkvale
