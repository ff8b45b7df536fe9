#pragma once

#include <filesystem>
#include <string_view>

#include "platform/analytics/ItemAnalytics.h"
#include "platform/analytics/JsonLinesFile.h"

namespace inkvale {

// The local second analytics service: every event becomes one line of FILE_NAME in the data
// folder. Item lines carry "event" ("item_acquired" or "item_spent") and the arguments by
// name, absent level and transaction id as null; level lines carry "event" ("level_up" or
// "level_fail") and "level".
class JsonLinesItemAnalytics final : public ItemAnalytics {
public:
    static constexpr std::string_view FILE_NAME = "analytics_items.jsonl";

    explicit JsonLinesItemAnalytics(const std::filesystem::path& dataFolder,
                                    JsonLinesFile::Clock clock = nullptr);

    void itemAcquired(const ItemEvent& event) override;
    void itemSpent(const ItemEvent& event) override;
    void levelUp(std::string_view questName) override;
    void levelFail(std::string_view questName) override;

    [[nodiscard]] const std::filesystem::path& path() const { return file_.path(); }

private:
    void writeItem(std::string_view kind, const ItemEvent& event);
    void writeLevel(std::string_view kind, std::string_view questName);

    JsonLinesFile file_;
    JsonLinesFile::Clock clock_;
};

}  // namespace inkvale
