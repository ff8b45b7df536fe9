#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "KeyValueStore.h"

namespace inkvale {

// A key-value store that lives only in memory: the fake for tests, and the value map
// behind the file-backed store.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    using Entries = std::map<std::string, Value, std::less<>>;

    MemoryKeyValueStore() = default;
    explicit MemoryKeyValueStore(Entries entries) : entries_(std::move(entries)) {}

    void setString(std::string_view key, std::string_view value) override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;

    [[nodiscard]] std::string getString(std::string_view key,
                                        std::string_view defaultValue) const override;
    [[nodiscard]] std::int32_t getInt(std::string_view key,
                                      std::int32_t defaultValue) const override;
    [[nodiscard]] float getFloat(std::string_view key, float defaultValue) const override;

    [[nodiscard]] bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override { entries_.clear(); }

    // Every value with its kind, ordered by key.
    [[nodiscard]] const Entries& entries() const { return entries_; }

private:
    void set(std::string_view key, Value value);
    template <class T>
    T get(std::string_view key, T defaultValue) const;

    Entries entries_;
};

}  // namespace inkvale
