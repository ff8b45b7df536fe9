#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/ItemAnalytics.h"

namespace inkvale {

// The second analytics service for tests: keeps every event, and can be told to fail.
class RecordingItemAnalytics final : public ItemAnalytics {
public:
    enum class Kind { ItemAcquired, ItemSpent, LevelUp, LevelFail };

    struct Event {
        Kind kind = Kind::ItemAcquired;
        // Filled for the item kinds.
        ItemEvent item;
        // Filled for the level kinds.
        std::string questName;

        bool operator==(const Event&) const = default;
    };

    void itemAcquired(const ItemEvent& event) override;
    void itemSpent(const ItemEvent& event) override;
    void levelUp(std::string_view questName) override;
    void levelFail(std::string_view questName) override;

    [[nodiscard]] const std::vector<Event>& events() const { return events_; }
    // The item events of one kind, in the order they came.
    [[nodiscard]] std::vector<ItemEvent> items(Kind kind) const;
    void clear() { events_.clear(); }

    // While set, every call records nothing and throws a GameError with this message.
    void failWith(std::optional<std::string> message) { failure_ = std::move(message); }

private:
    void record(Event event);

    std::vector<Event> events_;
    std::optional<std::string> failure_;
};

}  // namespace inkvale
