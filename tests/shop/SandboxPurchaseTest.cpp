#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "PurchaseGame.h"
#include "catalogue/AwardControl.h"
#include "platform/Binding.h"
#include "platform/DiskContentFiles.h"
#include "platform/MemoryDataFolder.h"
#include "platform/log/ToastPresenter.h"
#include "platform/purchases/PromoCodes.h"
#include "platform/purchases/SandboxStore.h"
#include "platform/purchases/StoreBehaviours.h"
#include "platform/purchases/StoreLedger.h"
#include "platform/scenes/BehaviourRegistry.h"
#include "platform/scenes/SceneManager.h"
#include "shop/EMPurchaser.h"
#include "ui/MessageControl.h"
#include "ui/MessageControlPresenters.h"

namespace inkvale::test {
namespace {

// The game on the shipped content with the desktop's sandbox store: purchases go through
// the store's own sheet, tapped as a player taps, on virtual time. The store's data folder
// lives in memory, so a test can make it read-only; its notices show in the game's toast.
class SandboxPurchaseTest : public ::testing::Test {
protected:
    SandboxPurchaseTest() : content(HeadlessGame::shippedContent()) {
        registerStoreBehaviours(BehaviourRegistry::current());
        startStore();
        // The adapter on the main screen, as the shop and the reader carry one.
        Element& purchaser = run.game.host().require("CanvasMain").addChild("EMPurchaser");
        BehaviourRegistry::current().create("EMPurchaser", purchaser);
        SceneManager::current().wake(purchaser);
        run.game.frames(1);
    }

    // A store over the same data folder, bound and listened to as a new run binds it. The
    // new one is made before the old one goes, so the adapter sees a store of its own.
    void startStore() {
        auto next = std::make_unique<SandboxStore>(content, storeData, run.game.host().loop(),
                                                   run.game.host().scenes());
        next->initialize();
        storeBinding.reset();
        store = std::move(next);
        storeBinding.emplace(*store);
        EMPurchaser::subscribe();
    }

    PurchaseGame run;
    Binding<ToastPresenter> toastsBinding{MessageControl::presenters()};
    DiskContentFiles content;
    MemoryDataFolder storeData;
    std::unique_ptr<SandboxStore> store;
    std::optional<Binding<PurchaseService>> storeBinding;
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
    EXPECT_TRUE(store->ledger().owned().empty());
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
    store->purchase("small_bundle");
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

// A data folder that takes no writes: the sheet's "Купить" cannot be written down, so the
// purchase fails, the player reads why in the toast, and nothing is credited.
TEST_F(SandboxPurchaseTest, APurchaseAReadOnlyDataFolderRefusesIsToldAndCreditsNothing) {
    storeData.setReadOnly(true);
    std::vector<std::int32_t> amounts;
    EMPurchaser::purchaseConsumable(PurchaseItems::money3,
                                    [&amounts](std::int32_t amount) { amounts.push_back(amount); });
    run.game.frames(1);
    run.game.tapText("Купить");
    run.game.frames(2);
    EXPECT_EQ(PurchaseGame::toast(),
              "Покупка не совершена: папка с данными игры доступна только для чтения.");
    EXPECT_TRUE(amounts.empty());
    EXPECT_EQ(PurchaseGame::money(), 0);
    EXPECT_EQ(PurchaseGame::events("purchase_error").size(), 1U);
    EXPECT_EQ(storeData.file(StoreLedger::FILE_NAME), nullptr) << "nothing was written";
}

// The boot loop that was: a purchase owed from an earlier run, and a ledger that cannot be
// rewritten. The run goes on without granting it and tells the player; the first run that
// can write the hand-over down grants it, once; the run after grants nothing.
TEST_F(SandboxPurchaseTest, APurchaseOwedFromAnEarlierRunIsGrantedOnceAcrossRestarts) {
    storeData.addFile(StoreLedger::FILE_NAME, R"({"owned": ["money4"], "redeemed": []})");
    storeData.setReadOnly(true);
    startStore();
    run.game.frames(5);
    EXPECT_EQ(PurchaseGame::money(), 0) << "not handed over while that cannot be written down";
    EXPECT_EQ(PurchaseGame::toast(),
              "Покупка пока не выдана: папка с данными игры доступна только для чтения. Она не "
              "пропадет: игра выдаст ее, как только сможет сохранить.");
    EMPurchaser::checkOwnership();
    run.game.frames(5);
    EXPECT_EQ(PurchaseGame::money(), 0) << "nor by the ownership check";

    startStore();
    run.game.frames(5);
    EXPECT_EQ(PurchaseGame::money(), 0) << "a second run that cannot write it either";

    storeData.setReadOnly(false);
    startStore();
    run.game.frames(2);
    EXPECT_EQ(PurchaseGame::money(), 1200);
    ASSERT_NE(storeData.file(StoreLedger::FILE_NAME), nullptr);
    EXPECT_EQ(*storeData.file(StoreLedger::FILE_NAME),
              "{\n  \"owned\": [],\n  \"redeemed\": []\n}\n");
    startStore();
    EMPurchaser::checkOwnership();
    run.game.frames(5);
    EXPECT_EQ(PurchaseGame::money(), 1200) << "granted exactly once";
}

}  // namespace
}  // namespace inkvale::test
