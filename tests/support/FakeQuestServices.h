#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/log/ToastPresenter.h"
#include "quest_engine/MiniStep.h"
#include "quest_engine/QuestFileSource.h"
#include "quest_engine/QuestReaderPort.h"
#include "quest_engine/ScenarioLookup.h"
#include "quest_engine/StartQuestFlag.h"

namespace inkvale::test {

// A reader that remembers what the answer actions asked of it.
class FakeReader final : public QuestReaderPort {
public:
    void updatePanel(const MiniStep& step) override { shownSteps.push_back(&step); }
    void endQuest(QuestEndState result) override { endings.push_back(result); }
    void showContinueQuestOffer(bool success) override { continueOffers.push_back(success); }

    std::vector<const MiniStep*> shownSteps;
    std::vector<QuestEndState> endings;
    std::vector<bool> continueOffers;
};

class FakeToasts final : public ToastPresenter {
public:
    void showToastMessage(std::string_view text) override { toasts.emplace_back(text); }
    std::vector<std::string> toasts;
};

// Quest file texts by scenario name, counting how often each is read.
class FakeQuestFiles final : public QuestFileSource {
public:
    std::string questFileText(std::string_view scenarioName) override {
        ++reads[std::string(scenarioName)];
        const auto it = texts.find(std::string(scenarioName));
        if (it == texts.end()) {
            throw GameError("No quest file for scenario " + std::string(scenarioName));
        }
        return it->second;
    }
    [[nodiscard]] bool hasQuestFile(std::string_view scenarioName) override {
        return texts.contains(std::string(scenarioName));
    }
    std::map<std::string, std::string> texts;
    std::map<std::string, int> reads;
};

// Quest name to owning scenario, first scenario listed first.
class FakeScenarioLookup final : public ScenarioLookup {
public:
    [[nodiscard]] std::string getScenarioName(std::string_view questName) const override {
        const auto it = owners.find(std::string(questName));
        if (it == owners.end()) {
            throw GameError("Not found quest with name " + std::string(questName) +
                            " in any scenario");
        }
        return it->second;
    }
    std::map<std::string, std::string> owners;
};

class FakeStartQuestFlag final : public StartQuestFlag {
public:
    [[nodiscard]] bool isStartQuestPassed() const override { return passed; }
    bool passed = false;
};

// Binds all of the above into the current process for the fixture's lifetime.
struct FakeQuestServices {
    FakeReader reader;
    FakeToasts toasts;
    FakeQuestFiles files;
    FakeScenarioLookup lookup;
    FakeStartQuestFlag startQuest;

    Binding<QuestReaderPort> readerBinding{reader};
    Binding<ToastPresenter> toastsBinding{toasts};
    Binding<QuestFileSource> filesBinding{files};
    // Optional, so a test can take the scenario catalogue away.
    std::optional<Binding<ScenarioLookup>> lookupBinding{std::in_place, lookup};
    Binding<StartQuestFlag> startQuestBinding{startQuest};
};

}  // namespace inkvale::test
