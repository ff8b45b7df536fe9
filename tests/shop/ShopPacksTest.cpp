/*
 * Plays purchases on the shop's essence page from the tap on a pack to the credited balance,
 * against two kinds of store. ShopPacksTest keeps ShopGame's scripted store, where a request waits
 * until the test completes or fails it, so the state before the answer can be checked too.
 * ShopSandboxTest binds a SandboxStore over it, which asks the player on a sheet of its own.
 * Promotions and the ads counter are set before the shop opens, and frames are run after a tap or
 * an answer before its outcome is read.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ShopGame.h"
#include "catalogue/AwardControl.h"
#include "platform/DiskContentFiles.h"
#include "platform/MemoryDataFolder.h"
#include "platform/elements/Element.h"
#include "platform/purchases/SandboxStore.h"
#include "platform/purchases/StoreBehaviours.h"
#include "shop/ShopControl.h"

// The essence page: packs bought through the store, and the promotions the backend serves
// on them, with their countdown.

namespace inkvale::test {
namespace {

// The title as the row shows it: ShopGame gives the store a longer one with a bracketed end, which
// the page drops. Row lookup compares whole titles.
constexpr const char* PACK = "Эссенция money3";

class ShopPacksTest : public ::testing::Test {
protected:
    // Taps the pack and lets the store answer as scripted.
    void tapPack(std::string_view title = PACK) {
        shop.run.game.tapText(title);
        shop.run.game.frames(1);
    }
    // The title has to be the one on show at that moment: a pack promoted under a new title gives
    // null for its own until the promotion ends.
    [[nodiscard]] Element* pack(std::string_view title = PACK) const {
        return shop.row(ShopGame::MONEY_PANEL, title);
    }
    // A missing row gives false just like a hidden timer, so the tests that expect no timer check
    // separately that the row is there.
    [[nodiscard]] bool timerShown(std::string_view title = PACK) const {
        const Element* row = pack(title);
        const Element* timer = row != nullptr ? row->findPath("TimerParent") : nullptr;
        return timer != nullptr && timer->isActiveInHierarchy();
    }

    ShopGame shop;
};

TEST_F(ShopPacksTest, ABoughtPackIsCreditedAsBoughtEssence) {
    shop.open(ShopControl::MONEY_PAGE);
    tapPack();
    EXPECT_EQ(shop.store.purchaseRequests(), std::vector<std::string>{"money3"});
    EXPECT_EQ(PurchaseGame::money(), 0) << "nothing before the store answers";
    shop.store.completeWaiting();
    shop.run.game.frames(1);
    EXPECT_EQ(PurchaseGame::money(), 550);
    EXPECT_EQ(shop.run.awardShown(), "x 550");
    EXPECT_TRUE(shop.run.game.shows("ShopMoneyText", "x 550"));
    ASSERT_EQ(PurchaseGame::events("essence_bought").size(), 1U);
    EXPECT_EQ(PurchaseGame::parameter(PurchaseGame::events("essence_bought")[0], "money"), "550");
    EXPECT_EQ(PurchaseGame::events("essence_bought")[0].find("message"), nullptr);
}

TEST_F(ShopPacksTest, AFailedPurchaseChangesNothing) {
    shop.open(ShopControl::MONEY_PAGE);
    tapPack();
    shop.store.failWaiting();
    shop.run.game.frames(2);
    EXPECT_EQ(PurchaseGame::money(), 0);
    EXPECT_EQ(shop.run.awardShown(), "");
    EXPECT_TRUE(PurchaseGame::events("essence_bought").empty());
    EXPECT_EQ(PurchaseGame::events("purchase_error").size(), 1U);
    EXPECT_FALSE(PrefsControl::getPlayerPrefBool(PrefsEnum::PURCHASING_PLAYER));
}

// A promo code the adapter hands to the pack's callback after the pack's own purchase is
// credited as itself, not as a second pack at its promotion's amount.
TEST_F(ShopPacksTest, APromotionIsTakenOnlyByThePacksOwnPurchase) {
    // With no titleText the pack keeps its own title, so tapPack still finds it by PACK; the
    // amount alone changes, from 550 to 700.
    shop.servePromotions(R"({"promotions":[{"id":7,"productId":"money3","newAmount":700,
                             "secondsLeft":3600}]})");
    shop.open(ShopControl::MONEY_PAGE);
    tapPack();
    shop.store.completeWaiting();
    shop.run.game.frames(1);
    EXPECT_EQ(PurchaseGame::money(), 700);
    // This product arrives without a request from the page. 700 + 25 gives 725; taking the
    // promotion a second time would give 1400.
    shop.store.complete("code_award_1");
    shop.run.game.frames(1);
    EXPECT_EQ(PurchaseGame::money(), 725);
    ASSERT_EQ(PurchaseGame::events("essence_bought").size(), 2U);
    EXPECT_EQ(PurchaseGame::parameter(PurchaseGame::events("essence_bought")[0], "message"), "7");
    EXPECT_EQ(PurchaseGame::events("essence_bought")[1].find("message"), nullptr);
}

TEST_F(ShopPacksTest, OnlyTheFirstOfTwoPromotionsForAProductApplies) {
    shop.servePromotions(R"({"promotions":[
        {"id":7,"productId":"money3","newAmount":700,"titleText":"Двойная эссенция",
         "descriptionText":"Только сегодня","secondsLeft":172800},
        {"id":8,"productId":"money3","newAmount":900,"titleText":"Другая","secondsLeft":60}]})");
    shop.open(ShopControl::MONEY_PAGE);
    shop.run.game.frames(3);
    ASSERT_EQ(pack(PACK), nullptr) << "the promotion's title replaces the pack's";
    Element* promoted = pack("Двойная эссенция");
    ASSERT_NE(promoted, nullptr);
    EXPECT_EQ(ShopGame::label(*promoted, "SecondaryText"), "Только сегодня");
    EXPECT_TRUE(timerShown("Двойная эссенция"));
    EXPECT_TRUE(promoted->findPath("PromoImage")->isActiveInHierarchy());
    // 172800 seconds is 2 × 86400, so the text drops below two days as soon as the countdown
    // moves. The seconds are left out of the check, as they depend on how many frames have passed.
    EXPECT_TRUE(ShopGame::label(*promoted, "TimerParent/Timer").starts_with("01д 23:59:"))
        << "two days counting down: " << ShopGame::label(*promoted, "TimerParent/Timer");
    tapPack("Двойная эссенция");
    shop.store.completeWaiting();
    shop.run.game.frames(1);
    EXPECT_EQ(PurchaseGame::money(), 700);
    EXPECT_EQ(PurchaseGame::parameter(PurchaseGame::events("essence_bought")[0], "message"), "7");
    // The other packs keep their own texts.
    EXPECT_NE(pack("Эссенция money1"), nullptr);
    EXPECT_FALSE(timerShown("Эссенция money1"));
}

// Two ways of not being sold: the store has no money9 at all, while it does have code_award_1 but
// the page does not list it.
TEST_F(ShopPacksTest, APromotionForAProductNotSoldChangesNothing) {
    shop.servePromotions(R"({"promotions":[
        {"id":3,"productId":"money9","newAmount":700,"titleText":"Ничья","secondsLeft":600},
        {"id":4,"productId":"code_award_1","newAmount":700,"titleText":"Ничья","secondsLeft":600}]})");
    shop.open(ShopControl::MONEY_PAGE);
    shop.run.game.frames(3);
    // Shows that the promotions were really asked for; without this the checks below would also
    // pass if no request had gone out.
    EXPECT_EQ(shop.run.http.requestCount(ShopGame::PROMOTIONS_URL), 1);
    EXPECT_EQ(pack("Ничья"), nullptr);
    for (const ShopGame::Row& row : shop.rows(ShopGame::MONEY_PANEL)) {
        EXPECT_FALSE(timerShown(row.title)) << row.title;
    }
}

TEST_F(ShopPacksTest, TheCountdownRevertsThePackToItsOwnTextsAndAmount) {
    shop.servePromotions(R"({"promotions":[{"id":7,"productId":"money3","newAmount":700,
                             "titleText":"Двойная эссенция","secondsLeft":3}]})");
    shop.open(ShopControl::MONEY_PAGE);
    shop.run.game.frames(3);
    ASSERT_TRUE(timerShown("Двойная эссенция"));
    shop.run.game.wait(2.0);
    ASSERT_TRUE(timerShown("Двойная эссенция")) << "still running after 2 of its 3 seconds";
    // 2.0 + 1.5 = 3.5 seconds, past the promotion's 3.
    shop.run.game.wait(1.5);
    ASSERT_NE(pack(PACK), nullptr) << "the configured title is back";
    EXPECT_FALSE(timerShown());
    EXPECT_FALSE(pack()->findPath("PromoImage")->isActiveInHierarchy());
    tapPack();
    shop.store.completeWaiting();
    shop.run.game.frames(1);
    EXPECT_EQ(PurchaseGame::money(), 550) << "the pack's own amount once the promotion ended";
}

struct AdsCounter {
    const char* name;
    std::int32_t counter;
    int requests;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of AdsCounter;
// without it a failure would print the struct's raw bytes.
void PrintTo(const AdsCounter& value, std::ostream* out) {
    *out << value.name;
}

class ShopPromotionRequestTest : public ShopPacksTest,
                                 public ::testing::WithParamInterface<AdsCounter> {};

TEST_P(ShopPromotionRequestTest, ANewPlayerBelowTheAdThresholdIsNotAskedAbout) {
    shop.servePromotions(R"({"promotions":[{"id":7,"productId":"money3","newAmount":700,
                             "titleText":"Двойная эссенция","secondsLeft":600}]})");
    // Must come after servePromotions, which itself saves a counter high enough for the request to
    // be made. In the other order all three cases would ask.
    PrefsControl::savePlayerPref(PrefsEnum::ADS_COUNTER, GetParam().counter);
    shop.open(ShopControl::MONEY_PAGE);
    shop.run.game.frames(3);
    EXPECT_EQ(shop.run.http.requestCount(ShopGame::PROMOTIONS_URL), GetParam().requests);
    EXPECT_EQ(pack("Двойная эссенция") != nullptr, GetParam().requests > 0);
}

// The threshold itself counts as reached: 149 sends nothing, 150 sends one request. The names
// become part of the test names, so they must differ and hold nothing but letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Counters, ShopPromotionRequestTest,
                         ::testing::Values(AdsCounter{"New", 0, 0}, AdsCounter{"JustBelow", 149, 0},
                                           AdsCounter{"AtTheThreshold", 150, 1}),
                         [](const auto& each) { return std::string(each.param.name); });

// The desktop's sandbox store: its own sheet, tapped as the player taps it.
class ShopSandboxTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the sandbox is already bound. Subscribing again is
    // needed because ShopGame subscribed in its own constructor, while the scripted store was
    // bound.
    ShopSandboxTest() {
        registerStoreBehaviours(BehaviourRegistry::current());
        sandbox.initialize();
        EMPurchaser::subscribe();
    }

    // Declared first because the sandbox takes its loop and scenes; members are destroyed in
    // reverse order, so the sandbox goes before the game it uses.
    ShopGame shop;
    DiskContentFiles content{HeadlessGame::shippedContent()};
    MemoryDataFolder storeData;
    SandboxStore sandbox{content, storeData, shop.run.game.host().loop(),
                         shop.run.game.host().scenes()};
    // Built last, over ShopGame's binding of the scripted store, and so the first to go, while
    // both stores still exist.
    Binding<PurchaseService> sandboxBinding{sandbox};
};

// The store answers twice for one purchase: its completed event, and "owned" when the shop
// opens again and asks. The pack is credited once.
TEST_F(ShopSandboxTest, APackIsCreditedOnceWhenTheStoreAnswersTwice) {
    shop.open(ShopControl::MONEY_PAGE);
    EXPECT_EQ(shop.rows(ShopGame::MONEY_PANEL).front().price, "79 ₽");
    // A title from the shipped content, not one of ShopGame's made-up packs. The tap brings up the
    // store's sheet, which needs a frame before "Купить" can be tapped.
    shop.run.game.tapText("Бутыль эссенции");
    shop.run.game.frames(1);
    shop.run.game.tapText("Купить");
    shop.run.game.frames(2);
    EXPECT_EQ(PurchaseGame::money(), 550);
    EXPECT_TRUE(shop.run.game.shows("ShopMoneyText", "x 550"));
    shop.close();
    shop.open(ShopControl::MONEY_PAGE);
    shop.run.game.frames(2);
    // A second crediting would make this 1100.
    EXPECT_EQ(PurchaseGame::money(), 550);
    EXPECT_EQ(PurchaseGame::events("essence_bought").size(), 1U);
    shop.close();
    EXPECT_TRUE(shop.run.game.shows("MoneyText", "x 550")) << "the main screen agrees";
}

TEST_F(ShopSandboxTest, ACancelledPurchaseChangesNothing) {
    shop.open(ShopControl::MONEY_PAGE);
    shop.run.game.tapText("Бутыль эссенции");
    shop.run.game.frames(1);
    shop.run.game.tapText("Отмена");
    shop.run.game.frames(3);
    EXPECT_EQ(PurchaseGame::money(), 0);
    EXPECT_EQ(shop.run.awardShown(), "");
    EXPECT_TRUE(PurchaseGame::events("essence_bought").empty());
    EXPECT_TRUE(shop.run.game.shows("ShopMoneyText", "x 0"));
}

}  // namespace
}  // namespace inkvale::test
