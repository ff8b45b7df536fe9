#pragma once

#include <filesystem>
#include <string_view>

namespace inkvale {

// Where the game's read-only content lives. app/ (or a test, or a tool) points it at the
// streaming-assets folder, our content/ folder, once at start; everything the game ships is
// found below it.
class PathProvider {
public:
    static constexpr std::string_view ASSET_BUNDLE_FOLDER_NAME = "AssetBundles";
    static constexpr std::string_view CATALOGUE_FOLDER_NAME = "catalogue";

    // Sets the content folder of the current process and computes the paths below it.
    static void setStreamingAssetsPath(const std::filesystem::path& folder);
    [[nodiscard]] static bool hasStreamingAssetsPath();

    // Each fails with a GameError when no content folder was set.
    [[nodiscard]] static const std::filesystem::path& streamingAssetsPath();
    // The content folder joined with "AssetBundles".
    [[nodiscard]] static const std::filesystem::path& ASSET_BUNDLE_PATH();
    // The content folder joined with "catalogue": scenarios.json, authors.json, stories/.
    [[nodiscard]] static const std::filesystem::path& cataloguePath();
};

}  // namespace inkvale
