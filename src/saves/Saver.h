#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "persistence/GameDataFrom213.h"
#include "persistence/SaveRecordJson.h"

namespace inkvale {

class DataFolder;

// Writes the save record to the data folder and reads it back. The folder is the bound
// Binding<DataFolder>. Every write replaces the file whole and keeps the copy it replaces
// as the backup, so a damaged save falls back on the one before it.
class Saver {
public:
    Saver() = delete;

    // The default save, in the data folder.
    static constexpr std::string_view FILE_NAME = "IV_GAME_DATA.dat";
    static constexpr std::size_t MAX_SAVE_BYTES = SaveRecordJson::MAX_BYTES;
    // Logged with the save being read: "Save file PATH is damaged (REASON)...".
    static constexpr std::string_view BACKUP_USED = "; its backup was loaded instead";
    // The critical error of a save that cannot be read at all.
    static constexpr std::string_view UNREADABLE_SAVE =
        "Error during deserialize verstion from 213 file from memory.";

    // Nobody signed in: writes the record to the default save. Signed in: to the account
    // save only, then starts the cloud write of the same record.
    static void saveGameData(const GameDataFrom213& data);

    // Logs "Try save to local, path=" with the file's full path and replaces the file with
    // the record. GameError naming the file and the reason; the old file and its backup stay.
    static void saveGameDataToLocalFile(const GameDataFrom213& data, std::string_view path);

    // The record in the file; absent when there is no such file (a first start). A file that
    // cannot be read or decoded is logged with the reason and set aside (kept as
    // "<path>.damaged"), and its backup is read instead; when the backup cannot be read
    // either, the critical error UNREADABLE_SAVE (which raises).
    [[nodiscard]] static std::optional<GameDataFrom213> readGameData(std::string_view path);

    // The account save's name in the data folder: FILE_NAME, "_" and the signed-in
    // player's id; absent when nobody is signed in.
    [[nodiscard]] static std::optional<std::string> accountSaveFile();

    // Whether a save file stands under that name (damaged or not).
    [[nodiscard]] static bool exists(std::string_view path);
    // Removes a save file and its backup, so a later save under that name never falls back
    // on the copy of a save that is gone. True when neither is left.
    static bool deleteSave(std::string_view path);
    // Renames a save file and its backup to another name, replacing the save (and backup)
    // that name had. GameError naming both files when the save cannot be moved; the save
    // keeps its old name then.
    static void moveSave(std::string_view from, std::string_view to);

    // Leaving the account with the progress kept on this device: the account save becomes
    // the default save, the cloud copy is deleted, then the player is logged out (which
    // reloads the game from the default save). Without an account save on the device the
    // default save stays and so does the cloud copy (it holds the only progress of the
    // account); the player is logged out all the same.
    static void moveSaveFromAccountToLocalAndLogout();
};

}  // namespace inkvale
