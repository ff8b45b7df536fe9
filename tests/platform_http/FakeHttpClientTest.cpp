/*
 * Pins down how the scripted HTTP client behaves when routines wait on it. The fixture polls the
 * client from the game loop's frame callback, and each routine appends its response to a shared
 * list, so the tests advance frames and then look at that list. Most requests need two frames: one
 * whose poll settles the answer and one in which the waiting routine picks it up.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/Process.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/VirtualTimeSource.h"

namespace inkvale::test {
namespace {

class FakeHttpClientTest : public ::testing::Test {
protected:
    FakeHttpClientTest() {
        loop.onFrame([this] { client.poll(); });
    }

    Routine collect(HttpRequest request) {
        got.push_back(co_await client.send(std::move(request)).wait());
    }
    // The answer to one request, read the way a routine reads it.
    HttpResponse exchange(const std::string& url, std::size_t bound = 1000) {
        // Runs at most three frames, so a request that stays unanswered fails the test instead of
        // hanging it. The count is checked with EXPECT because ASSERT cannot be used in a function
        // that returns a value, and the empty case is handled since back() needs an element.
        HttpRequest request = HttpRequest::get(url);
        request.maxBodyBytes = bound;
        const std::size_t before = got.size();
        runner.start(collect(request));
        for (int frame = 0; frame < 3 && got.size() == before; ++frame) {
            loop.frame();
        }
        EXPECT_EQ(got.size(), before + 1) << url << " was not answered";
        return got.empty() ? HttpResponse{} : got.back();
    }

    Process process;
    VirtualTimeSource time;
    // The loop takes the time source and the runner takes the loop, so the declaration order of
    // these members matters.
    GameLoop loop{time};
    RoutineRunner runner{loop};
    FakeHttpClient client;
    std::vector<HttpResponse> got;
};

TEST_F(FakeHttpClientTest, AnswersByAddressOneFrameAfterThePollAndRecordsRequests) {
    client.answer("http://h/a", 200, "A");
    client.answerOthers(500, "other");
    runner.start(collect(HttpRequest::get("http://h/a")));
    runner.start(collect(HttpRequest::post("http://h/b", "x=1")));
    // Both requests are already in flight before the first frame: starting a routine runs it up to
    // its wait.
    EXPECT_EQ(client.inFlight(), 2);
    loop.frame();
    EXPECT_TRUE(got.empty()) << "an answer reaches its routine in the frame after the poll";
    loop.frame();
    ASSERT_EQ(got.size(), 2U);
    EXPECT_EQ(got[0].body, "A");
    EXPECT_EQ(got[1].status, 500);
    ASSERT_EQ(client.requests().size(), 2U);
    EXPECT_EQ(client.requests()[1].method, HttpMethod::Post);
    EXPECT_EQ(client.requests()[1].body, "x=1");
    EXPECT_EQ(client.requestCount("http://h/a"), 1);
}

TEST_F(FakeHttpClientTest, UnscriptedNetworkOffAndOverTheBoundAreTransportErrors) {
    client.answer("http://h/big", 200, std::string(10, 'x'));
    EXPECT_NE(exchange("http://h/none").transportError.find("http://h/none"), std::string::npos);
    // The body is 10 bytes: a bound of 9 fails and a bound of 10 passes, so the limit itself is
    // allowed.
    EXPECT_NE(exchange("http://h/big", 9).transportError.find("9 bytes"), std::string::npos);
    EXPECT_EQ(exchange("http://h/big", 10).body.size(), 10U);
    client.setNetworkOn(false);
    EXPECT_FALSE(exchange("http://h/big").arrived());
}

TEST_F(FakeHttpClientTest, HeldAnswersStayInFlight) {
    client.answerOthers(200, "ok");
    client.holdAnswers(true);
    runner.start(collect(HttpRequest::get("http://h/x")));
    loop.frame();
    loop.frame();
    // Two frames would have been enough for an answer that is not held.
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(client.inFlight(), 1);
    client.holdAnswers(false);
    loop.frame();
    loop.frame();
    ASSERT_EQ(got.size(), 1U);
    EXPECT_EQ(client.inFlight(), 0);
}

}  // namespace
}  // namespace inkvale::test
