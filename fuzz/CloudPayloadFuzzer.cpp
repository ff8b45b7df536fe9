// libFuzzer target: any bytes as the payload of the cloud saved game "IV_SAVE_DATA", which
// holds the save file's bytes as another device wrote them. Decoding gives a record or fails
// with the game's own GameError. A payload that decodes is what "Загрузить" keeps: written to
// the account save through Saver it must read back the same and quietly, and written to the
// cloud again it must decode to the same record.
//
// The cloud read's own decoding (RemoteLoadHelper::byteArrayToDataObject) is the same byte
// form; until it is built this target decodes with SaveRecordJson, as it will.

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

// The account save of a player whose id is "g-17".
constexpr const char* ACCOUNT_SAVE = "IV_GAME_DATA.dat_g-17";

void require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Process process;
    RecordingLogSink log;
    const Binding<LogSink> logBinding{log};

    GameDataFrom213 record;
    try {
        record = SaveRecordJson::read(bytes, "the cloud copy");
    } catch (const GameError&) {
        return 0;
    }

    MemoryDataFolder folder("/data");
    const Binding<DataFolder> folderBinding{folder};
    Saver::saveGameDataToLocalFile(record, ACCOUNT_SAVE);
    const std::optional<GameDataFrom213> kept = Saver::readGameData(ACCOUNT_SAVE);
    require(kept.has_value() && *kept == record);
    require(log.errorLines().empty());

    const std::string payload = SaveRecordJson::write(record);
    require(SaveRecordJson::read(payload, "the cloud copy again") == record);
    return 0;
}
