#include "saves/Loader.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include "platform/Binding.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/log/SimpleLogger.h"
#include "saves/AuthenticationControl.h"
#include "saves/DefaultProgressInitializer.h"
#include "saves/Migration_296.h"
#include "saves/RemoteLoadHelper.h"
#include "saves/RemoteSaveHelper.h"
#include "saves/SaveLoader.h"
#include "saves/Saver.h"
#include "ui/LoadingScreen.h"
#include "ui/MessageControl.h"

namespace inkvale {

void Loader::initLoading() {
    if (AuthenticationControl::isAuthenticated()) {
        loadForAuthorizedUser();
    } else {
        loadForNonAuthorizedUser();
    }
}

void Loader::loadForNonAuthorizedUser() {
    const std::string path = SaveLoader::getPathToDefaultSave();
    std::optional<GameDataFrom213> data = loadFromMemory(path);
    if (!data) {
        try {
            data = DefaultProgressInitializer::processPlayerFirstStart(path);
        } catch (const std::exception& failure) {
            // A first start has nothing to lose yet: the game starts with the same values
            // and the player learns that the progress may not be kept.
            SimpleLogger::Error("The first start's save could not be written", failure);
            MessageControl::showMessageBox(FIRST_SAVE_FAILED_TITLE, FIRST_SAVE_FAILED_TEXT);
            data = DefaultProgressInitializer::makeGameDataForFirstStart();
        }
    }
    SaveLoader::load(*data);
}

std::optional<GameDataFrom213> Loader::loadFromMemory(std::string_view path) {
    return Saver::readGameData(path);
}

// Loading with an account: the choice between the account save, the default save and the
// cloud copy.

namespace {

// The account save of the player signed in. The choice only runs signed in, so its absence
// is a fault of the caller.
std::string accountSave() {
    std::optional<std::string> account = Saver::accountSaveFile();
    if (!account) {
        throw GameError("The save of an account was asked for while nobody is signed in");
    }
    return std::move(*account);
}

// Writes a record the load goes on with. A write that fails does not stop the load: the
// record is in hand, and the next save writes it again.
void writeKeepingOn(const GameDataFrom213& data, const std::string& path) {
    try {
        Saver::saveGameDataToLocalFile(data, path);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The save " + Binding<DataFolder>::current().shownPath(path) +
                                " was not written; the game goes on with it loaded",
                            failure);
    }
}

void deleteDefaultSave() {
    if (Saver::exists(Saver::FILE_NAME) && !Saver::deleteSave(Saver::FILE_NAME)) {
        SimpleLogger::Error("The default save " +
                            Binding<DataFolder>::current().shownPath(Saver::FILE_NAME) +
                            " could not be deleted");
    }
}

// The account's dialogs: no picture, the text centred, the first choice on the yes button.
// The loading screen takes every touch and lies over the dialog box, so it goes while the
// player chooses; the load that follows the choice takes no time of its own.
void ask(std::string_view title, std::string_view text, std::string_view first,
         std::function<void()> firstAction, std::function<void()> overwrite) {
    LoadingScreen::hide();
    MessageControl::showDialog(title, text, first, Loader::OVERWRITE_BUTTON, std::move(firstAction),
                               std::move(overwrite), DialogBoxImageEnum::EMPTY,
                               MessageAlignment::CENTER);
}

void loadAdopted(std::optional<std::int64_t> replacedNumber = std::nullopt) {
    SaveLoader::load(Loader::loadGameFromDefaultSaveAndSync(replacedNumber));
}

// The higher of the numbers of the account's saves that an overwrite replaces.
std::int64_t highestNumber(const GameDataFrom213& accountSave,
                           const std::optional<GameDataFrom213>& remote, RemoteLoadStatus status) {
    if (status == RemoteLoadStatus::SUCCESS && remote) {
        return std::max(accountSave.save_version, remote->save_version);
    }
    return accountSave.save_version;
}

}  // namespace

void Loader::loadForAuthorizedUser() {
    RemoteLoadHelper::tryToLoad(afterRemoteSaveFinishedLoading);
}

void Loader::afterRemoteSaveFinishedLoading(const std::optional<GameDataFrom213>& remote,
                                            RemoteLoadStatus status) {
    Migration_296::migrateTo296Version(remote, status);
    if (!Saver::accountSaveFile()) {
        // Signed out while the cloud was read: the log-out started the load of this
        // device's save, which stands.
        SimpleLogger::Log(LogType::SAVE_LOAD,
                          "The cloud save arrived after the player signed out; it is not used");
        return;
    }
    const std::string account = accountSave();
    if (Saver::exists(account)) {
        const std::optional<GameDataFrom213> local = loadFromMemory(account);
        if (local) {
            if (!Saver::exists(Saver::FILE_NAME)) {
                SaveLoader::load(syncRemoteAndLocalSaves(*local, remote, status));
                return;
            }
            ask(
                BIND_TITLE, BIND_TEXT, LOAD_BUTTON,
                [local = *local, remote, status] {
                    const GameDataFrom213 chosen = syncRemoteAndLocalSaves(local, remote, status);
                    deleteDefaultSave();
                    SaveLoader::load(chosen);
                },
                [replaced = highestNumber(*local, remote, status)] {
                    const GameDataFrom213 chosen = loadGameFromDefaultSaveAndSync(replaced);
                    deleteDefaultSave();
                    SaveLoader::load(chosen);
                });
            return;
        }
    }
    switch (status) {
        case RemoteLoadStatus::ERROR:
            ask(
                LOAD_ERROR_TITLE, LOAD_ERROR_TEXT, RETRY_BUTTON,
                [] { RemoteLoadHelper::tryToLoad(afterRemoteSaveFinishedLoading); },
                [] { loadAdopted(); });
            return;
        case RemoteLoadStatus::SUCCESS:
            if (remote) {
                ask(
                    LOAD_TITLE, LOAD_TEXT, LOAD_BUTTON,
                    [remote = *remote] {
                        // The default save stays on the device as it was.
                        writeKeepingOn(remote, accountSave());
                        SaveLoader::load(remote);
                    },
                    [replaced = remote->save_version] { loadAdopted(replaced); });
                return;
            }
            break;  // a read that succeeded without a record holds nothing to choose
        case RemoteLoadStatus::EMPTY:
            break;
    }
    loadAdopted();
}

GameDataFrom213 Loader::syncRemoteAndLocalSaves(GameDataFrom213 local,
                                                const std::optional<GameDataFrom213>& remote,
                                                RemoteLoadStatus status) {
    if (status == RemoteLoadStatus::SUCCESS && remote &&
        remote->save_version > local.save_version) {
        SimpleLogger::Log(LogType::SAVE_LOAD, "Remove save version higher, use remote");
        local = *remote;
        writeKeepingOn(local, accountSave());
        return local;
    }
    SimpleLogger::Log(LogType::SAVE_LOAD, "Remove save version lower, use local");
    RemoteSaveHelper::tryToSave(local);
    return local;
}

GameDataFrom213 Loader::loadGameFromDefaultSaveAndSync(std::optional<std::int64_t> replacedNumber) {
    std::optional<GameDataFrom213> data;
    if (Saver::exists(Saver::FILE_NAME)) {
        data = loadFromMemory(Saver::FILE_NAME);
    }
    if (!data) {
        try {
            data = DefaultProgressInitializer::processPlayerFirstStart(Saver::FILE_NAME);
        } catch (const std::exception& failure) {
            // As without an account: a first start has nothing to lose yet.
            SimpleLogger::Error("The first start's save could not be written", failure);
            data = DefaultProgressInitializer::makeGameDataForFirstStart();
        }
    }
    // Devices of one account keep the save with the higher number, so a device whose few
    // saves replace an account that has seen many must go on from the account's numbers.
    const bool renumbered = replacedNumber && data->save_version <= *replacedNumber;
    if (renumbered) {
        SimpleLogger::Log(LogType::SAVE_LOAD,
                          "The device's save " + std::to_string(data->save_version) +
                              " replaces the account's save " + std::to_string(*replacedNumber) +
                              ": it is numbered " + std::to_string(*replacedNumber + 1));
        data->save_version = *replacedNumber + 1;
    }
    const std::string account = accountSave();
    try {
        if (Saver::exists(Saver::FILE_NAME)) {
            // Moved, not copied: the progress now belongs to the account only.
            Saver::moveSave(Saver::FILE_NAME, account);
            if (renumbered) {
                writeKeepingOn(*data, account);
            }
        } else {
            // The default save was damaged and set aside, and its backup was read: that
            // record becomes the account's, and the backup goes with the default save.
            Saver::deleteSave(account);
            Saver::saveGameDataToLocalFile(*data, account);
            Saver::deleteSave(Saver::FILE_NAME);
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The default save was not moved to the account", failure);
        writeKeepingOn(*data, account);
    }
    RemoteSaveHelper::tryToSave(*data);
    return *data;
}

}  // namespace inkvale
