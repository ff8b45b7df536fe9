#pragma once

#include <optional>
#include <string>

#include "persistence/GameDataFrom213.h"
#include "platform/cloud/CloudSaveService.h"

namespace inkvale {

// Writes and deletes the cloud copy of the save. Writes may overlap; each one that opens
// writes the latest record asked for. Failures are logged only: the local file is written.
class RemoteSaveHelper {
public:
    RemoteSaveHelper() = delete;

    static void tryToSave(const GameDataFrom213& data);
    static void save(const CloudSaveService::SavedGame& game, const std::string& error);
    // The record in the byte form of the save file; absent for none.
    [[nodiscard]] static std::optional<std::string> ObjectToByteArray(
        const std::optional<GameDataFrom213>& data);
    // Deletes the cloud copy, then signs out (used when the save moves to the device).
    static void deleteSaveFromAccountAndLogout();
    static void deleteSave(const CloudSaveService::SavedGame& game, const std::string& error);
};

}  // namespace inkvale
