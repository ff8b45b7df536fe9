#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/loop/Routine.h"
#include "quest_engine/QuestFileSource.h"
#include "server/BackgroundMusicLoader.h"

namespace inkvale {

class ContentFiles;

// The content packed in the game's local asset bundles: the quest files and the scenario
// background images. A bundle is a folder "AssetBundles/<bundle>" of the content files; it
// is opened on first use (the folder checked and its listing kept) and stays open for the
// life of the loader, which app/ keeps for the run. A bundle that cannot be opened fails
// the call and is tried again on the next one.
class AssetLoader final : public QuestFileSource {
public:
    // A scenario's display name to its quest file name (without ".xml").
    using FileNameResolver = std::function<std::string(std::string_view)>;

    static constexpr std::string_view QUESTS_BUNDLE = "quests";
    static constexpr std::string_view SCENARIO_IMAGES_BUNDLE = "scenariobackgroundimages";
    static constexpr std::string_view QUEST_FILE_EXTENSION = ".xml";

    // An image as found: its path relative to the content folder (the extension tells the
    // drawing layer how to decode it) and its bytes.
    struct ImageAsset {
        std::string path;
        std::string bytes;
    };

    // Quest file names come from the catalogue (GameStaticData::getScenarioFileName).
    explicit AssetLoader(const ContentFiles& files);
    // For tests and tools that bring their own scenario names.
    AssetLoader(const ContentFiles& files, FileNameResolver scenarioFileName);

    // The scenario's quest file text, "AssetBundles/quests/<fileName>.xml". Fails with a
    // GameError naming the scenario, the file and the bundle.
    std::string loadQuest(std::string_view scenarioName);

    // The background image "<imageName>.svg", or else "<imageName>.png", of the scenario
    // images bundle. Fails with a GameError naming the image and the bundle.
    ImageAsset loadScenarioBackgroundAsset(std::string_view imageName);

    // The quest engine's way in: the same as loadQuest.
    std::string questFileText(std::string_view scenarioName) override;
    // Whether the quests bundle lists the scenario's file. No bundle folder is no file; a
    // folder that cannot be listed, or a scenario the catalogue does not know, fails with a
    // GameError naming it.
    [[nodiscard]] bool hasQuestFile(std::string_view scenarioName) override;
    // The file loadQuest reads, relative to the content folder:
    // "AssetBundles/quests/<fileName>.xml".
    std::string questFileName(std::string_view scenarioName) override;

    // The waiting routine that fetches the background music bundle (from the cache, else
    // the asset service) and calls back only with a checked bundle, through the music
    // download bound in the current Process (app/ binds a Binding<BackgroundMusicLoader>
    // once the HTTP client and the data folder are there; it outlives the routines it
    // starts). GameError when no music download is bound.
    Routine loadBackgroundMusic(BackgroundMusicLoader::Callback callback);

private:
    struct Bundle {
        std::string name;
        std::string folder;
        std::set<std::string, std::less<>> entries;
    };

    // The open bundle in `slot`, opening it first when it is not open yet.
    const Bundle& open(std::optional<Bundle>& slot, std::string_view bundleName);
    // The bytes of a listed entry of an open bundle.
    std::string read(const Bundle& bundle, std::string_view entry);

    const ContentFiles& files_;
    FileNameResolver scenarioFileName_;
    std::optional<Bundle> quests_;
    std::optional<Bundle> scenarioImages_;
};

}  // namespace inkvale
