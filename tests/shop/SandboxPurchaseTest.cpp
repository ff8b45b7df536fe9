#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "PurchaseGame.h"
#include "catalogue/AwardControl.h"
#include "platform/Binding.h"
#include "platform/DiskContentFiles.h"
#include "platform/purchases/PromoCodes.h"
#include "platform/purchases/SandboxStore.h"
#include "platform/purchases/StoreBehaviours.h"
#include "platform/scenes/BehaviourRegistry.h"
#include "platform/scenes/SceneManager.h"
#include "server/TempContentFolder.h"
#include "shop/EMPurchaser.h"
#include "shop/PurchaserBehaviours.h"

namespace inkvale::test {
namespace {

// The game on the shipped content with the desktop's sandbox store: purchases go through
// the store's own sheet, tapped as a player taps, on virtual time.
class SandboxPurchaseTest : public ::testing::Test {
protected:
    SandboxPurchaseTest()
        : content(HeadlessGame::shippedContent()),
          store(content, storeData.root(), run.game.host().loop(), run.game.host().scenes()) {
        registerStoreBehaviours(BehaviourRegistry::current());
        registerPurchaserBehaviours(BehaviourRegistry::current());
        store.initialize();
        // The adapter on the main screen, as the shop and the reader carry one.
        Element& purchaser = run.game.host().require("CanvasMain").addChild("EMPurchaser");
        BehaviourRegistry::current().create("EMPurchaser", purchaser);
        SceneManager::current().wake(purchaser);
        run.game.frames(1);
    }

    PurchaseGame run;
    DiskContentFiles content;
    TempContentFolder storeData;
    SandboxStore store;
    Binding<PurchaseService> storeBinding{store};
};

// The shop's essence pack row, in short: buy, and show the bought essence as the award.
TEST_F(SandboxPurchaseTest, APurchaseConfirmedInTheStoreCreditsEssenceWithTheAward) {
    EMPurchaser::purchaseConsumable(PurchaseItems::money3, [](std::int32_t amount) {
        AwardControl::awardPlayer("Приятной игры! Ваша поддержка очень важна для нас.", amount,
                                  "Purchase", false);
    });
    run.game.frames(1);
    EXPECT_TRUE(run.game.shows("CanvasMain/ConfirmSheet/Sheet/Header/Title", "Тестовая покупка"));
    EXPECT_EQ(PurchaseGame::money(), 0) << "nothing before the player confirms";
    run.game.tapText("Купить");
    run.game.frames(2);
    EXPECT_EQ(PurchaseGame::money(), 550);
    EXPECT_EQ(run.awardShown(), "x 550");
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::PURCHASING_PLAYER));
    EXPECT_TRUE(store.ledger().owned().empty());
    EXPECT_TRUE(PurchaseGame::events("promo_code_activated").empty());
    // Paid essence is reported as premium.
    const std::vector<ItemEvent> acquired =
        run.items.items(RecordingItemAnalytics::Kind::ItemAcquired);
    ASSERT_FALSE(acquired.empty());
    EXPECT_EQ(acquired.back().acquisitionType, AcquisitionType::Premium);
    EXPECT_EQ(acquired.back().amount, 550);
}

TEST_F(SandboxPurchaseTest, ACancelledPurchaseCreditsNothing) {
    std::vector<std::int32_t> amounts;
    EMPurchaser::purchaseConsumable(PurchaseItems::money1,
                                    [&amounts](std::int32_t amount) { amounts.push_back(amount); });
    run.game.frames(1);
    run.game.tapText("Отмена");
    run.game.frames(3);
    EXPECT_TRUE(amounts.empty());
    EXPECT_EQ(PurchaseGame::money(), 0);
    EXPECT_EQ(PurchaseGame::events("purchase_error").size(), 1U);
    EXPECT_FALSE(PrefsControl::getPlayerPrefBool(PrefsEnum::PURCHASING_PLAYER));
}

// A promo code redeemed from outside the screens (the command line, the script).
TEST_F(SandboxPurchaseTest, ARedeemedPromoCodeArrivesAsAnAward) {
    PromoCodes::redeem("code_award_1");
    run.game.frames(1);
    EXPECT_EQ(PurchaseGame::money(), 25);
    EXPECT_EQ(run.awardShown(), "x 25");
    ASSERT_EQ(PurchaseGame::events("promo_code_activated").size(), 1U);
}

// A bundle sold by the store (as the ad network's promotions sell them) grants its parts.
TEST_F(SandboxPurchaseTest, ABundleBoughtInTheStoreGrantsItsParts) {
    store.purchase("small_bundle");
    run.game.frames(1);
    run.game.tapText("Купить");
    run.game.frames(2);
    EXPECT_EQ(PurchaseGame::money(), 500);
    EXPECT_EQ(PurchaseGame::balance(ValueTypeEnum::INK), 10);
    EXPECT_EQ(PurchaseGame::balance(ValueTypeEnum::BOOKMARKS), 2);
    EXPECT_EQ(PurchaseGame::balance(ValueTypeEnum::EYES), 1);
    EXPECT_EQ(PurchaseGame::toast(),
              "Вы получили: 500 эссенций, 10 чернил, 2 закладки, 1 око. Поздравляем с покупкой!");
}

}  // namespace
}  // namespace inkvale::test
