/*
 * Drives the house advertising service inside a headless game and checks both what appears on the
 * canvas and what the listener is told. The fixture joins the service to a loaded scene, a
 * listener that records notices as text, and a store whose purchases stay open until a test
 * answers them. A typical test initialises the service, lets the load time pass, shows a
 * placement, then waits, taps or presses back and compares the whole list of notices, so their
 * order counts as well. Interstitials and videos are looked for under AdOverlay, promotions under
 * OfferCard.
 */
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "platform/ads/AdOverlayControl.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/AdsBehaviours.h"
#include "platform/ads/AdvertisingListener.h"
#include "platform/ads/HouseAdsService.h"
#include "platform/ads/PromotionStore.h"
#include "platform/input/BackKeyStack.h"
#include "platform/input/InputSystem.h"

namespace inkvale::test {
namespace {

// Every notice the service gives, as text.
class NoticeRecorder final : public AdvertisingListener {
public:
    // Each notice becomes one line that starts with its kind and then names the placement or
    // message. One vector comparison thus checks kind, placement and order together, and a change
    // to these words has to be made in the expected lists too.
    void onAdReady(std::string_view placementId) override {
        notices.push_back("ready " + std::string(placementId));
    }
    void onAdError(std::string_view message) override {
        notices.push_back("error " + std::string(message));
    }
    void onAdStarted(std::string_view placementId) override {
        notices.push_back("started " + std::string(placementId));
    }
    void onAdFinished(std::string_view placementId, AdResult result) override {
        notices.push_back("finished " + std::string(placementId) + " " +
                          std::string(toString(result)));
    }
    std::vector<std::string> notices;
};

// A store with two products whose purchases wait for the test to answer them.
class WaitingStore final : public PromotionStore {
public:
    // money5 is the product the fixture configures for ShopOpen, while money2 is what QuestFailed
    // offers without an entry in that configuration. Any other id gives nullopt, as for a product
    // the store does not sell.
    [[nodiscard]] std::optional<PromotionOffer> offer(std::string_view productId) const override {
        if (productId == "money2") {
            return PromotionOffer{"money2", "Флакон эссенции", "100 капель эссенции", "149,00 RUB"};
        }
        if (productId == "money5") {
            return PromotionOffer{"money5", "Сундук эссенции", "1000 капель эссенции",
                                  "990,00 RUB"};
        }
        return std::nullopt;
    }
    // Only the latest callback is kept: a second buy before an answer replaces the first callback,
    // while bought holds both ids.
    void buy(std::string_view productId, Done done) override {
        bought.emplace_back(productId);
        pending = std::move(done);
    }
    void answer(bool completed) {
        // The callback is moved out and pending cleared before the call. A callback that starts
        // another purchase at once can then leave its own in pending without it being wiped
        // afterwards. A test must have an unanswered buy before it calls this, because pending is
        // empty otherwise.
        Done done = std::move(pending);
        pending = nullptr;
        done(completed);
    }
    std::vector<std::string> bought;
    Done pending;
};

using Notices = std::vector<std::string>;

// The order of the members matters. The service takes its loop and scenes from game while it is
// being constructed, so game has to be declared first; destruction runs backwards, so the service
// goes while the game, listener and store it was given still exist.
class HouseAdsServiceTest : public ::testing::Test {
protected:
    HouseAdsServiceTest() {
        registerAdsBehaviours(game.host().behaviours());
        game.load("ScenarioScene");
        house.setListener(&listener);
        house.setStore(&store);
    }

    // Initialised and past its load.
    void started(bool testMode = false) {
        // The load ends somewhere between 0.9 and 1.1 seconds, as the first test pins down, so 1.1
        // is enough. Clearing afterwards drops the ready notices, and a test's list then begins
        // with its own show.
        house.initialize("acc-1", testMode);
        game.wait(1.1);
        listener.notices.clear();
    }

    static std::string overlay(std::string_view path) {
        return "CanvasMain/AdOverlay/" + std::string(path);
    }
    static std::string card(std::string_view path) {
        return "CanvasMain/OfferCard/" + std::string(path);
    }
    [[nodiscard]] bool onScreen(std::string_view root) const {
        return game.host().find("CanvasMain/" + std::string(root)) != nullptr;
    }

    HeadlessGame game;
    NoticeRecorder listener;
    WaitingStore store;
    bool network = true;
    // The configuration comes from a lambda called on the spot. Its networkAvailable callback
    // captures the fixture and reads the flag at each call, so a test can cut the network just by
    // assigning the member, long after the service was built. Only ShopOpen is given a product
    // here.
    HouseAdsService house{game.host().loop(), game.host().scenes(), [this] {
                              HouseAdsConfig config;
                              config.promotionProducts = {{"ShopOpen", "money5"}};
                              config.networkAvailable = [this] { return network; };
                              return config;
                          }()};
};

// The two waits bracket the load: after 0.9 seconds nothing is ready, after 1.1 in all everything
// asked about is. The extra second then shows that the ready notices are not repeated.
TEST_F(HouseAdsServiceTest, AdsAreReadyAShortLoadAfterInitialiseAndSaySoOnce) {
    EXPECT_FALSE(house.isReady("skipableAd"));
    house.initialize("acc-1", false);
    game.wait(0.9);
    EXPECT_FALSE(house.isReady("skipableAd"));
    EXPECT_TRUE(listener.notices.empty());
    game.wait(0.2);
    EXPECT_TRUE(house.isReady("skipableAd"));
    EXPECT_TRUE(house.isReady("rewardedVideo"));
    // The promotion is ready as well but has no ready notice of its own; the expected list names
    // the two other placements alone.
    EXPECT_TRUE(house.isReady("QuestFailed"));
    EXPECT_EQ(listener.notices, (Notices{"ready skipableAd", "ready rewardedVideo"}));
    game.wait(1.0);
    EXPECT_EQ(listener.notices.size(), 2U);

    // Readiness is worked out when it is asked for, not remembered from the load. Without network
    // the video drops out while the interstitial stays, and without a store the promotion drops
    // out.
    network = false;
    EXPECT_FALSE(house.isReady("rewardedVideo"));
    EXPECT_TRUE(house.isReady("skipableAd"));
    house.setStore(nullptr);
    EXPECT_FALSE(house.isReady("QuestFailed"));
}

// Goes through the refusals one after another: not initialised, not loaded yet, no network,
// another ad on screen. Each gives its error inside the show call and a failed result after the
// next frame, with no started notice, so a caller that waits for the result still gets one.
TEST_F(HouseAdsServiceTest, AShowThatCannotHappenFailsInTheNextFrameSayingWhy) {
    house.show("skipableAd");
    // The error at once, the result in the next frame.
    EXPECT_EQ(listener.notices.size(), 1U);
    game.frames(1);
    EXPECT_EQ(listener.notices, (Notices{"error Cannot show skipableAd: the advertising "
                                         "service is not initialized",
                                         "finished skipableAd failed"}));

    house.initialize("acc-1", false);
    listener.notices.clear();
    house.show("skipableAd");
    game.frames(1);
    EXPECT_EQ(listener.notices, (Notices{"error Cannot show skipableAd: no ad is loaded yet",
                                         "finished skipableAd failed"}));

    game.wait(1.1);
    listener.notices.clear();
    network = false;
    house.show("rewardedVideo");
    game.frames(1);
    EXPECT_EQ(listener.notices,
              (Notices{"error Cannot show rewardedVideo: no network to load the video",
                       "finished rewardedVideo failed"}));
    EXPECT_FALSE(onScreen("AdOverlay"));

    listener.notices.clear();
    // The network is still off at this point and the promotion opens all the same; it serves as
    // the ad that blocks the next show.
    house.show("QuestPassed");
    game.frames(1);
    EXPECT_TRUE(onScreen("OfferCard"));
    // The refusal concerns the new placement only. QuestPassed gets no finished notice and its
    // card stays up.
    house.show("skipableAd");
    game.frames(1);
    EXPECT_EQ(listener.notices, (Notices{"started QuestPassed",
                                         "error Cannot show skipableAd: another ad is on screen",
                                         "finished skipableAd failed"}));
    EXPECT_TRUE(onScreen("OfferCard"));
}

// The countdown runs from 5 seconds and rounds the rest up: after 2.5 seconds 2.5 remain and the
// text says 3. Another 2.6 makes 5.1, past the end, and only then can the button be pressed.
TEST_F(HouseAdsServiceTest, AnInterstitialCountsDownThenItsCloseButtonFinishesIt) {
    started();
    house.show("skipableAd");
    EXPECT_EQ(listener.notices, Notices{"started skipableAd"});
    EXPECT_TRUE(game.shows(overlay("Panel/Countdown"), "Закрыть можно через 5 сек"));
    EXPECT_FALSE(game.isInteractable(overlay("Panel/CloseButton")));
    game.wait(2.5);
    EXPECT_TRUE(game.shows(overlay("Panel/Countdown"), "Закрыть можно через 3 сек"));
    game.wait(2.6);
    EXPECT_TRUE(game.shows(overlay("Panel/CloseButton/Text"), "Закрыть"));
    EXPECT_TRUE(game.isInteractable(overlay("Panel/CloseButton")));
    // Nothing ends by itself: the player closes it.
    game.wait(10.0);
    EXPECT_EQ(listener.notices, Notices{"started skipableAd"});
    game.tap(overlay("Panel/CloseButton"));
    game.frames(1);
    EXPECT_EQ(listener.notices, (Notices{"started skipableAd", "finished skipableAd finished"}));
    EXPECT_FALSE(onScreen("AdOverlay"));
}

TEST_F(HouseAdsServiceTest, TheOverlayTakesEveryTouchWhileItShows) {
    started();
    house.show("skipableAd");
    game.frames(1);
    // The close button is not ready, and nothing under the shade can be reached.
    EXPECT_THROW(game.tap("CanvasMain/Background"), GameError);
}

// The video runs for 15 seconds. At 14.9 the remaining tenth is rounded up to 1 in the text, and
// at 15.1 the video has ended by itself, without a tap. Unlike the interstitial it can be closed
// early, but then the result is skipped instead of finished.
TEST_F(HouseAdsServiceTest, ARewardedVideoFinishesAtTheEndOfItsCountdownOrIsSkipped) {
    started();
    house.show("rewardedVideo");
    game.wait(14.9);
    EXPECT_TRUE(game.shows(overlay("Panel/Countdown"), "Награда через 1 сек"));
    EXPECT_EQ(listener.notices, Notices{"started rewardedVideo"});
    game.wait(0.2);
    EXPECT_EQ(listener.notices,
              (Notices{"started rewardedVideo", "finished rewardedVideo finished"}));
    EXPECT_FALSE(onScreen("AdOverlay"));

    listener.notices.clear();
    house.show("rewardedVideo");
    game.wait(1.0);
    game.tap(overlay("Panel/CloseButton"));
    game.frames(1);
    EXPECT_EQ(listener.notices,
              (Notices{"started rewardedVideo", "finished rewardedVideo skipped"}));
}

// The back key belongs to the overlay while it shows: it does what the close button would,
// when that may be pressed, and never reaches the screen underneath.
TEST_F(HouseAdsServiceTest, TheBackKeyActsAsTheOverlaysCloseButton) {
    // Counts the presses that get past the overlay to a handler pushed before it. Four presses go
    // to ads and must leave the count at 0; the fifth, with no ad up, raises it to 1.
    int screenBacks = 0;
    const BackKeyStack::Id screen = game.host().input().backKey().push([&screenBacks] {
        ++screenBacks;
        return true;
    });
    started();
    house.show("skipableAd");
    game.frames(1);
    // The press counts as handled although it closes nothing, because the interstitial still has
    // time to run. If it were not taken here, the screen's handler would receive it.
    EXPECT_TRUE(game.back());
    game.frames(1);
    EXPECT_TRUE(onScreen("AdOverlay")) << "an interstitial cannot be closed before its time";
    game.wait(5.1);
    EXPECT_TRUE(game.back());
    game.frames(1);
    EXPECT_FALSE(onScreen("AdOverlay"));

    house.show("rewardedVideo");
    game.frames(1);
    // The same key gives different results: finished for an interstitial whose time is up, skipped
    // for a video that is still running and for a promotion.
    EXPECT_TRUE(game.back());
    game.frames(1);

    house.show("ShopOpen");
    game.frames(1);
    EXPECT_TRUE(game.back());
    game.frames(1);
    EXPECT_EQ(listener.notices, (Notices{"started skipableAd", "finished skipableAd finished",
                                         "started rewardedVideo", "finished rewardedVideo skipped",
                                         "started ShopOpen", "finished ShopOpen skipped"}));
    EXPECT_EQ(screenBacks, 0);

    EXPECT_TRUE(game.back());
    EXPECT_EQ(screenBacks, 1) << "with no overlay the screen has the key again";
    // The handler holds a reference to the local counter, so it has to leave the stack before the
    // test returns.
    game.host().input().backKey().remove(screen);
}

TEST_F(HouseAdsServiceTest, TestModeWearsTheBadge) {
    // Both modes run on the same service, so the second pass also shows that initialising again
    // replaces the mode set by the first: true, then false.
    for (const bool testMode : {true, false}) {
        SCOPED_TRACE(testMode);
        started(testMode);
        EXPECT_EQ(house.testMode(), testMode);
        house.show("rewardedVideo");
        game.frames(1);
        EXPECT_EQ(game.isActive(overlay("Panel/TestBadge")), testMode);
        game.tap(overlay("Panel/CloseButton"));
        // The closed ad must be gone before the next show, since a show is refused while another
        // ad is on screen.
        game.frames(2);
        house.show("ShopOpen");
        game.frames(1);
        EXPECT_EQ(game.isActive(card("Card/TestBadge")), testMode);
        game.tap(card("Card/CloseButton"));
        game.frames(2);
    }
}

// ShopOpen is mapped to money5 in the fixture's configuration, so the card has to carry that
// product's title, description and price exactly as the store gives them.
TEST_F(HouseAdsServiceTest, APromotionOffersItsPlacementsProductAndFinishesWhenItIsBought) {
    started();
    house.show("ShopOpen");
    EXPECT_TRUE(game.shows(card("Card/OfferHeader"), "Специальное предложение"));
    EXPECT_TRUE(game.shows(card("Card/ProductTitle"), "Сундук эссенции"));
    EXPECT_TRUE(game.shows(card("Card/ProductDescription"), "1000 капель эссенции"));
    EXPECT_TRUE(game.shows(card("Card/ProductPrice"), "990,00 RUB"));
    game.frames(1);

    game.tapText("Купить");
    EXPECT_EQ(store.bought, std::vector<std::string>{"money5"});
    // While the store has not answered, the card cannot be closed, so the player cannot walk away
    // from a purchase in progress.
    EXPECT_FALSE(game.isInteractable(card("Card/CloseButton")));
    // Cancelled in the store: the card stays for another try.
    store.answer(false);
    game.frames(1);
    EXPECT_TRUE(game.isInteractable(card("Card/BuyButton")));
    EXPECT_EQ(listener.notices, Notices{"started ShopOpen"});

    // A second try has to go through a new buy with its own callback, as the first was used up by
    // the cancelled answer. Only the completed purchase ends the show.
    game.tapText("Купить");
    store.answer(true);
    game.frames(1);
    EXPECT_EQ(listener.notices, (Notices{"started ShopOpen", "finished ShopOpen finished"}));
    EXPECT_FALSE(onScreen("OfferCard"));
}

// Separates two endings that a caller may treat differently: the player declining the offer is
// skipped, while an offer that cannot be made is failed and comes with an error naming the
// product.
TEST_F(HouseAdsServiceTest, AClosedPromotionIsSkippedAndOneWithoutAProductFails) {
    started();
    house.show("QuestFailed");
    EXPECT_TRUE(game.shows(card("Card/ProductTitle"), "Флакон эссенции"));
    game.frames(1);
    game.tapText("Не сейчас");
    game.frames(1);
    EXPECT_EQ(listener.notices, (Notices{"started QuestFailed", "finished QuestFailed skipped"}));

    listener.notices.clear();
    // The service stays initialised and past its load, so this refusal comes from the product
    // lookup made at show time.
    house.setStore(nullptr);
    house.show("QuestFailed");
    game.frames(1);
    EXPECT_EQ(listener.notices, (Notices{"error Cannot show QuestFailed: the store has no product "
                                         "money2",
                                         "finished QuestFailed failed"}));
}

// Unloading the scene takes the card with it and ends the show as failed while the purchase is
// still open. The store's answer then comes to a card that no longer exists; the count must stay
// at two, so that one show never gets two results.
TEST_F(HouseAdsServiceTest, APurchaseAnsweredAfterTheCardWentIsDropped) {
    started();
    house.show("QuestFailed");
    game.frames(1);
    game.tapText("Купить");
    game.host().scenes().unloadScene("ScenarioScene");
    game.frames(1);
    EXPECT_EQ(listener.notices, (Notices{"started QuestFailed", "finished QuestFailed failed"}));
    store.answer(true);
    game.frames(1);
    EXPECT_EQ(listener.notices.size(), 2U);
}

TEST_F(HouseAdsServiceTest, AScriptedOutcomeEndsTheNextShowWithoutDrawingIt) {
    started();
    // Outcomes are used in the order they were pushed, whatever the placement: skipped goes to the
    // video and Finished to the interstitial. Both forms of pushNext, the word and the enum value,
    // feed the same queue. A scripted show still gives its started and finished notices, so
    // listeners see the usual sequence.
    AdScript::pushNext("skipped");
    AdScript::pushNext(AdResult::Finished);
    house.show("rewardedVideo");
    EXPECT_FALSE(onScreen("AdOverlay"));
    game.frames(1);
    house.show("skipableAd");
    game.frames(1);
    EXPECT_EQ(listener.notices, (Notices{"started rewardedVideo", "finished rewardedVideo skipped",
                                         "started skipableAd", "finished skipableAd finished"}));
    EXPECT_FALSE(AdScript::hasNext());
    // Then the ads play again.
    house.show("skipableAd");
    EXPECT_TRUE(onScreen("AdOverlay"));
}

// Stands apart from the fixture because the service has to be destroyed while the game and the
// listener live on.
TEST(HouseAdsServiceLifeTest, AnAdOnScreenGoesWithTheServiceAndReportsToNobody) {
    HeadlessGame game;
    registerAdsBehaviours(game.host().behaviours());
    game.load("ScenarioScene");
    NoticeRecorder listener;
    auto house = std::make_unique<HouseAdsService>(game.host().loop(), game.host().scenes());
    house->setListener(&listener);
    house->initialize("acc", false);
    game.wait(1.1);
    house->show("rewardedVideo");
    ASSERT_NE(game.host().find("CanvasMain/AdOverlay"), nullptr);
    // Destroying the service removes the overlay from the scene without a finished notice. The two
    // frames give a late callback the chance to show up before the list is checked.
    house.reset();
    game.frames(2);
    EXPECT_EQ(game.host().find("CanvasMain/AdOverlay"), nullptr);
    EXPECT_EQ(listener.notices,
              (Notices{"ready skipableAd", "ready rewardedVideo", "started rewardedVideo"}));
}

// Needs a Process but no game. An empty queue gives nullopt rather than an error, which is how a
// service can tell that it should play the ad itself.
TEST(AdScriptTest, TakesTheScriptWordsInOrderAndNamesAWrongOne) {
    const Process process;
    AdScript::pushNext("finished");
    AdScript::pushNext("failed");
    EXPECT_EQ(AdScript::takeNext(), AdResult::Finished);
    EXPECT_EQ(AdScript::takeNext(), AdResult::Failed);
    EXPECT_EQ(AdScript::takeNext(), std::nullopt);
    try {
        // Words are matched with their case: finished is accepted, Finished is not. FAIL covers
        // the case where nothing is thrown, which would otherwise let the test pass without
        // looking at the message.
        AdScript::pushNext("Finished");
        FAIL() << "a wrong word was taken";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(),
                     "Unknown ad outcome 'Finished': expected finished, skipped or failed");
    }
}

}  // namespace
}  // namespace inkvale::test
