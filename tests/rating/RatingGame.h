#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "HeadlessGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/RecordingGameSaver.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/RecordingLogSink.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/analytics/RecordingBackendEvents.h"
#include "platform/analytics/RecordingBeaconAnalytics.h"
#include "platform/analytics/RecordingItemAnalytics.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "rating/RatingBehaviours.h"

namespace inkvale::test {

// One run of the game on a content folder (the shipped one unless told) with the main scene
// open and the save loaded, so the player preferences can be read and balance changes are
// reported; the store page opener, the backend's events, the saves, the logs and the
// analytics services are recorded.
class RatingGame {
public:
    explicit RatingGame(const std::filesystem::path& content = HeadlessGame::shippedContent())
        : game(content) {
        registerRatingBehaviours(game.host().behaviours());
        PrefsControl::setPrefsLoaded(true);
        GameControl::setLoading(false);
        game.load("ScenarioScene");
        game.frames(1);
    }
    RatingGame(const RatingGame&) = delete;
    RatingGame& operator=(const RatingGame&) = delete;

    [[nodiscard]] Element& canvas() const { return game.host().require("CanvasMain"); }

    // A control of the main screen, to see whether the screen under a prompt answers.
    Element& addProbeButton() {
        Element& probe = canvas().addChild("Probe");
        probe.editRectTransform().setStretch();
        probe.add<Image>();
        probe.add<Button>();
        return probe;
    }

    // The children of the canvas so named that are not on their way out.
    [[nodiscard]] int shownIn(std::string_view name) const {
        int count = 0;
        canvas().forEachChild([&count, name](const Element& child) {
            if (child.name() == name && !child.isDestroyed()) {
                ++count;
            }
        });
        return count;
    }

    [[nodiscard]] bool logged(std::string_view errorPart) const {
        for (const std::string& line : log.errorLines()) {
            if (line.find(errorPart) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    static std::int32_t money() { return GameControl::getValue(ValueTypeEnum::MONEY); }

    HeadlessGame game;
    RecordingLogSink log;
    RecordingBeaconAnalytics beacon;
    RecordingItemAnalytics items;
    RecordingGameSaver saver;
    MemoryKeyValueStore playerStore;
    RecordingBackendEvents events;
    RecordingUrlOpener opener;
    Binding<LogSink> logBinding{log};
    Binding<BeaconAnalytics> beaconBinding{beacon};
    Binding<ItemAnalytics> itemsBinding{items};
    Binding<GameSaver> saverBinding{saver};
    PrefsControl::PlayerStoreBinding playerStoreBinding{playerStore};
    Binding<BackendEventSink> eventsBinding{events};
    Binding<UrlOpener> openerBinding{opener};
};

// A content folder in the temporary folder with the shipped main scene and templates, one of
// them replaced by the test's own (for templates the game must survive), removed with this
// object. The main scene holds templates of its own, so they all come along.
class TemplateContent {
public:
    TemplateContent(std::string_view templateFile, std::string_view xml) {
        namespace fs = std::filesystem;
        static int made = 0;
        folder_ =
            fs::temp_directory_path() /
            ("inkvale-rating-content-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::error_code error;
        fs::remove_all(folder_, error);
        fs::create_directories(folder_ / "scenes", error);
        if (!error) {
            fs::copy_file(fs::path(INKVALE_CONTENT_DIR) / "scenes" / "ScenarioScene.xml",
                          folder_ / "scenes" / "ScenarioScene.xml", error);
        }
        if (!error) {
            fs::copy(fs::path(INKVALE_CONTENT_DIR) / "prefabs", folder_ / "prefabs",
                     fs::copy_options::recursive, error);
        }
        if (error) {
            throw GameError("Cannot make the content folder " + folder_.string() + ": " +
                            error.message());
        }
        std::ofstream(folder_ / "prefabs" / templateFile) << xml;
    }
    ~TemplateContent() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TemplateContent(const TemplateContent&) = delete;
    TemplateContent& operator=(const TemplateContent&) = delete;

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace inkvale::test
