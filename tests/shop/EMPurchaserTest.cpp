#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PurchaseGame.h"
#include "catalogue/AwardControl.h"
#include "platform/Binding.h"
#include "platform/loop/VirtualTimeSource.h"
#include "platform/purchases/ScriptedPurchaseService.h"
#include "platform/scenes/BehaviourRegistry.h"
#include "platform/scenes/SceneManager.h"
#include "shop/EMPurchaser.h"

namespace inkvale::test {
namespace {

// The adapter over the scripted store, its handlers subscribed. The store lists what the
// game sells, with the bundles' descriptions as a store would write them.
class EMPurchaserTest : public ::testing::Test {
protected:
    EMPurchaserTest() {
        for (const char* name : {"money1", "money2", "money3", "money4", "money5", "money6",
                                 "code_award_1", "code_award_2"}) {
            store.addProduct(name);
        }
        store.addProduct("small_bundle", "e500,i10,b2,o1[filling_space][filling_space]");
        EMPurchaser::subscribe();
    }

    // Records what a screen's completion callback is handed.
    EMPurchaser::Callback recordInto(std::vector<std::int32_t>& amounts) {
        return [&amounts](std::int32_t amount) { amounts.push_back(amount); };
    }
    // A bundle as the store would sell it, bought.
    void buyBundle(const std::string& name, const std::string& description) {
        store.addProduct(name, description);
        store.complete(name);
    }
    [[nodiscard]] static bool payingPlayer() {
        return PrefsControl::getPlayerPrefBool(PrefsEnum::PURCHASING_PLAYER);
    }

    PurchaseGame run;
    ScriptedPurchaseService store;
    Binding<PurchaseService> storeBinding{store};
};

struct ProductGrant {
    const char* product;
    std::int32_t essence;
};

class ProductGrantTest : public EMPurchaserTest,
                         public ::testing::WithParamInterface<ProductGrant> {};

// Arriving without a purchase started by the game (a promo code, a purchase left over), each
// product's essence is stacked and given at once as an award, and reported as a promo code.
TEST_P(ProductGrantTest, GrantsTheProductsEssenceAsAnAward) {
    const ProductGrant grant = GetParam();
    store.complete(grant.product);
    EXPECT_EQ(PurchaseGame::money(), grant.essence);
    EXPECT_EQ(run.awardShown(), "x " + std::to_string(grant.essence));
    EXPECT_TRUE(AwardControl::playerAwardsStack().empty());
    EXPECT_TRUE(payingPlayer());
    EXPECT_TRUE(
        run.logged("PurchaseCompletedHandler called for product " + std::string(grant.product)));
    EXPECT_TRUE(run.logged("GiveMoney called for amount " + std::to_string(grant.essence)));
    EXPECT_TRUE(run.logged("Call back is null, stacking award"));
    EXPECT_TRUE(run.logged(std::string(grant.product) + " was purchased"));
    const std::vector<EventParameters> promo = PurchaseGame::events("promo_code_activated");
    ASSERT_EQ(promo.size(), 1U);
    EXPECT_EQ(PurchaseGame::parameter(promo[0], "money"), std::to_string(grant.essence));
}

INSTANTIATE_TEST_SUITE_P(
    Products, ProductGrantTest,
    ::testing::Values(ProductGrant{"money1", 100}, ProductGrant{"money2", 300},
                      ProductGrant{"money3", 550}, ProductGrant{"money4", 1200},
                      ProductGrant{"money5", 2500}, ProductGrant{"money6", 5000},
                      ProductGrant{"code_award_1", 25}, ProductGrant{"code_award_2", 50}),
    [](const ::testing::TestParamInfo<ProductGrant>& param) {
        return std::string(param.param.product);
    });

// code_award_2 redeemed outside the shop, with no purchase started before.
TEST_F(EMPurchaserTest, APromoCodeOutsideTheShopIsGivenAtOnceAsAnAward) {
    store.redeemPromoCode("code_award_2");
    EXPECT_EQ(PurchaseGame::money(), 50);
    EXPECT_EQ(run.awardShown(), "x 50");
    const Element* description = AwardControl::instance()->findIncludingInactive("TextDescription");
    EXPECT_EQ(description->get<Text>()->text, "Приятной игры!");
    ASSERT_EQ(PurchaseGame::events("promo_code_activated").size(), 1U);
    EXPECT_EQ(PurchaseGame::parameter(PurchaseGame::events("promo_code_activated")[0], "money"),
              "50");
}

// While the save loads the award waits on the stack (the loader pays it out at its end).
TEST_F(EMPurchaserTest, APromoCodeDuringLoadingStaysStacked) {
    GameControl::setLoading(true);
    store.redeemPromoCode("code_award_1");
    EXPECT_EQ(AwardControl::playerAwardsStack(), std::vector<std::int32_t>{25});
    EXPECT_EQ(PurchaseGame::money(), 0);
    EXPECT_EQ(AwardControl::instance(), nullptr);
}

TEST_F(EMPurchaserTest, AProductTheGameDoesNotSellGrantsNothing) {
    store.complete("money7");
    EXPECT_TRUE(run.logged("PurchaseCompletedHandler called for product money7"));
    EXPECT_EQ(PurchaseGame::money(), 0);
    EXPECT_FALSE(payingPlayer());
    EXPECT_TRUE(PurchaseGame::events("promo_code_activated").empty());
}

// A purchase the game started: the amount goes to the screen's callback, which shows it;
// nothing is stacked and nothing is reported as a promo code.
TEST_F(EMPurchaserTest, APurchaseStartedByTheGameHandsTheAmountToItsCallback) {
    std::vector<std::int32_t> amounts;
    EMPurchaser::purchaseConsumable(PurchaseItems::money2, recordInto(amounts));
    EXPECT_EQ(store.purchaseRequests(), std::vector<std::string>{"money2"});
    EXPECT_TRUE(EMPurchaser::purchaseInitiatedByUser());
    store.completeWaiting();
    EXPECT_EQ(amounts, std::vector<std::int32_t>{300});
    EXPECT_TRUE(run.logged("Call back not null, calling"));
    EXPECT_FALSE(run.logged("Call back is null, stacking award"));
    EXPECT_EQ(PurchaseGame::money(), 0) << "crediting is the callback's part";
    EXPECT_TRUE(payingPlayer());
    EXPECT_FALSE(EMPurchaser::purchaseInitiatedByUser());
    EXPECT_TRUE(PurchaseGame::events("promo_code_activated").empty());
}

// A second request before the first completes replaces the callback: both completions go to
// the newer one. The flag went with the first grant, so the second counts as not started by
// the game. The callback stays for later completions too.
TEST_F(EMPurchaserTest, ANewerRequestsCallbackTakesEveryLaterCompletion) {
    std::vector<std::int32_t> first;
    std::vector<std::int32_t> second;
    EMPurchaser::purchaseConsumable(PurchaseItems::money1, recordInto(first));
    EMPurchaser::purchaseConsumable(PurchaseItems::money3, recordInto(second));
    store.completeWaiting();
    store.completeWaiting();
    store.redeemPromoCode("code_award_1");
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<std::int32_t>{100, 550, 25}));
    const std::vector<EventParameters> promo = PurchaseGame::events("promo_code_activated");
    ASSERT_EQ(promo.size(), 2U);
    EXPECT_EQ(PurchaseGame::parameter(promo[0], "money"), "550");
    EXPECT_EQ(PurchaseGame::parameter(promo[1], "money"), "25");
}

TEST_F(EMPurchaserTest, AnUndefinedItemStartsNothing) {
    std::vector<std::int32_t> amounts;
    EMPurchaser::purchaseConsumable(static_cast<PurchaseItems>(9), recordInto(amounts));
    EXPECT_EQ(run.errorsStartingWith("Attempt tp buy undefined item: 9").size(), 1U);
    EXPECT_TRUE(store.purchaseRequests().empty());
    EXPECT_FALSE(EMPurchaser::hasCallback());
    EXPECT_FALSE(EMPurchaser::purchaseInitiatedByUser());
}

// Nothing charged: no callback, no grant, the player not marked as paying; reported.
TEST_F(EMPurchaserTest, AFailedPurchaseGrantsNothingAndIsReported) {
    std::vector<std::int32_t> amounts;
    EMPurchaser::purchaseConsumable(PurchaseItems::money4, recordInto(amounts));
    store.failWaiting();
    EXPECT_TRUE(amounts.empty());
    EXPECT_FALSE(payingPlayer());
    EXPECT_FALSE(EMPurchaser::purchaseInitiatedByUser());
    EXPECT_TRUE(run.logged("Purchase failed for product money4"));
    const std::vector<EventParameters> errors = PurchaseGame::events("purchase_error");
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(PurchaseGame::parameter(errors[0], "error_message"),
              "The purchase of product money4 has failed");
}

// The first owned pack in the order money1..money6 is granted, and the check stops there:
// with money2 and money4 owned, 300 per check.
TEST_F(EMPurchaserTest, TheOwnershipCheckGrantsTheFirstOwnedPackOnly) {
    store.setOwned("money2", true);
    store.setOwned("money4", true);
    EMPurchaser::checkOwnership();
    EXPECT_EQ(store.ownershipQueries(), (std::vector<std::string>{"money1", "money2"}));
    EXPECT_EQ(PurchaseGame::money(), 300);
    EMPurchaser::checkOwnership();
    EXPECT_EQ(PurchaseGame::money(), 600);
}

TEST_F(EMPurchaserTest, TheOwnershipCheckWithNothingOwnedAsksAllSixAndGrantsNothing) {
    EMPurchaser::checkOwnership();
    EXPECT_EQ(store.ownershipQueries(), (std::vector<std::string>{"money1", "money2", "money3",
                                                                  "money4", "money5", "money6"}));
    EXPECT_EQ(PurchaseGame::money(), 0);
    EXPECT_FALSE(payingPlayer());
}

// The store's own example bundle, its toast word for word, each piece's grant and report.
TEST_F(EMPurchaserTest, ABundleGrantsItsPiecesAndSaysWhatWasGranted) {
    store.complete("small_bundle");
    EXPECT_EQ(PurchaseGame::money(), 500);
    EXPECT_EQ(PurchaseGame::balance(ValueTypeEnum::INK), 10) << "above the bottle of 5";
    EXPECT_EQ(PurchaseGame::balance(ValueTypeEnum::BOOKMARKS), 2);
    EXPECT_EQ(PurchaseGame::balance(ValueTypeEnum::EYES), 1);
    EXPECT_EQ(PurchaseGame::toast(),
              "Вы получили: 500 эссенций, 10 чернил, 2 закладки, 1 око. Поздравляем с покупкой!");
    EXPECT_TRUE(payingPlayer());
    EXPECT_TRUE(run.logged("Processing purchase of bundle: small_bundle"));
    EXPECT_TRUE(run.logged("Bundle successfully granted: small_bundle"));
    const std::vector<EventParameters> bought = PurchaseGame::events("promo_bundle_bought");
    ASSERT_EQ(bought.size(), 1U);
    EXPECT_EQ(PurchaseGame::parameter(bought[0], "message"), "e500,i10,b2,o1");
    EXPECT_EQ(PurchaseGame::parameter(bought[0], "item"), "small_bundle");
    EXPECT_TRUE(PurchaseGame::events("promo_code_activated").empty());

    // Four grants, all paid for, under one transaction id.
    const std::vector<ItemEvent> acquired =
        run.items.items(RecordingItemAnalytics::Kind::ItemAcquired);
    ASSERT_EQ(acquired.size(), 4U);
    for (const ItemEvent& event : acquired) {
        EXPECT_EQ(event.acquisitionType, AcquisitionType::Premium) << event.itemId;
        EXPECT_EQ(event.context, "PromotionItemPurchase") << event.itemId;
        EXPECT_EQ(event.transactionId, acquired[0].transactionId);
    }
    EXPECT_EQ(run.saver.count(), 1U) << "essence from a bundle is saved";
}

// Each letter's endings across the numbers that choose them.
TEST_F(EMPurchaserTest, BundleTextsTakeTheEndingOfTheirNumber) {
    buyBundle("big_bundle", "b1,b3,b11,b25,i1,i4,i12,i20,o1,o2,o15,o7,e21,e104,e111,e0");
    EXPECT_EQ(PurchaseGame::toast(),
              "Вы получили: 1 закладка, 3 закладки, 11 закладок, 25 закладок, 1 чернило, "
              "4 чернила, 12 чернил, 20 чернил, 1 око, 2 ока, 15 очей, 7 очей, 21 эссенцию, "
              "104 эссенции, 111 эссенцию, 0 эссенций. Поздравляем с покупкой!");
}

// A piece without a number is skipped with the error, the rest is granted, and the toast
// lists only what was granted; a1 switches advertising off, an unknown letter does nothing.
TEST_F(EMPurchaserTest, ABadPieceIsSkippedAndTheRestGranted) {
    buyBundle("middle_bundle", "a,e100,x5,i,a1,b-2");
    EXPECT_EQ(run.errorsStartingWith("Error during giving bundle award").size(), 3U);
    EXPECT_EQ(PurchaseGame::money(), 100);
    EXPECT_EQ(PurchaseGame::balance(ValueTypeEnum::INK), 0);
    EXPECT_EQ(PurchaseGame::balance(ValueTypeEnum::BOOKMARKS), 0);
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::ADD_BLOCK));
    EXPECT_TRUE(Settings::running().adBlocked);
    EXPECT_EQ(PurchaseGame::toast(),
              "Вы получили: 100 эссенций, отключение рекламы. Поздравляем с покупкой!");
    const std::vector<ItemEvent> acquired =
        run.items.items(RecordingItemAnalytics::Kind::ItemAcquired);
    const auto adBlock = std::find_if(acquired.begin(), acquired.end(),
                                      [](const ItemEvent& e) { return e.itemId == "ADD_BLOCK"; });
    ASSERT_NE(adBlock, acquired.end());
    EXPECT_EQ(adBlock->acquisitionType, AcquisitionType::Premium);
    EXPECT_EQ(adBlock->amount, 1);
    EXPECT_EQ(adBlock->balance, 1);
    EXPECT_EQ(adBlock->itemType, "Item");
}

TEST_F(EMPurchaserTest, TheLetterAAloneLeavesAdvertisingOn) {
    buyBundle("tiny_bundle", "a,e150");
    EXPECT_FALSE(PrefsControl::getPlayerPrefBool(PrefsEnum::ADD_BLOCK));
    EXPECT_FALSE(Settings::running().adBlocked);
    EXPECT_EQ(PurchaseGame::money(), 150);
}

TEST_F(EMPurchaserTest, TheTransactionIdCountsTicksSinceYearOneOfTheLocalClock) {
    // 2001-01-01 00:00:00 local is 63,113,904,000 seconds after 0001-01-01.
    VirtualTimeSource& time = *run.game.host().virtualTime();
    time.setUtc(std::chrono::sys_days{std::chrono::year{2000} / 12 / 31} + std::chrono::hours{21});
    time.setUtcOffset(std::chrono::hours{3});
    EXPECT_EQ(EMPurchaser::transactionIdNow(), "631139040000000000");
}

// The adapter on a screen: every activation checks ownership (before its start subscribes,
// as engines order them); however many adapters start, one completion grants once.
TEST_F(EMPurchaserTest, OnTheScreenEveryActivationChecksAndOneSubscriptionGrants) {
    ScriptedPurchaseService screenStore;
    screenStore.addProduct("money1");
    const Binding<PurchaseService> screenBinding(screenStore);
    Element& canvas = run.game.host().require("CanvasMain");
    Element& first = canvas.addChild("Purchaser");
    Element& second = canvas.addChild("PurchaserToo");
    BehaviourRegistry::current().create("EMPurchaser", first);
    BehaviourRegistry::current().create("EMPurchaser", second);
    SceneManager::current().wake(first);
    SceneManager::current().wake(second);
    run.game.frames(1);
    const std::vector<std::string>& lines = run.log.infoLines();
    const auto enabled = std::find(lines.begin(), lines.end(), "EMPurchaser OnEnable called");
    const auto started = std::find(lines.begin(), lines.end(), "EMPurchaser Start called");
    ASSERT_NE(enabled, lines.end());
    ASSERT_NE(started, lines.end());
    EXPECT_LT(enabled - lines.begin(), started - lines.begin());
    EXPECT_EQ(screenStore.ownershipQueries().size(), 12U);

    first.setActive(false);
    first.setActive(true);
    EXPECT_EQ(screenStore.ownershipQueries().size(), 18U);

    screenStore.complete("money1");
    EXPECT_EQ(PurchaseGame::money(), 100);
}

// The shop matches the store's product names to the packs without regard to letter case.
TEST(PurchaseItemsTest, NamesAreTheStoresProductNamesReadInAnyCase) {
    EXPECT_EQ(toString(PurchaseItems::money4), "money4");
    EXPECT_EQ(purchaseItemFromString("MONEY6"), PurchaseItems::money6);
    EXPECT_EQ(purchaseItemFromString("Money1"), PurchaseItems::money1);
    EXPECT_EQ(purchaseItemFromString("money7"), std::nullopt);
    EXPECT_EQ(purchaseItemFromString("code_award_1"), std::nullopt);
    EXPECT_EQ(toString(static_cast<PurchaseItems>(6)), "6");
}

}  // namespace
}  // namespace inkvale::test
