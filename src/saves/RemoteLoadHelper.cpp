/*
 * Fetches the cloud save through a chain of callbacks and reports how it went. tryToLoad parks the
 * continuation in per-process state and opens the slot, loadRemoteSave asks for its bytes, and
 * processRemoteSaveAfterLoading decodes them. Whichever step ends the chain calls finish, which
 * hands the status, with a record or none, to the parked continuation.
 */
#include "saves/RemoteLoadHelper.h"

#include <exception>
#include <utility>

#include "persistence/SaveRecordJson.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/cloud/CloudServices.h"
#include "platform/log/SimpleLogger.h"
#include "saves/SaveLoader.h"
#include "saves/Saver.h"

namespace inkvale {

namespace {

struct RemoteLoadState {
    // The continuation of the read in progress; taken out when the read ends, so it runs
    // once however the service answers.
    RemoteLoadHelper::Continuation callbackAfterLoaded;
};

// The steps of the read are static functions handed to the service without any context, so what
// they share has to live in the Process.
RemoteLoadState& state() {
    return Process::current().state<RemoteLoadState>();
}

// Ends the read in progress with its outcome. Called outside every try block of the read,
// so a failure of the load that follows is that load's, not the read's.
void finish(const std::optional<GameDataFrom213>& record, RemoteLoadStatus status) {
    // The slot is emptied before the call, so the continuation may start another tryToLoad without
    // its new entry being wiped afterwards.
    RemoteLoadHelper::Continuation continuation = std::exchange(state().callbackAfterLoaded, {});
    if (!continuation) {
        SimpleLogger::Error("The cloud save answered, but no load is waiting for it");
        return;
    }
    continuation(record, status);
}

}  // namespace

void RemoteLoadHelper::tryToLoad(Continuation callbackAfterLoaded) {
    // Stored before the open, so an answer that arrives inside openSavedGame already finds it.
    state().callbackAfterLoaded = std::move(callbackAfterLoaded);
    try {
        CloudServices::current().openSavedGame(SaveLoader::REMOTE_SAVE_NAME, loadRemoteSave);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Load remote game failed", failure);
        finish(std::nullopt, RemoteLoadStatus::ERROR);
    }
}

void RemoteLoadHelper::loadRemoteSave(const CloudSaveService::SavedGame& game,
                                      const std::string& error) {
    try {
        SimpleLogger::Log(LogType::SAVE_LOAD, "Starting remote save loading");
        if (!error.empty()) {
            SimpleLogger::Error("Open saved game for read failed with error: " + error);
        } else if (!game.isOpen) {
            SimpleLogger::Error("Saved game open failed during loading");
        } else {
            // From here the read's own callback reports the outcome. Without the return, control
            // would also reach the finish below and report ERROR.
            CloudServices::current().readSavedGameData(game, processRemoteSaveAfterLoading);
            return;
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Load remote game failed", failure);
    }
    finish(std::nullopt, RemoteLoadStatus::ERROR);
}

void RemoteLoadHelper::processRemoteSaveAfterLoading(const std::string& bytes,
                                                     const std::string& error) {
    std::optional<GameDataFrom213> record;
    RemoteLoadStatus status = RemoteLoadStatus::ERROR;
    try {
        if (!error.empty()) {
            SimpleLogger::Error("Reading saved game data failed with error: " + error);
        } else {
            SimpleLogger::Log(LogType::SAVE_LOAD,
                              "Saved game data has been retrieved successfully!");
            if (bytes.empty()) {
                SimpleLogger::Log(LogType::SAVE_LOAD, "No save on account");
                // No bytes and no error is an account without a save, kept apart from a failed
                // read; there is nothing to decode, so record stays absent.
                status = RemoteLoadStatus::EMPTY;
            } else {
                SimpleLogger::Log(LogType::SAVE_LOAD, "Saved game data not empty");
                // Decoding comes before the status is set: when it throws, the handler below sends
                // out ERROR, so a record leaves only together with SUCCESS.
                record = byteArrayToDataObject(bytes);
                status = RemoteLoadStatus::SUCCESS;
            }
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Process of remote save failed", failure);
        record.reset();
        status = RemoteLoadStatus::ERROR;
    }
    finish(record, status);
}

// Checks the size before parsing, so an oversized payload is refused undecoded. Exactly
// MAX_SAVE_BYTES passes, one byte more throws, and processRemoteSaveAfterLoading turns the
// exception into ERROR.
GameDataFrom213 RemoteLoadHelper::byteArrayToDataObject(const std::string& bytes) {
    const std::string what = "the cloud save " + std::string(SaveLoader::REMOTE_SAVE_NAME);
    // The same bound as the save file: the payload is that file's bytes.
    if (bytes.size() > Saver::MAX_SAVE_BYTES) {
        throw GameError(what + " is " + std::to_string(bytes.size()) + " bytes, more than the " +
                        std::to_string(Saver::MAX_SAVE_BYTES) + " a save may have");
    }
    return SaveRecordJson::read(bytes, what);
}

}  // namespace inkvale
