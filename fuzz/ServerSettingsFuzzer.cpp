// libFuzzer target: any bytes as the data folder's "server_settings.json". Reading it must
// succeed or fail with the game's own GameError, and settings that read are usable: base
// addresses of http or https ending in "/", a ping port in 1..65535.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/GameError.h"
#include "platform/MemoryDataFolder.h"
#include "platform/Process.h"
#include "server/ServerSettings.h"

namespace {

bool usableAddress(const std::string& address) {
    return (address.starts_with("http://") || address.starts_with("https://")) &&
           address.ends_with('/');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace inkvale;
    Process process;
    MemoryDataFolder folder("/data");
    folder.addFile(ServerSettings::SETTINGS_FILE,
                   std::string(reinterpret_cast<const char*>(data), size));
    try {
        const ServerSettings settings = ServerSettings::fromArguments({}, &folder);
        if (!usableAddress(settings.serverHost()) || !usableAddress(settings.assetServerHost()) ||
            settings.pingPort() == 0 || settings.pingHost().empty()) {
            __builtin_trap();
        }
    } catch (const GameError&) {
    }
    return 0;
}
