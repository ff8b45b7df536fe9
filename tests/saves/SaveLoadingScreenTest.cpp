/*
 * Runs the whole loading sequence against the real main scene and checks what the player then
 * sees: the open panel, the current scenario, the settings and a message box. A test first puts a
 * save into the memory folder, or leaves it empty for a first start, then calls
 * SaveLoader::initGameLoading, which reaches Loader::initLoading through the bound reload. One
 * frame later it looks the elements up by name in the headless scene. The save has to be written
 * before loading starts, and the scene has to be up before that.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/GameSaver.h"
#include "catalogue/PathProvider.h"
#include "catalogue/ScenarioPickerControl.h"
#include "catalogue/ScenarioRegion.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/DataFolder.h"
#include "platform/MemoryDataFolder.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/RecordingLogSink.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/RecordingAudioPlayer.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Toggle.h"
#include "platform/loop/AppInfo.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "saves/DefaultProgressInitializer.h"
#include "saves/Loader.h"
#include "saves/SaveLoader.h"
#include "saves/SaveLoaderGameSaver.h"
#include "saves/Saver.h"
#include "server/AnalyticsClient.h"
#include "support/FakeQuestServices.h"
#include "ui/MessageControl.h"

namespace inkvale::test {
namespace {

constexpr std::string_view ESCAPE = "ПОСЛЕДНИЙ ПОБЕГ";
constexpr std::string_view DIALOG_TITLE = "CanvasMain/CanvasDialogBox/Panel/Panel/PanelTitle/Text";
constexpr std::string_view DIALOG_TEXT = "CanvasMain/CanvasDialogBox/Panel/Panel/PanelText/Text";

// One attempt is the least that works here: loading stops at a scenario's first record without
// attempts, and "Стена" is the second record.
QuestObjFrom213 savedQuest(std::string name, bool passed,
                           std::optional<QuestForkPoint> progress = std::nullopt) {
    QuestObjFrom213 quest;
    quest.name = std::move(name);
    quest.attempts = 1;
    quest.is_passed = passed ? "True" : "False";
    quest.item_text = "";
    quest.quest_progress = std::move(progress);
    return quest;
}

// The shipped main scene, headless with the real fonts and templates, over the saves
// fixture catalogue (no "КАПИТАН КЛАРК" there, so the first scenario of the list is the one a
// load shows first); the save goes to a memory data folder.
class SaveLoadingScreenTest : public ::testing::Test {
protected:
    // The catalogue path, the quest texts and the font metrics are in place before the scene is
    // loaded. Both quests consist of a single step that is also a successful end, which is enough
    // for a quest list to open. The frame at the end lets the scene start before a test begins
    // loading.
    SaveLoadingScreenTest() {
        PathProvider::setStreamingAssetsPath(std::string(INKVALE_SAVES_FIXTURES) + "/content");
        services.files.texts[std::string(ESCAPE)] =
            "<quests><quest name=\"Подкоп\"><screens><step id=\"0\" end=\"true\"><text>Ход."
            "</text><success>true</success></step></screens></quest><quest name=\"Стена\">"
            "<screens><step id=\"0\" end=\"true\"><text>Стена.</text><success>true</success>"
            "</step></screens></quest></quests>";
        game.host().useFontMetrics(metrics);
        game.load("ScenarioScene");
        MessageControl::startMainScene();
        game.frames(1);
    }

    // A save whose last played quest is "Стена" of "ПОСЛЕДНИЙ ПОБЕГ", with or without
    // progress to resume.
    void writeSaveWithLastQuest(bool withProgress) {
        // Begins with the record of a first start, which has its preferences filled in, so the
        // fields below can be set without a check. The result goes to the path that loading reads
        // by default and replaces what was there.
        GameDataFrom213 data = DefaultProgressInitializer::makeGameDataForFirstStart();
        data.user_prefs_data->LAST_PLAYED_QUEST = "Стена";
        data.user_prefs_data->LEARNING_PASSED = true;
        std::optional<QuestForkPoint> progress;
        if (withProgress) {
            progress = QuestForkPoint("0", std::nullopt, std::nullopt, "");
        }
        data.scenarios = std::vector{ScenarioObjFrom213{
            .name = std::string(ESCAPE),
            .score = 0,
            .quests =
                std::vector{savedQuest("Подкоп", true), savedQuest("Стена", false, progress)}}};
        Saver::saveGameDataToLocalFile(data, SaveLoader::getPathToDefaultSave());
    }

    [[nodiscard]] std::string currentScenario() const {
        const Scenario* current = GameControl::getCurrentScenario();
        return current != nullptr ? current->getName() : "<none>";
    }

    // Each binding stands after the object it binds, so it is released before that object is
    // destroyed. The game comes first and therefore goes last, after the log, the fonts and the
    // stores.
    HeadlessGame game;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    TtfFontMetrics metrics;
    FakeQuestServices services;
    MemoryDataFolder folder{"/data"};
    Binding<DataFolder> folderBinding{folder};
    MemoryKeyValueStore store;
    PrefsControl::LocalStoreBinding storeBinding{store};
    SaveLoaderGameSaver saver;
    Binding<GameSaver> saverBinding{saver};
    // SaveLoader starts the loading through this binding; without it, initGameLoading would have
    // no Loader to run.
    SaveLoader::ReloadBinding reload{[] { Loader::initLoading(); }};
};

TEST_F(SaveLoadingScreenTest, TheLastPlayedQuestsScenarioOpensOnItsQuestList) {
    writeSaveWithLastQuest(true);
    SaveLoader::initGameLoading();
    game.frames(1);

    EXPECT_EQ(currentScenario(), ESCAPE);
    // Exactly one of the two panels may be open: the quest list replaces the choice of scenarios.
    EXPECT_TRUE(game.isActive("PanelQuest"));
    EXPECT_FALSE(game.isActive("PanelChoose"));
    EXPECT_TRUE(game.isActive("Стена")) << "the row of the last played quest";
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_PLAYED_QUEST), "Стена");
}

TEST_F(SaveLoadingScreenTest, ALastPlayedQuestWithoutProgressOpensItsListAndIsForgotten) {
    // With nothing to resume, the quest still decides which scenario opens, but it is dropped as
    // the last played one. An absent text preference reads as "false".
    writeSaveWithLastQuest(false);
    SaveLoader::initGameLoading();
    game.frames(1);

    EXPECT_EQ(currentScenario(), ESCAPE);
    EXPECT_TRUE(game.isActive("PanelQuest"));
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_PLAYED_QUEST), "false");
    GameControl::saveGameDataWithCondition();
    const std::optional<GameDataFrom213> saved =
        Saver::readGameData(SaveLoader::getPathToDefaultSave());
    // In the record the forgotten quest is an empty optional, not the text "false" that the
    // preference reads as.
    ASSERT_TRUE(saved && saved->user_prefs_data);
    EXPECT_FALSE(saved->user_prefs_data->LAST_PLAYED_QUEST.has_value());
}

TEST_F(SaveLoadingScreenTest, WithoutALastPlayedQuestTheChoosePanelShowsTheFirstScenario) {
    // The data folder is empty, so this is a first start, and the list's first scenario is shown.
    SaveLoader::initGameLoading();
    game.frames(1);
    EXPECT_EQ(currentScenario(), "ТЕМНЫЕ ВРЕМЕНА");
    EXPECT_TRUE(game.isActive("PanelChoose"));
    EXPECT_FALSE(game.isActive("PanelQuest"));
}

// What a load puts on the main screen besides the scenarios: the saved volumes on the sliders
// and the sound, the player's picture and nick, the rating-change switch, the backend id and
// the version in the settings, and the scenario picker built with every genre.
TEST_F(SaveLoadingScreenTest, TheSavedSettingsThePlayerAndThePickerReachTheMainScreen) {
    RecordingAudioPlayer audio;
    const Binding<AudioPlayer> audioBinding(audio);
    const AnalyticsClient::UserIdReceiverBinding userIds(
        [](const std::string& id) { GameControl::loadUserId(id); });
    GameDataFrom213 data = DefaultProgressInitializer::makeGameDataForFirstStart();
    data.user_prefs_data->LEARNING_PASSED = true;
    // The two volumes differ, so a slider or a sound channel given the wrong one would show.
    data.user_prefs_data->MUSIC_VOLUME = 0.25F;
    data.user_prefs_data->SOUNDS_VOLUME = 0.75F;
    // The player's picture is named by genre and then gender: "3" and "2" give the sprite "32"
    // expected below. Two different digits make a swapped order visible as "23".
    data.user_prefs_data->PREFERRED_GENRE = "3";
    data.user_prefs_data->GENDER = "2";
    data.user_prefs_data->NICK = "Элиза";
    data.user_prefs_data->SHOW_PLAYER_POSITION_CHANGES = true;
    data.user_id = "4711";
    Saver::saveGameDataToLocalFile(data, SaveLoader::getPathToDefaultSave());
    SaveLoader::initGameLoading();
    game.frames(1);

    EXPECT_FLOAT_EQ(game.host().require("SliderMusicVolume", true).get<Slider>()->value(), 0.25F);
    EXPECT_FLOAT_EQ(game.host().require("SliderSoundsVolume", true).get<Slider>()->value(), 0.75F);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.25F);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.75F);
    EXPECT_TRUE(game.host().require("ToggleShowRatingChanges", true).get<Toggle>()->isOn());
    EXPECT_EQ(game.host().require("PlayerIcon", true).get<Image>()->sprite,
              "Images/Interface/RatingScene/PlayerIcons/32");
    EXPECT_TRUE(game.shows("PlayerNickText", "Элиза"));
    EXPECT_EQ(game.host().text("UserIdText"), "id: 4711");
    EXPECT_EQ(game.host().text("AppVersionText"), "v. " + std::string(AppInfo::versionText()));

    ASSERT_NE(ScenarioPickerControl::instance(), nullptr) << "the load builds the picker";
    EXPECT_EQ(ScenarioPickerControl::instance()->parent()->name(), "ScenarioPickerPlaceholder");
    EXPECT_EQ(ScenarioPickerControl::regions().size(), 7U) << "one region per genre";
}

TEST_F(SaveLoadingScreenTest, APlayerWhoseFirstSaveCannotBeWrittenIsToldAndPlaysOn) {
    // Locked before loading, so the very first write fails. The new player's values are then used
    // from memory: the message appears, the loading flag still drops and the 10 ink are there,
    // though no file exists.
    folder.setReadOnly(true);
    SaveLoader::initGameLoading();
    game.frames(1);

    EXPECT_TRUE(game.shows(DIALOG_TITLE, Loader::FIRST_SAVE_FAILED_TITLE));
    EXPECT_TRUE(game.shows(DIALOG_TEXT, Loader::FIRST_SAVE_FAILED_TEXT));
    EXPECT_FALSE(GameControl::isLoading());
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::INK), 10);
    EXPECT_EQ(folder.file(SaveLoader::getPathToDefaultSave()), nullptr);
}

}  // namespace
}  // namespace inkvale::test
