/*
 * Drives the analytics client end to end against a loopback HTTP server and checks which events
 * the server received and which wait in a file on disk. Backend records the decoded batches, while
 * GameRun wires a headless game, the HTTP client and the analytics together and polls the server
 * from the game's own frames, so requests progress as frames run. The tests build several runs one
 * after another over one Backend and one data folder, which stands for restarting the game. A run
 * has to load its save before events go out under the player's id.
 */
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FormBody.h"
#include "HeadlessGame.h"
#include "TempContentFolder.h"
#include "persistence/PrefsControl.h"
#include "platform/AppFocus.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Binding.h"
#include "platform/DiskDataFolder.h"
#include "platform/FakeDeviceIdentity.h"
#include "platform/RecordingLogSink.h"
#include "platform/analytics/EventEnum.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/OutstandingRequests.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/HttpFramePump.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/AppInfo.h"
#include "server/AnalyticData.h"
#include "server/AnalyticsBinding.h"
#include "server/BackendAddresses.h"
#include "support/LoopbackHttpServer.h"

namespace inkvale::test {
namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

constexpr std::string_view UUID = "9b2e61c4-3d8a-4f0b-8c6e-2a4d5f7e9b13";

// The backend on loopback: it registers the player and keeps every event batch it gets.
class Backend {
public:
    // The batch handler captures this, so a Backend has to stay at one address while its server
    // can be polled. It appends to bodies and contentTypes together, which keeps the same index in
    // both for one request.
    Backend() {
        server.route("GET", "/android/api/v1/register/" + std::string(UUID), 200, "1001");
        server.route("POST", "/android/api/v2/event/" + std::string(UUID) + "/batch",
                     [this](const LoopbackHttpServer::Request& request) {
                         bodies.push_back(formDecoded(request.body));
                         contentTypes.push_back(request.headers.count("content-type") != 0
                                                    ? request.headers.at("content-type")
                                                    : std::string());
                         return LoopbackHttpServer::Response{200, "stored"};
                     });
    }

    // Flattens the batches in arrival order, then the events in batch order, so a test sees the
    // names but not how they were grouped: batches [a, b] and [c] give a, b, c.
    [[nodiscard]] Names storedNames() const {
        Names names;
        for (const std::string& body : bodies) {
            const Json request = Json::parse(body);
            for (const Json& event : request.at("events")) {
                names.push_back(event.at("eventName").get<std::string>());
            }
        }
        return names;
    }

    LoopbackHttpServer server;
    std::vector<std::string> bodies;
    std::vector<std::string> contentTypes;
};

// One run of the game: the engine on virtual time with the shipped content, the real HTTP
// client, the analytics bound as app/ binds them, and the save loader's steps.
class GameRun {
public:
    // The frame callback holds the backend by reference, so the backend must outlive the run. Both
    // backend addresses point at the same loopback server.
    GameRun(Backend& backend, const std::filesystem::path& dataFolder) : folder(dataFolder) {
        pump = std::make_unique<HttpFramePump>(game.host().loop(), http);
        game.host().loop().onFrame([&backend] { backend.server.poll(); });
        analytics = std::make_unique<AnalyticsBinding>(
            http, BackendAddresses(backend.server.baseUrl(), backend.server.baseUrl()), folder,
            device);
        outstanding.emplace([this] {
            // The count is clamped at zero before the cast, because a negative int would turn into
            // a huge size_t and the wait would not end.
            return static_cast<std::size_t>(std::max(http.inFlight(), 0)) +
                   analytics->client().waitingRoutines();
        });
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // The preferences are filled in before they are marked as loaded, and the client's check comes
    // last since it needs the id and the registration flag. With registered false the player is
    // registered on the way, which the first test confirms by reading the flag back.
    void loadSave(bool registered) {
        PrefsControl::savePlayerPref(PrefsEnum::USER_GUID, UUID);
        PrefsControl::savePlayerPref(PrefsEnum::USER_REGISTRATED, registered);
        PrefsControl::setPrefsLoaded(true);
        AnalyticsClient::checkRegisterAndSendUnsendedEventsAndSaveIfFail();
    }

    // Frames until the analytics routines have their answers (real sockets take real time).
    void settle() {
        // The deadline is in real time because the game's clock is virtual. ASSERT_LT leaves
        // settle() alone on failure, so the calling test carries on to its own checks.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        game.frames(2);
        while (analytics->client().waitingRoutines() > 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no answer from loopback";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            game.frames(1);
        }
        game.frames(2);
    }

    // Members are destroyed from the bottom up, so the order matters: outstanding goes before the
    // analytics and http its lambda reads, and analytics goes before the http, folder and device
    // it was built with.
    DiskDataFolder folder;
    FakeDeviceIdentity device{"0123456789abcdef0123456789abcdef"};
    HeadlessGame game;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    CurlHttpClient http;
    std::unique_ptr<HttpFramePump> pump;
    std::unique_ptr<AnalyticsBinding> analytics;
    // What a script's settle waits for, as the game binds it.
    std::optional<OutstandingRequestsBinding> outstanding;

    // Runs an automation script on this run's engine; its exit code.
    int script(const std::string& text) {
        std::istringstream in(text);
        std::ostringstream out;
        std::ostringstream errors;
        ScriptRunner runner(game.host(), out, errors);
        const int code = runner.run(in, "quit.txt");
        // Kept in a member so that a failed check on the exit code can print what the script
        // complained about.
        scriptErrors = errors.str();
        return code;
    }
    std::string scriptErrors;
};

// Gives the queued names in file order. The read must succeed, so an emptied queue is expected to
// leave a file with an empty list, not to remove the file.
Names queuedInFile(const std::filesystem::path& file) {
    Names names;
    for (const AnalyticsEvent& event :
         AnalyticData::fromFileText(AtomicFileWriter::read(file).value()).unsendedEventList) {
        names.push_back(event.eventName);
    }
    return names;
}

TEST(AnalyticsHeadlessTest, EventsReachTheBackendSurviveARestartWhileItIsDownAndArriveLater) {
    TempContentFolder data;
    Backend backend;
    const std::filesystem::path queueFile = data.root() / "SUSPENDED_EVENTS.dat";
    {
        GameRun run(backend, data.root());
        AppFocus::current().report(AppFocusChange::FocusGained);
        run.loadSave(false);
        run.settle();
        ASSERT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::USER_REGISTRATED));
        AnalyticsClient::sendEvent(EventEnum::quest_started,
                                   {{"questName", "Пропавший караван"}, {"inkUsed", "True"}});
        // A logged error becomes an analytics event of its own, named error in the check below.
        SimpleLogger::Error("Не найден объект: QuestPanel");
        run.settle();
        ASSERT_EQ(backend.storedNames(), (Names{"quest_started", "error"}));

        // The wire format as the backend reads it: compact JSON in member order, Russian
        // text as it is, form-encoded on the way.
        const std::string& body = backend.bodies.back();
        EXPECT_EQ(Json::parse(body).dump(), body);
        EXPECT_NE(body.find(R"("questName":"Пропавший караван")"), std::string::npos) << body;
        const Json event = Json::parse(body).at("events").at(0);
        Names members;
        for (const auto& member : event.items()) {
            members.push_back(member.key());
        }
        EXPECT_EQ(members, (Names{"eventName", "cdate", "eventGuid", "appVersion", "parameters"}));
        EXPECT_EQ(event.at("appVersion"), std::string(AppInfo::versionText()));
        EXPECT_EQ(event.at("eventGuid"), event.at("parameters").at("event_guid"));
        EXPECT_EQ(backend.contentTypes.back(), "application/x-www-form-urlencoded");

        // Stopped before the next send, so quest_passed and the session report caused by losing
        // focus both have to end up in the file.
        backend.server.stop();
        AnalyticsClient::sendEvent(EventEnum::quest_passed, {{"questName", "Пропавший караван"}},
                                   true);
        run.settle();
        run.game.wait(30.0);
        AppFocus::current().report(AppFocusChange::FocusLost);
        run.settle();
        EXPECT_EQ(queuedInFile(queueFile), (Names{"quest_passed", "game_session"}));
    }
    {
        // Restarted with the backend still down: the events stay in the file.
        GameRun run(backend, data.root());
        run.loadSave(true);
        run.settle();
        // The failed resend must neither drop the two events nor queue them twice.
        EXPECT_EQ(queuedInFile(queueFile), (Names{"quest_passed", "game_session"}));

        // This run took its address while the server was down, so the server has to come back on
        // the same one for the events to arrive.
        backend.server.start();
        AppFocus::current().report(AppFocusChange::FocusGained);
        AppFocus::current().report(AppFocusChange::FocusLost);
        run.settle();
        // The backend outlives both runs, so the first two names are from before the restart. Then
        // come the two queued events, and the last game_session is from the focus gained and lost
        // just above.
        EXPECT_EQ(backend.storedNames(), (Names{"quest_started", "error", "quest_passed",
                                                "game_session", "game_session"}));
        EXPECT_TRUE(queuedInFile(queueFile).empty());
    }
}

// Nothing is lost across a quit: a backend that takes the batch and never answers, then one
// that is down, then one that is up and takes everything, as a script that waits on real
// time for the answers sees it.
TEST(AnalyticsHeadlessTest, EventsCutOffAtQuitWaitInTheFileUntilABackendTakesThem) {
    TempContentFolder data;
    Backend backend;
    const std::filesystem::path queueFile = data.root() / "SUSPENDED_EVENTS.dat";
    {
        GameRun run(backend, data.root());
        run.loadSave(true);
        run.settle();
        AppFocus::current().report(AppFocusChange::FocusGained);
        AnalyticsClient::sendEvent(EventEnum::quest_passed, {{"questName", "Пропавший караван"}});
        // No frame runs between the send and this call, so the server is not polled in between and
        // the batch meets a backend that already withholds its answers.
        backend.server.holdAnswers(true);
        run.analytics->client().finishBeforeQuit(run.game.host().loop());
        // One routine still waiting shows that finishBeforeQuit returns without the answer, and
        // the file must hold the events by then.
        EXPECT_EQ(run.analytics->client().waitingRoutines(), 1U);
        EXPECT_EQ(queuedInFile(queueFile), (Names{"quest_passed", "game_session"}));
    }
    backend.server.stop();
    // The hold is lifted while the server is down, so the third run finds a backend that answers.
    backend.server.holdAnswers(false);
    {
        GameRun run(backend, data.root());
        run.loadSave(true);
        AnalyticsClient::sendEvent(EventEnum::rate_us, {{"action", "rated"}});
        run.analytics->client().finishBeforeQuit(run.game.host().loop());
        // The quit's own session report joins them.
        EXPECT_EQ(queuedInFile(queueFile),
                  (Names{"quest_passed", "game_session", "rate_us", "game_session"}));
    }
    backend.server.start();
    {
        GameRun run(backend, data.root());
        run.loadSave(true);
        EXPECT_EQ(run.script("settle 10\n"), 0) << run.scriptErrors;
        // Four names exactly: had the batch held in the first run been recorded as well, its
        // events would show up twice here.
        EXPECT_EQ(backend.storedNames(),
                  (Names{"quest_passed", "game_session", "rate_us", "game_session"}));
        EXPECT_TRUE(queuedInFile(queueFile).empty());
    }
}

TEST(AnalyticsHeadlessTest, OverLoopbackOnly200ConfirmsAndEachUuidGetsItsOwnBatchInOrder) {
    constexpr std::string_view OTHER = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    TempContentFolder data;
    Backend backend;
    // The other player's batches are refused once with 201, then taken.
    int otherTries = 0;
    // The handlers write to these locals by reference. The server is polled from the run's frames,
    // and the run is declared last and so destroyed first.
    std::vector<std::string> otherBodies;
    backend.server.route(
        "POST", "/android/api/v2/event/" + std::string(OTHER) + "/batch",
        [&](const LoopbackHttpServer::Request& request) {
            otherBodies.push_back(formDecoded(request.body));
            // The counter goes up before the comparison: the first batch makes it 1 and gets 201,
            // the second makes it 2 and gets 200.
            return LoopbackHttpServer::Response{++otherTries == 1 ? 201L : 200L, "seen"};
        });
    std::vector<std::string> anonymous;
    backend.server.route("POST", "/android/api/v2/event/_data_not_loaded_/batch",
                         [&](const LoopbackHttpServer::Request& request) {
                             anonymous.push_back(formDecoded(request.body));
                             return LoopbackHttpServer::Response{200, ""};
                         });

    GameRun run(backend, data.root());
    // Sent before the save is loaded, so it goes to the _data_not_loaded_ address instead of a
    // player's.
    AnalyticsClient::sendEvent(EventEnum::start_quest_answer, {{"text", "Налево"}});
    run.game.frames(20);
    // Stops as soon as the batch is in, or after 200 tries of at least a millisecond each, when
    // the assertion below reports the failure.
    for (int i = 0; i < 200 && anonymous.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        run.game.frames(1);
    }
    ASSERT_EQ(anonymous.size(), 1U);
    // The whole parameters object is compared, so this also shows that no event_guid was added,
    // unlike the event sent for a loaded player in the first test.
    EXPECT_EQ(Json::parse(anonymous[0]).at("events").at(0).at("parameters").dump(),
              R"({"text":"Налево"})");

    run.loadSave(true);
    // The id is switched for one send and then put back, so two events of different players wait
    // together. Each must go out under the id that was current when it was sent.
    PrefsControl::savePlayerPref(PrefsEnum::USER_GUID, OTHER);
    AnalyticsClient::sendEvent(EventEnum::quest_bought, {{"money", "15"}});
    PrefsControl::savePlayerPref(PrefsEnum::USER_GUID, UUID);
    AnalyticsClient::sendEvent(EventEnum::rate_us, {{"action", "rated"}}, true);
    run.settle();
    const std::vector<LoopbackHttpServer::Request>& requests = backend.server.requests();
    ASSERT_GE(requests.size(), 3U);
    // Index 0 is the anonymous batch, so the two players' batches follow at 1 and 2 in the order
    // of sending.
    EXPECT_EQ(requests[1].path, "/android/api/v2/event/" + std::string(OTHER) + "/batch");
    EXPECT_EQ(requests[2].path, "/android/api/v2/event/" + std::string(UUID) + "/batch");
    // The refusal of the other player's batch does not hold back this one.
    EXPECT_EQ(backend.storedNames(), Names{"rate_us"});
    EXPECT_TRUE(
        run.log.infoLines().end() !=
        std::find(run.log.infoLines().begin(), run.log.infoLines().end(),
                  "Events are NOT uploaded, server response: status = 201, message = seen"));

    // The same call that loading the save makes also retries what was refused.
    AnalyticsClient::checkRegisterAndSendUnsendedEventsAndSaveIfFail();
    run.settle();
    ASSERT_EQ(otherBodies.size(), 2U);
    // The retry repeats the first body byte for byte, so the event keeps its guid and date and is
    // not built anew.
    EXPECT_EQ(otherBodies[1], otherBodies[0]);
    EXPECT_EQ(otherTries, 2);
    EXPECT_TRUE(AnalyticsClient::analyticData()->unsendedEventList.empty());
}

}  // namespace
}  // namespace inkvale::test
