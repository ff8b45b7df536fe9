/*
 * Writes the save record to a local file chosen by sign-in state and reads it back, going to the
 * backup when the main file is damaged. saveGameData picks between the default save and the
 * account save, and the cloud write follows the local one. readGameData tells a missing file from
 * a damaged one through readOne. The move and delete methods treat a save and its backup as a
 * pair, so that a backup does not end up beside a save it does not belong to.
 */
#include "Saver.h"

#include <string>

#include "persistence/SaveRecordJson.h"
#include "platform/Binding.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/log/SimpleLogger.h"
#include "saves/AuthenticationControl.h"
#include "saves/RemoteSaveHelper.h"

namespace inkvale {

namespace {

// The record in one file, or the reason it cannot be had.
struct Attempt {
    // Set only when the file was read and decoded; otherwise either missing is true or problem
    // holds the reason.
    std::optional<GameDataFrom213> data;
    bool missing = false;
    std::string problem;
};

// Turns a decoding failure into the text of problem instead of letting it through, so readGameData
// can still go on to the backup.
Attempt readOne(const DataFolder& folder, std::string_view path) {
    const DataFolder::Read read = folder.readFile(path, Saver::MAX_SAVE_BYTES);
    switch (read.outcome) {
        case DataFolder::Read::Outcome::MISSING:
            return {.data = std::nullopt, .missing = true, .problem = {}};
        case DataFolder::Read::Outcome::READ:
            break;
        default:
            return {.data = std::nullopt, .missing = false, .problem = read.problem};
    }
    try {
        return {.data = SaveRecordJson::read(read.bytes, folder.shownPath(path)),
                .missing = false,
                .problem = {}};
    } catch (const std::exception& failure) {
        return {.data = std::nullopt, .missing = false, .problem = failure.what()};
    }
}

}  // namespace

void Saver::saveGameData(const GameDataFrom213& data) {
    if (!AuthenticationControl::isAuthenticated()) {
        saveGameDataToLocalFile(data, FILE_NAME);
        return;
    }
    const std::optional<std::string> account = accountSaveFile();
    // Falling back on FILE_NAME here would overwrite the save kept from before the sign-in, so the
    // write fails instead.
    if (!account) {
        throw GameError(
            "The player is signed in, but the cloud service names no player: there is no "
            "account save to write");
    }
    // The default save stays as the player left it before signing in.
    saveGameDataToLocalFile(data, *account);
    // Reached only when the local write did not throw, so the cloud is not given a record that
    // this device failed to store.
    RemoteSaveHelper::tryToSave(data);
}

void Saver::saveGameDataToLocalFile(const GameDataFrom213& data, std::string_view path) {
    DataFolder& folder = Binding<DataFolder>::current();
    SimpleLogger::Log(LogType::SAVE_LOAD, "Try save to local, path=" + folder.shownPath(path));
    folder.writeFile(path, SaveRecordJson::write(data), AtomicFileWriter::Backup::KEEP_CURRENT);
}

std::optional<GameDataFrom213> Saver::readGameData(std::string_view path) {
    DataFolder& folder = Binding<DataFolder>::current();
    Attempt main = readOne(folder, path);
    // A missing file ends the read here without a look at the backup: it counts as a first start,
    // not as damage.
    if (main.data || main.missing) {
        // data is a member of a local, which a plain return would copy; the move avoids copying
        // the whole record.
        return std::move(main.data);
    }
    std::string message =
        "Save file " + folder.shownPath(path) + " is damaged (" + main.problem + ")";
    // The damaged file is moved away before the next save, which would otherwise keep it as the
    // backup in place of the good copy. A failure to move it is only added to the message, and the
    // backup is tried all the same.
    try {
        message += ", kept as " + folder.shownPath(folder.setAside(path));
    } catch (const std::exception& failure) {
        message += std::string(", and could not be set aside: ") + failure.what();
    }
    const std::string backup = DataFolder::backupPath(path);
    Attempt fallback = readOne(folder, backup);
    if (fallback.data) {
        SimpleLogger::Error(message + std::string(BACKUP_USED));
        return std::move(fallback.data);
    }
    message += fallback.missing ? ", and it has no backup"
                                : "; its backup " + folder.shownPath(backup) +
                                      " cannot be read either (" + fallback.problem + ")";
    // Both copies failed, so the message by now names the damaged file, where it was kept and what
    // is wrong with the backup.
    SimpleLogger::CriticalError(UNREADABLE_SAVE, GameError(message));
}

std::optional<std::string> Saver::accountSaveFile() {
    const std::optional<std::string> player = AuthenticationControl::playerId();
    if (!player) {
        return std::nullopt;
    }
    // For a player id of 42 the name is "IV_GAME_DATA.dat_42".
    return std::string(FILE_NAME) + "_" + *player;
}

bool Saver::exists(std::string_view path) {
    // A bound of 0 reads nothing of a file that is there; only a missing one is MISSING.
    return Binding<DataFolder>::current().readFile(path, 0).outcome !=
           DataFolder::Read::Outcome::MISSING;
}

bool Saver::deleteSave(std::string_view path) {
    DataFolder& folder = Binding<DataFolder>::current();
    const bool save = folder.removeFile(path);
    // Done in its own statement, not behind a &&, so the backup is removed even when removing the
    // save failed.
    const bool backup = folder.removeFile(DataFolder::backupPath(path));
    return save && backup;
}

// The two names must differ, because the target is deleted before the rename. The source is
// checked first, so a missing source does not cost the target its save.
void Saver::moveSave(std::string_view from, std::string_view to) {
    DataFolder& folder = Binding<DataFolder>::current();
    const std::string shown =
        "Can't move the save " + folder.shownPath(from) + " to " + folder.shownPath(to) + ": ";
    if (!exists(from)) {
        throw GameError(shown + "there is no such file");
    }
    if (!deleteSave(to)) {
        throw GameError(shown + "the save under that name cannot be removed");
    }
    // The save goes before its backup: if this rename throws, both are still together under the
    // old name.
    folder.rename(from, to);
    const std::string fromBackup = DataFolder::backupPath(from);
    if (!exists(fromBackup)) {
        return;
    }
    try {
        folder.rename(fromBackup, DataFolder::backupPath(to));
    } catch (const std::exception& failure) {
        // The save itself moved; only its fallback copy is left behind under the old name.
        SimpleLogger::Error("The backup of the save " + folder.shownPath(from) +
                                " stayed behind when the save moved to " + folder.shownPath(to),
                            failure);
    }
}

void Saver::moveSaveFromAccountToLocalAndLogout() {
    const std::optional<std::string> account =
        AuthenticationControl::isAuthenticated() ? accountSaveFile() : std::nullopt;
    if (!account) {
        SimpleLogger::Error("Attempt to move save from account without authorized user");
        return;
    }
    // Decides the fate of the cloud copy below: it is deleted only after the account save has
    // become the default save.
    bool moved = false;
    try {
        DataFolder& folder = Binding<DataFolder>::current();
        // Checked before the default save goes, so a missing account save never costs the
        // device its own progress.
        if (!exists(*account)) {
            // Caught by the handler below, so this case also ends in a plain logout with the
            // default save untouched.
            throw GameError("there is no account save " + folder.shownPath(*account) +
                            " on this device");
        }
        // The default save (and its backup) make way for the account's.
        moveSave(*account, FILE_NAME);
        SimpleLogger::Log(LogType::SAVE_LOAD, "Local user save file renamed to default");
        moved = true;
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The account save was not moved to the device; the cloud copy is kept",
                            failure);
    }
    if (moved) {
        RemoteSaveHelper::deleteSaveFromAccountAndLogout();
    } else {
        // The cloud copy may be the account's only progress now: it stays.
        AuthenticationControl::logOut();
    }
}

}  // namespace inkvale
