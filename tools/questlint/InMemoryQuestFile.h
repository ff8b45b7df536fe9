#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/GameError.h"
#include "quest_engine/QuestFileSource.h"

namespace inkvale {

// Serves one quest file's text to the catalogue, under the file's path as scenario name,
// so the game's own load path reads what questlint was given.
class InMemoryQuestFile final : public QuestFileSource {
public:
    InMemoryQuestFile(std::string scenarioName, std::string text)
        : scenarioName_(std::move(scenarioName)), text_(std::move(text)) {}

    std::string questFileText(std::string_view scenarioName) override {
        if (scenarioName != scenarioName_) {
            throw GameError("questlint serves only " + scenarioName_ + ", not " +
                            std::string(scenarioName));
        }
        return text_;
    }
    [[nodiscard]] bool hasQuestFile(std::string_view scenarioName) override {
        return scenarioName == scenarioName_;
    }

private:
    std::string scenarioName_;
    std::string text_;
};

}  // namespace inkvale
