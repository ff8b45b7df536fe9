/*
 * Brings up a playable main scene, so that a test deriving from it begins with the scene loaded
 * and one frame already run. The constructor fills the game's static state and the fake quest
 * files from the catalogue, then loads and starts the scene. Recording sinks stand behind the
 * platform interfaces for the life of the fixture, and tests read them to see what the game logged
 * or reported. A derived fixture's own bindings come into being only after all of this.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/GameStaticData.h"
#include "catalogue/PathProvider.h"
#include "catalogue/RecordingGameSaver.h"
#include "catalogue/Scenario.h"
#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/Binding.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/RecordingLogSink.h"
#include "platform/analytics/RecordingBackendEvents.h"
#include "platform/analytics/RecordingItemAnalytics.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/RecordingAudioPlayer.h"
#include "platform/elements/Element.h"
#include "platform/loop/AppInfo.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "support/ContentWithoutReader.h"
#include "support/FakeQuestServices.h"
#include "ui/MessageControl.h"

namespace inkvale::test {

// The shipped main scene, headless with the real fonts and templates, over the shipped
// catalogue (the harness registers the extras' behaviours): "КАПИТАН КЛАРК", the free
// "ТЕМНЫЕ ВРЕМЕНА" after it (where the right arrow goes) and the paid "ПОСЛЕДНИЙ КОНФЕДЕРАТ"
// live, each quest of them a one-step chapter, the player's store in memory.
class MainScreenGame : public ::testing::Test {
protected:
    static constexpr std::string_view KLARK = "КАПИТАН КЛАРК";
    static constexpr std::string_view DARK_TIMES = "ТЕМНЫЕ ВРЕМЕНА";
    static constexpr std::string_view CONFEDERATE = "ПОСЛЕДНИЙ КОНФЕДЕРАТ";

    // Members are initialised before this body runs, so the stores and sinks declared below are
    // already bound when preferences are saved. Scenarios, preferences and settings go in ahead of
    // game.load, so that the scene comes up over them.
    MainScreenGame() : game(contentWithoutReader()) {
        PathProvider::setStreamingAssetsPath(INKVALE_CONTENT_DIR);
        AppInfo::install(AppInfo(std::nullopt, std::nullopt));
        game.host().useFontMetrics(metrics);
        LiveScenarios list;
        for (std::string_view name : {KLARK, DARK_TIMES, CONFEDERATE}) {
            auto scenario = std::make_unique<Scenario>(std::string(name), 0);
            std::string text = "<quests>";
            std::int32_t id = 1;
            // The same catalogue name goes into the live quest and into the quests text, which
            // keeps the two in agreement. Ids restart at 1 for each scenario.
            for (const QuestData& quest : GameStaticData::getScenario(name).quests) {
                scenario->addQuest(id++, quest.name, 0, false, {}, "", std::nullopt, std::nullopt,
                                   std::nullopt);
                text += "<quest name=\"" + quest.name +
                        "\"><description>Глава</description><screens><step id=\"0\" "
                        "end=\"true\"><text>Конец главы.</text><success>true</success></step>"
                        "</screens></quest>";
            }
            services.files.texts[std::string(name)] = text + "</quests>";
            list.push_back(std::move(scenario));
        }
        GameControl::updateScenarios(std::move(list));
        PrefsControl::setPrefsLoaded(true);
        // Stores the running version as the last one played, so the two are equal when the scene
        // loads.
        PrefsControl::savePlayerPref(PrefsEnum::LAST_PLAYED_APP_VERSION,
                                     std::string(AppInfo::versionText()));
        GameControl::setLoading(false);
        Settings::running().inkBottleNum = 5;
        game.load("ScenarioScene");
        MessageControl::startMainScene();
        game.frames(1);
    }

    [[nodiscard]] Element& element(std::string_view nameOrPath) const {
        return game.host().require(nameOrPath, true);
    }
    [[nodiscard]] std::string currentScenario() const {
        // With no current scenario the result is a text that matches none of the three names, so a
        // comparison fails readably and null is not dereferenced.
        const Scenario* current = GameControl::getCurrentScenario();
        return current != nullptr ? current->getName() : "<none>";
    }

    HeadlessGame game;
    TtfFontMetrics metrics;
    FakeQuestServices services;
    MemoryKeyValueStore playerStore;
    // Each binding is declared after the object it refers to, so that object is built before it
    // and destroyed after it. Keep this order when adding a pair.
    PrefsControl::PlayerStoreBinding playerStoreBinding{playerStore};
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    RecordingGameSaver saver;
    Binding<GameSaver> saverBinding{saver};
    RecordingBackendEvents events;
    Binding<BackendEventSink> eventsBinding{events};
    RecordingItemAnalytics items;
    Binding<ItemAnalytics> itemsBinding{items};
    RecordingAudioPlayer audio;
    Binding<AudioPlayer> audioBinding{audio};
};

}  // namespace inkvale::test
