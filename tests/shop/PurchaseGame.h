#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessGame.h"
#include "catalogue/AwardControl.h"
#include "catalogue/GameControl.h"
#include "catalogue/RecordingGameSaver.h"
#include "catalogue/Settings.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/DiskDataFolder.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/RecordingLogSink.h"
#include "platform/analytics/RecordingBeaconAnalytics.h"
#include "platform/analytics/RecordingItemAnalytics.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/http/FakeHttpClient.h"
#include "server/AnalyticsClient.h"
#include "server/AnalyticsEndpoints.h"
#include "server/BackendAddresses.h"
#include "server/TempContentFolder.h"
#include "ui/MessageControl.h"

namespace inkvale::test {

// One run of the game on the shipped layouts, as the purchases see it: the main scene open
// with its toast and dialog box, the save loaded (preferences readable, changes reported),
// a bottle of 5 inks, both analytics services and the save writer recorded, the game's
// analytics client queueing its events; the test binds an in-app purchase service of its
// choice. Members made after the game go before it.
class PurchaseGame {
public:
    PurchaseGame() {
        PrefsControl::setPrefsLoaded(true);
        GameControl::setLoading(false);
        Settings::running().inkBottleNum = 5;
        Settings::running().inkReloadTimeSeconds = 1800;
        client = std::make_unique<AnalyticsClient>(
            http,
            AnalyticsEndpoints::fromBackend(
                BackendAddresses("http://127.0.0.1:8000/", "http://127.0.0.1:8000/")),
            dataFolder, "4c2a0b47-5d11-4e0e-9f3a-1b2c3d4e5f60");
        game.load("ScenarioScene");
        MessageControl::startMainScene();
        game.frames(1);
    }
    PurchaseGame(const PurchaseGame&) = delete;
    PurchaseGame& operator=(const PurchaseGame&) = delete;

    static std::int32_t balance(ValueTypeEnum type) { return GameControl::getValue(type); }
    static std::int32_t money() { return balance(ValueTypeEnum::MONEY); }

    // The parameters of every queued analytics event of that name, in order.
    [[nodiscard]] static std::vector<EventParameters> events(std::string_view name) {
        std::vector<EventParameters> found;
        if (const AnalyticData* queue = AnalyticsClient::analyticData()) {
            for (const AnalyticsEvent& event : queue->unsendedEventList) {
                if (event.eventName == name) {
                    found.push_back(event.parameters);
                }
            }
        }
        return found;
    }
    [[nodiscard]] static std::string parameter(const EventParameters& event, std::string_view key) {
        const std::string* value = event.find(key);
        return value != nullptr ? *value : "<missing " + std::string(key) + ">";
    }

    // The toast's text while one shows; empty otherwise.
    [[nodiscard]] static std::string toast() {
        Element* toast = MessageControl::toastElement();
        if (!MessageControl::isToastShowing() || toast == nullptr) {
            return "";
        }
        const Element* text = toast->findIncludingInactive("MessageText");
        return text != nullptr && text->get<Text>() != nullptr ? text->get<Text>()->text : "";
    }

    // The award popup's amount ("x 50"), empty when none is shown.
    [[nodiscard]] std::string awardShown() const {
        Element* popup = AwardControl::instance();
        if (popup == nullptr) {
            return "";
        }
        const Element* number = popup->findIncludingInactive("TextNumber");
        return number != nullptr ? number->get<Text>()->text : "";
    }

    [[nodiscard]] bool logged(std::string_view line) const {
        const std::vector<std::string>& lines = log.infoLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    [[nodiscard]] std::vector<std::string> errorsStartingWith(std::string_view start) const {
        std::vector<std::string> found;
        for (const std::string& line : log.errorLines()) {
            if (line.starts_with(start)) {
                found.push_back(line);
            }
        }
        return found;
    }

    HeadlessGame game{HeadlessGame::shippedContent()};
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    RecordingBeaconAnalytics beacon;
    Binding<BeaconAnalytics> beaconBinding{beacon};
    RecordingItemAnalytics items;
    Binding<ItemAnalytics> itemsBinding{items};
    RecordingGameSaver saver;
    Binding<GameSaver> saverBinding{saver};
    MemoryKeyValueStore playerStore;
    PrefsControl::PlayerStoreBinding playerStoreBinding{playerStore};
    FakeHttpClient http;
    TempContentFolder data;
    DiskDataFolder dataFolder{data.root()};
    std::unique_ptr<AnalyticsClient> client;
};

}  // namespace inkvale::test
