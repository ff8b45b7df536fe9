// libFuzzer target: any bytes as the event queue file "SUSPENDED_EVENTS.dat". Reading must
// succeed or fail with the game's own GameError; a queue that reads is written back and must
// read back the same, as the next start would read it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/GameError.h"
#include "server/AnalyticData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace inkvale;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AnalyticData read;
    try {
        read = AnalyticData::fromFileText(text);
    } catch (const GameError&) {
        return 0;
    }
    // Writing adds the members a file may leave out, so a file near the size bound may write
    // back over it; that one is refused, as the game would refuse it.
    const std::string written = read.toFileText();
    if (written.size() > AnalyticData::MAX_FILE_BYTES) {
        return 0;
    }
    if (!(AnalyticData::fromFileText(written) == read)) {
        __builtin_trap();
    }
    return 0;
}
