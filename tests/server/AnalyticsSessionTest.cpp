/*
 * These tests check how a game session and logged errors turn into analytics requests.
 * AnalyticsBinding connects the pieces: focus changes reported to AppFocus yield a game_session
 * event, and SimpleLogger errors become events of the client. A test loads the preferences when it
 * needs them, binds, triggers something, then decodes the form body of the recorded request and
 * parses its JSON. The ordered JSON type keeps members as they were sent, so order can be checked
 * too.
 */
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalyticsTestRun.h"
#include "platform/GameError.h"
#include "server/AnalyticsBinding.h"
#include "server/AnalyticsErrorReports.h"
#include "server/GameSession.h"

namespace inkvale::test {
namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;
using std::chrono::sys_days;

// The month comes first, fields are padded with zeros, and a part of a second is cut, not rounded:
// 23:59:59.999 on the last day of 1999 stays in that year.
TEST(GameSessionDateTest, WrittenAsMonthDayYearAnd24HourTime) {
    using namespace std::chrono;
    const struct {
        system_clock::time_point wallClock;
        const char* text;
    } table[] = {
        {sys_days{2026y / March / 7} + 5h + 4min + 9s, "03/07/2026 05:04:09"},
        {sys_days{1999y / December / 31} + 23h + 59min + 59s + 999ms, "12/31/1999 23:59:59"},
        {sys_days{2026y / January / 1}, "01/01/2026 00:00:00"},
        {sys_days{2024y / February / 29} + 13h, "02/29/2024 13:00:00"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(GameSession::formatDate(row.wallClock), row.text);
    }
}

// The client as app/ binds it: the session, the client and the logger's reports.
class AnalyticsBindingTest : public AnalyticsTest {
protected:
    // Called by each test itself rather than in a set-up step, so the clock and the preferences
    // can be arranged before binding, or left unloaded.
    void bind() {
        binding = std::make_unique<AnalyticsBinding>(http, endpoints(), dataFolder,
                                                     std::string(DEVICE_ID));
    }
    void TearDown() override { binding.reset(); }

    std::unique_ptr<AnalyticsBinding> binding;
};

TEST_F(AnalyticsBindingTest, ASessionReportsLocalFocusTimesAndJoinsTheFocusPass) {
    using namespace std::chrono;
    // 21:30 UTC on 9 May plus the three-hour offset is 00:30 on 10 May, so the expected start also
    // proves that the date rolls over. The 90 seconds advanced below make the end 00:31:30.
    run().time.setUtc(sys_days{2026y / May / 9} + 21h + 30min);
    run().time.setUtcOffset(3h);
    loadPrefs(UUID, true);
    bind();
    answerAll(200);

    AppFocus::current().report(AppFocusChange::FocusGained);
    run().loop.advance(90.0);
    AppFocus::current().report(AppFocusChange::FocusLost);
    settle();

    // One request, not two: the session event made on losing focus travels in the pass which that
    // same focus change starts.
    ASSERT_EQ(requestCount(), 1U);
    const Json body = Json::parse(formDecoded(request(0).body));
    const Json& event = body.at("events").at(0);
    EXPECT_EQ(event.at("eventName"), "game_session");
    EXPECT_EQ(event.at("parameters").at("start"), "05/10/2026 00:30:00");
    EXPECT_EQ(event.at("parameters").at("end"), "05/10/2026 00:31:30");
    EXPECT_EQ(event.at("parameters").begin().key(), "start");
}

TEST_F(AnalyticsBindingTest, ASessionEndingBeforeAnyFocusStartsAtTheEarliestDate) {
    loadPrefs(UUID, true);
    bind();
    // No FocusGained came before, so the start keeps its earliest value, 01/01/0001. There is no
    // settle() afterwards either: the request must already exist when report() returns.
    AppFocus::current().report(AppFocusChange::Quitting);
    EXPECT_TRUE(logged("Send events on app quit"));
    // The quit's pass carries it.
    ASSERT_EQ(requestCount(), 1U);
    const Json body = Json::parse(formDecoded(request(0).body));
    const Json& event = body.at("events").at(0);
    EXPECT_EQ(event.at("eventName"), "game_session");
    EXPECT_EQ(event.at("parameters").at("start"), "01/01/0001 00:00:00");
    EXPECT_EQ(event.at("parameters").at("end"), "01/01/2026 00:00:00");
}

TEST_F(AnalyticsBindingTest, LoggerErrorsBecomeUrgentEventsWithMessageFirst) {
    loadPrefs(UUID, true);
    bind();
    SimpleLogger::Error("Не найден объект QuestPanel", GameError("lookup failed"));
    ASSERT_EQ(queuedNames(), Names{});  // sent at once: the pass holds it
    ASSERT_EQ(requestCount(), 1U);
    const Json body = Json::parse(formDecoded(request(0).body));
    const Json& parameters = body.at("events").at(0).at("parameters");
    EXPECT_EQ(body.at("events").at(0).at("eventName"), "error");
    auto it = parameters.begin();
    EXPECT_EQ(it.key(), "message");
    EXPECT_EQ(it.value(), "Не найден объект QuestPanel");
    ++it;
    EXPECT_EQ(it.key(), "error_message");
    // The exception's text comes first, then its type name and the text once more.
    EXPECT_EQ(it.value(), "lookup failed. inkvale::GameError: lookup failed");
    ++it;
    EXPECT_EQ(it.key(), "event_name");

    // CriticalError throws after reporting, so the second request is there although the call never
    // returns normally.
    EXPECT_THROW(SimpleLogger::CriticalError("Save broke", std::string_view("Ой")), GameError);
    ASSERT_EQ(requestCount(), 2U);
    EXPECT_EQ(Json::parse(formDecoded(request(1).body)).at("events").at(0).at("eventName"),
              "critical_error");
    // While bound, the default recorder receives nothing; both errors went to the client.
    EXPECT_TRUE(SimpleLogger::defaultErrorReports().reports().empty());
}

TEST_F(AnalyticsBindingTest, LoggerErrorsBeforeThePreferencesGoOutAnonymously) {
    bind();
    SimpleLogger::Error("Loading failed");
    ASSERT_EQ(requestCount(), 1U);
    EXPECT_EQ(request(0).url, batchUrl(AnalyticsClient::NOT_LOADED_UUID));
    // Before the preferences load, the event holds the message alone, without the event_name seen
    // in the test above, and goes to the address built from NOT_LOADED_UUID.
    EXPECT_EQ(Json::parse(formDecoded(request(0).body)).at("events").at(0).at("parameters").dump(),
              R"({"message":"Loading failed"})");
}

TEST_F(AnalyticsBindingTest, UnbindingRestoresTheRecorderAndStopsTheClient) {
    bind();
    EXPECT_TRUE(AnalyticsClient::running());
    binding.reset();
    EXPECT_FALSE(AnalyticsClient::running());
    // With the binding gone, this error lands in the default recorder and causes no request.
    SimpleLogger::Error("after");
    EXPECT_EQ(SimpleLogger::defaultErrorReports().reports().size(), 1U);
    EXPECT_TRUE(http.requests().empty());
}

// "warning" is not a name in the event table, so sendEvent throws instead of sending an event the
// table lacks.
TEST(AnalyticsErrorReportsTest, AReportWithoutAnEventNameFails) {
    Process process;
    AnalyticsErrorReports reports;
    EXPECT_THROW(reports.sendEvent("warning", {{"message", "m"}}, true), GameError);
}

}  // namespace
}  // namespace inkvale::test
