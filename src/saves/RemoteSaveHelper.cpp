/*
 * Sends the save record to the cloud slot, or deletes that slot and signs the player out. Both
 * jobs open the slot first and do their work in the callback: tryToSave leads to save,
 * deleteSaveFromAccountAndLogout to deleteSave. The record to write waits in per-process state
 * between the request and the answer. Write failures end in the log, while the delete path signs
 * out on failure too.
 */
#include "saves/RemoteSaveHelper.h"

#include <exception>

#include "persistence/SaveRecordJson.h"
#include "platform/Process.h"
#include "platform/cloud/CloudServices.h"
#include "platform/log/SimpleLogger.h"
#include "saves/AuthenticationControl.h"
#include "saves/SaveLoader.h"

namespace inkvale {

namespace {

struct RemoteSaveState {
    // The record of the latest write asked for: every open that completes writes this one,
    // so overlapping writes end with the newest save in the cloud.
    std::optional<GameDataFrom213> gameData;
};

RemoteSaveState& state() {
    return Process::current().state<RemoteSaveState>();
}

// Ends the write chain: an empty error text means success. Nothing is retried here and gameData is
// kept.
void afterWrite(const std::string& error) {
    if (error.empty()) {
        SimpleLogger::Log(LogType::SAVE_LOAD, "Data saved to remote successfull");
    } else {
        SimpleLogger::Error("Error during saving game to remote: " + error);
    }
}

}  // namespace

void RemoteSaveHelper::tryToSave(const GameDataFrom213& data) {
    // A copy is kept, since the open may answer after the caller's record is gone. If records 7
    // and 8 are both asked for before the first open answers, both opens write 8.
    state().gameData = data;
    try {
        CloudServices::current().openSavedGame(SaveLoader::REMOTE_SAVE_NAME, save);
    } catch (const std::exception& failure) {
        // The local file is written already; the next save tries the cloud again.
        SimpleLogger::Error("Saving game to remote failed", failure);
    }
}

void RemoteSaveHelper::save(const CloudSaveService::SavedGame& game, const std::string& error) {
    try {
        SimpleLogger::Log(LogType::SAVE_LOAD, "Try save to remote");
        if (!error.empty()) {
            SimpleLogger::Error("Saving game to remote failed, error: " + error);
            return;
        }
        // An open can fail without an error text, so the flag is checked as well before the handle
        // is used.
        if (!game.isOpen) {
            SimpleLogger::Log(LogType::SAVE_LOAD, "Saving game attempt with closed save");
            return;
        }
        // The bytes are made now and not in tryToSave, which is how a late open picks up the
        // newest record. They are absent only when no tryToSave has stored one.
        const std::optional<std::string> bytes = ObjectToByteArray(state().gameData);
        if (!bytes) {
            SimpleLogger::Error("Saving game to remote failed: no save was asked to be written");
            return;
        }
        CloudServices::current().writeSavedGameData(game, *bytes, afterWrite);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Saving game to remote failed", failure);
    }
}

std::optional<std::string> RemoteSaveHelper::ObjectToByteArray(
    const std::optional<GameDataFrom213>& data) {
    if (!data) {
        return std::nullopt;
    }
    return SaveRecordJson::write(*data);
}

void RemoteSaveHelper::deleteSaveFromAccountAndLogout() {
    try {
        CloudServices::current().openSavedGame(SaveLoader::REMOTE_SAVE_NAME, deleteSave);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Deleting save from account failed", failure);
        // When opening throws, deleteSave is not relied on to run, so the sign-out it would have
        // done happens here.
        AuthenticationControl::logOut();
    }
}

void RemoteSaveHelper::deleteSave(const CloudSaveService::SavedGame& game,
                                  const std::string& error) {
    try {
        if (!error.empty()) {
            SimpleLogger::Error("Deleting game from remote failed, error: " + error);
        } else if (!game.isOpen) {
            SimpleLogger::Error("Deleting save from account failed because save didn't open");
        } else {
            // The delete is requested while the player is still signed in; logOut follows at the
            // end of the function. The failing branches skip the delete but reach the same logOut,
            // so none of them may return early.
            CloudServices::current().deleteSavedGame(game);
            SimpleLogger::Log(LogType::SAVE_LOAD, "Save deleted");
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Deleting save from account failed", failure);
    }
    // The player leaves the account whatever became of the cloud copy.
    AuthenticationControl::logOut();
}

}  // namespace inkvale
