/*
 * Hands each save request, with its scenarios unchanged, to SaveLoader's static save.
 */
#include "SaveLoaderGameSaver.h"

#include "saves/SaveLoader.h"

namespace inkvale {

void SaveLoaderGameSaver::save(const std::optional<LiveScenarios>& scenarios) {
    SaveLoader::save(scenarios);
}

}  // namespace inkvale
