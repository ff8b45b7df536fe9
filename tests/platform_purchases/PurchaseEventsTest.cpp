/*
 * Drives purchases through a scripted service and checks which completed and failed events reach
 * the subscribed handlers, and in what order. A purchase with no answer prepared waits until the
 * test gives one; with an answer prepared it is settled inside the request. The later tests reach
 * the same service indirectly, through promo codes and script commands, which need it bound first.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/purchases/PromoCodes.h"
#include "platform/purchases/PurchaseScriptCommands.h"
#include "platform/purchases/ScriptedPurchaseService.h"

namespace inkvale::test {
namespace {

// The events as the game's handlers receive them, through the scripted service.
class PurchaseEventsTest : public ::testing::Test {
protected:
    PurchaseEventsTest() {
        store.addProduct("money1");
        // Both handlers write to one list, so the order of completed and failed events can be
        // compared as well as their names.
        store.onPurchaseCompleted([this](const StoreProduct& p) { seen.push_back("+" + p.name); });
        store.onPurchaseFailed([this](const StoreProduct& p) { seen.push_back("-" + p.name); });
    }

    ScriptedPurchaseService store;
    std::vector<std::string> seen;
};

TEST_F(PurchaseEventsTest, AWaitingPurchaseGetsTheAnswerTheTestGives) {
    store.purchase("money1");
    store.purchase("money1");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(store.waitingCount(), 2U);
    // Each call answers one waiting purchase, so the two requests end as one failure and one
    // completion, and a third answer has nothing left to settle and throws.
    store.failWaiting();
    store.completeWaiting();
    EXPECT_EQ(seen, (std::vector<std::string>{"-money1", "+money1"}));
    EXPECT_THROW(store.completeWaiting(), GameError);
}

TEST_F(PurchaseEventsTest, AScriptedAnswerIsUsedOnceThenTheStandingOne) {
    store.setStandingAnswer(ScriptedPurchaseService::Answer::Complete);
    // The next answer goes before the standing one and is used up by the first purchase; the
    // second falls back to Complete.
    store.setNextAnswer(ScriptedPurchaseService::Answer::Fail);
    store.purchase("money1");
    store.purchase("money1");
    EXPECT_EQ(seen, (std::vector<std::string>{"-money1", "+money1"}));
    EXPECT_EQ(store.purchaseRequests(), (std::vector<std::string>{"money1", "money1"}));
}

// A handler that unsubscribes another during an event: the other is not called any more;
// a failing handler does not keep the rest from their event, and its failure still shows.
TEST_F(PurchaseEventsTest, HandlersMayUnsubscribeAndFailWithoutLosingTheEventForOthers) {
    // Declared ahead and captured by reference, because the handler that uses the id is subscribed
    // before the id exists.
    PurchaseService::SubscriptionId later = 0;
    store.onPurchaseCompleted([&](const StoreProduct&) {
        store.unsubscribe(later);
        throw std::runtime_error("handler broke");
    });
    later = store.onPurchaseCompleted([this](const StoreProduct&) { seen.emplace_back("later"); });
    store.onPurchaseCompleted([this](const StoreProduct&) { seen.emplace_back("last"); });
    // The fixture's handler adds "+money1", the next one unsubscribes `later` and throws, `later`
    // is skipped and "last" is still added. The exception comes out of complete() after that.
    EXPECT_THROW(store.complete("money1"), std::runtime_error);
    EXPECT_EQ(seen, (std::vector<std::string>{"+money1", "last"}));
    // False because the id was already removed during the event.
    EXPECT_FALSE(store.unsubscribe(later));
}

// A product the catalogue lacks still goes out, with its name.
TEST_F(PurchaseEventsTest, AnEventForAnUnknownProductCarriesItsName) {
    EXPECT_EQ(store.complete("tiny_bundle"), 1U);
    EXPECT_EQ(seen, std::vector<std::string>{"+tiny_bundle"});
}

TEST(PromoCodesTest, RedeemsThroughTheBoundServiceOnly) {
    const Process process;
    EXPECT_THROW(PromoCodes::redeem("code_award_1"), GameError);
    ScriptedPurchaseService store;
    store.addProduct("code_award_1");
    std::vector<std::string> seen;
    store.onPurchaseCompleted([&seen](const StoreProduct& p) { seen.push_back(p.name); });
    {
        // The binding lasts for this block; the same valid code is refused before it and after it.
        const Binding<PurchaseService> binding(store);
        PromoCodes::redeem("code_award_1");
        // An unknown code and an empty one throw without an event, so `seen` ends with the single
        // redeemed code.
        EXPECT_THROW(PromoCodes::redeem("code_award_9"), GameError);
        EXPECT_THROW(PromoCodes::redeem(""), GameError);
    }
    EXPECT_THROW(PromoCodes::redeem("code_award_1"), GameError) << "unbound again";
    EXPECT_EQ(seen, std::vector<std::string>{"code_award_1"});
}

// With the fake bound, `purchase completed|failed` answer the waiting purchase, or the next.
TEST_F(PurchaseEventsTest, TheScriptAnswersTheFakesWaitingOrNextPurchase) {
    const Process process;
    const Binding<PurchaseService> binding(store);
    store.purchase("money1");
    // The first answer fails the waiting purchase. Nothing waits when the second comes, so it is
    // kept and completes the purchase requested after it.
    PurchaseScriptCommands::answerPurchase(false);
    PurchaseScriptCommands::answerPurchase(true);
    store.purchase("money1");
    EXPECT_EQ(seen, (std::vector<std::string>{"-money1", "+money1"}));
    EXPECT_EQ(store.waitingCount(), 0U);
}

}  // namespace
}  // namespace inkvale::test
