#include "saves/Loader.h"

#include <exception>
#include <string>

#include "platform/GameError.h"
#include "platform/log/SimpleLogger.h"
#include "saves/AuthenticationControl.h"
#include "saves/DefaultProgressInitializer.h"
#include "saves/SaveLoader.h"
#include "saves/Saver.h"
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

// The loads of a signed-in player.

void Loader::loadForAuthorizedUser() {
    throw GameError("Loader::loadForAuthorizedUser is not built yet");
}

void Loader::afterRemoteSaveFinishedLoading(const std::optional<GameDataFrom213>& /*remote*/,
                                            RemoteLoadStatus /*status*/) {
    throw GameError("Loader::afterRemoteSaveFinishedLoading is not built yet");
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the record it returns is made from it.
GameDataFrom213 Loader::syncRemoteAndLocalSaves(GameDataFrom213 /*local*/,
                                                const std::optional<GameDataFrom213>& /*remote*/,
                                                RemoteLoadStatus /*status*/) {
    throw GameError("Loader::syncRemoteAndLocalSaves is not built yet");
}

GameDataFrom213 Loader::loadGameFromDefaultSaveAndSync() {
    throw GameError("Loader::loadGameFromDefaultSaveAndSync is not built yet");
}

}  // namespace inkvale
