/*
 * Drives the offer to rate the game on a headless game: when it is due, what each answer changes
 * and what happens when it cannot be built. The fixture puts a probe button on the canvas and
 * loads a score at the limit; offer() shows the offer through RatingRatePrompts and runs a frame,
 * after which the tests tap an answer by its scene path. Whether the probe can be used tells
 * whether the screen under the offer is locked. Score, money, preferences and settings are reached
 * through static calls, so the loops reset what an earlier case may have changed.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RatingGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/analytics/EventEnum.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/Element.h"
#include "rating/RateUsControl.h"
#include "rating/RatingRatePrompts.h"

namespace inkvale::test {
namespace {

// The paths lead to the inner Image and Text elements, because the offer looks for its buttons
// there and not on the ButtonYes and ButtonNo elements around them.
constexpr std::string_view LATER = "CanvasMain/RateUs/Panel/PanelTitle/Image";
constexpr std::string_view NEVER = "CanvasMain/RateUs/Panel/PanelButtons/ButtonNo/Text";
constexpr std::string_view RATE = "CanvasMain/RateUs/Panel/PanelButtons/ButtonYes/Text";
constexpr std::string_view PROBE = "CanvasMain/Probe";

bool alreadyRated() {
    return PrefsControl::getPlayerPrefBool(PrefsEnum::PLAYER_ALREADY_RATE);
}

class RateUsControlTest : public ::testing::Test {
protected:
    RateUsControlTest() {
        run.addProbeButton();
        // With the score at the limit, whether the offer is due depends on the saved answer alone,
        // which the test of the answers relies on.
        GameControl::loadScore(Settings::SCORE_LIMIT_TO_OFFER_RATE_US);
    }

    // The actions of the rate_us events reported, in order.
    [[nodiscard]] std::vector<std::string> rateUsActions() const {
        std::vector<std::string> actions;
        for (const RecordingBackendEvents::Sent& sent : run.events.of(EventEnum::rate_us)) {
            const std::string* action = sent.parameters.find("action");
            // An event without the parameter still takes a place in the list, so it fails the
            // comparison instead of vanishing from it.
            actions.push_back(action != nullptr ? *action : "(no action)");
        }
        return actions;
    }

    void offer() {
        prompts.showOffer("CanvasMain");
        game.frames(1);
    }

    // Must stay above game, which refers to a member of it.
    RatingGame run;
    HeadlessGame& game = run.game;
    RatingRatePrompts prompts;
};

TEST_F(RateUsControlTest, OfferedFromTheScoreLimitUntilThePlayerRatedOrRefused) {
    struct Case {
        std::int32_t score;
        bool alreadyRated;
        bool offered;
    };
    // The limit is inclusive: 449 is too low and 450 is enough. A saved answer outweighs the
    // score, so even 100000 brings no offer.
    const std::vector<Case> cases = {
        {0, false, false},  {449, false, false}, {450, false, true},
        {451, false, true}, {450, true, false},  {100000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score) + (c.alreadyRated ? ", rated" : ""));
        GameControl::loadScore(c.score);
        PrefsControl::savePlayerPref(PrefsEnum::PLAYER_ALREADY_RATE, c.alreadyRated);
        EXPECT_EQ(prompts.isTimeToOfferRateUs(), c.offered);
    }
}

TEST_F(RateUsControlTest, TheOfferLocksTheScreenUnderItAndAnswersItself) {
    ASSERT_TRUE(game.isInteractable(PROBE));
    offer();
    ASSERT_NE(RateUsControl::instance(), nullptr);
    // Compares addresses: the instance must be the very element under the canvas, not a copy or an
    // older offer.
    EXPECT_EQ(RateUsControl::instance(), &game.host().require("CanvasMain/RateUs"));
    EXPECT_FALSE(game.isInteractable(PROBE)) << "the parent's controls are locked";
    // The offer hangs under the same canvas whose controls it locks, so its own answers have to be
    // exempt from that lock.
    for (const std::string_view answer : {LATER, NEVER, RATE}) {
        EXPECT_TRUE(game.isInteractable(answer)) << answer;
        EXPECT_GE(game.host().require(answer).rect().height, 120.0F) << answer;
    }
    const Rect offerRect = game.host().require("CanvasMain/RateUs").rect();
    EXPECT_FLOAT_EQ(offerRect.width, run.canvas().rect().width) << "stretched over its parent";
    EXPECT_FLOAT_EQ(offerRect.height, run.canvas().rect().height);
}

struct AnswerCase {
    const char* label;
    std::string_view button;
    // Without a value the default store page is opened; a value set while the game runs takes its
    // place.
    std::optional<std::string> runningRateUrl;
    bool rated;
    std::vector<std::string> actions;
    std::int32_t money;
    std::vector<std::string> opened;
    // Whether the answer led to at least one save; the exact number is not checked.
    bool saved;
};

TEST_F(RateUsControlTest, EachAnswerTakesTheOfferAwayAndFreesTheScreen) {
    const std::string storeDefault(Settings::DEFAULT_RATE_URL);
    // Putting the offer off leaves no trace: no flag, no event, no save. Refusing sets the flag
    // and reports "never". Rating sets it as well, reports "rated", pays 50 and opens the store
    // page.
    const std::vector<AnswerCase> answers = {
        {"later", LATER, std::nullopt, false, {}, 0, {}, false},
        {"never", NEVER, std::nullopt, true, {"never"}, 0, {}, true},
        {"rate", RATE, std::nullopt, true, {"rated"}, 50, {storeDefault}, true},
        {"rate, with the store page set while running",
         RATE,
         "https://127.0.0.1:8730/store",
         true,
         {"rated"},
         50,
         {"https://127.0.0.1:8730/store"},
         true},
    };
    for (const AnswerCase& answer : answers) {
        SCOPED_TRACE(answer.label);
        // The case before may have set this flag, paid money or opened a page, so each of these
        // starts afresh here.
        PrefsControl::savePlayerPref(PrefsEnum::PLAYER_ALREADY_RATE, false);
        GameControl::loadMoney(0);
        Settings::running().RATE_URL = answer.runningRateUrl;
        run.events.sent.clear();
        run.opener.opened.clear();
        // The saver is not reset between cases, so the test looks for growth from this count
        // instead of a fixed number.
        const std::size_t savesBefore = run.saver.count();
        offer();

        game.tap(answer.button);
        game.frames(1);
        EXPECT_EQ(RateUsControl::instance(), nullptr);
        EXPECT_EQ(run.shownIn("RateUs"), 0);
        EXPECT_TRUE(game.isInteractable(PROBE)) << "the screen answers again";
        EXPECT_EQ(alreadyRated(), answer.rated);
        // The score is still at the limit, so the offer is due again exactly when the flag was
        // left unset.
        EXPECT_EQ(prompts.isTimeToOfferRateUs(), !answer.rated) << "later asks again next time";
        EXPECT_EQ(rateUsActions(), answer.actions);
        EXPECT_EQ(RatingGame::money(), answer.money);
        EXPECT_EQ(run.opener.opened, answer.opened);
        EXPECT_EQ(run.saver.count() > savesBefore, answer.saved);
        // The award appears for the paying answers alone, and its number repeats the 50 from the
        // cases. It is tapped before the next case begins.
        if (answer.money > 0) {
            EXPECT_TRUE(game.shows("CanvasMain/Award/Panel/TextDescription",
                                   "Спасибо за Ваш отзыв, он очень важен для нас!"));
            EXPECT_TRUE(game.shows("CanvasMain/Award/Panel/TextNumber", "x 50"));
            game.tap("CanvasMain/Award");
            game.frames(1);
        }
    }
}

TEST_F(RateUsControlTest, AStorePageThatCannotBeOpenedGivesNothingAndKeepsTheOffer) {
    struct Case {
        const char* label;
        std::optional<std::string> failure;
        std::optional<std::string> runningRateUrl;
        std::string logged;
    };
    // In the second case the opener is set to succeed, so the refusal has to come from the look at
    // the address, before the opener is called.
    const std::vector<Case> cases = {
        {"the system cannot open it", "no browser", std::nullopt,
         "Can't open the store page for rating " + std::string(Settings::DEFAULT_RATE_URL)},
        {"the page set is no web address", std::nullopt, "file:///etc/passwd",
         "Refused to open the address \"file:///etc/passwd\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        run.opener.failWith = c.failure;
        Settings::running().RATE_URL = c.runningRateUrl;
        run.log.clear();
        offer();
        game.tap(RATE);
        game.frames(1);
        EXPECT_TRUE(run.logged(c.logged))
            << "logged: " << ::testing::PrintToString(run.log.errorLines());
        // A failed opening counts as no answer: the offer stays, and the flag, the money and the
        // events are untouched.
        EXPECT_NE(RateUsControl::instance(), nullptr) << "the player may still choose";
        EXPECT_FALSE(alreadyRated());
        EXPECT_EQ(RatingGame::money(), 0);
        EXPECT_TRUE(run.events.of(EventEnum::rate_us).empty());
        EXPECT_TRUE(run.opener.opened.empty());

        // Putting the offer off must still work after the failure. It also clears the screen for
        // the next case.
        game.tap(LATER);
        game.frames(1);
        EXPECT_EQ(RateUsControl::instance(), nullptr);
        EXPECT_TRUE(game.isInteractable(PROBE));
    }
}

TEST_F(RateUsControlTest, AMissingParentIsLoggedAndNothingIsShown) {
    prompts.showOffer("CanvasNowhere");
    game.frames(1);
    EXPECT_EQ(RateUsControl::instance(), nullptr);
    EXPECT_EQ(run.shownIn("RateUs"), 0);
    // The whole log is compared, so the missing parent must be reported once and cause no further
    // errors.
    EXPECT_EQ(
        run.log.errorLines(),
        std::vector<std::string>{"Can't find parent object for rate us offer: CanvasNowhere"});
    EXPECT_TRUE(game.isInteractable(PROBE));
}

TEST_F(RateUsControlTest, ASecondOfferReplacesTheFirstAndTheScreenIsFreedAfterIt) {
    offer();
    // The first offer is still open and the screen locked at this point. If the second took that
    // lock for the screen's own state, it would restore it on closing and the probe would stay
    // dead.
    offer();
    EXPECT_EQ(run.shownIn("RateUs"), 1);
    game.tap(LATER);
    game.frames(1);
    EXPECT_EQ(run.shownIn("RateUs"), 0);
    EXPECT_TRUE(game.isInteractable(PROBE)) << "not left locked by the first offer";
}

TEST_F(RateUsControlTest, AScreenLockedBeforeTheOfferStaysLockedAfterIt) {
    // The lock is set on the canvas itself before the offer exists. The offer must work in spite
    // of it, and on closing must put back the value it found instead of simply enabling the
    // controls.
    run.canvas().add<CanvasGroup>().interactable = false;
    offer();
    EXPECT_TRUE(game.isInteractable(LATER));
    game.tap(LATER);
    game.frames(1);
    EXPECT_FALSE(game.isInteractable(PROBE)) << "its own lock is not the offer's to lift";
}

// An offer whose answers' labels are no buttons: only the close mark can be wired.
constexpr std::string_view OFFER_WITH_ONLY_LATER = R"(<template>
  <element name="RateUs">
    <rect stretch="true"/>
    <image color="#2B1D1299"/>
    <element name="Panel">
      <element name="PanelTitle">
        <element name="Image"><image/><button/></element>
      </element>
      <element name="PanelButtons">
        <element name="ButtonNo">
          <element name="Text"><text raycastTarget="false">Нет</text></element>
        </element>
      </element>
    </element>
  </element>
</template>)";

// No answer at all: the player could not leave such an offer.
constexpr std::string_view OFFER_WITHOUT_ANSWERS = R"(<template>
  <element name="RateUs">
    <rect stretch="true"/>
    <image color="#2B1D1299"/>
  </element>
</template>)";

TEST(RateUsControlBrokenTest, AnswersThatCannotBeWiredAreLoggedAndAnOfferWithNoneIsTakenAway) {
    struct Case {
        const char* label;
        std::string_view xml;
        std::vector<std::string> logged;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"only the close mark",
         OFFER_WITH_ONLY_LATER,
         {"Error during inialization button. The rate us offer Prefabs/RateUs has no button at "
          "Panel/PanelButtons/ButtonNo/Text",
          "Error during inialization button. The rate us offer Prefabs/RateUs has no "
          "Panel/PanelButtons/ButtonYes/Text"},
         true},
        {"no answers", OFFER_WITHOUT_ANSWERS, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The replacement template has to be in place before the game is built from its folder.
        const TemplateContent content("RateUs.xml", c.xml);
        RatingGame run(content.folder());
        run.addProbeButton();
        RateUsControl::showOffer("CanvasMain");
        run.game.frames(1);
        const std::vector<std::string>& errors = run.log.errorLines();
        // Each answer that cannot be wired logs one line: two when the close mark works, three
        // when nothing does.
        EXPECT_EQ(errors.size(), c.shown ? 2U : 3U);
        for (const std::string& line : c.logged) {
            EXPECT_TRUE(run.logged(line)) << line;
        }
        for (const std::string& line : errors) {
            // rfind with position 0 can match at the very start alone, so this checks the prefix.
            // For the offer without answers, whose case names no lines, this and the count are the
            // whole check of the log.
            EXPECT_EQ(line.rfind("Error during inialization button. ", 0), 0U) << line;
        }
        // A single working answer is enough to keep the offer, since the player can leave through
        // it.
        EXPECT_EQ(RateUsControl::instance() != nullptr, c.shown);
        if (c.shown) {
            run.game.tap(LATER);
            run.game.frames(1);
        }
        EXPECT_EQ(run.shownIn("RateUs"), 0);
        // Holds in both cases: the lock must also be lifted when the offer is taken away without
        // an answer.
        EXPECT_TRUE(run.game.isInteractable(PROBE));
    }
}

}  // namespace
}  // namespace inkvale::test
