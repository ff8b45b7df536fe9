/*
 * Checks how an answer from the backend is judged, logged and read. The fixture sends real
 * requests with the curl client to a server on loopback, stepping server and game loop in turn
 * until the answer is in, then applies both success rules to it. The remaining tests give plain
 * strings to the user id parser and to the shortener for logged bodies.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/Process.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/HttpFramePump.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/VirtualTimeSource.h"
#include "server/BackendAnswer.h"
#include "support/LoopbackHttpServer.h"
#include "support/PumpUntil.h"

namespace inkvale::test {
namespace {

using Rule = BackendAnswer::Rule;

// Real answers over loopback, judged by each client's rule.
class BackendAnswerTest : public ::testing::Test {
protected:
    // Starts a routine that awaits the request, then pumps until it sets done. If it doesn't
    // finish, the expectation fails and the default response is returned.
    HttpResponse fetch(const std::string& path) {
        HttpResponse response;
        bool done = false;
        // The lambda captures nothing and gets everything as parameters: the closure is gone after
        // this statement, while a coroutine keeps its parameters in its own frame across the
        // co_await.
        runner.start(
            [](HttpClient& http, std::string url, HttpResponse& out, bool& finished) -> Routine {
                out = co_await http.send(HttpRequest::get(std::move(url))).wait();
                finished = true;
            }(client, server.baseUrl() + path, response, done));
        EXPECT_TRUE(pumpUntil([&] { return done; },
                              [&] {
                                  // Server and client depend on this one loop, so each round has
                                  // to step both; leaving either out would stall the request.
                                  server.poll();
                                  loop.frame();
                              }));
        return response;
    }

    // Order matters: the loop is built on time, the runner on the loop, and the pump on both the
    // loop and the client.
    Process process;
    VirtualTimeSource time;
    GameLoop loop{time};
    RoutineRunner runner{loop};
    LoopbackHttpServer server;
    CurlHttpClient client;
    HttpFramePump pump{loop, client};
};

TEST_F(BackendAnswerTest, EachRuleOnRealStatuses) {
    struct Case {
        long status;
        bool belowHttpError;
        bool exactlyOk;
    };
    // 201 and 399 separate the two rules, and 399 and 400 mark the edge of BelowHttpError.
    const Case cases[] = {
        {200, true, true},   {201, true, false},  {399, true, false},
        {400, false, false}, {404, false, false}, {500, false, false},
    };
    for (const Case& c : cases) {
        const std::string path = "/status/" + std::to_string(c.status);
        server.route("GET", path, c.status, "body " + std::to_string(c.status));
        // The route starts with a slash but fetch appends its path straight to the base URL, so
        // "/status/200" is requested as "status/200".
        const HttpResponse response = fetch(path.substr(1));
        ASSERT_EQ(response.status, c.status) << response.transportError;
        EXPECT_EQ(BackendAnswer::succeeded(response, Rule::BelowHttpError), c.belowHttpError)
            << c.status;
        EXPECT_EQ(BackendAnswer::succeeded(response, Rule::ExactlyHttpOk), c.exactlyOk) << c.status;
        EXPECT_EQ(BackendAnswer::logLine(response), "status = " + std::to_string(c.status) +
                                                        ", message = body " +
                                                        std::to_string(c.status));
    }
}

TEST_F(BackendAnswerTest, NoAnswerFailsEveryRuleAndTheLogSaysWhy) {
    // Stopped before the request, so the connection fails and the status stays 0, which is below
    // 400 and must still not count as success.
    server.stop();
    const HttpResponse response = fetch("android/api/v1/promotion");
    EXPECT_FALSE(BackendAnswer::succeeded(response, Rule::BelowHttpError));
    EXPECT_FALSE(BackendAnswer::succeeded(response, Rule::ExactlyHttpOk));
    const std::string line = BackendAnswer::logLine(response);
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(line.rfind("status = 0, message = ", 0), 0U) << line;
    EXPECT_NE(line.find("android/api/v1/promotion"), std::string::npos) << line;
}

// What the registration and the user id request take as a user id: a decimal integer that
// fits the backend's signed 64-bit id, and nothing else.
TEST(BackendAnswerUserIdTest, OnlyADecimalIntegerIsAUserId) {
    // Surrounding whitespace is dropped, but whitespace inside is refused. The largest and
    // smallest 64-bit values pass and one above the largest does not. Twenty digits are refused
    // even where the value is 1. The last body is built with an explicit length so that its zero
    // byte is kept.
    const struct {
        std::string body;
        std::optional<std::string> id;
    } cases[] = {
        {"4711", "4711"},
        {"0", "0"},
        {"-15", "-15"},
        {" 42\r\n", "42"},
        {"9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"9223372036854775808", std::nullopt},   // over the largest id
        {"00000000000000000001", std::nullopt},  // twenty digits
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"+5", std::nullopt},
        {"12 34", std::nullopt},
        {"4711abc", std::nullopt},
        {"0x1F", std::nullopt},
        {"1e5", std::nullopt},
        {"١٢", std::nullopt},  // digits of another script
        {"<html><body>502 Bad Gateway</body></html>", std::nullopt},
        {std::string("12\0", 3), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BackendAnswer::userId(c.body), c.id) << "body \"" << c.body << "\"";
    }
}

TEST(BackendAnswerUserIdTest, ALogQuotesAShortEscapedPrefixOfABody) {
    EXPECT_EQ(BackendAnswer::shortBody("no such route"), "no such route");
    EXPECT_EQ(BackendAnswer::shortBody("a\nb\tc\x1b"), "a\\nb\\tc\\x1b");
    const std::string page(100000, 'x');
    EXPECT_EQ(BackendAnswer::shortBody(page),
              std::string(BackendAnswer::SHORT_BODY_CHARACTERS, 'x') + "... (100000 bytes)");
    // Cut between characters, never inside one.
    std::string russian = "ответ";
    // Five letters and 200 more make 205, at two bytes each 410 bytes. The limit counts
    // characters, while the number in brackets counts bytes.
    for (int i = 0; i < 200; ++i) {
        russian += "ы";
    }
    // The first ten bytes are the five letters of the opening word.
    EXPECT_EQ(BackendAnswer::shortBody(russian).substr(0, 10), "ответ");
    EXPECT_TRUE(BackendAnswer::shortBody(russian).ends_with("ыы... (410 bytes)"));
}

}  // namespace
}  // namespace inkvale::test
