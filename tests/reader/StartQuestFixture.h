#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "persistence/PrefsStartQuestFlag.h"
#include "platform/Binding.h"
#include "platform/RecordingLogSink.h"
#include "platform/analytics/RecordingBackendEvents.h"
#include "platform/analytics/RecordingBeaconAnalytics.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "quest_engine/MiniQuestImpl.h"
#include "quest_engine/StartQuestFlag.h"
#include "reader/ReaderBehaviours.h"
#include "reader/StartMiniQuestCatalog.h"
#include "reader/StartQuestMQR.h"
#include "reader/StartQuestTexts.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"
#include "ui/UiBehaviours.h"

// The start quest's screen: the shipped StartQuestScene over the shipped main scene,
// headless on virtual time with the real fonts and the shipped prequel file.

namespace inkvale::test {

class StartQuestTest : public ::testing::Test {
protected:
    explicit StartQuestTest(std::filesystem::path content = HeadlessGame::shippedContent())
        : game(std::move(content)) {
        game.host().useFontMetrics(metrics);
        registerUiBehaviours(game.host().behaviours());
        registerReaderBehaviours(game.host().behaviours());
        PrefsControl::setPrefsLoaded(true);
        game.load("ScenarioScene");
        MessageControl::startMainScene();
        game.frames(1);
    }

    // The prequel opened as the settings button opens it once paid.
    void openPrequel() {
        SceneControl::pauseGameWithScene(TScenes::StartQuestScene);
        game.frames(2);
    }
    // Past the opening: the dark panel gone and the quest taking taps.
    void skipOpening() {
        for (std::size_t i = 0; i < StartQuestTexts::OPENING_LINES.size(); ++i) {
            game.wait(2.1);
            game.tap("TextPanel");
            game.wait(1.1);
        }
        game.wait(0.5);
    }
    static void setMoney(std::int32_t money) {
        GameControl::addMoney(money - GameControl::getValue(ValueTypeEnum::MONEY), false, "test");
    }

    static const MiniQuestImpl& quest() {
        return dynamic_cast<const MiniQuestImpl&>(
            StartMiniQuestCatalog::instance().getQuest(StartQuestTexts::QUEST_NAME));
    }
    // Shows a step of the shipped prequel on the open screen, as an answer leading there
    // would.
    void show(std::int32_t stepId) {
        StartQuestMQR::instance().updatePanel(quest().getStep(stepId));
        game.wait(0.2);  // laid out, so a tap lands on the new buttons
    }
    // Taps an answer of the step on screen the way a player does, scrolling the answers
    // down first when it is below the first three.
    void choose(std::string_view label) {
        const std::vector<std::string> labels = answerLabels();
        const auto at = std::find(labels.begin(), labels.end(), label);
        ASSERT_NE(at, labels.end()) << "no answer " << label;
        if (at - labels.begin() >= 3) {
            game.host().scroll("ButtonsScroll", -20.0F);
            game.wait(0.2);
        }
        game.tapText(label);
        game.frames(1);
    }
    // A step of the shipped prequel with an answer of that text.
    static std::int32_t stepWithAnswer(std::string_view text) {
        for (const auto& [id, step] : quest().gameSteps) {
            for (const Answer& answer : step->answers) {
                if (answer.text == text) {
                    return id;
                }
            }
        }
        ADD_FAILURE() << "the prequel has no answer " << text;
        return 0;
    }
    [[nodiscard]] std::vector<std::string> answerLabels() const {
        std::vector<std::string> labels;
        for (const Element* button : StartQuestMQR::instance().buttons()) {
            labels.push_back(button->findChild("Text")->get<Text>()->text);
        }
        return labels;
    }
    [[nodiscard]] Text& story() const {
        return *game.host().require("Description Text", true).get<Text>();
    }
    [[nodiscard]] Text& openingLine() const {
        return *game.host().require("StartingText", true).get<Text>();
    }
    [[nodiscard]] std::int32_t shownStep() const {
        return StartQuestMQR::instance().passedSteps().back();
    }

    HeadlessGame game;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    TtfFontMetrics metrics;
    RecordingBackendEvents events;
    RecordingBeaconAnalytics beacon;
    Binding<BeaconAnalytics> beaconBinding{beacon};
    Binding<BackendEventSink> eventsBinding{events};
    PrefsStartQuestFlag startQuestFlag;
    Binding<StartQuestFlag> startQuestFlagBinding{startQuestFlag};
};

}  // namespace inkvale::test
