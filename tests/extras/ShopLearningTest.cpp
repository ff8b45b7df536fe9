/*
 * Walks the shop tutorial from the welcome gift to its end and follows the player's essence and
 * inks along the way. The fixture sets the starting balances and the flag that asks for the
 * tutorial, and opening the shop then starts it through the bound hook. Tests move on by tapping
 * next or skip and compare balances, beacon counts and preferences. The same sums recur
 * throughout: 10 essence plus a gift of 150 makes 160, and the inks cost 120, which leaves 40.
 */
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/AwardControl.h"
#include "catalogue/GameControl.h"
#include "catalogue/ValueTypeEnum.h"
#include "extras/PlayerShopLearning.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/elements/Element.h"
#include "shop/ShopControl.h"
#include "shop/ShopGame.h"

// The shop tutorial on the shipped shop, headless with the real fonts and the tip panel: the
// welcome gift, the tips in order, the six inks bought once, skipping, and running once.

namespace inkvale::test {
namespace {

constexpr std::string_view TIP_TEXT = "TipsPanel/Card/Text";
constexpr std::string_view NEXT = "TipsPanel/ButtonNextTip";

class ShopLearningTest : public ::testing::Test {
protected:
    // This body runs after the shop member is built and before any test opens the shop, so the
    // tutorial finds the flag and both balances ready.
    ShopLearningTest() {
        PrefsControl::savePlayerPref(PrefsEnum::NEED_SHOP_LEARNING, true);
        GameControl::loadMoney(10);
        GameControl::loadInk(3);
    }

    // A new player comes in with 10 essence and 3 of 5 inks; the gift's popup is closed.
    void enter() {
        shop.open(ShopControl::MONEY_PAGE);
        // A fatal assertion needs a function returning void, and on failure it leaves enter()
        // alone. The popup has to be closed before the tips are tapped.
        ASSERT_NE(AwardControl::instance(), nullptr) << "the welcome gift";
        shop.run.game.tap("Shop/Award");
        shop.run.game.frames(1);
    }
    void next() {
        shop.run.game.tap(NEXT);
        shop.run.game.frames(1);
    }
    [[nodiscard]] bool panelShown() const {
        return shop.run.game.host().find("TipsPanel") != nullptr;
    }
    [[nodiscard]] std::size_t beacons(std::string_view name) const {
        return shop.run.beacon.eventsNamed(name).size();
    }

    ShopGame shop;
    ShopControl::ShopLearningBinding learning{[] { PlayerShopLearning::startLearning(); }};
};

TEST_F(ShopLearningTest, ANewPlayerGetsTheGiftAndBuysSixInksAtTheFifthTip) {
    enter();
    EXPECT_FALSE(PrefsControl::getPlayerPrefBool(PrefsEnum::NEED_SHOP_LEARNING))
        << "cleared as the tutorial starts";
    EXPECT_EQ(PurchaseGame::money(), 160);
    EXPECT_TRUE(shop.run.game.shows("ShopMoneyText", "x 160"));
    EXPECT_EQ(beacons("tutorial_begin"), 1U);
    EXPECT_TRUE(shop.run.game.shows(TIP_TEXT, "Приветствуем Вас в нашем скромном магазине!"));
    // Tip 0 is showing, so two taps reach tip 2, the one about essence, and the next tap reaches
    // tip 3.
    next();
    next();
    EXPECT_TRUE(
        shop.run.game.shows(TIP_TEXT, "Для покупок Вам нужна Эссенция - основа самой материи!"));
    next();
    ASSERT_FALSE(
        shop.run.game.host().require("Shop/Pages/InkControl/Panel", true).isActiveInHierarchy());
    next();  // tip 3 presses the goods tab
    EXPECT_TRUE(
        shop.run.game.host().require("Shop/Pages/InkControl/Panel", true).isActiveInHierarchy());
    EXPECT_EQ(PurchaseGame::money(), 160) << "nothing is bought before tip 4's next";
    next();  // tip 4 buys the inks
    EXPECT_EQ(PurchaseGame::money(), 10 + 150 - 120);
    // The balance ends at 9, so the purchase is not cut down to the bottle's 5.
    EXPECT_EQ(PurchaseGame::balance(ValueTypeEnum::INK), 3 + 6) << "above the bottle of 5";
    EXPECT_EQ(PurchaseGame::toast(), "Поздравляем с покупкой чернил!");
    EXPECT_TRUE(shop.run.game.shows("ShopMoneyText", "x 40"));
    EXPECT_TRUE(shop.run.game.shows(
        TIP_TEXT,
        "Поздравляем с первым приобретением! Вы можете посмотреть количество чернил в "
        "главном меню."));
    // Three taps go from tip 5 to tip 8, the last. Completion is reported only when that one is
    // answered, hence the zero count just before the final tap.
    next();
    next();
    next();
    EXPECT_TRUE(shop.run.game.shows("TipsPanel/ButtonNextTip/Text", "Закончить обучение!"));
    EXPECT_EQ(beacons("tutorial_complete"), 0U);
    next();
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(beacons("tutorial_complete"), 1U);
    EXPECT_EQ(PurchaseGame::money(), 40) << "the inks were bought once";
    EXPECT_FALSE(PrefsControl::getPlayerPrefBool(PrefsEnum::LEARNING_PASSED))
        << "finishing the shop's tutorial writes no preference";
    shop.close();
    EXPECT_TRUE(shop.run.game.shows("MoneyText", "x 40")) << "the main screen agrees";
}

struct Skip {
    const char* name;
    int nextTaps;
};

void PrintTo(const Skip& skip, std::ostream* out) {
    *out << skip.name;
}

// The base already derives from the test class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class ShopLearningSkipTest : public ShopLearningTest, public ::testing::WithParamInterface<Skip> {};

// Skipping buys the inks when they were not bought yet, and never twice.
TEST_P(ShopLearningSkipTest, SkippingBuysTheInksOnce) {
    enter();
    for (int tap = 0; tap < GetParam().nextTaps; ++tap) {
        next();
    }
    // With no next taps the skip itself must buy, taking 160 to 40. After five taps tip 4 has
    // already bought, so the balance is 40 before the skip and must stay there.
    shop.run.game.tap("TipsPanel/SkipLearningButton");
    shop.run.game.frames(1);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(PurchaseGame::money(), 40);
    EXPECT_EQ(PurchaseGame::balance(ValueTypeEnum::INK), 9);
    // Skipping writes this preference, unlike finishing, where the test above expects it to remain
    // false.
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::LEARNING_PASSED));
    EXPECT_EQ(beacons("tutorial_complete"), 0U);
}

// The generator turns each case's name into the test name's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Moments, ShopLearningSkipTest,
                         ::testing::Values(Skip{"AtTheFirstTip", 0}, Skip{"AfterTheInks", 5}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(ShopLearningTest, RunsOnlyOnceEvenWhenLeftHalfWay) {
    enter();
    next();
    // Leaves at tip 1, well before the inks are bought, so the essence must still be 160 when the
    // shop opens again.
    shop.close();
    shop.open(ShopControl::MONEY_PAGE);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(AwardControl::instance(), nullptr) << "no second gift";
    EXPECT_EQ(PurchaseGame::money(), 160);
    EXPECT_EQ(beacons("tutorial_begin"), 1U);
    // Reads the store directly; the fallback text differs from the stored false, so a flag that
    // was never written would fail here.
    EXPECT_EQ(shop.run.playerStore.getString(toString(PrefsEnum::NEED_SHOP_LEARNING), "unset"),
              PrefsControl::FALSE_TEXT)
        << "stored, so a restart does not run it again";
}

}  // namespace
}  // namespace inkvale::test
