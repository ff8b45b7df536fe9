#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace inkvale {

// The text parameters of one analytics event. Keys are unique and keep the order they were
// first set in, because that order is what the backend receives.
class EventParameters {
public:
    using Entry = std::pair<std::string, std::string>;

    EventParameters() = default;
    // A repeated key keeps its first place and takes the later value.
    EventParameters(std::initializer_list<Entry> entries);

    // Replaces the value in place when the key is there, otherwise appends it.
    void set(std::string_view key, std::string value);
    // Null when the key is missing.
    [[nodiscard]] const std::string* find(std::string_view key) const;

    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    [[nodiscard]] std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    [[nodiscard]] std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    bool operator==(const EventParameters& other) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace inkvale
