#pragma once

#include <functional>
#include <optional>
#include <string>

#include "persistence/GameDataFrom213.h"
#include "platform/cloud/CloudSaveService.h"
#include "saves/RemoteLoadStatus.h"

namespace inkvale {

// Reads the cloud copy of the save ("IV_SAVE_DATA"). One read is pending at a time: its
// continuation is kept until the service answers.
class RemoteLoadHelper {
public:
    using Continuation =
        std::function<void(const std::optional<GameDataFrom213>& record, RemoteLoadStatus status)>;

    RemoteLoadHelper() = delete;

    static void tryToLoad(Continuation callbackAfterLoaded);
    static void loadRemoteSave(const CloudSaveService::SavedGame& game, const std::string& error);
    static void processRemoteSaveAfterLoading(const std::string& bytes, const std::string& error);
    // The payload's record. GameError naming the fault when the bytes do not decode.
    [[nodiscard]] static GameDataFrom213 byteArrayToDataObject(const std::string& bytes);
};

}  // namespace inkvale
