/*
 * Runs the curl-based HTTP client against a loopback server inside the test process. Nothing
 * advances by itself: the tests alternate server polls with client polls, or with loop frames that
 * drive the client through HttpFramePump, until an answer completes or pumpUntil gives up. They
 * cover what is sent, how statuses and transport errors are told apart, parallel requests, the
 * body bound and the moment of delivery. The fixture's server and client are shared by the
 * helpers, so recorded requests add up over the exchanges of one test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Process.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/HttpFramePump.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/VirtualTimeSource.h"
#include "support/LoopbackHttpServer.h"
#include "support/PumpUntil.h"

namespace inkvale::test {
namespace {

// Fixture whose server already listens once constructed, so tests add routes and send without
// starting it.
class CurlHttpClientTest : public ::testing::Test {
protected:
    // Polls both sides until the completion is there.
    bool pollUntilCompleted(const Completion<HttpResponse>& answer) {
        // Both sides must be polled in the same step: each waits for the other's bytes, so polling
        // one alone would never finish the exchange.
        return pumpUntil([&] { return answer.isCompleted(); },
                         [&] {
                             server.poll();
                             client.poll();
                         });
    }

    // Sends and waits; the answer through a routine on a loop, as the game receives it.
    HttpResponse exchange(HttpRequest request) {
        // Loop, runner and pump live for one exchange, while the client outlasts them and can
        // serve the next one.
        VirtualTimeSource time;
        GameLoop loop(time);
        RoutineRunner runner(loop);
        HttpFramePump pump(loop, client);
        HttpResponse response;
        bool done = false;
        runner.start(
            [](HttpClient& http, HttpRequest sent, HttpResponse& out, bool& finished) -> Routine {
                // The response is stored before the flag is set, so whoever sees the flag finds
                // the full answer. The lambda captures nothing: the request is moved into the
                // coroutine's own frame, and the references point to locals of exchange that live
                // until the wait is over.
                out = co_await http.send(std::move(sent)).wait();
                finished = true;
            }(client, std::move(request), response, done));
        const bool answered = pumpUntil([&] { return done; },
                                        [&] {
                                            server.poll();
                                            // A frame does the client's polling through the pump
                                            // and also resumes the waiting routine.
                                            loop.frame();
                                        });
        // Non-fatal, because a fatal gtest assertion cannot be used in a function returning a
        // value. On a timeout the caller gets the default response.
        EXPECT_TRUE(answered) << "no answer in time";
        return response;
    }

    // The path is given without a leading slash, since the base URL ends with one: "api/v1/id/abc"
    // reaches the server as "/api/v1/id/abc".
    HttpRequest get(const std::string& pathAndQuery) const {
        HttpRequest request;
        request.url = server.baseUrl() + pathAndQuery;
        return request;
    }

    // Members are destroyed in reverse order, so the client goes first, then the server, and
    // process outlives both.
    Process process;
    LoopbackHttpServer server;
    CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, GetBringsStatusAndBodyAndSendsPathAndQuery) {
    server.route("GET", "/api/v1/id/abc", 200, "12345");
    const HttpResponse response = exchange(get("api/v1/id/abc?app_version=10"));
    EXPECT_TRUE(response.arrived()) << response.transportError;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "12345");
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].path, "/api/v1/id/abc");
    EXPECT_EQ(server.requests()[0].query, "app_version=10");
    // A finished request no longer counts as in flight.
    EXPECT_EQ(client.inFlight(), 0);
}

// The test sets no content type, so the form type the server sees comes from the client.
TEST_F(CurlHttpClientTest, PostSendsTheFormBodyWithItsContentType) {
    server.route("POST", "/batch", 201, "created");
    HttpRequest request = get("batch");
    request.method = HttpMethod::Post;
    // Large enough that curl would otherwise ask "Expect: 100-continue" and wait.
    request.body = "%7b%22a%22%3a1%7d" + std::string(4096, 'x');
    // Passes a copy, which keeps request.body intact for the comparison with what the server
    // received.
    const HttpResponse response = exchange(request);
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, "created");
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].body, request.body);
    EXPECT_EQ(server.requests()[0].headers.at("content-type"), "application/x-www-form-urlencoded");
}

// An HTTP error status is still an answer: arrived() tells whether the server replied, not whether
// it was content.
TEST_F(CurlHttpClientTest, ErrorStatusesAndRedirectsAreAnswersAndNotFollowed) {
    server.route("GET", "/missing", 404, "nope");
    server.route("GET", "/moved", [](const LoopbackHttpServer::Request&) {
        // The target is a routed path, so following it would bring 404 and "nope" and leave a
        // third request on the server.
        return LoopbackHttpServer::Response{302, "moved", "text/plain", {"Location: /missing"}};
    });
    const HttpResponse missing = exchange(get("missing"));
    EXPECT_TRUE(missing.arrived());
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "nope");
    const HttpResponse moved = exchange(get("moved"));
    EXPECT_EQ(moved.status, 302);
    EXPECT_EQ(moved.body, "moved");
    EXPECT_EQ(server.requests().size(), 2U) << "the redirect was followed";
}

TEST_F(CurlHttpClientTest, SeveralRequestsAreInFlightTogether) {
    server.route("GET", "/a", 200, "A");
    server.route("GET", "/b", 200, "B");
    server.route("GET", "/c", 200, "C");
    // Set before sending, so that no answer can slip out before all three requests are waiting.
    server.holdAnswers(true);
    std::vector<Completion<HttpResponse>> answers;
    answers.push_back(client.send(get("a")));
    answers.push_back(client.send(get("b")));
    answers.push_back(client.send(get("c")));
    // Requests count from send on, before the first poll.
    EXPECT_EQ(client.inFlight(), 3);
    // The server holds all three requests at once before it answers any.
    ASSERT_TRUE(pumpUntil([&] { return server.waitingAnswers() == 3; },
                          [&] {
                              server.poll();
                              client.poll();
                          }));
    // Having reached the server changes nothing in the count; it falls when answers complete.
    EXPECT_EQ(client.inFlight(), 3);
    server.holdAnswers(false);
    // Sized up front because the routines keep references to the elements, and growing the vector
    // later would invalidate them.
    std::vector<std::string> bodies(3);
    VirtualTimeSource time;
    GameLoop loop(time);
    RoutineRunner runner(loop);
    HttpFramePump pump(loop, client);
    int done = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        runner.start(
            [](Completion<HttpResponse> answer, std::string& body, int& finished) -> Routine {
                // Each routine owns its copy of the completion and writes to its own slot, so the
                // order in which answers finish does not matter. The comparison below then shows
                // that no bodies were swapped.
                body = (co_await answer.wait()).body;
                ++finished;
            }(answers[i], bodies[i], done));
    }
    ASSERT_TRUE(pumpUntil([&] { return done == 3; },
                          [&] {
                              server.poll();
                              loop.frame();
                          }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(client.inFlight(), 0);
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsATransportErrorNamingTheAddress) {
    // Built while the server is still up, and kept so that the error text can be searched for its
    // URL.
    const HttpRequest request = get("api/v1/promotion");
    server.stop();
    const HttpResponse response = exchange(request);
    EXPECT_FALSE(response.arrived());
    // Status 0 goes with a failed transport, as no status line was ever received.
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.transportError.find(request.url), std::string::npos)
        << response.transportError;
}

// One failed exchange must not spoil the client for the next. The route is registered once and
// still answers after stop and start, and the unchanged port keeps the address valid.
TEST_F(CurlHttpClientTest, ServerBackOnTheSamePortAnswersAgain) {
    server.route("GET", "/ping", 200, "pong");
    const std::uint16_t port = server.port();
    server.stop();
    EXPECT_FALSE(exchange(get("ping")).arrived());
    server.start();
    EXPECT_EQ(server.port(), port);
    const HttpResponse response = exchange(get("ping"));
    EXPECT_EQ(response.body, "pong") << response.transportError;
}

// The bound is inclusive: a body of 5000 bytes fails at 4999 and passes at 5000. On failure the
// body stays empty, so no caller mistakes a truncated one for the whole.
TEST_F(CurlHttpClientTest, BodyOverTheBoundFailsNamingTheBound) {
    server.route("GET", "/big", 200, std::string(5000, 'b'));
    HttpRequest over = get("big");
    over.maxBodyBytes = 4999;
    const HttpResponse refused = exchange(over);
    EXPECT_FALSE(refused.arrived());
    EXPECT_TRUE(refused.body.empty());
    EXPECT_NE(refused.transportError.find("4999 bytes"), std::string::npos)
        << refused.transportError;

    HttpRequest exact = get("big");
    exact.maxBodyBytes = 5000;
    const HttpResponse taken = exchange(exact);
    EXPECT_TRUE(taken.arrived()) << taken.transportError;
    EXPECT_EQ(taken.body.size(), 5000U);
}

// The refusal comes back as a transport error in the response, along the same path as a failed
// connection, and names the URL.
TEST_F(CurlHttpClientTest, OnlyHttpAndHttpsAreSpoken) {
    HttpRequest request;
    request.url = "file:///etc/hostname";
    const HttpResponse response = exchange(request);
    EXPECT_FALSE(response.arrived());
    EXPECT_NE(response.transportError.find("file:///etc/hostname"), std::string::npos);
}

TEST_F(CurlHttpClientTest, AnswersAreDeliveredOnlyByPoll) {
    server.route("GET", "/slow", 200, "done");
    // send by itself puts nothing through to the server: after twenty server polls it has recorded
    // no request.
    const Completion<HttpResponse> answer = client.send(get("slow"));
    // Without polls nothing moves, however long the test waits.
    for (int i = 0; i < 20; ++i) {
        server.poll();
    }
    EXPECT_FALSE(answer.isCompleted());
    EXPECT_TRUE(server.requests().empty());
    // Once the client is polled too, the same completion finishes, so the earlier standstill came
    // from the missing polls.
    EXPECT_TRUE(pollUntilCompleted(answer));
}

}  // namespace
}  // namespace inkvale::test
