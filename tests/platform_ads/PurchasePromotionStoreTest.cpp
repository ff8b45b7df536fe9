/*
 * Checks the store that lets house promotions sell products of the purchase service. Offers are
 * read from the service's product data with the price formatted for the current culture; purchases
 * go out as requests and come back through the service's events, which the store matches to the
 * product it asked for. The last test joins the whole chain, from a tap on the offer card to the
 * listener's result.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "platform/DeviceCulture.h"
#include "platform/ads/AdsBehaviours.h"
#include "platform/ads/AdvertisingListener.h"
#include "platform/ads/HouseAdsService.h"
#include "platform/ads/PurchasePromotionStore.h"
#include "platform/purchases/ScriptedPurchaseService.h"

namespace inkvale::test {
namespace {

// The price is above a thousand so that the formatted text contains a group separator, the part
// that differs between the two cultures tested below.
StoreProduct essencePack() {
    return StoreProduct{"money2", "Флакон эссенции", "1500 капель эссенции", "RUB", 1490.0};
}

TEST(PurchasePromotionStoreTest, OffersTheStoresLocalizedProductWithItsPrice) {
    const Process process;
    ScriptedPurchaseService purchases;
    purchases.addProduct(essencePack());
    const PurchasePromotionStore store(purchases);

    const std::optional<PromotionOffer> offer = store.offer("money2");
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->title, "Флакон эссенции");
    EXPECT_EQ(offer->description, "1500 капель эссенции");
    EXPECT_EQ(offer->price, "1\u00A0490,00 RUB");
    // The price is formatted anew at each offer call, so the same store answers differently after
    // the culture changes: 1490.0 has a no-break space and a decimal comma first, then a comma and
    // a decimal point.
    DeviceCulture::setCurrent(DeviceCulture::invariant());
    EXPECT_EQ(store.offer("money2")->price, "1,490.00 RUB");

    EXPECT_FALSE(store.offer("money9").has_value());
    // An uninitialised purchase service gives no offer even for a product that was added, the same
    // answer as for an unknown id.
    purchases.setInitialized(false);
    EXPECT_FALSE(store.offer("money2").has_value());
}

TEST(PurchasePromotionStoreTest, APurchaseIsDoneWithItsProductsEventOnly) {
    const Process process;
    ScriptedPurchaseService purchases;
    purchases.addProduct(essencePack());
    purchases.addProduct("tiny_bundle", "e500,i10");
    std::vector<std::string> answers;
    {
        // The inner block ends the store's life while the purchase service lives on, so the
        // listener count afterwards shows whether the destructor took its subscriptions back.
        PurchasePromotionStore store(purchases);
        store.buy("money2", [&](bool bought) { answers.emplace_back(bought ? "bought" : "not"); });
        EXPECT_EQ(purchases.purchaseRequests(), std::vector<std::string>{"money2"});
        // Another product's event is not this purchase's answer.
        purchases.complete("tiny_bundle");
        EXPECT_TRUE(answers.empty());
        purchases.failWaiting();
        EXPECT_EQ(answers, std::vector<std::string>{"not"});
        // The failed purchase was removed along with its callback. The second buy of the same
        // product therefore adds exactly one answer to the list, not two.
        store.buy("money2", [&](bool bought) { answers.emplace_back(bought ? "bought" : "not"); });
        purchases.completeWaiting();
        EXPECT_EQ(answers, (std::vector<std::string>{"not", "bought"}));
        EXPECT_EQ(store.waitingCount(), 0U);
    }
    // Gone with its subscriptions.
    EXPECT_EQ(purchases.completedListenerCount(), 0U);
}

// Keeps only how each show ended, as the placement and its result; the other notices do not matter
// to the purchase path.
class NoticeLog final : public AdvertisingListener {
public:
    void onAdReady(std::string_view /*placementId*/) override {}
    void onAdError(std::string_view /*message*/) override {}
    void onAdStarted(std::string_view /*placementId*/) override {}
    void onAdFinished(std::string_view placementId, AdResult result) override {
        ended.push_back(std::string(placementId) + " " + std::string(toString(result)));
    }
    std::vector<std::string> ended;
};

TEST(PurchasePromotionStoreTest, TheHouseOfferCardBuysThroughThePurchaseService) {
    HeadlessGame game;
    registerAdsBehaviours(game.host().behaviours());
    game.load("ScenarioScene");
    ScriptedPurchaseService purchases;
    purchases.addProduct(essencePack());
    PurchasePromotionStore store(purchases);
    HouseAdsService house(game.host().loop(), game.host().scenes());
    NoticeLog notices;
    house.setListener(&notices);
    house.setStore(&store);
    house.initialize("acc", false);
    game.wait(1.1);

    // No configuration is passed to this service, and the placement still leads to money2, as the
    // request list confirms.
    house.show("NotEnoughEssenceToBuyItem");
    game.frames(1);
    EXPECT_TRUE(game.shows("CanvasMain/OfferCard/Card/ProductPrice", "1\u00A0490,00 RUB"));
    game.tapText("Купить");
    EXPECT_EQ(purchases.purchaseRequests(), std::vector<std::string>{"money2"});
    purchases.completeWaiting();
    // The completed purchase reaches the card through the store's callback, and the result and the
    // card's removal are checked one frame later.
    game.frames(1);
    EXPECT_EQ(notices.ended, std::vector<std::string>{"NotEnoughEssenceToBuyItem finished"});
    EXPECT_EQ(game.host().find("CanvasMain/OfferCard"), nullptr);
}

}  // namespace
}  // namespace inkvale::test
