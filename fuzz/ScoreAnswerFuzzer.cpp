// libFuzzer target: any bytes as the body of a score answer. The conversion must succeed or
// fail with the game's own GameError, and a page that converts holds what the rating screen
// can draw: a list unless the text was empty, and picture names that are decimal numbers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/GameError.h"
#include "platform/Process.h"
#include "server/PlayersScore.h"
#include "server/ScoreClient.h"

namespace {

bool decimal(const std::string& text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    if (at == text.size()) {
        return false;
    }
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace inkvale;
    Process process;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const PlayersScore score = ScoreClient::processJson(text);
        if ((score.playersList() == nullptr) != text.empty()) {
            __builtin_trap();
        }
        if (score.playersList() != nullptr) {
            for (const Player& player : *score.playersList()) {
                if (!decimal(player.picture)) {
                    __builtin_trap();
                }
            }
        }
    } catch (const GameError&) {
    }
    return 0;
}
