#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "FormBody.h"
#include "TempContentFolder.h"
#include "persistence/PrefsControl.h"
#include "platform/AppFocus.h"
#include "platform/Binding.h"
#include "platform/DiskDataFolder.h"
#include "platform/MemoryDataFolder.h"
#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/http/HttpFramePump.h"
#include "platform/log/RecordingErrorReports.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/AppInfo.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/VirtualTimeSource.h"
#include "server/AnalyticsClient.h"
#include "server/AnalyticsEndpoints.h"
#include "server/BackendAddresses.h"

namespace inkvale::test {

// One run of the game as far as the analytics client sees it: a process with its logger
// recorded, a loop on virtual time and, once started, the client. Destroying it and making
// another over the same data folder is a restart.
struct AnalyticsRun {
    Process process;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    VirtualTimeSource time;
    GameLoop loop{time};
    std::unique_ptr<HttpFramePump> pump;
    std::unique_ptr<AnalyticsClient> client;
    std::optional<AnalyticsClient::UserIdReceiverBinding> userIdReceiver;
};

class AnalyticsTest : public ::testing::Test {
protected:
    static constexpr std::string_view BASE = "http://127.0.0.1:8000/";
    static constexpr std::string_view UUID = "0f8fad5b-d9cb-469f-a165-70867728950e";
    static constexpr std::string_view DEVICE_ID = "4c2a0b47-5d11-4e0e-9f3a-1b2c3d4e5f60";

    // Answers wait until the test gives them (reply), so it sees what is in flight.
    AnalyticsTest() {
        http.holdAnswers(true);
        newRun();
    }

    // The backend's own addresses on a local base.
    static AnalyticsEndpoints endpoints() {
        return AnalyticsEndpoints::fromBackend(
            BackendAddresses(std::string(BASE), std::string(BASE)));
    }
    static std::string batchUrl(std::string_view uuid) { return endpoints().eventBatch(uuid); }
    static std::string registerUrl(std::string_view uuid = UUID) {
        return endpoints().registration(uuid, AppInfo::versionText());
    }

    AnalyticsRun& run() { return *run_; }
    RecordingLogSink& log() { return run_->log; }
    static RecordingErrorReports& reports() { return SimpleLogger::defaultErrorReports(); }

    // The save loader's part: the player preferences are there, with this uuid.
    static void loadPrefs(std::string_view uuid = UUID, bool registered = false) {
        PrefsControl::savePlayerPref(PrefsEnum::USER_GUID, uuid);
        PrefsControl::savePlayerPref(PrefsEnum::USER_REGISTRATED, registered);
        PrefsControl::setPrefsLoaded(true);
    }

    AnalyticsClient& startClient(std::string deviceId = std::string(DEVICE_ID)) {
        return startClientOn(dataFolder, std::move(deviceId));
    }
    // The client over another data folder (memoryFolder).
    AnalyticsClient& startClientOn(DataFolder& folder,
                                   std::string deviceId = std::string(DEVICE_ID)) {
        run_->client =
            std::make_unique<AnalyticsClient>(http, endpoints(), folder, std::move(deviceId));
        run_->userIdReceiver.emplace(
            [this](const std::string& id) { receivedUserIds.push_back(id); });
        return *run_->client;
    }

    // A new process over the same data folder and HTTP client.
    void restart() {
        run_.reset();
        newRun();
    }

    // Enough frames for answers given so far to reach their routines and for the routines
    // they start to run.
    void settle() { run_->loop.runFrames(6); }

    // Every request in flight gets this answer; the routines go on with it. Requests sent
    // meanwhile wait for the next reply.
    void reply(long status, const std::string& body = "") {
        http.answerOthers(status, body);
        http.holdAnswers(false);
        run_->loop.frame();
        http.holdAnswers(true);
        settle();
    }
    // From now on every request is answered in the next frame (network on: with this status).
    void answerAll(long status, const std::string& body = "ok") {
        http.setNetworkOn(true);
        http.answerOthers(status, body);
        http.holdAnswers(false);
    }
    void networkOff() {
        http.setNetworkOn(false);
        http.holdAnswers(false);
    }
    static std::string transportError(const std::string& url) {
        return "Couldn't connect to server (" + url + ")";
    }

    [[nodiscard]] std::vector<std::string> urls() const {
        std::vector<std::string> urls;
        urls.reserve(http.requests().size());
        for (const HttpRequest& request : http.requests()) {
            urls.push_back(request.url);
        }
        return urls;
    }
    [[nodiscard]] const HttpRequest& request(std::size_t index) const {
        return http.requests().at(index);
    }
    [[nodiscard]] std::size_t requestCount() const { return http.requests().size(); }

    [[nodiscard]] static std::vector<std::string> queuedNames() {
        std::vector<std::string> names;
        if (const AnalyticData* data = AnalyticsClient::analyticData()) {
            for (const AnalyticsEvent& event : data->unsendedEventList) {
                names.push_back(event.eventName);
            }
        }
        return names;
    }

    [[nodiscard]] bool logged(std::string_view line) const {
        const std::vector<std::string>& lines = run_->log.infoLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    [[nodiscard]] bool loggedStartingWith(std::string_view start) const {
        const std::vector<std::string>& lines = run_->log.infoLines();
        return std::any_of(lines.begin(), lines.end(),
                           [start](const std::string& line) { return line.starts_with(start); });
    }

    [[nodiscard]] std::filesystem::path queueFile() const {
        return data.root() / std::string(AnalyticsClient::FILE_NAME);
    }

    TempContentFolder data;
    DiskDataFolder dataFolder{data.root()};
    MemoryDataFolder memoryFolder{"/data"};
    FakeHttpClient http;
    std::vector<std::string> receivedUserIds;

private:
    void newRun() {
        run_ = std::make_unique<AnalyticsRun>();
        run_->pump = std::make_unique<HttpFramePump>(run_->loop, http);
    }

    std::unique_ptr<AnalyticsRun> run_;
};

}  // namespace inkvale::test
