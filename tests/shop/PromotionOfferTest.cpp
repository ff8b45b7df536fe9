/*
 * Checks PromotionOfferControl from two sides. The table test stores a player's preferences and
 * balances, then asks for the verdict without opening a window. The window tests show the offer,
 * run frames, tap a button by its element path, and read back the scene, the preferences and the
 * queued analytics event. GoogleTest builds the fixture anew for each test, so each starts with
 * its own ShopGame.
 */
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "ShopGame.h"
#include "catalogue/GameControl.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/Element.h"
#include "shop/PromotionOfferControl.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

// The full-screen purchase offer: who qualifies, and the window over the main screen.

namespace inkvale::test {
namespace {

// One row of the table: the player's state, then the expected verdict in qualifies. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Player {
    const char* name;
    bool paying;
    bool shownToday;
    std::int32_t bookmarks;
    std::int32_t eyes;
    std::int32_t ink;
    std::int32_t score;
    bool questPassed;
    bool qualifies;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Player's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Player& player, std::ostream* out) {
    *out << player.name;
}

class PromotionOfferQualifyTest : public ::testing::TestWithParam<Player> {
protected:
    ShopGame shop;
};

TEST_P(PromotionOfferQualifyTest, QualifiesByItsRules) {
    const Player& player = GetParam();
    PrefsControl::savePlayerPref(PrefsEnum::PURCHASING_PLAYER, player.paying);
    // Another day of the month than today, or today's (a month ago counts as today).
    const std::int32_t today = PromotionOfferControl::today();
    // The other day stays within 1 to 28 and never equals today: 5 gives 6, 28 gives 1, 31 gives
    // 4.
    PrefsControl::savePlayerPref(PrefsEnum::LAST_TIME_FIRST_PURCHASE_OFFER_SHOWN,
                                 player.shownToday ? today : today % 28 + 1);
    GameControl::loadBookmarks(player.bookmarks);
    GameControl::loadEyes(player.eyes);
    GameControl::loadInk(player.ink);
    GameControl::loadScore(player.score);
    EXPECT_EQ(PromotionOfferControl::isTimeToShowFirstPurchaseOffer(player.questPassed),
              player.qualifies);
}

// The first three rows differ only in paying and shownToday. With a helper in hand and no ink, a
// score of 999 needs the quest passed, while 1000 does without it. In the last row a single ink
// refuses the player despite a high score and a passed quest.
INSTANTIATE_TEST_SUITE_P(
    Players, PromotionOfferQualifyTest,
    ::testing::Values(Player{"NoHelpersWhateverTheInk", false, false, 0, 0, 9, 0, false, true},
                      Player{"NoHelpersButPaying", true, false, 0, 0, 9, 0, false, false},
                      Player{"NoHelpersButShownToday", false, true, 0, 0, 9, 0, false, false},
                      Player{"ABookmarkNoInkJustPassed", false, false, 1, 0, 0, 999, true, true},
                      Player{"ABookmarkNoInkNotPassed", false, false, 1, 0, 0, 999, false, false},
                      Player{"AnEyeNoInkHighScore", false, false, 0, 1, 0, 1000, false, true},
                      Player{"AnEyeSomeInkHighScore", false, false, 0, 1, 1, 5000, true, false}),
    [](const auto& each) { return std::string(each.param.name); });

class PromotionOfferWindowTest : public ::testing::Test {
protected:
    [[nodiscard]] bool mainCanvasTakesInput() const {
        const Element& canvas = shop.run.game.host().require("CanvasMain");
        return CanvasGroup::isInteractableInHierarchy(canvas);
    }

    ShopGame shop;
};

TEST_F(PromotionOfferWindowTest, YesOpensTheShopAtTheEssencePage) {
    // Starting from another page means the essence page seen at the end must come from the yes
    // button.
    ShopControl::setStartPageIdx(ShopControl::AD_PAGE);
    PromotionOfferControl::showOffer();
    shop.run.game.frames(1);
    ASSERT_NE(PromotionOfferControl::instance(), nullptr);
    EXPECT_FALSE(mainCanvasTakesInput()) << "the screen below takes no input";
    // No button has been tapped yet, so the showing itself stores the day in both preferences.
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::LAST_TIME_FIRST_PURCHASE_OFFER_SHOWN),
              PromotionOfferControl::today());
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::LAST_TIME_APPERATE_AD_SHOWN),
              PromotionOfferControl::today());
    EXPECT_TRUE(PromotionOfferControl::alreadyShownToday());

    shop.run.game.tap("FirstPurchaseOffer/Panel/PanelButtons/ButtonYes");
    shop.run.game.frames(3);
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ShopScene);
    EXPECT_TRUE(
        shop.run.game.host().require("Shop/Pages/MoneyControl/Panel", true).isActiveInHierarchy());
    // The assertion stops the test before [0] could read an empty list.
    ASSERT_EQ(PurchaseGame::events("first_purchase_bonus").size(), 1U);
    EXPECT_EQ(PurchaseGame::parameter(PurchaseGame::events("first_purchase_bonus")[0], "result"),
              "True");
    shop.close();
    EXPECT_TRUE(mainCanvasTakesInput());
}

TEST_F(PromotionOfferWindowTest, YesOverTheOpenShopTurnsItToTheEssencePage) {
    shop.open(ShopControl::AD_PAGE);
    PromotionOfferControl::showOffer();
    shop.run.game.frames(1);
    // With the shop open the window hangs under the Shop element, not at the top level as in the
    // other tests, so the tap below needs the longer path.
    ASSERT_NE(shop.run.game.host().find("Shop/FirstPurchaseOffer"), nullptr) << "over the shop";
    shop.run.game.tap("Shop/FirstPurchaseOffer/Panel/PanelButtons/ButtonYes");
    shop.run.game.frames(2);
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ShopScene);
    EXPECT_TRUE(
        shop.run.game.host().require("Shop/Pages/MoneyControl/Panel", true).isActiveInHierarchy());
    // Only the offer has gone; the shop it hung on is still open.
    EXPECT_EQ(shop.run.game.host().find("Shop/FirstPurchaseOffer"), nullptr);
    shop.close();
    EXPECT_EQ(shop.run.game.host().find("Shop"), nullptr) << "one shop was open, and it closed";
}

TEST_F(PromotionOfferWindowTest, NoClosesTheWindowAndEndsTheRatePrompts) {
    // No frame passes between the two showings, so the second meets a window that has only just
    // been made.
    PromotionOfferControl::showOffer();
    PromotionOfferControl::showOffer();
    shop.run.game.frames(1);
    shop.run.game.tap("FirstPurchaseOffer/Panel/PanelButtons/ButtonNo");
    shop.run.game.frames(1);
    EXPECT_EQ(PromotionOfferControl::instance(), nullptr);
    EXPECT_EQ(shop.run.game.host().find("FirstPurchaseOffer"), nullptr)
        << "a second showing replaced the first, and no closes the one left";
    EXPECT_TRUE(mainCanvasTakesInput());
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::PLAYER_ALREADY_RATE));
    // Saying no leaves the scenario scene in charge, so no shop was opened.
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    // Two showings but one event: the answer is reported, not the showing.
    ASSERT_EQ(PurchaseGame::events("first_purchase_bonus").size(), 1U);
    EXPECT_EQ(PurchaseGame::parameter(PurchaseGame::events("first_purchase_bonus")[0], "result"),
              "False");
}

}  // namespace
}  // namespace inkvale::test
