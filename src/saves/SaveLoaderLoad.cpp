#include "platform/GameError.h"
#include "saves/SaveLoader.h"

namespace inkvale {

// Applying a loaded record to the running game.

void SaveLoader::load(const GameDataFrom213& /*gd*/) {
    throw GameError("SaveLoader::load is not built yet");
}

void SaveLoader::migrateFrom304(std::int32_t /*lastPlayedVersion*/) {
    throw GameError("SaveLoader::migrateFrom304 is not built yet");
}

}  // namespace inkvale
