// libFuzzer target: any bytes as the payload of the cloud saved game "IV_SAVE_DATA", which
// holds the save file's bytes as another device wrote them. The cloud read's decoding
// (RemoteLoadHelper::byteArrayToDataObject) gives a record or fails with the game's own
// GameError. A payload that decodes is what "Загрузить" keeps: written to the account save
// through Saver it must read back the same and quietly, and written to the cloud again
// (RemoteSaveHelper::ObjectToByteArray) it must decode to the same record.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Binding.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/MemoryDataFolder.h"
#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "saves/RemoteLoadHelper.h"
#include "saves/RemoteSaveHelper.h"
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
        record = RemoteLoadHelper::byteArrayToDataObject(bytes);
    } catch (const GameError&) {
        return 0;
    }

    MemoryDataFolder folder("/data");
    const Binding<DataFolder> folderBinding{folder};
    Saver::saveGameDataToLocalFile(record, ACCOUNT_SAVE);
    const std::optional<GameDataFrom213> kept = Saver::readGameData(ACCOUNT_SAVE);
    require(kept.has_value() && *kept == record);
    require(log.errorLines().empty());

    const std::optional<std::string> payload = RemoteSaveHelper::ObjectToByteArray(record);
    require(payload.has_value() && RemoteLoadHelper::byteArrayToDataObject(*payload) == record);
    return 0;
}
