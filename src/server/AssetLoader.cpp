/*
 * Reads quest files and scenario background images out of bundle folders and hands music requests
 * to the bound downloader. Both content loads go through open, which lists a folder once into that
 * bundle's slot, then check the listing and let read fetch the bytes. Low-level failures become a
 * GameError naming the bundle, and the public loads wrap that again with the scenario or image,
 * keeping the inner exception as the cause.
 */
#include "AssetLoader.h"

#include <exception>
#include <utility>
#include <vector>

#include "catalogue/GameStaticData.h"
#include "catalogue/PathProvider.h"
#include "platform/Binding.h"
#include "platform/ContentFiles.h"
#include "platform/GameError.h"

namespace inkvale {

namespace {

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

// The lambda asks the catalogue at each name lookup, so constructing the loader reads nothing from
// it.
AssetLoader::AssetLoader(const ContentFiles& files)
    : AssetLoader(files, [](std::string_view scenarioName) {
          return GameStaticData::getScenarioFileName(scenarioName);
      }) {}

// The content files are held by reference and must outlive the loader.
AssetLoader::AssetLoader(const ContentFiles& files, FileNameResolver scenarioFileName)
    : files_(files), scenarioFileName_(std::move(scenarioFileName)) {}

// The returned reference points into the slot and stays valid because no code here resets a slot
// once it is filled. The listing is a snapshot: a file added to the folder after the open is not
// found.
const AssetLoader::Bundle& AssetLoader::open(std::optional<Bundle>& slot,
                                             std::string_view bundleName) {
    if (slot) {
        return *slot;
    }
    Bundle bundle{
        std::string(bundleName),
        std::string(PathProvider::ASSET_BUNDLE_FOLDER_NAME) + "/" + std::string(bundleName),
        {}};
    // Checked before listing so that a missing folder gets its own message.
    if (!files_.directoryExists(bundle.folder)) {
        throw GameError("asset bundle " + inQuotes(bundle.name) + " can't be opened: folder " +
                        inQuotes(bundle.folder) + " not found");
    }
    try {
        const std::vector<std::string> names = files_.listDirectory(bundle.folder);
        bundle.entries.insert(names.begin(), names.end());
    } catch (const std::exception& failure) {
        throw GameError("asset bundle " + inQuotes(bundle.name) + " can't be opened: folder " +
                            inQuotes(bundle.folder) + " can't be listed: " + failure.what(),
                        std::current_exception());
    }
    // Kept only once it opened, so a failed open is tried again by the next call.
    return slot.emplace(std::move(bundle));
}

std::string AssetLoader::read(const Bundle& bundle, std::string_view entry) {
    try {
        return files_.readFile(bundle.folder + "/" + std::string(entry));
    } catch (const std::exception& failure) {
        throw GameError("resource " + inQuotes(entry) + " of asset bundle " +
                            inQuotes(bundle.name) + " can't be read: " + failure.what(),
                        std::current_exception());
    }
}

std::string AssetLoader::loadQuest(std::string_view scenarioName) {
    // Resolved outside the try block, so a failure of the resolver reaches the caller without the
    // "Can't load quest file" wrapping.
    const std::string fileName =
        scenarioFileName_(scenarioName) + std::string(QUEST_FILE_EXTENSION);
    try {
        const Bundle& bundle = open(quests_, QUESTS_BUNDLE);
        if (!bundle.entries.contains(fileName)) {
            throw GameError("resource " + inQuotes(fileName) + " not found in asset bundle " +
                            inQuotes(bundle.name) + " (folder " + inQuotes(bundle.folder) + ")");
        }
        return read(bundle, fileName);
    } catch (const GameError& failure) {
        // Catching GameError is enough for the bundle steps, since open and read turn other
        // standard exceptions into one.
        throw GameError("Can't load quest file " + inQuotes(fileName) + " of scenario " +
                            inQuotes(scenarioName) + ": " + failure.what(),
                        std::current_exception());
    }
}

AssetLoader::ImageAsset AssetLoader::loadScenarioBackgroundAsset(std::string_view imageName) {
    try {
        const Bundle& bundle = open(scenarioImages_, SCENARIO_IMAGES_BUNDLE);
        // The order is the preference: with both castle.svg and castle.png listed, the SVG is
        // returned. A listed SVG that can't be read fails the call; the PNG is not tried then.
        for (const std::string_view extension : {".svg", ".png"}) {
            const std::string entry = std::string(imageName) + std::string(extension);
            if (bundle.entries.contains(entry)) {
                return {bundle.folder + "/" + entry, read(bundle, entry)};
            }
        }
        throw GameError("resource " + inQuotes(std::string(imageName) + ".svg") + " or " +
                        inQuotes(std::string(imageName) + ".png") + " not found in asset bundle " +
                        inQuotes(bundle.name) + " (folder " + inQuotes(bundle.folder) + ")");
    } catch (const GameError& failure) {
        throw GameError(
            "Can't load scenario background image " + inQuotes(imageName) + ": " + failure.what(),
            std::current_exception());
    }
}

std::string AssetLoader::questFileText(std::string_view scenarioName) {
    return loadQuest(scenarioName);
}

bool AssetLoader::hasQuestFile(std::string_view scenarioName) {
    // Resolved before the folder check, so a name the resolver rejects fails even when there is no
    // bundle folder.
    const std::string fileName =
        scenarioFileName_(scenarioName) + std::string(QUEST_FILE_EXTENSION);
    // Without this check open would throw for a missing folder, where the answer here is simply
    // false. The slot stays empty, so a folder that appears later is noticed. Once the bundle is
    // open the folder is not checked again.
    if (!quests_ && !files_.directoryExists(std::string(PathProvider::ASSET_BUNDLE_FOLDER_NAME) +
                                            "/" + std::string(QUESTS_BUNDLE))) {
        return false;
    }
    return open(quests_, QUESTS_BUNDLE).entries.contains(fileName);
}

// Only builds the path: no bundle is opened, and the file need not exist.
std::string AssetLoader::questFileName(std::string_view scenarioName) {
    return std::string(PathProvider::ASSET_BUNDLE_FOLDER_NAME) + "/" + std::string(QUESTS_BUNDLE) +
           "/" + scenarioFileName_(scenarioName) + std::string(QUEST_FILE_EXTENSION);
}

// This is a plain function, not a coroutine, so the binding is looked up and a missing one throws
// at the call itself, before a routine exists to be started.
Routine AssetLoader::loadBackgroundMusic(BackgroundMusicLoader::Callback callback) {
    BackgroundMusicLoader* music = Binding<BackgroundMusicLoader>::bound();
    if (music == nullptr) {
        throw GameError("AssetLoader: no music download is bound for loadBackgroundMusic");
    }
    return music->loadBackgroundMusic(std::move(callback));
}

}  // namespace inkvale
