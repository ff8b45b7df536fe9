/*
 * Exercises the promotions client from the stored player preferences to the callback. A check
 * first compares the player's ad counter with the threshold in the settings and sends nothing
 * below it. Otherwise the answer arrives over a few frames and is parsed into a list. A failed
 * request calls back with nullopt, a good one with the list, and a body that is not JSON ends
 * without a call. The fixture records the callbacks, so their number is checked as well as their
 * content.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/Promotion.h"
#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/LogSink.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/http/HttpFramePump.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/VirtualTimeSource.h"
#include "server/PromotionClient.h"

// The promotions client against the fake HTTP client: who is asked, what an answer turns
// into, and which failures still reach the receiver.

namespace inkvale::test {
namespace {

constexpr const char* URL = "http://127.0.0.1:8000/android/api/v1/promotion";

class PromotionClientTest : public ::testing::Test {
protected:
    // Puts the counter exactly at the threshold, so tests ask by default and just the threshold
    // test lowers it. The store binding is a member and already in place when this body writes the
    // preference.
    PromotionClientTest() {
        PrefsControl::setPrefsLoaded(true);
        PrefsControl::savePlayerPref(PrefsEnum::ADS_COUNTER, Settings::running().SHOW_AD_AFTER);
    }

    // Asks once and runs frames until the answer has been handled.
    void ask() {
        client.checkForPromotionsOnServer(
            [this](const std::optional<std::vector<Promotion>>& promotions) {
                answers.push_back(promotions);
            });
        // A fixed number of frames and not a wait for the callback, because some tests expect none
        // and would wait for ever.
        for (int frame = 0; frame < 5; ++frame) {
            loop.frame();
        }
    }

    // Stores and sinks stand before the bindings that refer to them, and the client comes after
    // the HTTP client and loop it uses; destruction in reverse order keeps those references valid.
    Process process;
    VirtualTimeSource time;
    GameLoop loop{time};
    MemoryKeyValueStore playerStore;
    PrefsControl::PlayerStoreBinding playerStoreBinding{playerStore};
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    FakeHttpClient http;
    HttpFramePump pump{loop, http};
    PromotionClient client{http, URL, loop};
    std::vector<std::optional<std::vector<Promotion>>> answers;
};

TEST_F(PromotionClientTest, ANewPlayerBelowTheAdThresholdIsNeverAsked) {
    // A good answer is ready, so the count of 0 comes from the threshold and not from a lack of
    // promotions.
    http.answer(URL, 200, R"({"promotions":[{"id":1,"productId":"money3","newAmount":700}]})");
    PrefsControl::savePlayerPref(PrefsEnum::ADS_COUNTER, Settings::running().SHOW_AD_AFTER - 1);
    ask();
    EXPECT_EQ(http.requestCount(URL), 0);
    EXPECT_TRUE(answers.empty()) << "the callback never runs when nothing is asked";

    // The bound is inclusive: a counter equal to SHOW_AD_AFTER asks, one less does not.
    PrefsControl::savePlayerPref(PrefsEnum::ADS_COUNTER, Settings::running().SHOW_AD_AFTER);
    ask();
    EXPECT_EQ(http.requestCount(URL), 1) << "at the threshold the player is asked about";
    ASSERT_EQ(answers.size(), 1U);
}

TEST_F(PromotionClientTest, AnAnswerBecomesThePromotionsInTheirOrder) {
    // Both promotions name money3, which shows that repeats of a product are kept as sent and not
    // merged. The first has a null description and the second no texts at all; null and absent
    // both end up as an empty optional.
    http.answer(URL, 200, R"({"promotions":[
        {"id":7,"productId":"money3","newAmount":700,"titleText":"Двойная эссенция",
         "descriptionText":null,"secondsLeft":172800},
        {"id":8,"productId":"money3","newAmount":900,"secondsLeft":10}]})");
    ask();
    ASSERT_EQ(answers.size(), 1U);
    ASSERT_TRUE(answers[0].has_value());
    const std::vector<Promotion>& promotions = *answers[0];
    ASSERT_EQ(promotions.size(), 2U);
    EXPECT_EQ(promotions[0].id, 7);
    EXPECT_EQ(promotions[0].productId, "money3");
    EXPECT_EQ(promotions[0].newAmount, 700);
    EXPECT_EQ(promotions[0].titleText, std::optional<std::string>("Двойная эссенция"));
    EXPECT_FALSE(promotions[0].descriptionText.has_value()) << "null leaves the pack's own";
    EXPECT_EQ(promotions[0].secondsLeft, 172800);
    EXPECT_EQ(promotions[1].id, 8);
    EXPECT_FALSE(promotions[1].titleText.has_value());
}

// One way for a request to fail. The name is also used as the test's suffix, so it may hold only
// letters and digits.
struct FailedAnswer {
    const char* name;
    long status;
    bool networkOn;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailedAnswer; without it a failure would print the struct's raw bytes.
void PrintTo(const FailedAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

// Takes the set-up from the fixture and adds only the parameter, so ask() and the recorded answers
// work as in the plain tests.
class PromotionClientFailureTest : public PromotionClientTest,
                                   public ::testing::WithParamInterface<FailedAnswer> {};

// A request that fails still reaches the receiver, with no list, and is logged with what came.
TEST_P(PromotionClientFailureTest, AFailedRequestReachesTheReceiverWithNoList) {
    http.setNetworkOn(GetParam().networkOn);
    // The body is a valid list even here, so a nullopt shows that the failure was noticed and the
    // body not used. For NoNetwork the 200 plays no part, since the switched-off network fails the
    // request first.
    http.answer(URL, GetParam().status, R"({"promotions":[{"id":1,"productId":"money1"}]})");
    ask();
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_FALSE(answers[0].has_value());
    ASSERT_FALSE(log.errorLines().empty());
    // Compares the fixed start of the last error line; the message goes on with the details of the
    // response.
    EXPECT_NE(log.errorLines().back().find("Error during getting promotions. Response: status = "),
              std::string::npos)
        << log.errorLines().back();
}

INSTANTIATE_TEST_SUITE_P(Failures, PromotionClientFailureTest,
                         ::testing::Values(FailedAnswer{"ServerError", 500, true},
                                           FailedAnswer{"NotFound", 404, true},
                                           FailedAnswer{"NoNetwork", 200, false}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(PromotionClientTest, ABodyThatIsNotJsonEndsTheRequestWithoutCallingBack) {
    // The status is a success, so this goes to the parser and not down the failure path: the
    // receiver hears nothing, but the request must still be taken off the running ones.
    http.answer(URL, 200, "<html>maintenance</html>");
    ask();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(client.requestsRunning(), 0U);
}

TEST_F(PromotionClientTest, AnAnswerPastTheBoundsCountsAsAFailedOne) {
    // Forty nested arrays are correct JSON but too deep for the reader. Unlike malformed text,
    // this does reach the receiver, as nullopt.
    std::string deep(40, '[');
    deep += std::string(40, ']');
    http.answer(URL, 200, R"({"promotions":)" + deep + "}");
    ask();
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_FALSE(answers[0].has_value());
}

TEST(PromotionClientParseTest, AbsentAndEmptyListsAreTold) {
    // No body and a blank body both mean that no list came (nullopt), which is kept apart from an
    // answer whose list is empty.
    EXPECT_FALSE(PromotionClient::parse(std::nullopt).has_value());
    EXPECT_FALSE(PromotionClient::parse(std::string("  ")).has_value());
    const auto missing = PromotionClient::parse(std::string("{}"));
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->empty()) << "no member is an empty list";
    const auto empty = PromotionClient::parse(std::string(R"({"promotions":[]})"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    // A member of the wrong type is left at its default rather than failing the whole list.
    const auto odd =
        PromotionClient::parse(std::string(R"({"promotions":[{"id":"7","productId":"money2"}]})"));
    ASSERT_TRUE(odd.has_value());
    ASSERT_EQ(odd->size(), 1U);
    // The id came as the string "7", which is not converted: it stays 0, while the product beside
    // it is still read.
    EXPECT_EQ((*odd)[0].id, 0);
    EXPECT_EQ((*odd)[0].productId, "money2");
    // A root that is an array is no answer at all, so it throws where a wrong member would be
    // passed over.
    EXPECT_THROW((void)PromotionClient::parse(std::string("[1,2]")), GameError);
}

}  // namespace
}  // namespace inkvale::test
