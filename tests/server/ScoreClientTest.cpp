/*
 * Checks how a score answer becomes a page of players, first by handing JSON straight to
 * ScoreClient::processJson() and then through a whole request. In the request tests a fake HTTP
 * client holds the prepared answer, the game loop is run for a few frames, and the callback
 * delivers the page. The two levels differ on failure: the conversion throws a GameError, while
 * the client logs the error and does not call back. A page with no list at all is kept apart from
 * a page with an empty list throughout.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/http/HttpFramePump.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/VirtualTimeSource.h"
#include "server/BackendAddresses.h"
#include "server/PlayerProfileView.h"
#include "server/ScoreClient.h"

namespace inkvale::test {
namespace {

constexpr const char* BASE = "http://127.0.0.1:8000/";
constexpr const char* UUID = "0f8fad5b-d9cb-469f-a165-70867728950e";

// A page of two: the first with three properties, the second with picture 0 and none.
constexpr const char* PAGE = R"({"totalPlayers":12,"totalPage":2,"page":1,"playerPosition":2,
  "profiles":[
    {"user_id":7,"position":1,"score":350,"name":"Ольга","imageId":32,"properties":[
      {"key":"Пройдено квестов","value":"3","type":"int"},
      {"key":"Найдено успешных концовок","value":"2","type":"int"},
      {"key":"В рейтинге с","value":"01.12.2026","type":"date"}]},
    {"user_id":9,"position":2,"score":125,"name":"Kit","imageId":0}]})";

// The conversion logs, so it runs in a game process.
class ScoreClientTest : public ::testing::Test {
protected:
    // Declared first so that it exists before the log is bound and is still there when the binding
    // is undone.
    Process process;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
};

TEST_F(ScoreClientTest, AnAnswerBecomesThePageOfPlayersInOrder) {
    const PlayersScore score = ScoreClient::processJson(PAGE);
    EXPECT_EQ(score.currentPage(), 1);
    EXPECT_EQ(score.totalPage(), 2);
    EXPECT_EQ(score.playerPosition(), 2);
    // Fatal on purpose: the next line dereferences the pointer, which is null for an answer
    // without text.
    ASSERT_NE(score.playersList(), nullptr);
    const std::vector<Player>& players = *score.playersList();
    ASSERT_EQ(players.size(), 2U);
    EXPECT_EQ(players[0].position, 1);
    EXPECT_EQ(players[0].nick, "Ольга");
    EXPECT_EQ(players[0].score, 350);
    // The numeric imageId is handed on as text.
    EXPECT_EQ(players[0].picture, "32");
    // The pairs keep the order of the answer and carry key and value only; the "type" member is
    // not passed on.
    EXPECT_EQ(players[0].stats, (std::vector<PlayerStat>{{"Пройдено квестов", "3"},
                                                         {"Найдено успешных концовок", "2"},
                                                         {"В рейтинге с", "01.12.2026"}}));
    EXPECT_EQ(players[1].picture, "0") << "imageId 0 stays 0; the screen puts its default";
    EXPECT_TRUE(players[1].stats.empty()) << "a profile without properties has no statistics";
}

TEST_F(ScoreClientTest, MissingMembersKeepTheirDefaults) {
    struct Case {
        const char* name;
        const char* json;
        // False means playersList() is null, which is not the same as a list of size 0.
        bool hasList;
        std::size_t players;
        int page;
        int position;
    };
    // Null counts as missing, so {"profiles":null} gives an empty list just as {} does. Only the
    // empty text gives no list.
    const std::vector<Case> cases = {
        {"empty text: no list", "", false, 0, 0, 0},
        {"empty object: an empty list", "{}", true, 0, 0, 0},
        {"null members", R"({"profiles":null,"page":null})", true, 0, 0, 0},
        {"a bare profile", R"({"profiles":[{}],"playerPosition":-1})", true, 1, 0, -1},
        {"unknown members ignored", R"({"page":3,"extra":{"a":[1]}})", true, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayersScore score = ScoreClient::processJson(c.json);
        // Stops the test on a mismatch, before a null list could be dereferenced below.
        ASSERT_EQ(score.playersList() != nullptr, c.hasList);
        if (c.hasList) {
            EXPECT_EQ(score.playersList()->size(), c.players);
        }
        EXPECT_EQ(score.currentPage(), c.page);
        EXPECT_EQ(score.playerPosition(), c.position);
    }
    const PlayersScore bare = ScoreClient::processJson(R"({"profiles":[{}]})");
    EXPECT_EQ(bare.playersList()->front().picture, "0");
    EXPECT_EQ(bare.playersList()->front().nick, "");
}

TEST_F(ScoreClientTest, AnythingButAScoreAnswerFailsNamingWhatWasWrong) {
    struct Case {
        const char* json;
        // A fragment that the failure message must contain, so that the wrong member can be found
        // from the log.
        const char* named;
    };
    // Numbers are not converted or rounded: "2" as text and 2.5 are both refused. The range rows
    // lie outside a signed 32-bit int: 4294967296 is 2 to the power 32, and -2147483649 is one
    // below the minimum.
    const std::vector<Case> cases = {
        {"<html>502 Bad Gateway</html>", "not JSON"},
        {"[1,2]", "root"},
        {R"({"page":"2"})", "\"page\""},
        {R"({"page":2.5})", "\"page\""},
        {R"({"page":4294967296})", "32-bit"},
        {R"({"totalPage":-2147483649})", "32-bit"},
        {R"({"profiles":{}})", "\"profiles\""},
        {R"({"profiles":[1]})", "profile"},
        {R"({"profiles":[{"name":5}]})", "\"name\""},
        {R"({"profiles":[{"properties":[{"key":1}]}]})", "\"key\""},
        {R"({"profiles":[[[[[[[[[[]]]]]]]]]]})", "deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            (void)ScoreClient::processJson(c.json);
            // Not fatal, so the remaining rows still run. An exception of another type is not
            // caught below and fails the whole test.
            ADD_FAILURE() << "accepted";
        } catch (const GameError& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.named), std::string::npos)
                << failure.what();
        }
    }
}

// A row opens its profile in the panel set on it, and nothing without one.
TEST_F(ScoreClientTest, APlayerOpensItsProfileInThePanelSetOnIt) {
    // Stands in for the profile screen and writes each call as name|icon|number of statistics.
    struct Recorder final : PlayerProfileView {
        void showPlayerInfo(const std::string& name, const std::string& icon,
                            const std::vector<PlayerStat>& stats) override {
            shown.push_back(name + "|" + icon + "|" + std::to_string(stats.size()));
        }
        std::vector<std::string> shown;
    } panel;
    // The last member is the panel, null at first, so the first showProfile() has nowhere to go
    // and must do nothing.
    Player player{3, "Kit", 40, "12", {{"a", "b"}}, nullptr};
    player.showProfile();
    EXPECT_TRUE(panel.shown.empty());
    // Only the address is stored, so the panel has to outlive the player; here it is declared
    // first.
    player.ProfilePanel = &panel;
    player.showProfile();
    EXPECT_EQ(panel.shown, std::vector<std::string>{"Kit|12|1"});
}

class ScoreRequestTest : public ::testing::Test {
protected:
    // The stored id ends up in the requested address: getScore() is given only a count and a page
    // and takes the player from the prefs.
    ScoreRequestTest() {
        PrefsControl::setPrefsLoaded(true);
        PrefsControl::savePlayerPref(PrefsEnum::USER_GUID, UUID);
    }

    // Builds the address the client is expected to ask for, so that an answer can be registered
    // under it beforehand.
    [[nodiscard]] static std::string url(int page) {
        return BackendAddresses(BASE, BASE).scorePage(UUID, 10, page);
    }
    // Asks for a page and runs frames until the answer could have come.
    std::optional<PlayersScore> fetch(int page) {
        // Stays empty when the callback does not run, which tells "no call" from "a page without
        // players".
        std::optional<PlayersScore> received;
        // The callback writes to a local by reference, so it has to run within the frames below,
        // before fetch() returns.
        client.getScore(10, page, [&received](const PlayersScore& score) { received = score; });
        for (int frame = 0; frame < 3; ++frame) {
            loop.runFrames(1);
        }
        return received;
    }
    [[nodiscard]] bool errorLogged(const std::string& part) const {
        for (const std::string& line : log.errorLines()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    Process process;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    VirtualTimeSource time;
    // The order of these members follows their needs: the loop takes the time source, the pump
    // takes the loop and the HTTP client, and destruction runs the other way round.
    GameLoop loop{time};
    FakeHttpClient http;
    HttpFramePump pump{loop, http};
    ScoreClient client{http, BackendAddresses(BASE, BASE)};
};

TEST_F(ScoreRequestTest, AsksForThePlayersPageByUuidCountAndPage) {
    http.answer(url(-1), 200, PAGE);
    const std::optional<PlayersScore> score = fetch(-1);
    ASSERT_EQ(http.requests().size(), 1U);
    // Spelled out instead of using url(), which shares BackendAddresses with the client and would
    // repeat a mistake made there. Page -1 is sent as it is.
    EXPECT_EQ(http.requests()[0].url,
              std::string(BASE) + "android/api/v1/score/" + UUID + "?count=10&page=-1");
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(score->playersList()->size(), 2U);
    EXPECT_TRUE(log.errorLines().empty());
    EXPECT_EQ(client.waitingRoutines(), 0U);
}

// Only 200 is a success; any other answer is reported, and its body still handed on.
TEST_F(ScoreRequestTest, AnotherStatusIsReportedYetItsBodyIsHandedOn) {
    for (const long status : {201L, 304L, 500L}) {
        SCOPED_TRACE(status);
        // Drops the lines of the previous status, so each round is judged by its own errors.
        log.clear();
        http.answer(url(2), status, status == 500 ? "" : PAGE);
        const std::optional<PlayersScore> score = fetch(2);
        ASSERT_TRUE(score.has_value());
        EXPECT_EQ(score->playersList() != nullptr, status != 500)
            << "an empty body is a page without a list";
        EXPECT_TRUE(errorLogged("Error. Score response: status = " + std::to_string(status)));
    }
}

TEST_F(ScoreRequestTest, NoConnectionCallsBackWithAPageWithoutPlayers) {
    // Without a network the status is 0 and there is no body; the caller still gets its callback,
    // with a null list.
    http.setNetworkOn(false);
    const std::optional<PlayersScore> score = fetch(1);
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(score->playersList(), nullptr);
    EXPECT_TRUE(errorLogged("Error. Score response: status = 0"));
    EXPECT_TRUE(errorLogged("www.error = "));
}

TEST_F(ScoreRequestTest, ABodyThatIsNotJsonIsReportedAndNeverCallsBack) {
    http.answer(url(1), 200, "<html>oops</html>");
    // Unlike a bad status, a body that cannot be read ends the request with no callback, so a
    // caller cannot count on being called. The routine still finishes, as the count of waiting
    // ones shows.
    EXPECT_FALSE(fetch(1).has_value());
    EXPECT_TRUE(errorLogged("Error during reading the score answer from " + url(1)));
    EXPECT_EQ(client.waitingRoutines(), 0U);
}

}  // namespace
}  // namespace inkvale::test
