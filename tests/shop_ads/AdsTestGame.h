#pragma once

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/DiskDataFolder.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/RecordingLogSink.h"
#include "platform/ads/ScriptedAdvertisingService.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/log/RecordingErrorReports.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/AppInfo.h"
#include "server/AnalyticsClient.h"
#include "server/AnalyticsEndpoints.h"
#include "server/BackendAddresses.h"
#include "server/TempContentFolder.h"
#include "shop/AdsControl.h"
#include "shop/PartnerAdControl.h"
#include "ui/MessageControl.h"

namespace inkvale::test {

// The game as the advertising sees it: the main scene on virtual time with its toast, the
// preferences loaded (local ones in memory), the analytics client queueing events (answers
// held, so "ad_shown" stays in the queue to be read), and the scripted advertising service
// behind PartnerAdControl and AdsControl.
class AdsTestGame : public ::testing::Test {
protected:
    AdsTestGame() {
        PrefsControl::savePlayerPref(PrefsEnum::USER_GUID, "9a1c1d2e-0000-4000-8000-00000000ad50");
        PrefsControl::setPrefsLoaded(true);
        http.holdAnswers(true);
        analytics = std::make_unique<AnalyticsClient>(
            http,
            AnalyticsEndpoints::fromBackend(
                BackendAddresses("http://127.0.0.1:8000/", "http://127.0.0.1:8000/")),
            dataFolder, "4c2a0b47-5d11-4e0e-9f3a-1b2c3d4e5f60");
        game.load("ScenarioScene");
        MessageControl::startMainScene();
    }
    // The adapter over the scripted service, found by AdsControl.
    void setUpAds(bool testMode = false) {
        partner = std::make_unique<PartnerAdControl>(ads, testMode);
        AdsControl::setUp();
    }

    // Sets the local wall clock (the offset stays zero).
    void setLocalTime(std::chrono::sys_seconds time) {
        game.host().virtualTime()->setUtc(std::chrono::system_clock::time_point(time));
    }
    void passSeconds(double seconds) { game.clock(seconds); }

    // The "ad_shown" events queued so far, their parameters without the client's stamps.
    [[nodiscard]] static std::vector<std::vector<EventParameters::Entry>> adShownEvents() {
        std::vector<std::vector<EventParameters::Entry>> events;
        const AnalyticData* queue = AnalyticsClient::analyticData();
        if (queue == nullptr) {
            return events;
        }
        for (const AnalyticsEvent& event : queue->unsendedEventList) {
            if (event.eventName != "ad_shown") {
                continue;
            }
            std::vector<EventParameters::Entry> own;
            for (const EventParameters::Entry& entry : event.parameters) {
                if (entry.first == "questName" || entry.first == "author" ||
                    entry.first == "placement" || entry.first == "type") {
                    own.push_back(entry);
                }
            }
            events.push_back(own);
        }
        return events;
    }

    [[nodiscard]] bool logged(std::string_view line) const {
        const std::vector<std::string>& lines = log.infoLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    [[nodiscard]] std::size_t countLogged(std::string_view line) const {
        const std::vector<std::string>& lines = log.infoLines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
    static RecordingErrorReports& reports() { return SimpleLogger::defaultErrorReports(); }

    // The toast's text while one shows, else empty.
    [[nodiscard]] std::string toast() const {
        return MessageControl::isToastShowing() ? game.text("MessageText") : std::string();
    }

    HeadlessGame game;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    MemoryKeyValueStore localStore;
    PrefsControl::LocalStoreBinding localStoreBinding{localStore};
    TempContentFolder data;
    DiskDataFolder dataFolder{data.root()};
    FakeHttpClient http;
    std::unique_ptr<AnalyticsClient> analytics;
    ScriptedAdvertisingService ads;
    std::unique_ptr<PartnerAdControl> partner;
};

}  // namespace inkvale::test
