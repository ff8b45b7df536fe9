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
    HttpResponse fetch(const std::string& path) {
        HttpResponse response;
        bool done = false;
        runner.start(
            [](HttpClient& http, std::string url, HttpResponse& out, bool& finished) -> Routine {
                out = co_await http.send(HttpRequest::get(std::move(url))).wait();
                finished = true;
            }(client, server.baseUrl() + path, response, done));
        EXPECT_TRUE(pumpUntil([&] { return done; },
                              [&] {
                                  server.poll();
                                  loop.frame();
                              }));
        return response;
    }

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
    const Case cases[] = {
        {200, true, true},   {201, true, false},  {399, true, false},
        {400, false, false}, {404, false, false}, {500, false, false},
    };
    for (const Case& c : cases) {
        const std::string path = "/status/" + std::to_string(c.status);
        server.route("GET", path, c.status, "body " + std::to_string(c.status));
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
    server.stop();
    const HttpResponse response = fetch("android/api/v1/promotion");
    EXPECT_FALSE(BackendAnswer::succeeded(response, Rule::BelowHttpError));
    EXPECT_FALSE(BackendAnswer::succeeded(response, Rule::ExactlyHttpOk));
    const std::string line = BackendAnswer::logLine(response);
    EXPECT_EQ(line.rfind("status = 0, message = ", 0), 0U) << line;
    EXPECT_NE(line.find("android/api/v1/promotion"), std::string::npos) << line;
}

}  // namespace
}  // namespace inkvale::test
