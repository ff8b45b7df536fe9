#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/PathProvider.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "persistence/SaveRecordJson.h"
#include "platform/Binding.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/MemoryDataFolder.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/RecordingLogSink.h"
#include "platform/cloud/ScriptedCloudService.h"
#include "saves/AuthenticationControl.h"
#include "saves/DefaultProgressInitializer.h"
#include "saves/Loader.h"
#include "saves/SaveLoader.h"
#include "saves/Saver.h"
#include "ui/LoadingScreen.h"
#include "ui/MessageControl.h"

namespace inkvale::test {

// The game headless on the shipped main scene with its dialogs, a data folder in memory, the
// scripted cloud (account "Player", id "g0001") and the save loader's reload bound to the
// Loader, as the game wires them. Nobody is signed in at first and nothing is loaded: a
// test puts the saves where it wants them and signs in or loads.
class AccountGame : public ::testing::Test {
protected:
    using CloudAnswer = ScriptedCloudService::CloudAnswer;
    using SignInAnswer = ScriptedCloudService::SignInAnswer;

    static constexpr std::string_view ACCOUNT_SAVE = "IV_GAME_DATA.dat_g0001";
    static constexpr std::string_view DIALOG = "CanvasMain/CanvasDialogBox";
    static constexpr std::string_view TITLE =
        "CanvasMain/CanvasDialogBox/Panel/Panel/PanelTitle/Text";
    static constexpr std::string_view BODY =
        "CanvasMain/CanvasDialogBox/Panel/Panel/PanelText/Text";
    static constexpr std::string_view YES =
        "CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes";
    static constexpr std::string_view NO =
        "CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonNo";
    static constexpr std::string_view TOAST = "CanvasMain/CanvasMessage/MessagePanel/MessageText";

    AccountGame() {
        PathProvider::setStreamingAssetsPath(INKVALE_CONTENT_DIR);
        game.load("ScenarioScene");
        MessageControl::startMainScene();
        AuthenticationControl::setUpAccountPanel();
        game.frames(1);
    }

    // A save of a player with that much essence and that save number.
    static GameDataFrom213 save(std::int32_t money, std::int64_t number = 1) {
        GameDataFrom213 data = DefaultProgressInitializer::makeGameDataForFirstStart();
        data.money = money;
        data.save_version = number;
        return data;
    }

    void putDefaultSave(const GameDataFrom213& data) {
        folder.addFile(Saver::FILE_NAME, SaveRecordJson::write(data));
    }
    void putAccountSave(const GameDataFrom213& data) {
        folder.addFile(ACCOUNT_SAVE, SaveRecordJson::write(data));
    }
    void putCloudSave(const GameDataFrom213& data) {
        cloud.setStoredBytes(SaveRecordJson::write(data));
    }

    // The record in a file of the data folder, absent when there is none.
    [[nodiscard]] std::optional<GameDataFrom213> fileSave(std::string_view path) const {
        const std::string* bytes = folder.file(path);
        if (bytes == nullptr) {
            return std::nullopt;
        }
        return SaveRecordJson::read(*bytes, path);
    }
    [[nodiscard]] std::optional<GameDataFrom213> cloudSave() const {
        if (cloud.storedBytes().empty()) {
            return std::nullopt;
        }
        return SaveRecordJson::read(cloud.storedBytes(), "the cloud");
    }
    [[nodiscard]] static std::optional<std::int32_t> moneyOf(
        const std::optional<GameDataFrom213>& data) {
        if (!data) {
            return std::nullopt;
        }
        return data->money;
    }

    // Signs in through the panel's path (loading screen, sign-in, load) and lets the
    // service answer until the game is loaded or asks the player.
    void signIn() {
        AuthenticationControl::initAuthentication();
        game.frames(6);
    }
    // Between the cases of a table: signed out, reloaded, and then no save anywhere, the
    // logs cleared.
    void startOver() {
        AuthenticationControl::logOut();
        game.frames(2);
        for (const std::string& name : folder.listFolder("")) {
            folder.removeFile(name);
        }
        cloud.setStoredBytes("");
        log.clear();
    }
    void answer(std::string_view button) {
        game.tap(button);
        game.frames(6);
    }

    [[nodiscard]] bool dialogShown() const { return game.isActive(DIALOG); }
    [[nodiscard]] std::string dialogTitle() const { return game.text(TITLE); }
    [[nodiscard]] std::string yesLabel() const { return game.text(std::string(YES) + "/Text"); }
    [[nodiscard]] std::string noLabel() const { return game.text(std::string(NO) + "/Text"); }
    [[nodiscard]] static bool loaded() { return !GameControl::isLoading(); }
    [[nodiscard]] static std::int32_t money() {
        return GameControl::getValue(ValueTypeEnum::MONEY);
    }

    [[nodiscard]] bool logged(std::string_view part) const {
        for (const std::string& line : log.infoLines()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return loggedError(part);
    }
    [[nodiscard]] bool loggedError(std::string_view part) const {
        for (const std::string& line : log.errorLines()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    HeadlessGame game;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    MemoryDataFolder folder{"/data"};
    Binding<DataFolder> folderBinding{folder};
    MemoryKeyValueStore localStore;
    PrefsControl::LocalStoreBinding localBinding{localStore};
    ScriptedCloudService cloud{game.host().loop()};
    Binding<CloudSaveService> cloudBinding{cloud};
    SaveLoader::ReloadBinding reload{[] { Loader::initLoading(); }};
};

}  // namespace inkvale::test
