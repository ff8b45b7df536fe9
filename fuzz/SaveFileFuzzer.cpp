// libFuzzer target: any bytes as the save file "IV_GAME_DATA.dat". Decoding gives a record or
// fails with the game's own GameError; a record that decodes is written again and reads back
// the same, as the next start would read it. Through Saver, on a data folder in memory: with a
// good backup beside it the start always gets a record (the file's own when it decodes,
// otherwise the backup, with the damaged file set aside); without one, a file that does not
// decode is the critical error and nothing else.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "persistence/SaveRecordJson.h"
#include "platform/Binding.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/MemoryDataFolder.h"
#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "saves/Saver.h"

namespace {

using namespace inkvale;

void require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

GameDataFrom213 goodBackup() {
    GameDataFrom213 data;
    data.quit_time = "03/14/2026 10:00:00";
    data.inc = 4;
    data.save_version = 6;
    data.scenarios = std::vector<ScenarioObjFrom213>{};
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Process process;
    RecordingLogSink log;
    const Binding<LogSink> logBinding{log};

    std::optional<GameDataFrom213> decoded;
    try {
        decoded = SaveRecordJson::read(bytes, "fuzz");
    } catch (const GameError&) {
    }
    if (decoded) {
        const std::string written = SaveRecordJson::write(*decoded);
        const GameDataFrom213 again = SaveRecordJson::read(written, "again");
        require(again == *decoded);
        require(SaveRecordJson::write(again) == written);
    }

    const std::string backup = DataFolder::backupPath(Saver::FILE_NAME);
    {
        MemoryDataFolder folder("/data");
        const Binding<DataFolder> folderBinding{folder};
        folder.addFile(Saver::FILE_NAME, bytes);
        folder.addFile(backup, SaveRecordJson::write(goodBackup()));
        const std::optional<GameDataFrom213> read = Saver::readGameData(Saver::FILE_NAME);
        require(read.has_value());
        if (decoded) {
            require(*read == *decoded);
            require(log.errorLines().empty());
        } else {
            require(*read == goodBackup());
            require(folder.file(Saver::FILE_NAME) == nullptr);
            require(folder.file(DataFolder::setAsidePath(Saver::FILE_NAME, 1)) != nullptr);
        }
    }
    {
        MemoryDataFolder folder("/data");
        const Binding<DataFolder> folderBinding{folder};
        folder.addFile(Saver::FILE_NAME, bytes);
        try {
            const std::optional<GameDataFrom213> read = Saver::readGameData(Saver::FILE_NAME);
            require(decoded.has_value() && read == decoded);
        } catch (const GameError&) {
            require(!decoded.has_value());
        }
    }
    return 0;
}
