/*
 * These tests pin down the texts that analytics events become and are read back from: event names,
 * the request JSON for the backend, the queue file and the ids. Events carry an ordered parameter
 * list, so several cases check key order as well as content. The queue file tests go both ways,
 * from AnalyticData to text and back, then feed in older, damaged and borderline texts. The id
 * tests compare shapes for new guids and exact results for given machine ids.
 */
#include <optional>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "platform/FakeDeviceIdentity.h"
#include "platform/GameError.h"
#include "platform/LocalDeviceIdentity.h"
#include "platform/analytics/EventEnum.h"
#include "platform/analytics/EventParameters.h"
#include "server/AnalyticData.h"
#include "server/AnalyticsClient.h"
#include "server/Guid.h"
#include "server/ServerEventRequest.h"

namespace inkvale::test {
namespace {

// The number in a row serves as index into allEventEnums() and as the enum's own value, so
// inserting or reordering an event breaks the rows after it. Row 14, for example, must be at index
// 14, cast to 14, and convert to and from "error".
TEST(EventEnumTest, NamesAndNumbersMatchTheEventTable) {
    const struct {
        int number;
        const char* name;
    } table[] = {
        {0, "quest_started"},
        {1, "quest_passed"},
        {2, "quest_bought"},
        {3, "successful_end_found"},
        {4, "hack_detected"},
        {5, "ad_shown"},
        {6, "quest_rated"},
        {7, "start_quest_userinfo"},
        {8, "start_quest_answer"},
        {9, "start_quest_repeat"},
        {10, "essence_bought"},
        {11, "shop_item_bought"},
        {12, "scenario_bought"},
        {13, "critical_error"},
        {14, "error"},
        {15, "quest_error"},
        {16, "game_session"},
        {17, "app_version_updated"},
        {18, "wrong_resp_code"},
        {19, "rate_us"},
        {20, "purchase_error"},
        {21, "load_last_fork"},
        {22, "user_error_report"},
        {23, "dialog_result"},
        {24, "promo_code_activated"},
        {25, "first_purchase_bonus"},
        {26, "promo_bundle_bought"},
        {27, "eye_used"},
        {28, "bookmark_used"},
    };
    // With equal sizes, an event added to the enum list without a row here fails at once, and no
    // row number runs past the end in the loop.
    ASSERT_EQ(std::size(table), allEventEnums().size());
    for (const auto& row : table) {
        const EventEnum event = allEventEnums().at(static_cast<std::size_t>(row.number));
        EXPECT_EQ(static_cast<int>(event), row.number);
        EXPECT_EQ(toString(event), row.name);
        EXPECT_EQ(eventEnumFromString(row.name), event) << row.name;
    }
    // The lookup is exact: "error" is row 14, yet "Error" finds nothing, and neither does an empty
    // name.
    EXPECT_FALSE(eventEnumFromString("Error"));
    EXPECT_FALSE(eventEnumFromString(""));
}

TEST(EventParametersTest, KeepsFirstInsertionOrderAndReplacesInPlace) {
    EventParameters parameters{{"questName", "Башня"}, {"cdate", "1"}, {"score", "25"}};
    // "cdate" already exists, so its value changes while it stays second; "attempts" is new and
    // goes to the end.
    parameters.set("cdate", "2");
    parameters.set("attempts", "3");
    const std::vector<EventParameters::Entry> expected{
        {"questName", "Башня"}, {"cdate", "2"}, {"score", "25"}, {"attempts", "3"}};
    EXPECT_EQ(parameters.entries(), expected);
    // The assertion stops the test before the next line would dereference a null pointer; an
    // absent key such as "money" gives null.
    ASSERT_NE(parameters.find("score"), nullptr);
    EXPECT_EQ(*parameters.find("score"), "25");
    EXPECT_EQ(parameters.find("money"), nullptr);
}

TEST(ServerEventRequestTest, CompactJsonInTheBackendsMemberOrderWithNullsAndRussianAsIs) {
    ServerEventRequest request;
    ServerEvent full;
    full.eventName = "quest_passed";
    full.cdate = "1767225600000";
    full.eventGuid = "1b4e28ba-2fa1-4d3b-a3f5-ef19b5a7633b";
    full.appVersion = "0.1.0";
    // Keys in insertion order, not sorted; quotes and line breaks escaped, Cyrillic not.
    full.parameters =
        EventParameters{{"zeta", "Туман \"над\" рекой\n"}, {"alpha", "1"}, {"event_name", "x"}};
    request.events.push_back(full);
    // Only the name is set here. The members left unset must still appear in the JSON, as null,
    // and the absent parameters become null rather than an empty object.
    ServerEvent bare;
    bare.eventName = "error";
    request.events.push_back(bare);

    EXPECT_EQ(request.toJson(),
              R"({"events":[{"eventName":"quest_passed","cdate":"1767225600000",)"
              R"("eventGuid":"1b4e28ba-2fa1-4d3b-a3f5-ef19b5a7633b","appVersion":"0.1.0",)"
              R"("parameters":{"zeta":"Туман \"над\" рекой\n","alpha":"1","event_name":"x"}},)"
              R"({"eventName":"error","cdate":null,"eventGuid":null,"appVersion":null,)"
              R"("parameters":null}]})");
    EXPECT_EQ(ServerEventRequest{}.toJson(), R"({"events":[]})");
}

// The byte C3 opens a two-byte UTF-8 sequence, but a space follows instead of a continuation byte.
// That one byte becomes U+FFFD, written EF BF BD, and the space after it survives. The expected
// text leaves the raw literal for those bytes because escapes are not read inside one.
TEST(ServerEventRequestTest, InvalidUtf8BecomesReplacementCharactersInsteadOfFailing) {
    ServerEvent event;
    event.eventName = "error";
    event.parameters = EventParameters{{"message", std::string("bad \xC3 byte")}};
    EXPECT_EQ(ServerEventRequest{{event}}.toJson(),
              R"({"events":[{"eventName":"error","cdate":null,"eventGuid":null,)"
              R"("appVersion":null,"parameters":{"message":"bad )"
              "\xEF\xBF\xBD"
              R"( byte"}}]})");
}

TEST(AnalyticDataTest, FileTextReadsBackEveryField) {
    AnalyticData data;
    data.unsendedEventList.push_back(AnalyticsEvent{
        "quest_started", EventParameters{{"questName", "Пропавший караван"}, {"b", ""}}, "g-1"});
    // Together with the event above, this covers the edge values of a round trip: an empty
    // parameter value, no parameters at all and no guid.
    data.unsendedEventList.push_back(AnalyticsEvent{"error", EventParameters{}, std::nullopt});
    data.queuedEvents.push_back(
        AnalyticsEvent{"rate_us", EventParameters{{"action", "never"}}, "g"});
    data.isUserRegistered = true;

    const AnalyticData back = AnalyticData::fromFileText(data.toFileText());
    EXPECT_EQ(back, data);
    ASSERT_EQ(back.unsendedEventList.size(), 2U);
    EXPECT_EQ(back.unsendedEventList[0].parameters.entries().front().first, "questName");
}

// A missing guid and a null guid read the same, null parameters become an empty list, and an
// absent queuedEvents or isUserRegistered falls back to empty or false. Only unsendedEventList has
// to be there, as the damaged rows below show.
TEST(AnalyticDataTest, OlderFilesWithoutGuidsOrOptionalListsStillRead) {
    const AnalyticData data = AnalyticData::fromFileText(
        R"({"unsendedEventList":[{"eventName":"quest_passed","parameters":{"score":"40"}},)"
        R"({"eventName":"error","parameters":null,"guid":null}]})");
    ASSERT_EQ(data.unsendedEventList.size(), 2U);
    EXPECT_FALSE(data.unsendedEventList[0].guid);
    EXPECT_FALSE(data.unsendedEventList[1].guid);
    EXPECT_EQ(*data.unsendedEventList[0].parameters.find("score"), "40");
    EXPECT_TRUE(data.unsendedEventList[1].parameters.empty());
    EXPECT_TRUE(data.queuedEvents.empty());
    EXPECT_FALSE(data.isUserRegistered);
}

// Each row pairs a text with a part of the message it must cause. The parts give the path to the
// bad value, with the index of the event, so unsendedEventList[1].parameters.k points at the
// second event's key k.
TEST(AnalyticDataTest, DamagedFilesFailNamingWhatIsWrong) {
    const std::string longKey(100'000, 'k');
    const struct {
        std::string text;
        std::string expectedPart;
    } table[] = {
        {"", "not JSON"},
        // Over a bound: refused before parsing.
        {std::string(AnalyticData::MAX_FILE_BYTES + 1, ' '), "over a bound: 16777217 bytes"},
        {R"({"unsendedEventList":[[[[[[[[[]]]]]]]]]})", "over a bound: nested deeper than 8"},
        {R"({"unsendedEventList":[{"eventName":"a","parameters":{)" +
             [] {
                 // Builds 65 distinct keys, "0" to "64", one more than the bound allows; a comma
                 // goes before each key but the first.
                 std::string keys;
                 for (int i = 0; i < 65; ++i) {
                     keys += (i == 0 ? "\"" : ",\"") + std::to_string(i) + "\":\"\"";
                 }
                 return keys;
             }() +
             "}}]}",
         "over a bound: an object with more than 64 keys"},
        // A long key is named by its start only.
        {R"({"unsendedEventList":[{"eventName":"a","parameters":{")" + longKey + R"(":1}}]})",
         "unsendedEventList[0].parameters.\"" + std::string(59, 'k') + "... is not a text"},
        {"{\"unsendedEventList\":[", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {"{}", "unsendedEventList is missing"},
        {R"({"unsendedEventList":{}})", "unsendedEventList is not a list"},
        {R"({"unsendedEventList":[7]})", "unsendedEventList[0] is not an object"},
        {R"({"unsendedEventList":[{"parameters":{}}]})", "unsendedEventList[0].eventName"},
        {R"({"unsendedEventList":[{"eventName":"a"},{"eventName":"b","parameters":{"k":3}}]})",
         "unsendedEventList[1].parameters.k is not a text"},
        {R"({"unsendedEventList":[{"eventName":"a","guid":5}]})", "unsendedEventList[0].guid"},
        {R"({"unsendedEventList":[],"queuedEvents":3})", "queuedEvents is not a list"},
        {R"({"unsendedEventList":[],"isUserRegistered":"yes"})", "isUserRegistered is not a flag"},
    };
    for (const auto& row : table) {
        // The message is needed as well as the type, hence a catch block instead of EXPECT_THROW.
        // A text that reads without failing reaches ADD_FAILURE, and the loop goes on to the next
        // row.
        try {
            static_cast<void>(AnalyticData::fromFileText(row.text));
            ADD_FAILURE() << "read without failure: " << row.text.substr(0, 200);
        } catch (const GameError& failure) {
            EXPECT_NE(std::string(failure.what()).find(row.expectedPart), std::string::npos)
                << row.text.substr(0, 200) << " gave: " << failure.what();
            // The row with the 100,000-letter key makes this limit matter: its message may hold
            // only the opening quote, 59 letters and the dots.
            EXPECT_LT(std::string(failure.what()).size(), 300U) << "the message quotes little";
        }
    }
}

// The bounds leave room: 64 parameters and members nested 8 deep in all still read.
TEST(AnalyticDataTest, AFileAtItsBoundsStillReads) {
    AnalyticsEvent event{"error", {}, "g"};
    // Adds p0 to p63, exactly 64 keys, one fewer than the row refused above.
    for (int i = 0; i < 64; ++i) {
        event.parameters.set("p" + std::to_string(i), std::to_string(i));
    }
    AnalyticData data;
    data.unsendedEventList.push_back(event);
    std::string text = data.toFileText();
    // Position 1 is just after the opening brace, so "later" becomes the first member. The outer
    // object counts as one level and the seven lists as the other seven. The equality below also
    // shows that an unknown member is skipped without failing the read.
    text.insert(1, R"("later":[[[[[[[]]]]]]],)");
    const AnalyticData back = AnalyticData::fromFileText(text);
    EXPECT_EQ(back, data);
}

TEST(GuidTest, NewGuidsAreLowerCaseVersion4TextsAndDiffer) {
    // The third group must start with the version digit 4 and the fourth with 8, 9, a or b, the
    // variant bits of a random guid.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const std::string first = Guid::newGuidText();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_NE(Guid::newGuidText(), first);
    // The device id stands in for a uuid in addresses, so it has the same shape.
    const std::string local = AnalyticsClient::systemDeviceId(LocalDeviceIdentity());
    // This pattern is looser than the one above: it asks for no version or variant digit, since a
    // device id is derived from a machine id or is all zeros.
    EXPECT_TRUE(std::regex_match(local, std::regex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}")))
        << local;
}

// After surrounding white space is dropped, the id must be exactly 32 hex digits, which are
// lowered and split 8-4-4-4-12. So 31 or 33 digits, a letter g, dashes already in place, an empty
// text and no id at all each give the zero guid.
TEST(DeviceIdTest, AMachineIdBecomesALowerCaseGuidAndAnythingElseTheZeroGuid) {
    const std::string zero = "00000000-0000-0000-0000-000000000000";
    const std::string guid = "01234567-89ab-cdef-0123-456789abcdef";
    const struct {
        std::optional<std::string> machineId;
        std::string deviceId;
    } table[] = {
        {"0123456789abcdef0123456789abcdef", guid},
        {"0123456789ABCDEF0123456789abcdef", guid},
        {" 0123456789abcdef0123456789abcdef\r\t", guid},
        {"0123456789abcdef0123456789abcde", zero},
        {"0123456789abcdef0123456789abcdef0", zero},
        {"0123456789abcdef0123456789abcdeg", zero},
        {"01234567-89ab-cdef-0123-456789abcdef", zero},
        {"", zero},
        {std::nullopt, zero},
    };
    for (const auto& row : table) {
        EXPECT_EQ(AnalyticsClient::systemDeviceId(FakeDeviceIdentity(row.machineId)), row.deviceId)
            << row.machineId.value_or("(none)");
    }
}

}  // namespace
}  // namespace inkvale::test
