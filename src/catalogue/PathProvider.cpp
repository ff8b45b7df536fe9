/*
 * Holds one set of content paths per process: the folder given to the setter and the two folders
 * joined below it. Every path getter goes through one lookup that throws until the setter has run,
 * so the setter has to come first; hasStreamingAssetsPath asks without risking the exception.
 */
#include "PathProvider.h"

#include <optional>

#include "platform/GameError.h"
#include "platform/Process.h"

namespace inkvale {

namespace {

struct ContentPaths {
    std::filesystem::path streamingAssets;
    std::filesystem::path assetBundles;
    std::filesystem::path catalogue;
};

struct PathProviderState {
    std::optional<ContentPaths> paths;
};

const ContentPaths& paths() {
    const auto& state = Process::current().state<PathProviderState>();
    if (!state.paths) {
        throw GameError(
            "PathProvider: the content folder is not set; call "
            "PathProvider::setStreamingAssetsPath at start");
    }
    // A reference into the process's state: setting the folder again overwrites the paths that
    // earlier callers still refer to.
    return *state.paths;
}

}  // namespace

void PathProvider::setStreamingAssetsPath(const std::filesystem::path& folder) {
    // Computed here, once, so every reader of the paths sees the same text.
    Process::current().state<PathProviderState>().paths =
        ContentPaths{folder, folder / ASSET_BUNDLE_FOLDER_NAME, folder / CATALOGUE_FOLDER_NAME};
}

bool PathProvider::hasStreamingAssetsPath() {
    return Process::current().state<PathProviderState>().paths.has_value();
}

const std::filesystem::path& PathProvider::streamingAssetsPath() {
    return paths().streamingAssets;
}

const std::filesystem::path& PathProvider::ASSET_BUNDLE_PATH() {
    return paths().assetBundles;
}

const std::filesystem::path& PathProvider::cataloguePath() {
    return paths().catalogue;
}

}  // namespace inkvale
