#pragma once

#include <string_view>

#include "persistence/GameDataFrom213.h"
#include "persistence/UserPrefsData.h"

namespace inkvale {

// The save of a first start: 10 ink, 3 bookmarks, 5 eyes, a bottle of 5 refilled every
// 1800 s, the default preferences with a new USER_GUID.
class DefaultProgressInitializer {
public:
    DefaultProgressInitializer() = delete;

    // Builds the first-start record, writes it to the path and returns it; sets the running
    // bottle size and refill interval. A failed write is passed to the caller.
    static GameDataFrom213 processPlayerFirstStart(std::string_view path);
    [[nodiscard]] static GameDataFrom213 makeGameDataForFirstStart();
    [[nodiscard]] static UserPrefsData makeDefaultPrefs();
};

}  // namespace inkvale
