/*
 * Puts a player's state in place, opens the shop through ShopGame, then taps and reads back rows,
 * toasts, events and saved preferences. Balances, upgrade levels and the store's readiness are set
 * before the shop opens, since its rows and prices follow from them. After a purchase the rows are
 * looked up anew, because the page is rebuilt. The parameterised fixtures derive from
 * ShopScreenTest and so get a game of their own for each case; the last test calls ShopControl's
 * text functions directly and needs no game.
 */
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShopGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/Settings.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/ads/ScriptedAdvertisingService.h"
#include "platform/elements/Element.h"
#include "platform/elements/RectTransform.h"
#include "platform/elements/Text.h"
#include "shop/AdsControl.h"
#include "shop/PartnerAdControl.h"
#include "shop/ShopControl.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

// The shop screen headless on the shipped layouts and fonts: its pages and tabs, the goods
// and their prices by upgrade level, buying with essence, and the essence packs with their
// store prices.

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using Row = ShopGame::Row;

class ShopScreenTest : public ::testing::Test {
protected:
    ShopGame shop;
};

// The page is an element name: "InkControl" gives Shop/Pages/InkControl/Panel. A closed shop has
// no such element, and that counts as not shown.
bool panelShown(const ShopGame& shop, std::string_view page) {
    const Element* panel = shop.run.game.host().find("Shop/Pages/" + std::string(page) + "/Panel");
    return panel != nullptr && panel->isActiveInHierarchy();
}

// The open page's tab stands taller, 1.6 against 1.0 for one not chosen. Unlike panelShown, this
// needs the shop to be open.
float tabHeightScale(const ShopGame& shop, std::string_view page) {
    return shop.run.game.host()
        .require("Shop/Pages/" + std::string(page) + "/Tab")
        .rectTransform()
        .scale()
        .y;
}

TEST_F(ShopScreenTest, OpensOverThePausedMainScreenAtTheAskedPage) {
    // The number comes from InterfaceControl, the side that opens the shop, and not from
    // ShopControl as in the other tests, so this also checks that it selects the right page.
    shop.open(InterfaceControl::SHOP_INK_PAGE);
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ShopScene);
    EXPECT_TRUE(panelShown(shop, "InkControl"));
    EXPECT_FALSE(panelShown(shop, "AdControl"));
    EXPECT_FALSE(panelShown(shop, "MoneyControl"));
    EXPECT_FLOAT_EQ(tabHeightScale(shop, "InkControl"), 1.6F);
    EXPECT_FLOAT_EQ(tabHeightScale(shop, "MoneyControl"), 1.0F);
    EXPECT_TRUE(shop.run.game.host().require("Shop/Pages/InkControl/Text").get<Text>()->bold);

    shop.run.game.tap("Shop/Pages/AdControl/Tab");
    shop.run.game.frames(1);
    EXPECT_TRUE(panelShown(shop, "AdControl"));
    EXPECT_FALSE(panelShown(shop, "InkControl"));
    EXPECT_FLOAT_EQ(tabHeightScale(shop, "InkControl"), 1.0F);
    EXPECT_FALSE(shop.run.game.host().require("Shop/Pages/InkControl/Text").get<Text>()->bold);

    // A tap on an upgrade bar says how far it has grown.
    shop.run.game.tap("BottleBar");
    // The bottle grows from 5 to 20 by one at a time, which makes the 15 steps; nothing has been
    // bought yet, hence 0 of 15.
    EXPECT_EQ(PurchaseGame::toast(),
              "Вы прокачали размер колбы с чернилами на\n0 из 15\nТекущий размер колбы: 5");

    shop.close();
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    EXPECT_EQ(shop.run.game.host().find("Shop"), nullptr);
}

TEST_F(ShopScreenTest, EveryGoodIsOfferedInItsOrderWithItsPrice) {
    GameControl::addMoney(77, false, "test");
    shop.open(ShopControl::AD_PAGE);
    EXPECT_TRUE(shop.run.game.shows("ShopMoneyText", "x 77"));
    // ElementsAre checks the number and order of the rows as well as their texts. A text missing
    // from the layout reads as "<no ...>" with its path, so the failure names it.
    EXPECT_THAT(
        shop.rows(ShopGame::AD_PANEL),
        ElementsAre(Row{"Посмотреть рекламу", "+ 10 эссенций за просмотр", "FREE"},
                    Row{"Убрать рекламу", "Навсегда!!!", "1000"},
                    Row{"Набор \"Играй свободно\"", "Все товары для чернил со скидкой 25%", "2300"},
                    Row{"Время", "-1 минута", "15"}, Row{"Колба", "+1 к максимуму", "20"}));
    // AD_PAGE was opened, yet the other two lists are read without changing the page: the rows of
    // all three are built when the shop opens.
    EXPECT_THAT(shop.rows(ShopGame::INK_PANEL),
                ElementsAre(Row{"Золотое око", "Бесконечное всевидящее око", "5000"},
                            Row{"Всевидящее око", "+3 штуки", "90"},
                            Row{"Золотая закладка", "Бесконечные закладки", "4000"},
                            Row{"Закладки", "+2 штуки", "80"},
                            Row{"Золотые чернила", "Бесконечные чернила", "2500"},
                            Row{"Чернила", "+3 штуки", "60"}));
    // The store's titles lose the store's suffix; prices in rubles.
    const std::vector<Row> packs = shop.rows(ShopGame::MONEY_PANEL);
    ASSERT_EQ(packs.size(), 6U) << "the promo code is not sold on the page";
    EXPECT_EQ(packs[0], (Row{"Эссенция money1", "Пакет money1", "79 ₽"}));
    EXPECT_EQ(packs[5], (Row{"Эссенция money6", "Пакет money6", "2290 ₽"}));
}

// The upgrade prices at the ends of their ranges, and where the good is no longer offered.
struct UpgradeLevel {
    const char* name;
    // Current bottle size, from 5 at the start to 20 at the end.
    std::int32_t bottle;
    // Current reload time in seconds; it falls by 60 a step, from 1800 to 900.
    std::int32_t reload;
    const char* bottlePrice;  // null: not offered
    const char* timePrice;
};

void PrintTo(const UpgradeLevel& level, std::ostream* out) {
    *out << level.name;
}

class ShopUpgradePriceTest : public ShopScreenTest,
                             public ::testing::WithParamInterface<UpgradeLevel> {};

TEST_P(ShopUpgradePriceTest, PricesFollowTheCurrentLevel) {
    Settings::running().inkBottleNum = GetParam().bottle;
    Settings::running().inkReloadTimeSeconds = GetParam().reload;
    shop.open(ShopControl::AD_PAGE);
    const Element* bottle = shop.row(ShopGame::AD_PANEL, "Колба");
    const Element* time = shop.row(ShopGame::AD_PANEL, "Время");
    if (GetParam().bottlePrice == nullptr) {
        EXPECT_EQ(bottle, nullptr);
    } else {
        ASSERT_NE(bottle, nullptr);
        EXPECT_EQ(ShopGame::label(*bottle, "BuyButton/Text"), GetParam().bottlePrice);
    }
    if (GetParam().timePrice == nullptr) {
        EXPECT_EQ(time, nullptr);
    } else {
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(ShopGame::label(*time, "BuyButton/Text"), GetParam().timePrice);
    }
    // The bundle stays while either upgrade can still grow.
    const bool bundleOffered = GetParam().bottlePrice != nullptr || GetParam().timePrice != nullptr;
    EXPECT_EQ(shop.row(ShopGame::AD_PANEL, "Набор \"Играй свободно\"") != nullptr, bundleOffered);
}

// The values fit prices that climb evenly with the steps taken. The bottle costs 20 plus 7 a step:
// size 19 is 14 steps on, so 20 + 98 = 118. The time costs 15 plus 5 a step: 1740 seconds is one
// step on, so 20, and 960 is 14 steps on, so 15 + 70 = 85. The last case shows that one upgrade
// can end while the other goes on.
INSTANTIATE_TEST_SUITE_P(
    Levels, ShopUpgradePriceTest,
    ::testing::Values(UpgradeLevel{"Start", 5, 1800, "20", "15"},
                      UpgradeLevel{"OneStepBeforeTheEnd", 19, 960, "118", "85"},
                      UpgradeLevel{"AtTheEnd", 20, 900, nullptr, nullptr},
                      UpgradeLevel{"BottleDoneTimeNot", 20, 1740, nullptr, "20"}),
    [](const auto& each) { return std::string(each.param.name); });

// Buying with exactly the price and with one essence short.
struct Balance {
    const char* name;
    std::int32_t essence;
    bool bought;
};

void PrintTo(const Balance& balance, std::ostream* out) {
    *out << balance.name;
}

class ShopBalanceTest : public ShopScreenTest, public ::testing::WithParamInterface<Balance> {};

TEST_P(ShopBalanceTest, AGoodIsBoughtWithExactlyItsPriceAndRefusedOneShort) {
    GameControl::loadMoney(GetParam().essence);
    shop.open(ShopControl::AD_PAGE);
    shop.buy("Колба");
    if (GetParam().bought) {
        EXPECT_EQ(PurchaseGame::money(), GetParam().essence - 20);
        // The new size goes both into the settings in use and into the saved preference, and the
        // two must agree.
        EXPECT_EQ(Settings::running().inkBottleNum, 6);
        EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::BOTTLE_SIZE), 6);
        EXPECT_EQ(PurchaseGame::toast(), "Поздравляем с покупкой!");
        // Holds because the bought case starts with exactly the price: 20 - 20 = 0.
        EXPECT_TRUE(shop.run.game.shows("ShopMoneyText", "x 0"));
        ASSERT_EQ(PurchaseGame::events("shop_item_bought").size(), 1U);
        EXPECT_EQ(PurchaseGame::parameter(PurchaseGame::events("shop_item_bought")[0], "item"),
                  "BottleSize1");
        // The page was rebuilt at the next level's price.
        const Element* bottle = shop.row(ShopGame::AD_PANEL, "Колба");
        ASSERT_NE(bottle, nullptr);
        EXPECT_EQ(ShopGame::label(*bottle, "BuyButton/Text"), "27");
        EXPECT_FALSE(shop.run.saver.saves().empty()) << "spending essence saves";
    } else {
        EXPECT_EQ(PurchaseGame::money(), GetParam().essence) << "nothing is taken";
        EXPECT_EQ(Settings::running().inkBottleNum, 5);
        EXPECT_EQ(PurchaseGame::toast(), "Недостаточно эссенции для покупки");
        EXPECT_TRUE(panelShown(shop, "MoneyControl")) << "the essence page is shown";
        EXPECT_TRUE(PurchaseGame::events("shop_item_bought").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Balances, ShopBalanceTest,
                         ::testing::Values(Balance{"Exactly", 20, true},
                                           Balance{"OneShort", 19, false}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(ShopScreenTest, TheLastStepOfAnUpgradeTakesItsGoodOffThePage) {
    Settings::running().inkBottleNum = 19;
    Settings::running().inkReloadTimeSeconds = 960;
    // Both upgrades stand one step before their end, so one purchase of each finishes them. The
    // balance is the sum of those two prices, 203, and has to come out at exactly 0.
    GameControl::loadMoney(118 + 85);
    // One below the bottle's final size: the counter then reads 19/20, which shows that a bigger
    // bottle does not bring ink with it.
    GameControl::loadInk(19);
    shop.open(ShopControl::AD_PAGE);
    shop.buy("Колба");
    shop.buy("Время");
    EXPECT_EQ(PurchaseGame::money(), 0);
    EXPECT_EQ(Settings::running().inkBottleNum, 20);
    EXPECT_EQ(Settings::running().inkReloadTimeSeconds, 900);
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::TIME_RELOAD), 900);
    EXPECT_EQ(shop.row(ShopGame::AD_PANEL, "Колба"), nullptr);
    EXPECT_EQ(shop.row(ShopGame::AD_PANEL, "Время"), nullptr);
    EXPECT_EQ(shop.row(ShopGame::AD_PANEL, "Набор \"Играй свободно\""), nullptr);
    EXPECT_TRUE(shop.run.game.shows("IncText", "19/20"));
    // Both bars full.
    EXPECT_FLOAT_EQ(shop.run.game.host().require("BottleProgress").rectTransform().anchorMax().x,
                    1.0F);
    EXPECT_FLOAT_EQ(shop.run.game.host().require("TimeProgress").rectTransform().anchorMax().x,
                    1.0F);
    // Called directly, with 2 for the reload time. The two fifteens in the text are different
    // figures: (1800 - 900) / 60 is the number of steps taken, and 900 / 60 is the reload time in
    // minutes.
    ShopControl::showMessageClick(2);
    EXPECT_EQ(PurchaseGame::toast(),
              "Вы прокачали время перезарядки чернил на\n15 из 15\nВремя восстановления чернил: 15 "
              "мин.");
}

TEST_F(ShopScreenTest, UnlimitedInkTakesTheInkGoodsAndUpgradesAway) {
    GameControl::loadMoney(2500);
    shop.open(ShopControl::INK_PAGE);
    shop.buy("Золотые чернила");
    EXPECT_EQ(PurchaseGame::money(), 0);
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_INK));
    EXPECT_EQ(shop.row(ShopGame::INK_PANEL, "Чернила"), nullptr);
    EXPECT_EQ(shop.row(ShopGame::INK_PANEL, "Золотые чернила"), nullptr);
    EXPECT_NE(shop.row(ShopGame::INK_PANEL, "Закладки"), nullptr);
    // The upgrades sit on another page than the one the purchase was made on, and they go too, so
    // the purchase has to refresh more than the open page.
    EXPECT_EQ(shop.row(ShopGame::AD_PANEL, "Колба"), nullptr);
    EXPECT_EQ(shop.row(ShopGame::AD_PANEL, "Время"), nullptr);
    // The bar shows as full although no step of the reload time was bought.
    EXPECT_FLOAT_EQ(shop.run.game.host().require("TimeProgress").rectTransform().anchorMax().x,
                    1.0F);
}

TEST_F(ShopScreenTest, TheMegaBundleFillsTheBottleAndRemovesAds) {
    GameControl::loadMoney(2300);
    GameControl::loadInk(5);
    // Saved before opening, this takes the ad removal row off the page, while the bundle stays on
    // sale.
    PrefsControl::savePlayerPref(PrefsEnum::ADD_BLOCK, true);
    shop.open(ShopControl::AD_PAGE);
    EXPECT_EQ(shop.row(ShopGame::AD_PANEL, "Убрать рекламу"), nullptr);
    shop.buy("Набор \"Играй свободно\"");
    EXPECT_EQ(PurchaseGame::money(), 0);
    // The ink is filled to the new bottle size, from 5 to 20, where a single bottle step leaves it
    // as it was. The bundle also takes both upgrades to their last level at once, which is why its
    // own row is gone at the end.
    EXPECT_EQ(PurchaseGame::balance(ValueTypeEnum::INK), 20);
    EXPECT_EQ(Settings::running().inkBottleNum, 20);
    EXPECT_EQ(Settings::running().inkReloadTimeSeconds, 900);
    EXPECT_TRUE(Settings::running().adBlocked);
    EXPECT_EQ(PurchaseGame::toast(),
              "Поздравляем с покупкой PREMIUM набора! Благодарин за поддержку. Ощутите "
              "максимальное удовольствие от игры!");
    EXPECT_EQ(shop.row(ShopGame::AD_PANEL, "Набор \"Играй свободно\""), nullptr);
}

TEST_F(ShopScreenTest, AStoreThatIsNotReadyLeavesTheEssencePageEmpty) {
    // ShopGame has already added the products, so the empty page comes from the store's readiness
    // and not from a lack of packs.
    shop.store.setInitialized(false);
    shop.open(ShopControl::MONEY_PAGE);
    EXPECT_TRUE(shop.rows(ShopGame::MONEY_PANEL).empty());
    EXPECT_EQ(PurchaseGame::toast(),
              "Не удалось загрузить некоторые предметы. Попробуйте зайти в магазин немного позже.");
    // These goods are paid for in essence, so their rows do not depend on the store.
    EXPECT_EQ(shop.rows(ShopGame::INK_PANEL).size(), 6U) << "the goods are still sold";
}

// The free row: a rewarded video instead of a price. Nothing is taken and nothing is
// reported as bought, whatever the video does.
struct Video {
    const char* name;
    AdResult result;
    // Balance after the video, from a start of 5: 15 when it was watched, still 5 when it failed.
    std::int32_t essence;
    const char* toast;
};

void PrintTo(const Video& video, std::ostream* out) {
    *out << video.name;
}

class ShopRewardedVideoTest : public ShopScreenTest, public ::testing::WithParamInterface<Video> {
protected:
    // The base and the members are built before this body runs, so the ad service and the partner
    // are in place when the ads are set up.
    ShopRewardedVideoTest() { AdsControl::setUp(); }

    ScriptedAdvertisingService ads;
    PartnerAdControl partner{ads, false};
};

TEST_P(ShopRewardedVideoTest, TheFreeRowShowsAVideoAndTakesNoEssence) {
    // Less than the lowest price on this page at the starting levels, 15, so a row that asked for
    // essence could not be paid for.
    GameControl::loadMoney(5);
    ads.queueResult(GetParam().result);
    shop.open(ShopControl::AD_PAGE);
    shop.buy("Посмотреть рекламу");
    if (GetParam().result == AdResult::Finished) {
        // A finished video brings the same dialog back with a success title. buy has already
        // tapped "Да" once on the offer, and this second tap leads to the award.
        EXPECT_TRUE(
            shop.run.game.shows("Shop/CanvasDialogBox/Panel/Panel/PanelTitle/Text", "Успех"));
        shop.run.game.tap(ShopGame::DIALOG_YES);
        shop.run.game.frames(1);
        EXPECT_EQ(shop.run.awardShown(), "x 10");
    }
    EXPECT_EQ(PurchaseGame::money(), GetParam().essence);
    EXPECT_EQ(PurchaseGame::toast(), GetParam().toast);
    EXPECT_TRUE(PurchaseGame::events("shop_item_bought").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Videos, ShopRewardedVideoTest,
    ::testing::Values(Video{"Watched", AdResult::Finished, 15, ""},
                      Video{"Failed", AdResult::Failed, 5,
                            "Невозможно отобразить рекламу. Возможные причины: отсутствие "
                            "подключения к интернету, превышен дневной лимит или провайдер не "
                            "смог предоставить рекламу. Пожалуйста, попробуйте повторить попытку "
                            "позже."}),
    [](const auto& each) { return std::string(each.param.name); });

struct StoreText {
    const char* input;
    const char* shown;
};

TEST(ShopTextsTest, CurrencySymbolsAndStoreTitles) {
    // A code with no sign of its own, such as KZT, is shown as it is.
    const std::vector<StoreText> currencies{{"RUB", "₽"}, {"BYN", "₽"}, {"USD", "$"},
                                            {"EUR", "€"},   {"PLN", "zł"},  {"UAH", "₴"},
                                            {"KZT", "KZT"}};
    for (const StoreText& each : currencies) {
        EXPECT_EQ(ShopControl::getCurrency(each.input), each.shown) << each.input;
    }
    // Three shapes of title: a count of pieces is cut down to the number, a name loses the
    // bracketed end, and a title with no such end stays whole.
    const std::vector<StoreText> titles{
        {"100 шт эссенции (Inkvale - Текстовые Квесты)", "100"},
        {"Флакон эссенции (Inkvale - Текстовые Квесты)", "Флакон эссенции"},
        {"Флакон эссенции", "Флакон эссенции"}};
    for (const StoreText& each : titles) {
        EXPECT_EQ(ShopControl::getProductTitle(each.input), each.shown) << each.input;
    }
}

}  // namespace
}  // namespace inkvale::test
