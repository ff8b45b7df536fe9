// inkvale-backend as the game meets it: the real executable on a loopback port, over SQLite
// and over PostgreSQL, with requests built by the game's own address, body and event code.
#include <atomic>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BackendProcess.h"
#include "BackendService.h"
#include "BackendStore.h"
#include "EventBatchParser.h"
#include "TestDatabase.h"
#include "TestHttp.h"
#include "server/BackendAddresses.h"
#include "server/BackendAnswer.h"
#include "server/FormEncoder.h"
#include "server/MusicBundle.h"
#include "server/ServerEventRequest.h"

namespace inkvale::backend::test {
namespace {

using Json = nlohmann::json;

// The returned word becomes the last part of each test's name, where GoogleTest accepts only
// letters, digits and underscores.
std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::SQLITE ? "SQLite" : "PostgreSQL";
}

// An event as the game's sending pass maps a queued one: the stamps both in the event and
// in its parameters.
ServerEvent gameEvent(const std::string& name, EventParameters parameters) {
    // Every call yields a new guid, "e1-…", "e2-…" and so on. The backend recognises a repeated
    // event by its guid, so two events built here are never taken for one, however alike their
    // contents are.
    static std::atomic<int> counter{0};
    const std::string guid = "e" + std::to_string(++counter) + "-0b6c-4f6e-9d7a-3c2a1f0e9b8d";
    parameters.set("event_name", name);
    parameters.set("cdate", "1767225600123.4567");
    parameters.set("event_guid", guid);
    parameters.set("app_version", "4.00");
    return ServerEvent{name, "1767225600123.4567", guid, "4.00", std::move(parameters)};
}

// The step history is the same for each call, so passes differ by quest and score alone. The score
// travels as text, like the other parameters.
ServerEvent questPassed(const std::string& quest, int score) {
    return gameEvent("quest_passed", {{"questName", quest},
                                      {"author", "Лера Гусева"},
                                      {"attempts", "1"},
                                      {"score", std::to_string(score)},
                                      {"step_history", "0,3,12,41"},
                                      {"current_total_score", std::to_string(score)}});
}

// The ending is told apart by its step history. Two calls with the same arguments still get
// different guids, so sending both tests the counting of endings and not the recognition of events
// already stored.
ServerEvent endingFound(const std::string& quest, const std::string& ending) {
    return gameEvent("successful_end_found", {{"questName", quest},
                                              {"author", "Лера Гусева"},
                                              {"score", "25"},
                                              {"step_history", ending}});
}

// Sets the nick and picture that the rating shows. The picture id is sent as text, such as "32",
// and comes back from the score page as the number 32.
ServerEvent userInfo(const std::string& nick, const std::string& imageId) {
    return gameEvent("start_quest_userinfo",
                     {{"username", nick}, {"image_id", imageId}, {"gender", "1"}});
}

// Builds the body in two layers, JSON inside form encoding, using the game's own classes, so that
// the backend is tested against what the game really sends.
std::string batchBody(const std::vector<ServerEvent>& events) {
    return FormEncoder::encode(ServerEventRequest{events}.toJson());
}

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Every test runs once per database engine, each time with its own temporary folder, database and
// backend process, so uuids and row counts of one test can't reach another.
class BackendServiceTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X letters, which is why this is a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/inkvale-backend-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        std::filesystem::create_directories(folder_ / "music");
        std::string why;
        // A null result means that the engine can't be used here, with the cause in why. That is a
        // failure when PostgreSQL is required and a skip otherwise; in both cases the test body
        // does not run.
        database_ = TestDatabase::make(GetParam(), folder_, why);
        if (!database_) {
            if (TestDatabase::postgresRequired()) {
                FAIL() << "PostgreSQL is required here (INKVALE_REQUIRE_POSTGRES=1): " << why;
            }
            GTEST_SKIP() << "PostgreSQL is not tested: " << why;
        }
        backend_ = start();
        // The game takes two base addresses; one backend answers for both here.
        addresses_ =
            std::make_unique<BackendAddresses>(backend_->baseAddress(), backend_->baseAddress());
    }

    // Also runs after a skip or failure in SetUp, so the backend may be null. The process is
    // stopped before its database goes, and the folder with the log goes last. As stop() returns
    // -1 for a process already stopped, a test must leave a running one in backend_.
    void TearDown() override {
        if (backend_) {
            EXPECT_EQ(backend_->stop(), 0) << "the backend should stop cleanly on SIGTERM\n"
                                           << backend_->log();
        }
        backend_.reset();
        database_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Can be called again within a test: each process gets the same database and music folder and
    // appends to the same log, so text logged before a restart stays readable.
    std::unique_ptr<BackendProcess> start() {
        std::vector<std::string> arguments = database_->backendArguments();
        arguments.emplace_back("--music-dir");
        arguments.push_back((folder_ / "music").string());
        return std::make_unique<BackendProcess>(arguments, folder_ / "backend.log");
    }

    // Uses EXPECT because ASSERT can't be used in a function that returns a value. With no valid
    // id the test goes on with an empty string, already marked as failed.
    std::string registerPlayer(const std::string& uuid) {
        const TestHttp::Answer answer = TestHttp::get(addresses_->registration(uuid, "4.00"));
        EXPECT_EQ(answer.status, 200) << answer.body;
        const std::optional<std::string> id = BackendAnswer::userId(answer.body);
        EXPECT_TRUE(id) << "the game takes only a decimal user id, got \"" << answer.body << "\"";
        return id.value_or("");
    }

    // Leaves the answer unchecked, because callers expect different statuses and bodies.
    TestHttp::Answer send(const std::string& uuid, const std::vector<ServerEvent>& events) {
        return TestHttp::post(addresses_->eventBatch(uuid), batchBody(events));
    }

    // Asks for the page as the player uuid: playerPosition in the answer is that player's place,
    // and page -1 asks for the page which holds it.
    Json score(const std::string& uuid, int count, int page) {
        const TestHttp::Answer answer = TestHttp::get(addresses_->scorePage(uuid, count, page));
        EXPECT_EQ(answer.status, 200) << answer.body;
        EXPECT_EQ(answer.contentType, "application/json; charset=utf-8");
        return Json::parse(answer.body);
    }

    // Counts in the table itself, past the backend, so a wrong answer over HTTP can't hide what
    // was stored.
    std::int64_t storedEvents(const std::string& uuid) {
        return database_->operatorConnection()
            .execute("SELECT COUNT(*) FROM events WHERE player_uuid = $1", {uuid})
            .integer(0, 0);
    }

    // Names, scores and places of a page, "name:score@position" each.
    static std::vector<std::string> rows(const Json& page) {
        std::vector<std::string> shown;
        for (const Json& profile : page.at("profiles")) {
            shown.push_back(profile.at("name").get<std::string>() + ":" +
                            std::to_string(profile.at("score").get<int>()) + "@" +
                            std::to_string(profile.at("position").get<int>()));
        }
        return shown;
    }

    std::filesystem::path folder_;
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<BackendProcess> backend_;
    std::unique_ptr<BackendAddresses> addresses_;
};

TEST_P(BackendServiceTest, RegistrationTwiceGivesOneIdAndTheIdRequestAnswersIt) {
    const std::string first = registerPlayer("4f0c2a57-5d1e-4b7a-9a43-0d1c5e6f7a81");
    // The second registration must find the first one's row; the other uuid below proves that the
    // id isn't the same for everyone.
    EXPECT_EQ(registerPlayer("4f0c2a57-5d1e-4b7a-9a43-0d1c5e6f7a81"), first);
    const std::string second = registerPlayer("9b3e7d10-2c4f-4e8a-b1d6-5a7c9e0f1b23");
    EXPECT_NE(second, first);

    const TestHttp::Answer id =
        TestHttp::get(addresses_->userId("4f0c2a57-5d1e-4b7a-9a43-0d1c5e6f7a81"));
    EXPECT_EQ(id.status, 200);
    EXPECT_EQ(id.body, first);

    // Asking for an id does not register the uuid, unlike the registration request.
    const TestHttp::Answer unknown = TestHttp::get(addresses_->userId("never-registered"));
    EXPECT_EQ(unknown.status, 404) << "the game hands on an empty id for a status of 400 or more";

    const TestHttp::Answer reserved =
        TestHttp::get(addresses_->registration(std::string(BackendStore::NOT_LOADED_UUID), "4.00"));
    EXPECT_EQ(reserved.status, 400) << "the uuid of events sent before loading is no player";
}

TEST_P(BackendServiceTest, BatchOfTenThousandEventsIsStoredOnceAndSendingItAgainAddsNone) {
    const std::string uuid = "c1a7e0d2-6b3f-4a59-8e21-7f4d0b9c2e65";
    registerPlayer(uuid);
    std::vector<ServerEvent> events;
    for (int index = 0; index < 10000; ++index) {
        // Each event has its own guid from gameEvent, so all 10000 count as new although they
        // share one name and quest.
        events.push_back(gameEvent(
            "eye_used", {{"questName", "Тайна старого маяка"},
                         {"action", std::to_string(index)},
                         {"step_history", std::to_string(index % 97)},
                         {"message", "Осталось глаз: " + std::to_string(10000 - index)}}));
    }
    const TestHttp::Answer first = send(uuid, events);
    ASSERT_EQ(first.status, 200) << first.body << first.transportError;
    EXPECT_EQ(first.body, "Stored 10000 events, 0 stored before");
    EXPECT_EQ(storedEvents(uuid), 10000);

    // The game sends a batch again when the answer to it was lost.
    const TestHttp::Answer again = send(uuid, events);
    ASSERT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(again.body, "Stored 0 events, 10000 stored before");
    EXPECT_EQ(storedEvents(uuid), 10000);

    // Reads back the last event to show that the end of a long batch arrives whole: index 9999 was
    // given the text with 10000 - 9999 = 1.
    const std::string stored = database_->operatorConnection()
                                   .execute(
                                       "SELECT parameters FROM events WHERE player_uuid = $1 "
                                       "AND event_guid = $2",
                                       {uuid, *events[9999].eventGuid})
                                   .text(0, 0);
    EXPECT_EQ(Json::parse(stored).at("message"), "Осталось глаз: 1");
}

// One body the backend must refuse: name labels the case in failure output, and reason is a piece
// of text that the answer must contain.
struct RefusedBatch {
    const char* name;
    std::string body;
    long status;
    const char* reason;
};

std::vector<RefusedBatch> refusedBatches() {
    // A valid event whose guid "g" is replaced below, giving nine distinct guids from "g0" to
    // "g8".
    const std::string good =
        R"({"eventName":"quest_started","cdate":"1","eventGuid":"g","appVersion":"4.00","parameters":{"questName":"Белый меч"}})";
    std::string nineGood;
    for (int index = 0; index < 9; ++index) {
        std::string event = good;
        event.replace(event.find("\"g\""), 3, "\"g" + std::to_string(index) + "\"");
        // The comma after each event, the ninth included, lets the bad tenth event be appended
        // directly.
        nineGood += event + ",";
    }
    const auto form = [](const std::string& json) { return FormEncoder::encode(json); };
    std::string manyEvents = R"({"events":[)";
    // The <= makes one event more than the bound allows: 100001 for a bound of 100000.
    for (std::size_t index = 0; index <= EventBatchParser::MAX_EVENTS; ++index) {
        manyEvents += index == 0 ? R"({"eventName":"a"})" : R"(,{"eventName":"a"})";
    }
    manyEvents += "]}";
    return {
        {"NotFormEncoded", "%7B%zz%7D", 400, "not form-encoded"},
        {"NotJson", form(R"({"events":[)"), 400, "not JSON"},
        {"TextAfterTheObject", form(R"({"events":[]}x)"), 400, "not JSON"},
        {"ListAtTheTop", form(R"([{"eventName":"a"}])"), 400, "a list"},
        {"NoEventsList", form(R"({})"), 400, "no \"events\""},
        {"EventsNotAList", form(R"({"events":{}})"), 400, "an object"},
        {"AnotherMemberAtTheTop", form(R"({"events":[],"more":[]})"), 400, "\"more\""},
        {"EventWithoutName", form(R"({"events":[{"cdate":"1"}]})"), 400, "no eventName"},
        {"NumberAsAParameterOfTheTenthEvent",
         form(R"({"events":[)" + nineGood +
              R"({"eventName":"quest_passed","parameters":{"score":300}}]})"),
         400, "event 10 holds a number"},
        {"CdateNotANumber", form(R"({"events":[{"eventName":"a","cdate":"yesterday"}]})"), 400,
         "not a decimal number"},
        {"ParameterTwice", form(R"({"events":[{"eventName":"a","parameters":{"k":"1","k":"2"}}]})"),
         400, "twice"},
        {"NulInAText", form(R"({"events":[{"eventName":"a\u0000b"}]})"), 400, "NUL"},
        {"DeeplyNested", form(std::string(200000, '[')), 400, "a list"},
        {"TooManyEvents", form(manyEvents), 400, "more than 100000 events"},
        {"LargerThanTheBound", std::string(BackendService::MAX_BODY_BYTES + 1, 'a'), 413,
         "larger than"},
    };
}

TEST_P(BackendServiceTest, MalformedOrOversizedBatchesAreRefusedWholeWithOneLogLineEach) {
    int index = 0;
    for (const RefusedBatch& batch : refusedBatches()) {
        SCOPED_TRACE(batch.name);
        // A uuid per case keeps the stored counts and log lines apart. The "/batch" that follows
        // it in the searched line stops "refused-1" from matching "refused-10".
        const std::string uuid = "refused-" + std::to_string(++index);
        const TestHttp::Answer answer = TestHttp::post(addresses_->eventBatch(uuid), batch.body);
        EXPECT_EQ(answer.status, batch.status) << answer.body << answer.transportError;
        EXPECT_NE(answer.body.find(batch.reason), std::string::npos) << answer.body;
        EXPECT_EQ(storedEvents(uuid), 0) << "a refused batch stores none of its events";
        // The line is cut before the client's port, which differs from one connection to the next.
        const std::string line = std::to_string(batch.status) + " POST /android/api/v2/event/" +
                                 uuid + "/batch from 127.0.0.1:";
        EXPECT_EQ(countOf(backend_->log(), line), 1U) << backend_->log();
    }
    // The connection of the refused body was not the backend's last.
    EXPECT_EQ(send("after-refusals", {questPassed("Белый меч", 300)}).status, 200);
}

TEST_P(BackendServiceTest, EventsSentBeforeThePreferencesLoadAreStoredAndRateNoOne) {
    // The anonymous sending: one event per batch, the caller's map without stamps.
    const auto anonymous = [](const std::string& guid) {
        return ServerEvent{"quest_passed", "1767225600000", guid, "4.00",
                           EventParameters{{"questName", "Белый меч"}, {"score", "500"}}};
    };
    const std::string uuid(BackendStore::NOT_LOADED_UUID);
    // The guids differ, so both events are stored under the one shared uuid.
    EXPECT_EQ(send(uuid, {anonymous("a1")}).status, 200);
    EXPECT_EQ(send(uuid, {anonymous("a2")}).status, 200);
    EXPECT_EQ(storedEvents(uuid), 2);

    // This uuid was never registered: asking for the score is enough to enter it, with score 0.
    // The two passes worth 500 create no rated player, so it stands first of one.
    const Json page = score("b8d2f4a6-1c3e-4d5f-8a7b-9c0d1e2f3a4b", 10, 1);
    EXPECT_EQ(page.at("totalPlayers"), 1) << "only the player who asked: " << page.dump();
    EXPECT_EQ(page.at("playerPosition"), 1);
    EXPECT_EQ(page.at("profiles").at(0).at("score"), 0);
}

TEST_P(BackendServiceTest, RatingOrdersByScoreThenByWhoReachedItFirstAndPagesHoldCount) {
    // All four are registered first, so the player who never passes a quest is rated as well.
    for (const char* uuid : {"a", "b", "c", "d"}) {
        registerPlayer(uuid);
    }
    // Anna starts at 275 and Boris at 300; Vera's two quests add up to 300 + 150 = 450.
    ASSERT_EQ(send("a", {userInfo("Аня", "11"), questPassed("Белый меч", 275)}).status, 200);
    ASSERT_EQ(send("b", {userInfo("Борис", "21"), questPassed("Белый меч", 300)}).status, 200);
    ASSERT_EQ(send("c", {userInfo("Вера", "32"), questPassed("Белый меч", 300),
                         questPassed("Чёрный порох", 150)})
                  .status,
              200);
    ASSERT_EQ(send("d", {userInfo("Гоша", "42")}).status, 200);
    // Anna reaches 300 after Boris did; a replay's ending reported twice counts once, and a
    // quest reported passed again keeps its larger score.
    ASSERT_EQ(send("a", {endingFound("Белый меч", "57"), endingFound("Белый меч", "57")}).status,
              200);
    // A pass with 100 must not replace Vera's 300 for the same quest, so her total stays 450.
    ASSERT_EQ(send("c", {questPassed("Белый меч", 100)}).status, 200);

    const Json first = score("d", 3, 1);
    // Anna's ending adds 25 once, 275 + 25 = 300, which ties her with Boris; he got there first
    // and stays ahead.
    EXPECT_EQ(rows(first), (std::vector<std::string>{"Вера:450@1", "Борис:300@2", "Аня:300@3"}));
    EXPECT_EQ(first.at("totalPlayers"), 4);
    // Four players at three a page fill one page and start a second.
    EXPECT_EQ(first.at("totalPage"), 2);
    EXPECT_EQ(first.at("page"), 1);
    EXPECT_EQ(first.at("playerPosition"), 4);

    // Place 4 at three a page falls on page 2, where it is the only row.
    const Json own = score("d", 3, -1);
    EXPECT_EQ(own.at("page"), 2) << "page -1 is the page that holds the player";
    EXPECT_EQ(rows(own), (std::vector<std::string>{"Гоша:0@4"}));
    EXPECT_EQ(score("b", 3, -1).at("page"), 1);
    EXPECT_EQ(score("b", 3, -1).at("playerPosition"), 2);

    // A page past the end is answered with its own number and no rows, rather than with the last
    // page.
    const Json beyond = score("d", 3, 3);
    EXPECT_EQ(beyond.at("page"), 3);
    EXPECT_TRUE(beyond.at("profiles").empty());

    // Boris climbs past Vera.
    ASSERT_EQ(send("b", {questPassed("Синий туман", 200)}).status, 200);
    // Boris's second quest brings him to 300 + 200 = 500. With a count of 2, Anna, who asks, is
    // not on the page.
    EXPECT_EQ(rows(score("a", 2, 1)), (std::vector<std::string>{"Борис:500@1", "Вера:450@2"}));
}

TEST_P(BackendServiceTest, ProfileCarriesNickPictureAndStatistics) {
    registerPlayer("p");
    ASSERT_EQ(send("p", {userInfo("Капитан", "32"), questPassed("Белый меч", 300),
                         questPassed("Чёрный порох", 270), endingFound("Белый меч", "57")})
                  .status,
              200);
    // Registered without any event, this player supplies the second row, where the defaults show.
    registerPlayer("q");

    const Json page = score("q", 10, 1);
    const Json& captain = page.at("profiles").at(0);
    EXPECT_EQ(captain.at("name"), "Капитан");
    EXPECT_EQ(captain.at("imageId"), 32);
    // Two quests and one more ending: 300 + 270 + 25 = 595.
    EXPECT_EQ(captain.at("score"), 595);
    EXPECT_GT(captain.at("user_id").get<std::int64_t>(), 0);
    ASSERT_EQ(captain.at("properties").size(), 4U);
    EXPECT_EQ(captain.at("properties").at(0),
              (Json{{"key", "Пройдено квестов"}, {"value", "2"}, {"type", "int"}}));
    // Three endings come from two passes and one replay: a pass counts as an ending found too.
    EXPECT_EQ(captain.at("properties").at(1),
              (Json{{"key", "Найдено успешных концовок"}, {"value", "3"}, {"type", "int"}}));
    // The last quest is the later of the two passes in the batch; the ending that follows it,
    // found in the other quest, does not change it.
    EXPECT_EQ(
        captain.at("properties").at(2),
        (Json{{"key", "Последний пройденный квест"}, {"value", "Чёрный порох"}, {"type", "text"}}));
    EXPECT_EQ(captain.at("properties").at(3).at("key"), "В рейтинге с");

    const Json& newcomer = page.at("profiles").at(1);
    EXPECT_EQ(newcomer.at("name"), "");
    EXPECT_EQ(newcomer.at("imageId"), 0) << "0: no picture, the game shows its default";
    EXPECT_EQ(newcomer.at("properties").size(), 3U) << "no last quest before the first pass";
}

TEST_P(BackendServiceTest, ExcludedPlayerHasPositionMinusOneAndHoldsNoPlace) {
    for (const char* uuid : {"a", "b", "c"}) {
        registerPlayer(uuid);
    }
    ASSERT_EQ(send("a", {userInfo("Аня", "11"), questPassed("Белый меч", 100)}).status, 200);
    ASSERT_EQ(send("b", {userInfo("Борис", "21"), questPassed("Белый меч", 200)}).status, 200);
    // With 5000 points this player would lead the list, so a missed exclusion would shift both
    // other places.
    ASSERT_EQ(send("c", {userInfo("Вера", "32"), questPassed("Белый меч", 5000)}).status, 200);
    // What an operator types to exclude a player.
    database_->operatorConnection().execute("UPDATE players SET excluded = 1 WHERE uuid = $1",
                                            {std::string("c")});

    // The table was changed while the backend was running, so the exclusion must take effect
    // without a restart.
    const Json excluded = score("c", 10, -1);
    EXPECT_EQ(excluded.at("playerPosition"), -1);
    // Page -1 has no place to look up for an excluded player and falls back to the first page.
    EXPECT_EQ(excluded.at("page"), 1);
    EXPECT_EQ(excluded.at("totalPlayers"), 2);
    EXPECT_EQ(rows(excluded), (std::vector<std::string>{"Борис:200@1", "Аня:100@2"}))
        << "the excluded player's rows are still drawn, without them";
    EXPECT_EQ(score("a", 10, -1).at("playerPosition"), 2);
}

TEST_P(BackendServiceTest, InjectionAttemptsInEveryParameterAreStoredAsPlainText) {
    // Each text carries quotes, comment marks, placeholders or markup that would change a
    // statement or an answer if it were pasted into one. It is used below as uuid, version, nick,
    // quest, guid and parameter.
    const std::vector<std::string> hostile = {
        "'; DROP TABLE players; --",
        "\" OR 1=1 --",
        "Robert'); DELETE FROM events WHERE ('1'='1",
        "$1 ?1 :name @p %s",
        "ы' || (SELECT uuid FROM players LIMIT 1) || '",
        "<b>Ник</b>&amp;/..\\",
    };
    for (const std::string& text : hostile) {
        SCOPED_TRACE(text);
        const std::string uuid = text + " uuid";
        // The cut counts bytes, not letters; in none of these texts does it fall inside a two-byte
        // Cyrillic letter.
        const std::string version = text.substr(0, 20);
        const TestHttp::Answer registered = TestHttp::get(addresses_->registration(uuid, version));
        ASSERT_EQ(registered.status, 200) << registered.body;
        // Registering again and asking for the id must both find the same row, which shows that
        // the uuid is compared exactly as it was sent.
        EXPECT_EQ(TestHttp::get(addresses_->registration(uuid, version)).body, registered.body);
        EXPECT_EQ(TestHttp::get(addresses_->userId(uuid)).body, registered.body);

        ServerEvent event = questPassed(text, 300);
        event.eventName = "quest_passed";
        // Replaces the counter's guid, so that the text passes through this column too.
        event.eventGuid = text + " guid";
        event.appVersion = text;
        // The text serves as both the name and the value of a parameter, so both sides of the
        // stored JSON are tested.
        event.parameters->set(text, text);
        ASSERT_EQ(send(uuid, {userInfo(text, "11"), event}).status, 200);

        // Reads the columns directly, since escaping done on the way in and undone on the way out
        // would not show in an answer.
        const SqlRows stored = database_->operatorConnection().execute(
            "SELECT event_guid, app_version, parameters FROM events WHERE player_uuid = $1 "
            "AND event_name = 'quest_passed'",
            {uuid});
        ASSERT_EQ(stored.rows.size(), 1U);
        EXPECT_EQ(stored.text(0, 0), text + " guid");
        EXPECT_EQ(stored.text(0, 1), text);
        const Json parameters = Json::parse(stored.text(0, 2));
        EXPECT_EQ(parameters.at(text), text);
        EXPECT_EQ(parameters.at("questName"), text);
        EXPECT_EQ(database_->operatorConnection()
                      .execute("SELECT app_version FROM players WHERE uuid = $1", {uuid})
                      .text(0, 0),
                  version);

        // Page -1 is the player's own page, so the row is found wherever the ties at 300 put it.
        const Json page = score(uuid, 100, -1);
        bool found = false;
        for (const Json& profile : page.at("profiles")) {
            found = found || (profile.at("name") == text && profile.at("score") == 300);
        }
        EXPECT_TRUE(found) << page.dump();
    }
    // One player per text: the table still exists, no row was lost, and none was added by mistake.
    EXPECT_EQ(
        database_->operatorConnection().execute("SELECT COUNT(*) FROM players", {}).integer(0, 0),
        static_cast<std::int64_t>(hostile.size()));
}

TEST_P(BackendServiceTest, ScoreRequestsOutsideTheirRangesAreRefused) {
    // The address is written by hand, because the helper used elsewhere takes numbers and could
    // not express "ten", a missing page or a repeated one.
    const std::string base = backend_->baseAddress() + "android/api/v1/score/x";
    // The values lie just outside what is accepted: count 0 and 101, and page 0 and -2 on either
    // side of the special page -1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"?count=0&page=1", "count \"0\""},        {"?count=101&page=1", "count \"101\""},
        {"?count=ten&page=1", "count \"ten\""},    {"?count=10&page=0", "page 0"},
        {"?count=10&page=-2", "page \"-2\""},      {"?count=10", "no page"},
        {"?count=10&page=1&page=2", "page twice"},
    };
    for (const auto& [query, reason] : cases) {
        SCOPED_TRACE(query);
        const TestHttp::Answer answer = TestHttp::get(base + query);
        EXPECT_EQ(answer.status, 400);
        EXPECT_NE(answer.body.find(reason), std::string::npos) << answer.body;
        // The closing " from" ends the match after the query, so "?count=10" does not also count
        // the lines of longer queries that begin with it.
        EXPECT_EQ(countOf(backend_->log(), "400 GET /android/api/v1/score/x" + query + " from"),
                  1U);
    }
}

TEST_P(BackendServiceTest, PromotionsAreTheRunningRowsOfTheOperatorsTable) {
    const TestHttp::Answer none = TestHttp::get(addresses_->promotions());
    EXPECT_EQ(none.status, 200);
    EXPECT_EQ(none.body, R"({"promotions":[]})");

    // Start and end are stored as seconds since the epoch, so each row is placed relative to the
    // moment of the test.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    SqlConnection& operatorConnection = database_->operatorConnection();
    const std::string insert =
        "INSERT INTO promotions (id, product_id, new_amount, title_text, description_text, "
        "starts_at, ends_at) VALUES ($1, $2, $3, $4, $5, $6, $7)";
    // Of the four rows, 7 and 3 are running, 4 ended an hour ago and 5 starts in an hour.
    operatorConnection.execute(
        insert, {std::int64_t{7}, std::string("money3"), std::int64_t{1200},
                 std::string("Двойная эссенция"), std::string("Только до воскресенья"), now - 60,
                 now + 3600});
    // The two nulls leave the title and description empty in the table; the answer then omits
    // titleText instead of sending a null.
    operatorConnection.execute(insert, {std::int64_t{3}, std::string("money1"), std::int64_t{150},
                                        nullptr, nullptr, now - 60, now + 600});
    operatorConnection.execute(insert, {std::int64_t{4}, std::string("money2"), std::int64_t{1},
                                        nullptr, nullptr, now - 7200, now - 3600});
    operatorConnection.execute(insert, {std::int64_t{5}, std::string("money4"), std::int64_t{1},
                                        nullptr, nullptr, now + 3600, now + 7200});

    const Json answer = Json::parse(TestHttp::get(addresses_->promotions()).body);
    const Json& list = answer.at("promotions");
    ASSERT_EQ(list.size(), 2U) << "an ended and a future promotion are not running: "
                               << answer.dump();
    // Promotion 3 comes first although it was inserted after 7; both its id and its end are the
    // smaller ones.
    EXPECT_EQ(list.at(0).at("id"), 3);
    EXPECT_EQ(list.at(0).at("productId"), "money1");
    EXPECT_FALSE(list.at(0).contains("titleText")) << "the pack keeps its own title";
    EXPECT_EQ(list.at(1).at("id"), 7);
    EXPECT_EQ(list.at(1).at("newAmount"), 1200);
    EXPECT_EQ(list.at(1).at("titleText"), "Двойная эссенция");
    EXPECT_EQ(list.at(1).at("descriptionText"), "Только до воскресенья");
    // The time left has shrunk since now was taken, so a range is checked: anything from 3501 to
    // 3600 passes.
    EXPECT_GT(list.at(1).at("secondsLeft").get<std::int64_t>(), 3500);
    EXPECT_LE(list.at(1).at("secondsLeft").get<std::int64_t>(), 3600);
}

TEST_P(BackendServiceTest, MusicBundleIsPackedFromTheFolderAsTheGameReadsIt) {
    const std::string address = addresses_->backgroundMusic("u");
    // SetUp creates the folder but puts nothing in it. The files are written while the backend
    // runs, and the next request must find them without a restart.
    EXPECT_EQ(TestHttp::get(address).status, 404) << "an empty folder holds no bundle";

    const auto write = [this](const std::string& name, const std::string& bytes) {
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before the next request.
        std::ofstream(folder_ / "music" / name, std::ios::binary) << bytes;
    };
    write("forest.ogg", std::string("OggS") + std::string(3000, '\x01'));
    // The length 16 is given because the text contains zero bytes, at the first of which a plain
    // literal would be cut off.
    write("city.wav", std::string("RIFF\x10\x00\x00\x00WAVEfmt ", 16));
    write("notes.txt", "not music");
    write("fake.ogg", "ID3 not an ogg");
    // Has the same clip name as city.wav, and a bundle holds one clip per name.
    write("city.ogg", "OggS");

    const TestHttp::Answer answer = TestHttp::get(address);
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(answer.contentType, "application/x-tar");
    const MusicBundle bundle = MusicBundle::parse(answer.body);
    // The clips are forest and city. The three files left out are notes.txt, fake.ogg and one of
    // the two named city; the test does not settle which.
    ASSERT_EQ(bundle.clips().size(), 2U);
    // Four bytes of "OggS" and 3000 of filling: the clip comes back without any padding from the
    // archive.
    EXPECT_EQ(bundle.clip("forest")->size(), 3004U);
    EXPECT_NE(bundle.clip("city"), nullptr);
    const std::string log = backend_->log();
    EXPECT_NE(log.find("leaves out 3 files"), std::string::npos) << log;
    EXPECT_NE(log.find("fake.ogg: it does not start as an OGG file"), std::string::npos) << log;
}

TEST_P(BackendServiceTest, UnknownAddressesAndMethodsAreRefused) {
    const TestHttp::Answer unknown = TestHttp::get(backend_->baseAddress() + "android/api/v1/x");
    EXPECT_EQ(unknown.status, 404);
    // The path is known but takes only POST, so a GET is answered with 405 and an Allow header,
    // not with 404.
    const TestHttp::Answer method = TestHttp::get(addresses_->eventBatch("u"));
    EXPECT_EQ(method.status, 405);
    EXPECT_EQ(method.allow, "POST");
    EXPECT_EQ(countOf(backend_->log(), "405 GET /android/api/v2/event/u/batch"), 1U);
}

TEST_P(BackendServiceTest, ProcessesSharingOneDatabaseAnswerAlikeAndARestartKeepsEverything) {
    const std::string id = registerPlayer("shared");
    // Runs beside the first process on the same database, with a free port of its own.
    std::unique_ptr<BackendProcess> second = start();
    EXPECT_EQ(second->listeningLine().find("schema steps applied"), std::string::npos)
        << "the schema is made once: " << second->listeningLine();
    const BackendAddresses other(second->baseAddress(), second->baseAddress());
    EXPECT_EQ(TestHttp::get(other.userId("shared")).body, id);
    // Sent to the second process and read below from the first, so neither may answer from a
    // private copy of the scores.
    ASSERT_EQ(TestHttp::post(other.eventBatch("shared"), batchBody({questPassed("Белый меч", 300)}))
                  .status,
              200);
    EXPECT_EQ(score("shared", 10, -1).at("profiles").at(0).at("score"), 300);
    EXPECT_EQ(second->stop(), 0);

    EXPECT_EQ(backend_->stop(), 0);
    // The new process listens on another free port, so the addresses are built again. It also
    // gives TearDown a running process to stop with status 0.
    backend_ = start();
    addresses_ =
        std::make_unique<BackendAddresses>(backend_->baseAddress(), backend_->baseAddress());
    // Registering after the restart finds the old row, and the event stored through the second
    // process is still there.
    EXPECT_EQ(registerPlayer("shared"), id);
    EXPECT_EQ(storedEvents("shared"), 1);
}

// Runs each test above on both engines; engineName supplies the ending that tells the two runs
// apart.
INSTANTIATE_TEST_SUITE_P(Databases, BackendServiceTest,
                         ::testing::Values(Engine::SQLITE, Engine::POSTGRES), engineName);

}  // namespace
}  // namespace inkvale::backend::test
