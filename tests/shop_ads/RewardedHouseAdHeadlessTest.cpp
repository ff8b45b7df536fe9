/*
 * Plays the house ads through from request to result: a rewarded ad that runs to its end, one that
 * is skipped, and an interstitial whose close button unlocks late. The fixture puts the house ad
 * service behind AdsControl, and the tests then talk to AdsControl's static calls and to the
 * overlay in the scene. Each test moves virtual time forward with game.wait and checks what the
 * overlay, the callbacks, the log or the recorded ad events show at that moment.
 */
#include <string>

#include <gtest/gtest.h>

#include "AdsTestGame.h"
#include "platform/ads/AdOverlayControl.h"
#include "platform/ads/AdsBehaviours.h"
#include "platform/ads/HouseAdsService.h"

namespace inkvale::test {
namespace {

// The whole road of a rewarded video on the game's own house ads, headless on virtual
// time: the player asks for the reward, watches the countdown on the overlay, and is paid
// once it runs out.
class RewardedHouseAdHeadlessTest : public AdsTestGame {
public:
    // partner is built over house but is not a member of this class, so left alone it would
    // outlive house. Resetting it in the destructor body, which runs before members are destroyed,
    // keeps the order right.
    ~RewardedHouseAdHeadlessTest() override { partner.reset(); }
    RewardedHouseAdHeadlessTest(const RewardedHouseAdHeadlessTest&) = delete;
    RewardedHouseAdHeadlessTest& operator=(const RewardedHouseAdHeadlessTest&) = delete;

protected:
    // house is already constructed when this body runs, so partner can take it. AdsControl::setUp
    // comes last, once the behaviours are registered and partner exists.
    RewardedHouseAdHeadlessTest() {
        registerAdsBehaviours(game.host().behaviours());
        partner = std::make_unique<PartnerAdControl>(house, false);
        AdsControl::setUp();
        // The house ads load for a moment after they start.
        game.wait(1.5);
    }
    HouseAdsService house{game.host().loop(), game.host().scenes()};
};

TEST_F(RewardedHouseAdHeadlessTest, ARewardedHouseAdPaysOutAfterItsCountdown) {
    ASSERT_TRUE(AdsControl::isRewardedAdReady());
    int essence = 0;
    int failures = 0;
    AdsControl::showRewardedAds([&] { ++failures; }, [&] { essence += 5; }, false);

    ASSERT_TRUE(game.isActive("AdOverlay"));
    EXPECT_TRUE(game.shows("CanvasMain/AdOverlay/Panel/AdTitle", "Видео за награду"));
    EXPECT_TRUE(game.shows("CanvasMain/AdOverlay/Panel/Countdown", "Награда через 15 сек"));
    EXPECT_TRUE(game.shows("CanvasMain/AdOverlay/Panel/CloseButton/Text", "Пропустить"));
    EXPECT_FALSE(game.isActive("CanvasMain/AdOverlay/Panel/TestBadge"));

    game.wait(10.0);
    EXPECT_TRUE(game.shows("CanvasMain/AdOverlay/Panel/Countdown", "Награда через 5 сек"));
    // 14.9 of the 15 seconds have now passed, so nothing may be paid yet. The next half second
    // crosses the end, at 15.4.
    game.wait(4.9);
    EXPECT_EQ(essence, 0);
    EXPECT_TRUE(game.isActive("AdOverlay"));

    game.wait(0.5);
    EXPECT_EQ(essence, 5);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(game.host().find("AdOverlay"), nullptr);
    EXPECT_TRUE(logged("The ad was successfully shown."));
    EXPECT_NE(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_REWARDED_AD_SHOWN_TIME), "false");
    ASSERT_EQ(adShownEvents().size(), 1U);
    EXPECT_EQ(adShownEvents()[0][3], (EventParameters::Entry{"type", "3"}));

    // Paid once; the next request waits out the pause.
    game.wait(5.0);
    EXPECT_EQ(essence, 5);
    // This request comes about five seconds after the payout, so the toast shows 09:55 left of a
    // ten minute pause and no overlay opens.
    AdsControl::showRewardedAds([&] { ++failures; }, [&] { essence += 5; }, false);
    EXPECT_EQ(game.host().find("AdOverlay"), nullptr);
    EXPECT_EQ(toast(), "Рекламу можно будет посмотреть через:\n09 мин 55 сек");
}

TEST_F(RewardedHouseAdHeadlessTest, SkippingTheHouseVideoPaysNothing) {
    int essence = 0;
    int failures = 0;
    AdsControl::showRewardedAds([&] { ++failures; }, [&] { essence += 5; }, false);
    game.wait(3.0);
    game.tap("CanvasMain/AdOverlay/Panel/CloseButton");
    game.frames(2);
    EXPECT_EQ(game.host().find("AdOverlay"), nullptr);
    EXPECT_TRUE(logged("The ad was skipped before reaching the end."));
    // Together with the first 3 seconds this runs well past the 15 second countdown, so a payout
    // still pending after the skip would show up here. A skip does not count as a failure either:
    // neither callback runs.
    game.wait(20.0);
    EXPECT_EQ(essence, 0);
    EXPECT_EQ(failures, 0);
}

TEST_F(RewardedHouseAdHeadlessTest, AnInterstitialCanBeClosedOnlyAfterItsCountdown) {
    // The counter is put at the configured threshold first, so that this single showAd call opens
    // the overlay.
    PrefsControl::savePlayerPref(PrefsEnum::ADS_COUNTER, Settings::running().SHOW_AD_AFTER);
    AdsControl::showAd(PlacementEnum::skipableAd, "Башня", "Ирина Вельт");
    ASSERT_TRUE(game.isActive("AdOverlay"));
    EXPECT_TRUE(game.shows("CanvasMain/AdOverlay/Panel/AdTitle", "Реклама"));
    EXPECT_TRUE(game.shows("CanvasMain/AdOverlay/Panel/Countdown", "Закрыть можно через 5 сек"));
    EXPECT_FALSE(game.isInteractable("CanvasMain/AdOverlay/Panel/CloseButton"));

    game.wait(5.1);
    EXPECT_TRUE(game.isInteractable("CanvasMain/AdOverlay/Panel/CloseButton"));
    game.tap("CanvasMain/AdOverlay/Panel/CloseButton");
    game.frames(2);
    EXPECT_EQ(game.host().find("AdOverlay"), nullptr);
    ASSERT_EQ(adShownEvents().size(), 1U);
    EXPECT_EQ(adShownEvents()[0][0], (EventParameters::Entry{"questName", "Башня"}));
}

}  // namespace
}  // namespace inkvale::test
