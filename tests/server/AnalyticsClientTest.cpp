/*
 * Tests the analytics client from the report of an event to the answer of the backend. An event is
 * stamped and queued, an occasion such as an urgent event, a loss of focus or the quit starts a
 * pass, and the pass registers the user if needed and posts the queue in batches, one for each
 * user guid. Events leave the queue for good on status 200; otherwise they return to the list and
 * to the queue file, which a later run reads. The preferences have to be loaded before passes run,
 * and several tests restart the client to follow the file from run to run.
 */
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalyticsTestRun.h"
#include "platform/AtomicFileWriter.h"
#include "platform/analytics/EventEnum.h"
#include "server/AnalyticData.h"

namespace inkvale::test {
namespace {

using Json = nlohmann::ordered_json;

// The body is form-encoded, so it has to be decoded before it is JSON. The ordered JSON type keeps
// members in the order they were sent, which lets a test compare a dump as text.
Json bodyOf(const HttpRequest& request) {
    return Json::parse(formDecoded(request.body));
}

std::vector<std::string> eventNamesIn(const HttpRequest& request) {
    std::vector<std::string> names;
    // Kept in a variable because the loop walks a reference into it; a temporary could be gone
    // before the first step.
    const Json body = bodyOf(request);
    for (const Json& event : body.at("events")) {
        names.push_back(event.at("eventName").get<std::string>());
    }
    return names;
}

// A missing file throws with its path, so that a test cannot mistake it for an empty queue.
AnalyticData readQueueFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = AtomicFileWriter::read(file);
    if (!text) {
        throw std::runtime_error("no queue file at " + file.string());
    }
    return AnalyticData::fromFileText(*text);
}

std::vector<std::string> namesOf(const std::vector<AnalyticsEvent>& events) {
    std::vector<std::string> names;
    names.reserve(events.size());
    for (const AnalyticsEvent& event : events) {
        names.push_back(event.eventName);
    }
    return names;
}

using Names = std::vector<std::string>;

// --- Reporting before and after the preferences -----------------------------------------

TEST_F(AnalyticsTest, BeforeThePreferencesAnEventGoesOutAloneToTheNotLoadedAddress) {
    // The test looks for a line with the sent body in the log, so debug logging is switched on
    // before the event goes out.
    SimpleLogger::activeLogs().push_back(LogType::DEBUG);
    startClient();
    // The preferences are not loaded yet, so the event is posted at once although it is not marked
    // urgent.
    AnalyticsClient::sendEvent(EventEnum::start_quest_answer, {{"text", "Я пойду один"}}, false);

    ASSERT_EQ(requestCount(), 1U);
    const HttpRequest anonymous = request(0);
    EXPECT_EQ(anonymous.method, HttpMethod::Post);
    EXPECT_EQ(anonymous.url, "http://127.0.0.1:8000/android/api/v2/event/_data_not_loaded_/batch");
    const Json event = bodyOf(anonymous).at("events").at(0);
    EXPECT_EQ(event.at("eventName"), "start_quest_answer");
    // Milliseconds since the Unix epoch, sent as a string: 1767225600000 is midnight UTC on 1
    // January 2026.
    EXPECT_EQ(event.at("cdate"), "1767225600000");
    // The pattern is that of a random UUID, version 4: the third group begins with 4 and the
    // fourth with 8, 9, a or b.
    EXPECT_TRUE(
        std::regex_match(event.at("eventGuid").get<std::string>(),
                         std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                    "[0-9a-f]{12}")));
    EXPECT_EQ(event.at("appVersion"), std::string(AppInfo::versionText()));
    // The caller's map unchanged: no stamps.
    EXPECT_EQ(event.at("parameters").dump(), R"({"text":"Я пойду один"})");
    EXPECT_TRUE(logged("Sending event now:\n" + formDecoded(anonymous.body)));
    // Sent form-encoded: the braces, quotes and colons escaped, the Russian bytes too.
    EXPECT_TRUE(anonymous.body.starts_with("%7b%22events%22%3a%5b%7b%22eventName%22%3a%22"))
        << anonymous.body;
    EXPECT_EQ(anonymous.body.find_first_of("{}\": "), std::string::npos) << anonymous.body;

    // Not queued, not repeated, not written.
    loadPrefs();
    // The occasion registers the user, and the pass after it has nothing to post. Had the
    // anonymous event been queued too, a batch address would follow the registration here.
    AnalyticsClient::checkRegisterAndSendUnsendedEventsAndSaveIfFail();
    reply(200, "77");
    EXPECT_EQ(urls(), (Names{anonymous.url, registerUrl()}));
    EXPECT_TRUE(readQueueFile(queueFile()).unsendedEventList.empty());
}

TEST_F(AnalyticsTest, QueuedEventsGetTheStampsInOrderReplacingTheCallersValues) {
    // The extra 123 ms show that the stamp keeps milliseconds and is not cut to whole seconds.
    run().time.setUtc(
        std::chrono::system_clock::time_point(std::chrono::milliseconds(1767225600123)));
    loadPrefs();
    startClient();
    // The caller sets two of the stamped names himself. Those values are replaced where they
    // stand, second and third, and the two missing stamps are added at the end: four entries
    // become six.
    AnalyticsClient::sendEvent(
        EventEnum::quest_passed,
        {{"questName", "Башня"}, {"cdate", "caller's"}, {"app_version", "9.9"}, {"score", "40"}});

    ASSERT_EQ(queuedNames(), Names{"quest_passed"});
    // A copy, not a reference: the second event below is added to the same list, which may move
    // its elements and leave the entries taken here dangling.
    const AnalyticsEvent event = AnalyticsClient::analyticData()->unsendedEventList.front();
    // This guid is the user's and decides which batch the event goes into. The event_guid among
    // the parameters belongs to the event alone.
    EXPECT_EQ(event.guid, std::string(UUID));
    const std::vector<EventParameters::Entry>& entries = event.parameters.entries();
    ASSERT_EQ(entries.size(), 6U);
    EXPECT_EQ(entries[0], (EventParameters::Entry{"questName", "Башня"}));
    EXPECT_EQ(entries[1], (EventParameters::Entry{"cdate", "1767225600123"}));
    EXPECT_EQ(entries[2],
              (EventParameters::Entry{"app_version", std::string(AppInfo::versionText())}));
    EXPECT_EQ(entries[3], (EventParameters::Entry{"score", "40"}));
    EXPECT_EQ(entries[4], (EventParameters::Entry{"event_name", "quest_passed"}));
    EXPECT_EQ(entries[5].first, "event_guid");
    // 32 hexadecimal digits and four hyphens.
    EXPECT_EQ(entries[5].second.size(), 36U);
    // Not urgent: nothing sent yet.
    EXPECT_TRUE(http.requests().empty());

    AnalyticsClient::sendEvent(EventEnum::quest_passed, {});
    const AnalyticsEvent& second = AnalyticsClient::analyticData()->unsendedEventList.back();
    // A second event of the same kind still gets an id of its own.
    EXPECT_NE(*second.parameters.find("event_guid"), entries[5].second);
}

TEST_F(AnalyticsTest, WithoutAClientOrAReadableQueueEventsAreDroppedAndLogged) {
    AnalyticsClient::sendEvent(EventEnum::rate_us, {{"action", "never"}});
    EXPECT_TRUE(loggedStartingWith("Error during sending event.Can't find AnalyticsClient"));

    // With the preferences loaded the event is no longer sent alone but meant for the queue, and
    // without a client no queue has been read. The message therefore differs from the first one.
    loadPrefs();
    AnalyticsClient::sendEvent(EventEnum::rate_us, {{"action", "rated"}});
    EXPECT_TRUE(loggedStartingWith("Error during sending event.the event queue is not loaded"));
    AnalyticsClient::checkRegisterAndSendUnsendedEventsAndSaveIfFail();
    EXPECT_TRUE(loggedStartingWith("Error during sending events: Can't find AnalyticsClient"));
    // The dropped events show up in the log alone and raise no error report.
    EXPECT_TRUE(reports().reports().empty());
}

// --- Registration -------------------------------------------------------------------------

TEST_F(AnalyticsTest, AnUrgentEventRegistersOnceAndASecondOneOnlyQueues) {
    loadPrefs();
    startClient();
    AnalyticsClient::sendEvent(EventEnum::quest_passed, {{"questName", "Башня"}}, true);
    // The registration for the first event is still unanswered, so this one starts neither a
    // second registration nor a batch.
    AnalyticsClient::sendEvent(EventEnum::quest_error, {{"questName", "Башня"}}, true);
    settle();

    ASSERT_EQ(urls(), Names{registerUrl()});
    EXPECT_EQ(request(0).method, HttpMethod::Get);
    EXPECT_TRUE(AnalyticsClient::tryingRegister());
    EXPECT_EQ(queuedNames(), (Names{"quest_passed", "quest_error"}));
    EXPECT_TRUE(logged("Register uuid: " + std::string(UUID)));

    reply(200, "4711");
    // The answer ends the attempt, stores the flag in the preferences and hands the id on, all
    // before the batch that follows is answered.
    EXPECT_FALSE(AnalyticsClient::tryingRegister());
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::USER_REGISTRATED));
    EXPECT_TRUE(logged("Success. Register response: status = 200, message = 4711"));
    EXPECT_EQ(receivedUserIds, Names{"4711"});
    // The pass after the registration carries both events in one batch.
    ASSERT_EQ(urls(), (Names{registerUrl(), batchUrl(UUID)}));
    EXPECT_EQ(eventNamesIn(request(1)), (Names{"quest_passed", "quest_error"}));
    EXPECT_TRUE(queuedNames().empty());

    // Registered: the next urgent event goes straight to a pass.
    reply(200, "");
    // The flag is now set, so the third request is a batch and not another registration.
    AnalyticsClient::sendEvent(EventEnum::error, {{"message", "x"}}, true);
    settle();
    ASSERT_EQ(requestCount(), 3U);
    EXPECT_EQ(request(2).url, batchUrl(UUID));
}

TEST_F(AnalyticsTest, AFailedRegistrationWritesTheQueueAndTheNextOccasionTriesAgain) {
    const struct {
        bool networkOn;
        long status;
        const char* body;
        std::string line;
    } table[] = {
        {true, 404, "no such route",
         "Error. Register response: status = 404, message = no such route, www.error = "},
        {false, 0, "",
         "Error. Register response: status = 0, message = , www.error = " +
             transportError(registerUrl())},
        // A good status whose body is no user id is no registration either: garbage must
        // not become the id the save keeps and the main screen shows.
        {true, 200, "<html>Service Unavailable</html>",
         "Error. Register response: status = 200, message = <html>Service Unavailable</html>, "
         "www.error = the body is not a user id (a decimal integer)"},
        {true, 200, "",
         "Error. Register response: status = 200, message = , www.error = the body is not a "
         "user id (a decimal integer)"},
        {true, 204, "12\n34",
         "Error. Register response: status = 204, message = 12\\n34, www.error = the body is "
         "not a user id (a decimal integer)"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.line);
        restart();
        // The row before left its event in the file. Without the removal it would be loaded again
        // and the name checks below would find two events.
        std::filesystem::remove(queueFile());
        // A restart does not reset the recorded requests, so each row counts from here.
        const std::size_t first = requestCount();
        loadPrefs();
        startClient();
        AnalyticsClient::sendEvent(EventEnum::quest_passed, {}, true);
        // The request is already under way; the network setting decides how it ends. It is turned
        // on again straight after, so that the retry is not affected.
        http.setNetworkOn(row.networkOn);
        reply(row.status, row.body);
        http.setNetworkOn(true);
        EXPECT_TRUE(logged(row.line));
        EXPECT_FALSE(AnalyticsClient::tryingRegister());
        EXPECT_FALSE(PrefsControl::getPlayerPrefBool(PrefsEnum::USER_REGISTRATED));
        EXPECT_EQ(namesOf(readQueueFile(queueFile()).unsendedEventList), Names{"quest_passed"});
        EXPECT_TRUE(logged("Saving analytic events:\nquest_passed; "));
        // The failure leads to no retry of its own and to no batch; the next request comes with
        // the next occasion.
        EXPECT_EQ(requestCount(), first + 1);
        EXPECT_TRUE(receivedUserIds.empty());

        AnalyticsClient::checkRegisterAndSendUnsendedEventsAndSaveIfFail();
        ASSERT_EQ(requestCount(), first + 2);
        // The flag was left unset, so the occasion starts again with the registration and not with
        // a batch.
        EXPECT_EQ(request(first + 1).url, registerUrl());
    }
}

// The registered flag comes with the save, which loads after the client started: each
// occasion reads it then, so a run after a registered one asks the backend nothing, and a
// save that says otherwise registers again.
TEST_F(AnalyticsTest, TheRegisteredFlagIsReadWhenAnOccasionComes) {
    startClient();
    answerAll(200, "4711");
    // The preferences arrive after the client has started, already marked as registered, so the
    // urgent event goes straight to a batch.
    loadPrefs(UUID, true);
    AnalyticsClient::sendEvent(EventEnum::quest_started, {}, true);
    settle();
    EXPECT_EQ(urls(), Names{batchUrl(UUID)});

    // Clearing the flag makes the next occasion register first and then post: three requests in
    // all, with the flag set again by the answer.
    PrefsControl::savePlayerPref(PrefsEnum::USER_REGISTRATED, false);
    AnalyticsClient::sendEvent(EventEnum::quest_passed, {}, true);
    settle();
    EXPECT_EQ(urls(), (Names{batchUrl(UUID), registerUrl(), batchUrl(UUID)}));
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::USER_REGISTRATED));
}

TEST_F(AnalyticsTest, OccasionsWaitForThePreferences) {
    startClient();
    AnalyticsClient::checkRegisterAndSendUnsendedEventsAndSaveIfFail();
    AppFocus::current().report(AppFocusChange::FocusGained);
    AppFocus::current().report(AppFocusChange::FocusLost);
    AppFocus::current().report(AppFocusChange::Paused);
    // Neither the direct call nor the three focus changes send anything. The focus loss is not
    // even logged, so the client turns back before it starts a pass.
    EXPECT_TRUE(http.requests().empty());
    EXPECT_FALSE(logged("Send events on focus lost"));
}

// --- Sending passes -----------------------------------------------------------------------

TEST_F(AnalyticsTest, OnlyStatus200ConfirmsABatch) {
    loadPrefs(UUID, true);
    startClient();
    AnalyticsClient::sendEvent(EventEnum::quest_started, {{"questName", "Башня"}});
    // The urgent event starts the pass, but the pass takes the whole list, so the event reported
    // before it goes along in the same request.
    AnalyticsClient::sendEvent(EventEnum::quest_passed, {}, true);
    ASSERT_EQ(requestCount(), 1U);
    // 201 counts as success in HTTP but not here: both events return to the list and are written
    // to the file.
    reply(201, "created");
    EXPECT_TRUE(
        logged("Events are NOT uploaded, server response: status = 201, message = created"));
    EXPECT_EQ(queuedNames(), (Names{"quest_started", "quest_passed"}));
    EXPECT_EQ(namesOf(readQueueFile(queueFile()).unsendedEventList),
              (Names{"quest_started", "quest_passed"}));

    AnalyticsClient::checkRegisterAndSendUnsendedEventsAndSaveIfFail();
    ASSERT_EQ(requestCount(), 2U);
    // The same body byte for byte: the events keep their first stamps and ids when they are sent
    // again, and nothing is stamped anew.
    EXPECT_EQ(request(1).body, request(0).body);
    reply(200, "stored");
    EXPECT_TRUE(logged("Events uploaded (2), upload response: status = 200, message = stored"));
    EXPECT_TRUE(queuedNames().empty());
    EXPECT_TRUE(readQueueFile(queueFile()).unsendedEventList.empty());
    EXPECT_TRUE(logged("Saving analytic events:\n empty"));
}

TEST_F(AnalyticsTest, TwoGuidsGiveTwoPostsInOrderOfFirstAppearance) {
    constexpr std::string_view OTHER = "7d444840-9dc0-11d1-b245-5ffdce74fad2";
    SimpleLogger::activeLogs().push_back(LogType::DEBUG);
    // An event takes the guid that the preferences hold when it is reported. The guid is switched
    // between the three events, so the first and third share a batch and the second gets one of
    // its own.
    loadPrefs(OTHER, true);
    startClient();
    AnalyticsClient::sendEvent(EventEnum::quest_started, {{"n", "1"}});
    PrefsControl::savePlayerPref(PrefsEnum::USER_GUID, UUID);
    AnalyticsClient::sendEvent(EventEnum::quest_bought, {{"n", "2"}});
    PrefsControl::savePlayerPref(PrefsEnum::USER_GUID, OTHER);
    AnalyticsClient::sendEvent(EventEnum::quest_passed, {{"n", "3"}}, true);

    // One request at a time: the second batch waits for the first answer.
    ASSERT_EQ(urls(), Names{batchUrl(OTHER)});
    EXPECT_EQ(eventNamesIn(request(0)), (Names{"quest_started", "quest_passed"}));
    EXPECT_TRUE(logged("Sending events data:\n " + formDecoded(request(0).body)));
    // Reported meanwhile: goes to the emptied list, not into this pass.
    AnalyticsClient::sendEvent(EventEnum::rate_us, {});
    // A refused batch does not end the pass: its two events are put back and the second batch is
    // still sent.
    reply(500, "busy");
    ASSERT_EQ(urls(), (Names{batchUrl(OTHER), batchUrl(UUID)}));
    EXPECT_EQ(eventNamesIn(request(1)), Names{"quest_bought"});
    reply(200, "");
    // Three copied events were not confirmed when the second batch succeeded.
    EXPECT_TRUE(logged("Events uploaded (3), upload response: status = 200, message = "));
    // The event reported during the pass was already in the list when the refused ones were added
    // at the end, so it comes first although it is the newest.
    EXPECT_EQ(queuedNames(), (Names{"rate_us", "quest_started", "quest_passed"}));

    // Each event's wire fields come from its own stamps.
    const Json sent = bodyOf(request(1)).at("events").at(0);
    EXPECT_EQ(sent.at("eventGuid"), sent.at("parameters").at("event_guid"));
    EXPECT_EQ(sent.at("cdate"), sent.at("parameters").at("cdate"));
    EXPECT_EQ(sent.at("appVersion"), sent.at("parameters").at("app_version"));
}

TEST_F(AnalyticsTest, ATransportErrorKeepsTheBatchForTheNextOccasion) {
    loadPrefs(UUID, true);
    startClient();
    networkOff();
    AnalyticsClient::sendEvent(EventEnum::quest_error, {{"step_history", "3,4"}}, true);
    settle();
    // Without an answer there is no status to log, so the line carries the transport's own text.
    EXPECT_TRUE(logged(transportError(batchUrl(UUID)) + ". Save event for further try"));
    EXPECT_EQ(queuedNames(), Names{"quest_error"});
    EXPECT_EQ(namesOf(readQueueFile(queueFile()).unsendedEventList), Names{"quest_error"});
}

TEST_F(AnalyticsTest, FocusLossPauseAndQuitAreSendingOccasions) {
    loadPrefs(UUID, true);
    startClient();
    answerAll(500);
    // Not urgent, so it waits in the list for the focus changes below to bring an occasion.
    AnalyticsClient::sendEvent(EventEnum::rate_us, {});

    AppFocus::current().report(AppFocusChange::FocusGained);
    AppFocus::current().report(AppFocusChange::FocusLost);
    EXPECT_TRUE(logged("Send events on focus lost"));
    AppFocus::current().report(AppFocusChange::Paused);
    settle();
    // The pause's pass found the list empty (the focus pass held the event) and only wrote
    // the file, with the held event in it; the focus pass then put the event back.
    EXPECT_EQ(requestCount(), 1U);
    EXPECT_TRUE(logged("Saving analytic events:\nrate_us; "));
    EXPECT_FALSE(logged("Saving analytic events:\n empty"));
    EXPECT_EQ(queuedNames(), Names{"rate_us"});

    // The event was refused and put back, so the quit finds it in the list and makes the second
    // request.
    AppFocus::current().report(AppFocusChange::Quitting);
    EXPECT_TRUE(logged("Send events on app quit"));
    EXPECT_EQ(requestCount(), 2U);
}

// --- Events in flight and the quit ---------------------------------------------------------

TEST_F(AnalyticsTest, AFileWrittenWhileABatchIsInFlightStillHoldsIt) {
    loadPrefs(UUID, true);
    startClient();
    AnalyticsClient::sendEvent(EventEnum::quest_passed, {{"questName", "Башня"}}, true);
    ASSERT_EQ(requestCount(), 1U);
    // While a batch waits for its answer, its events are in neither the sent state nor the list
    // but are counted apart.
    EXPECT_EQ(AnalyticsClient::eventsInFlight(), 1U);
    EXPECT_TRUE(queuedNames().empty());
    // A second pass finds nothing to send and writes the file while the first one waits:
    // the unanswered event is in it.
    AppFocus::current().report(AppFocusChange::Paused);
    settle();
    ASSERT_EQ(requestCount(), 1U);
    EXPECT_EQ(namesOf(readQueueFile(queueFile()).unsendedEventList), Names{"quest_passed"});
    // Reported meanwhile: in the file after the held one.
    AnalyticsClient::sendEvent(EventEnum::rate_us, {});
    // The pause comes a second time and now finds the new event. Its pass posts while the first
    // batch is still waiting: requests follow one another within a pass, but two passes may
    // overlap.
    AppFocus::current().report(AppFocusChange::Resumed);
    AppFocus::current().report(AppFocusChange::Paused);
    ASSERT_EQ(requestCount(), 2U);
    // Both refused: each comes back to the list, and the file has them once each.
    reply(503, "busy");
    EXPECT_EQ(namesOf(readQueueFile(queueFile()).unsendedEventList),
              (Names{"quest_passed", "rate_us"}));
    EXPECT_EQ(queuedNames(), (Names{"quest_passed", "rate_us"}));
    EXPECT_EQ(AnalyticsClient::eventsInFlight(), 0U);
    AnalyticsClient::checkRegisterAndSendUnsendedEventsAndSaveIfFail();
    // The retry carries both events in one batch, and its confirmation empties the file.
    reply(200, "stored");
    EXPECT_EQ(AnalyticsClient::eventsInFlight(), 0U);
    EXPECT_TRUE(readQueueFile(queueFile()).unsendedEventList.empty());
}

// The quit: the client writes every event, waits at most its limit for the answers, and
// what the backend has not acknowledged by then is in the file for the next run.
TEST_F(AnalyticsTest, AtQuitOnlyAcknowledgedBatchesLeaveTheQueueFile) {
    struct Case {
        const char* name;
        std::optional<long> status;  // no answer at all: the wait is cut off
        Names leftInFile;
    };
    // The cut-off case has to stay last: each round removes the queue file first, and the part
    // after the loop sends what the last round left in it.
    const std::vector<Case> cases{
        {"acknowledged", 200L, {}},
        {"refused", 503L, {"quest_started", "quest_passed"}},
        {"cut off", std::nullopt, {"quest_started", "quest_passed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        std::filesystem::remove(queueFile());
        // Answers are held back, so that a case without a status gets none at all.
        http.holdAnswers(true);
        const std::size_t first = requestCount();
        loadPrefs(UUID, true);
        AnalyticsClient& client = startClient();
        AnalyticsClient::sendEvent(EventEnum::quest_started, {{"questName", "Башня"}});
        // Neither event is urgent, so nothing has been requested before the quit and the one
        // request counted below is its own.
        AnalyticsClient::sendEvent(EventEnum::quest_passed, {{"questName", "Башня"}});
        if (c.status) {
            answerAll(*c.status);
        }
        // The wait is measured on the clock of the test run, whose loop is also the one handed to
        // the quit.
        const auto before = run().time.now();
        client.finishBeforeQuit(run().loop);
        const auto waited = run().time.now() - before;
        EXPECT_TRUE(logged("Send events on app quit"));
        ASSERT_EQ(requestCount(), first + 1);
        EXPECT_EQ(eventNamesIn(request(first)), (Names{"quest_started", "quest_passed"}));
        EXPECT_EQ(namesOf(readQueueFile(queueFile()).unsendedEventList), c.leftInFile);
        if (c.status) {
            // An answer, good or bad, ends the wait early; the client does not sit out its limit.
            EXPECT_LT(waited, std::chrono::milliseconds(200));
            EXPECT_EQ(client.waitingRoutines(), 0U);
        } else {
            // Without an answer the wait lasts the full limit and at most a little longer. The 50
            // ms leave room for the last step of the loop.
            EXPECT_GE(waited, AnalyticsClient::QUIT_WAIT);
            EXPECT_LT(waited, AnalyticsClient::QUIT_WAIT + std::chrono::milliseconds(50));
            // The pass itself is still waiting for its answer; giving up the wait does not finish
            // it.
            EXPECT_EQ(client.waitingRoutines(), 1U);
            EXPECT_TRUE(
                logged("The game quits with 2 analytic events unanswered; they stay queued for the "
                       "next run"));
        }
    }

    // The next run sends what the cut-off quit left, and the file empties on the answer.
    restart();
    // Counted anew, because the requests of the three cases above are still in the record.
    const std::size_t first = requestCount();
    answerAll(200);
    loadPrefs(UUID, true);
    startClient();
    AnalyticsClient::checkRegisterAndSendUnsendedEventsAndSaveIfFail();
    settle();
    ASSERT_EQ(requestCount(), first + 1);
    EXPECT_EQ(eventNamesIn(request(first)), (Names{"quest_started", "quest_passed"}));
    EXPECT_TRUE(readQueueFile(queueFile()).unsendedEventList.empty());
}

TEST_F(AnalyticsTest, AClientEndedWithABatchInFlightKeepsItOnDisk) {
    loadPrefs(UUID, true);
    startClient();
    AnalyticsClient::sendEvent(EventEnum::quest_error, {{"step_history", "7"}}, true);
    ASSERT_EQ(AnalyticsClient::eventsInFlight(), 1U);
    // The pass writes the file once it has its answers, so at this moment the event exists in
    // memory alone.
    EXPECT_FALSE(std::filesystem::exists(queueFile()));
    // The restart ends the client without the quit's own call. The event reaches the file all the
    // same, so ending the client writes what is still in flight.
    restart();
    EXPECT_EQ(namesOf(readQueueFile(queueFile()).unsendedEventList), Names{"quest_error"});
}

TEST_F(AnalyticsTest, AQuitDuringRegistrationWaitsForItAndItsPass) {
    loadPrefs(UUID, false);
    AnalyticsClient& client = startClient();
    AnalyticsClient::sendEvent(EventEnum::quest_bought, {{"money", "15"}});
    // One answer serves both requests: the registration needs a decimal number as its body, while
    // the batch looks at the status alone.
    answerAll(200, "1001");
    // The event is not urgent, so the quit starts the registration itself. It must then wait for
    // the batch that follows as well, not just for the first answer.
    client.finishBeforeQuit(run().loop);
    EXPECT_EQ(urls(), (Names{registerUrl(), batchUrl(UUID)}));
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::USER_REGISTRATED));
    EXPECT_TRUE(readQueueFile(queueFile()).unsendedEventList.empty());
}

// --- The queue file across restarts -------------------------------------------------------

TEST_F(AnalyticsTest, NetworkOffThenOnAcrossARestart) {
    loadPrefs(UUID, true);
    startClient();
    networkOff();
    AnalyticsClient::sendEvent(EventEnum::quest_started, {{"questName", "Башня"}});
    AnalyticsClient::sendEvent(EventEnum::quest_bought, {{"money", "15"}});
    AppFocus::current().report(AppFocusChange::FocusGained);
    // The loss of focus starts a pass that fails with the network off and so writes both events to
    // the file.
    AppFocus::current().report(AppFocusChange::FocusLost);
    settle();
    // Read before the restart and kept, so that the list of the next run can be compared with it
    // event by event, parameters and guids included.
    const AnalyticData written = readQueueFile(queueFile());
    EXPECT_EQ(namesOf(written.unsendedEventList), (Names{"quest_started", "quest_bought"}));

    restart();
    answerAll(200);
    startClient();
    EXPECT_TRUE(logged("AnalyticsClient start"));
    ASSERT_NE(AnalyticsClient::analyticData(), nullptr);
    EXPECT_EQ(AnalyticsClient::analyticData()->unsendedEventList, written.unsendedEventList);
    // Nothing goes out before the save loader's occasion.
    settle();
    // The one request is the failed batch from before the restart. Starting the client reads the
    // file but sends nothing.
    ASSERT_EQ(requestCount(), 1U);
    loadPrefs(UUID, true);
    AnalyticsClient::checkRegisterAndSendUnsendedEventsAndSaveIfFail();
    settle();
    ASSERT_EQ(requestCount(), 2U);
    // The body equals that of the failed attempt, so stamps and ids came through the file
    // unchanged.
    EXPECT_EQ(request(1).body, request(0).body);
    EXPECT_EQ(eventNamesIn(request(1)), (Names{"quest_started", "quest_bought"}));
    // Parameters travel as strings, so the amount arrives as text and not as a number.
    EXPECT_EQ(bodyOf(request(1)).at("events").at(1).at("parameters").at("money"), "15");
    EXPECT_TRUE(readQueueFile(queueFile()).unsendedEventList.empty());
}

TEST_F(AnalyticsTest, AnOlderQueueFileWithoutGuidsSendsUnderTheDeviceId) {
    // The event carries its stamps but no user guid. The file also says that the user is not
    // registered, yet no registration follows below: the flag in the preferences decides.
    data.addFile(std::string(AnalyticsClient::FILE_NAME),
                 R"({"unsendedEventList":[{"eventName":"quest_passed","parameters":)"
                 R"({"cdate":"1700000000000","event_guid":"e1","app_version":"0.0.9"}}],)"
                 R"("queuedEvents":[],"isUserRegistered":false})");
    loadPrefs(UUID, true);
    startClient();
    AnalyticsClient::sendEvent(EventEnum::rate_us, {}, true);
    ASSERT_EQ(urls(), Names{batchUrl(DEVICE_ID)});
    // The old event keeps the time, id and version it was stamped with; the running version does
    // not replace 0.0.9.
    const Json old = bodyOf(request(0)).at("events").at(0);
    EXPECT_EQ(old.at("cdate"), "1700000000000");
    EXPECT_EQ(old.at("eventGuid"), "e1");
    EXPECT_EQ(old.at("appVersion"), "0.0.9");
    reply(200, "");
    // The old and the new event belong to different ids, so they go out as two batches, one after
    // the other.
    ASSERT_EQ(urls(), (Names{batchUrl(DEVICE_ID), batchUrl(UUID)}));
    EXPECT_EQ(eventNamesIn(request(1)), Names{"rate_us"});
}

TEST_F(AnalyticsTest, AnUnreadableQueueFileIsReportedOnceAndKeptAside) {
    // The text breaks off inside the first event, as after an interrupted write.
    const std::string damaged = "{\"unsendedEventList\":[{\"eventName\":";
    data.addFile(std::string(AnalyticsClient::FILE_NAME), damaged);
    startClient();

    // The report is made during the start, before the preferences are loaded.
    ASSERT_EQ(reports().reports().size(), 1U);
    const RecordingErrorReports::Report& report = reports().reports().front();
    EXPECT_EQ(report.eventName, "error");
    EXPECT_TRUE(report.forceSending);
    const std::string& text = report.parameters.at("error_message");
    EXPECT_TRUE(text.starts_with("Error during load serialized file: " + data.root().string() +
                                 "/SUSPENDED_EVENTS.dat;. "))
        << text;
    EXPECT_NE(text.find("not JSON"), std::string::npos) << text;
    // Kept under another name, never written over; the queue starts empty.
    const std::filesystem::path aside = data.root() / "SUSPENDED_EVENTS.dat.damaged";
    EXPECT_EQ(AtomicFileWriter::read(aside), damaged);
    // There is no backup either, but the client still counts as loaded. Otherwise later events
    // would be dropped because the queue is not loaded.
    EXPECT_TRUE(AnalyticsClient::loaded());
    EXPECT_EQ(queuedNames(), Names{});

    loadPrefs();
    answerAll(200, "12");
    AnalyticsClient::sendEvent(EventEnum::quest_passed, {}, true);
    settle();
    EXPECT_EQ(urls(), (Names{registerUrl(), batchUrl(UUID)}));
    EXPECT_EQ(eventNamesIn(request(1)), Names{"quest_passed"});
    EXPECT_EQ(AtomicFileWriter::read(aside), damaged);
    // The later pass wrote a new queue file without reporting the damage again or touching the
    // file kept aside.
    EXPECT_EQ(reports().reports().size(), 1U);
}

TEST_F(AnalyticsTest, AnUnreadableQueueFileFallsBackOnTheBackupAndKeepsIt) {
    AnalyticData good;
    // The guid differs from the one in the preferences, so this event and the one reported later
    // need separate batches.
    good.unsendedEventList.push_back(AnalyticsEvent{"quest_bought", {{"money", "15"}}, "b-guid"});
    data.addFile(std::string(AnalyticsClient::FILE_NAME) + ".bak", good.toFileText());
    data.addFile(std::string(AnalyticsClient::FILE_NAME), "\x01\x02 torn");
    loadPrefs(UUID, true);
    startClient();
    EXPECT_EQ(reports().reports().size(), 1U);
    EXPECT_TRUE(AnalyticsClient::loaded());
    EXPECT_EQ(queuedNames(), Names{"quest_bought"});

    networkOff();
    AnalyticsClient::sendEvent(EventEnum::rate_us, {}, true);
    settle();
    // Two uuids, two failed batches, each put back in turn.
    EXPECT_EQ(namesOf(readQueueFile(queueFile()).unsendedEventList),
              (Names{"quest_bought", "rate_us"}));
    // The good copy stays the backup; the damaged file is kept aside, not written over.
    EXPECT_EQ(readQueueFile(AtomicFileWriter::backupPath(queueFile())), good);
    EXPECT_EQ(AtomicFileWriter::read(data.root() / "SUSPENDED_EVENTS.dat.damaged"),
              "\x01\x02 torn");
}

// A queue file over its bound is not read into memory: it counts as unreadable, is set
// aside, and the backup holds the queue.
TEST_F(AnalyticsTest, AQueueFileOverItsBoundIsUnreadableAndTheBackupServes) {
    AnalyticData good;
    good.unsendedEventList.push_back(AnalyticsEvent{"quest_bought", {{"money", "15"}}, "b-guid"});
    const std::string file(AnalyticsClient::FILE_NAME);
    memoryFolder.addFile(file + ".bak", good.toFileText());
    // One byte over the bound. The content is blank, so the size named in the error message is
    // what shows why it was refused.
    memoryFolder.addFile(file, std::string(AnalyticsClient::MAX_QUEUE_FILE_BYTES + 1, ' '));
    loadPrefs(UUID, true);
    // This run uses a folder in memory, so the paths in the messages begin with /data.
    startClientOn(memoryFolder);
    ASSERT_EQ(reports().reports().size(), 1U);
    const std::string& text = reports().reports().front().parameters.at("error_message");
    EXPECT_TRUE(text.starts_with("Error during load serialized file: /data/SUSPENDED_EVENTS.dat;"))
        << text;
    // 16777216 is 16 times 1024 times 1024. The message names the bound and not the actual size,
    // which is one byte more.
    EXPECT_NE(text.find("/data/SUSPENDED_EVENTS.dat is larger than 16777216 bytes"),
              std::string::npos)
        << text;
    EXPECT_TRUE(logged("Analytic events read from the backup /data/SUSPENDED_EVENTS.dat.bak"));
    EXPECT_EQ(queuedNames(), Names{"quest_bought"});

    networkOff();
    AnalyticsClient::sendEvent(EventEnum::rate_us, {}, true);
    settle();
    ASSERT_NE(memoryFolder.file(file), nullptr);
    EXPECT_EQ(namesOf(AnalyticData::fromFileText(*memoryFolder.file(file)).unsendedEventList),
              (Names{"quest_bought", "rate_us"}));
    EXPECT_EQ(*memoryFolder.file(file + ".bak"), good.toFileText());
    ASSERT_NE(memoryFolder.file(file + ".damaged"), nullptr) << "the large file is kept aside";
    // The file was moved as it was and not cut down to the bound.
    EXPECT_EQ(memoryFolder.file(file + ".damaged")->size(),
              AnalyticsClient::MAX_QUEUE_FILE_BYTES + 1);
}

TEST_F(AnalyticsTest, AFailingQueueWriteReportsOnlyOnceARun) {
    loadPrefs(UUID, true);
    startClient();
    // A folder (not empty, so it cannot be cleared away) where the temporary copy should go
    // makes every write fail.
    std::filesystem::create_directories(AtomicFileWriter::temporaryPath(queueFile()) / "x");
    answerAll(200);
    // The queue is empty, so each pass does no more than write the file, and each of the three
    // writes fails.
    for (int pass = 0; pass < 3; ++pass) {
        AnalyticsClient::checkRegisterAndSendUnsendedEventsAndSaveIfFail();
        settle();
    }
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports().front().eventName, "error");
    EXPECT_TRUE(reports().reports().front().parameters.at("message").starts_with(
        "Error during serialize events list. "));
    // Three failures, one report: the first is reported and the other two are only logged, with
    // the same opening words.
    EXPECT_EQ(std::count_if(log().infoLines().begin(), log().infoLines().end(),
                            [](const std::string& line) {
                                return line.starts_with("Error during serialize events list. ");
                            }),
              2);
}

// --- User id ------------------------------------------------------------------------------

TEST_F(AnalyticsTest, UserIdFromTheSaveOrFromTheBackend) {
    loadPrefs();
    startClient();
    // The save already has an id, so it is handed on as it is and the backend is not asked.
    AnalyticsClient::loadUserId("31337");
    EXPECT_EQ(receivedUserIds, Names{"31337"});
    EXPECT_TRUE(http.requests().empty());

    AnalyticsClient::loadUserId("");
    EXPECT_TRUE(logged("Receiving user id for uuid: " + std::string(UUID)));
    // The id is asked for at an address of its own, not through the registration, although this
    // user is not marked as registered.
    ASSERT_EQ(urls(), Names{"http://127.0.0.1:8000/api/v1/id/" + std::string(UUID)});
    reply(200, "52");
    EXPECT_TRUE(logged("Success. user id response: status = 200, message = 52"));
    EXPECT_EQ(receivedUserIds, (Names{"31337", "52"}));

    AnalyticsClient::loadUserId("");
    reply(503, "down");
    EXPECT_TRUE(logged(
        "Error during receiving user id. Response: status = 503, message = down, www.error = "));
    // A failure calls the receiver too, so whoever waits for the id gets an answer either way.
    EXPECT_EQ(receivedUserIds, (Names{"31337", "52", ""}));

    // A good status with no user id in its body hands on the empty id, as a failure does;
    // blanks around an id are dropped.
    AnalyticsClient::loadUserId("");
    reply(200, "{\"id\": 7}");
    EXPECT_TRUE(
        logged("Error during receiving user id. Response: status = 200, message = "
               "{\"id\": 7}, www.error = the body is not a user id (a decimal integer)"));
    AnalyticsClient::loadUserId("");
    reply(200, " 77\r\n");
    EXPECT_TRUE(logged("Success. user id response: status = 200, message = 77"));
    // Five calls, five entries: each call ends in exactly one id, whether it came from the save,
    // from the backend or from a failure.
    EXPECT_EQ(receivedUserIds, (Names{"31337", "52", "", "", "77"}));
}

}  // namespace
}  // namespace inkvale::test
