#include "Saver.h"

#include <string>

#include "persistence/SaveRecordJson.h"
#include "platform/Binding.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

namespace {

// The record in one file, or the reason it cannot be had.
struct Attempt {
    std::optional<GameDataFrom213> data;
    bool missing = false;
    std::string problem;
};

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
    saveGameDataToLocalFile(data, FILE_NAME);
}

void Saver::saveGameDataToLocalFile(const GameDataFrom213& data, std::string_view path) {
    DataFolder& folder = Binding<DataFolder>::current();
    SimpleLogger::Log(LogType::SAVE_LOAD, "Try save to local, path=" + folder.shownPath(path));
    folder.writeFile(path, SaveRecordJson::write(data), AtomicFileWriter::Backup::KEEP_CURRENT);
}

std::optional<GameDataFrom213> Saver::readGameData(std::string_view path) {
    DataFolder& folder = Binding<DataFolder>::current();
    Attempt main = readOne(folder, path);
    if (main.data || main.missing) {
        return std::move(main.data);
    }
    std::string message =
        "Save file " + folder.shownPath(path) + " is damaged (" + main.problem + ")";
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
    SimpleLogger::CriticalError(UNREADABLE_SAVE, GameError(message));
}

}  // namespace inkvale
