// libFuzzer target: any bytes as the downloaded music bundle (a ustar archive, see
// docs/music-bundle.md). Parsing must succeed or fail with the game's own GameError, and a
// bundle that parses holds only what the checks allow: one to MAX_CLIPS clips with plain
// names, each OGG or WAV audio within its bound.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/GameError.h"
#include "server/MusicBundle.h"

namespace {

bool allowed(const std::string& name, const std::string& clip) {
    using inkvale::MusicBundle;
    const bool plain = !name.empty() && name.find_first_of("/\\") == std::string::npos &&
                       name.find("..") == std::string::npos;
    const bool audio = clip.starts_with("OggS") || (clip.size() >= 12 && clip.starts_with("RIFF") &&
                                                    clip.substr(8, 4) == "WAVE");
    return plain && audio && clip.size() <= MusicBundle::MAX_CLIP_BYTES;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace inkvale;
    try {
        const MusicBundle bundle =
            MusicBundle::parse(std::string_view(reinterpret_cast<const char*>(data), size));
        if (bundle.clips().empty() || bundle.clips().size() > MusicBundle::MAX_CLIPS) {
            __builtin_trap();
        }
        for (const auto& [name, clip] : bundle.clips()) {
            if (!allowed(name, clip) || bundle.clip(name) != &clip) {
                __builtin_trap();
            }
        }
    } catch (const GameError&) {
    }
    return 0;
}
