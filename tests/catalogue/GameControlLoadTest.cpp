/*
 * Loads the shipped main scene headlessly and checks what GameControl::loadGame leaves on it: the
 * scenario on show, the tutorial start or the promotions request, and the shop invitation that may
 * follow. The fixture prepares preferences, a two-scenario list and the scene, then binds
 * recorders in place of the tutorial and the promotions client. A test sets the tutorial
 * preference, runs the load, lets a frame pass and reads the scene, the counters or the log. The
 * promotions answer is held as a callback, so a test decides when and with what the request
 * completes. The last test leaves the scene aside and drives the version check through preferences
 * and recorded analytics events.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/PathProvider.h"
#include "catalogue/Promotion.h"
#include "catalogue/Scenario.h"
#include "catalogue/ScenarioElement.h"
#include "catalogue/ScenarioPickerControl.h"
#include "catalogue/ScenarioRegion.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/Binding.h"
#include "platform/RecordingLogSink.h"
#include "platform/analytics/EventEnum.h"
#include "platform/analytics/EventParameters.h"
#include "platform/analytics/RecordingBackendEvents.h"
#include "platform/elements/Element.h"
#include "platform/loop/AppInfo.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "support/FakeQuestServices.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

namespace inkvale::test {
namespace {

constexpr std::string_view KLARK = "КАПИТАН КЛАРК";
constexpr std::string_view FIRST_IN_LIST = "МАЛЮТА";
// Root of the dialog box, and the prefix of the four text paths below. Its active state alone
// tells whether a dialog is up.
constexpr std::string_view DIALOG = "CanvasMain/CanvasDialogBox";
constexpr std::string_view DIALOG_TITLE = "CanvasMain/CanvasDialogBox/Panel/Panel/PanelTitle/Text";
constexpr std::string_view DIALOG_TEXT = "CanvasMain/CanvasDialogBox/Panel/Panel/PanelText/Text";
constexpr std::string_view DIALOG_YES =
    "CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes/Text";
constexpr std::string_view DIALOG_NO =
    "CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonNo/Text";

// Only the product id varies between the promotions built here. The other values are fixed
// fillers, and no expectation in these tests reads them back.
Promotion promotion(std::string productId) {
    Promotion running;
    running.id = 7;
    running.productId = std::move(productId);
    running.newAmount = 900;
    running.secondsLeft = 3600;
    return running;
}

// What a load ends in on the shipped main scene, with the shipped catalogue: two live
// scenarios, "КАПИТАН КЛАРК" second, so showing it is a choice and not the list's first.
class GameControlLoadTest : public ::testing::Test {
protected:
    // The order matters: the content folder, the quest file entry and the font metrics are in
    // place before the scenario list is handed over and the scene is loaded. Storing the running
    // version as the last played one means a version check has no update to report unless a test
    // rewrites that preference. The closing frame lets the scene settle before a test body starts.
    GameControlLoadTest() {
        PathProvider::setStreamingAssetsPath(HeadlessGame::shippedContent().string());
        services.files.texts[std::string(KLARK)] = "<quests/>";
        game.host().useFontMetrics(metrics);
        LiveScenarios list;
        list.push_back(std::make_unique<Scenario>(std::string(FIRST_IN_LIST), 0));
        list.push_back(std::make_unique<Scenario>(std::string(KLARK), 0));
        GameControl::updateScenarios(std::move(list));
        PrefsControl::setPrefsLoaded(true);
        PrefsControl::savePlayerPref(PrefsEnum::LAST_PLAYED_APP_VERSION,
                                     std::string(AppInfo::versionText()));
        game.load("ScenarioScene");
        MessageControl::startMainScene();
        game.frames(1);
    }

    // Must be called before loadGame, which chooses between the tutorial and the promotions check
    // by this preference.
    static void passTutorial(bool passed) {
        PrefsControl::savePlayerPref(PrefsEnum::LEARNING_PASSED, passed);
    }
    [[nodiscard]] static std::string currentScenario() {
        const Scenario* current = GameControl::getCurrentScenario();
        return current != nullptr ? current->getName() : "<none>";
    }
    [[nodiscard]] bool dialogShown() const { return game.isActive(DIALOG); }
    // Matches a part of a line, so a test need not pin the whole wording. Only info lines are
    // searched; a message logged at another level would not be found.
    [[nodiscard]] bool logged(std::string_view part) const {
        for (const std::string& line : log.infoLines()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Members are built from top to bottom and destroyed in reverse. Each recorder therefore
    // stands above the binding that refers to it, and the game outlives them all. Keep that order
    // when adding a service.
    HeadlessGame game;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    TtfFontMetrics metrics;
    // Only КАПИТАН КЛАРК's quest file is shipped (the constructor says so): МАЛЮТА is
    // coming soon.
    FakeQuestServices services;
    RecordingBackendEvents events;
    Binding<BackendEventSink> eventsBinding{events};
    // Declared before the binding whose callback increments it, so the counter exists for as long
    // as the callback can run.
    int tutorialsStarted = 0;
    GameControl::MainMenuLearningBinding learning{[this] { ++tutorialsStarted; }};
    // The promotions client's answer, held until the test gives it.
    std::vector<GameControl::PromotionsReceived> promotionChecks;
    // Stores the callback without calling it, which leaves the request pending. The vector's size
    // is the number of requests made, and calling an entry delivers the answer.
    GameControl::PromotionsCheckBinding promotions{
        [this](GameControl::PromotionsReceived received) {
            promotionChecks.push_back(std::move(received));
        }};
};

TEST_F(GameControlLoadTest, ANewPlayerSeesKlarkAndTheTutorialAndIsNotAskedAboutPromotions) {
    passTutorial(false);
    GameControl::loadGame();
    // One frame passes before the scene is read, so that changes made by the load have reached the
    // elements.
    game.frames(1);

    EXPECT_EQ(currentScenario(), KLARK);
    EXPECT_TRUE(game.shows("ScenarioName", KLARK));
    EXPECT_EQ(tutorialsStarted, 1);
    EXPECT_TRUE(promotionChecks.empty()) << "the tutorial comes instead of the promotions";
}

TEST_F(GameControlLoadTest, APlayerPastTheTutorialSeesKlarkAndThePromotionsAreChecked) {
    passTutorial(true);
    GameControl::loadGame();
    game.frames(1);

    EXPECT_EQ(currentScenario(), KLARK);
    EXPECT_TRUE(game.shows("ScenarioName", KLARK));
    EXPECT_EQ(tutorialsStarted, 0);
    // An assertion rather than an expectation: with no pending request, the check below on the
    // missing dialog would prove nothing about waiting for the answer.
    ASSERT_EQ(promotionChecks.size(), 1U);
    EXPECT_FALSE(dialogShown()) << "nothing is shown before the answer";
}

// The answer of the promotions client: an invitation only while a promotion runs.
TEST_F(GameControlLoadTest, RunningPromotionsInviteToTheShopAndNoneOrAFailureDoNot) {
    // The optional separates a request that failed (nullopt) from one that succeeded with nothing
    // running (an empty list). Both must end without a dialog, but they take different values
    // through the callback.
    struct Case {
        const char* what;
        std::optional<std::vector<Promotion>> answer;
        bool invited;
    };
    const std::vector<Case> cases{
        {"a failed request", std::nullopt, false},
        {"an empty list", std::vector<Promotion>{}, false},
        {"one promotion", std::vector<Promotion>{promotion("money3")}, true},
        {"two promotions", std::vector<Promotion>{promotion("money1"), promotion("money6")}, true},
    };
    passTutorial(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the previous request is dropped first. The size check
        // after the load then counts this case's request alone, and index 0 is the one to answer.
        promotionChecks.clear();
        GameControl::loadGame();
        ASSERT_EQ(promotionChecks.size(), 1U);
        promotionChecks[0](c.answer);
        game.frames(1);
        EXPECT_EQ(dialogShown(), c.invited);
        if (c.invited) {
            EXPECT_TRUE(game.shows(DIALOG_TITLE, "Акция"));
            EXPECT_TRUE(game.shows(DIALOG_TEXT,
                                   "Для Вас есть специальное предложение в магазине. Время "
                                   "действия акции ограничено, не упустите свой шанс!"));
            EXPECT_TRUE(game.shows(DIALOG_YES, "Показать"));
            EXPECT_TRUE(game.shows(DIALOG_NO, "Закрыть"));
            // Closing the dialog is part of the check and also resets the screen: the case with
            // two promotions follows the one with a single promotion and must open a dialog of its
            // own.
            game.tapText("Закрыть");
            game.frames(1);
            EXPECT_FALSE(dialogShown());
        }
    }
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene) << "no shop was opened";
}

// Calls the offer directly, without a load or a pending request, to follow the accepting button.
// The declining one is covered above.
TEST_F(GameControlLoadTest, ShowingTheOfferOpensTheShopAtItsEssencePackPage) {
    // Starts empty so that a shop opened without a page differs from one opened at a page: an
    // empty optional never equals 3. It is declared before the binding because the callback writes
    // to it by reference.
    std::optional<std::int32_t> shopPage;
    const InterfaceControl::ShopStartPageBinding shop{
        [&shopPage](std::int32_t page) { shopPage = page; }};
    GameControl::showOfferIfPromotionExists(std::vector<Promotion>{promotion("money2")});
    game.frames(1);
    game.tapText("Показать");
    game.frames(1);

    EXPECT_EQ(shopPage, 3);
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ShopScene);
}

// Without a tutorial or a promotions client in the build the main screen still comes up,
// and the log says what was left out.
TEST_F(GameControlLoadTest, WithoutTutorialOrPromotionsClientTheMainScreenStillShowsKlark) {
    for (const bool passed : {false, true}) {
        SCOPED_TRACE(passed ? "past the tutorial" : "new player");
        // These null bindings take the place of the fixture's recorders for one pass of the loop.
        // The zero counter and the empty request list at the end show that the recorders were not
        // reached.
        const GameControl::MainMenuLearningBinding noTutorial{nullptr};
        const GameControl::PromotionsCheckBinding noPromotions{nullptr};
        passTutorial(passed);
        // Both passes write to the same log. Without clearing it, a line from the first pass could
        // satisfy a search in the second.
        log.clear();
        // Moves the current scenario away from the expected one. Otherwise the second pass would
        // start with it already current, and the check would hold even if the load chose nothing.
        GameControl::showScenario(std::string_view(FIRST_IN_LIST));
        GameControl::loadGame();
        EXPECT_EQ(currentScenario(), KLARK);
        EXPECT_TRUE(
            logged(passed ? "No promotions client is bound" : "No main-menu tutorial is bound"));
    }
    EXPECT_EQ(tutorialsStarted, 0);
    EXPECT_TRUE(promotionChecks.empty());
}

// The picker the load builds shows its own coming-soon plates; the main screen's label stays
// the main screen's: showing a scenario switches that label and leaves the thumbnails' alone.
TEST_F(GameControlLoadTest, ThePickersComingSoonPlatesAreNotTheMainScreensLabel) {
    passTutorial(true);
    GameControl::loadGame();
    game.frames(1);
    ASSERT_NE(ScenarioPickerControl::instance(), nullptr);
    // The reference is taken once and read again after each switch, so the checks follow one and
    // the same element.
    const Element& label = game.host().require("PanelChoose/BackgroundImage/TextComingSoon", true);
    std::vector<const Element*> plates;
    // Walks the picker's regions to find thumbnails by scenario name. Exactly one match is
    // required below, so a duplicate or missing thumbnail stops the test before a plate is
    // dereferenced.
    for (const auto& region : ScenarioPickerControl::regions()) {
        for (const auto& element : region->elements()) {
            if (element->scenarioName() == FIRST_IN_LIST) {
                plates.push_back(
                    &game.host().require(std::string(FIRST_IN_LIST) + "/" +
                                             std::string(ScenarioElement::TEXT_COMING_SOON),
                                         true));
            }
        }
    }
    ASSERT_EQ(plates.size(), 1U);
    EXPECT_FALSE(label.activeSelf()) << "КАПИТАН КЛАРК is released";
    EXPECT_TRUE(plates[0]->activeSelf());

    // Switches there and back, because the label has to react in both directions: off for the
    // released scenario, on for the other, then off again.
    GameControl::showScenario(FIRST_IN_LIST);
    game.frames(1);
    EXPECT_TRUE(label.activeSelf()) << "МАЛЮТА is coming soon on the main screen";
    GameControl::showScenario(KLARK);
    game.frames(1);
    EXPECT_FALSE(label.activeSelf());
    EXPECT_TRUE(plates[0]->activeSelf()) << "the thumbnail keeps its plate";
}

// The version check reports the update once, with the version the save was last played with
// (the older key wins and is cleared), the running one and the total score.
TEST_F(GameControlLoadTest, AnUpdateIsReportedOnceWithTheOldAndNewVersionAndTheScore) {
    // The string "false" is how an unset version reads in both preferences. An empty reportedOld
    // means no event is expected, while the text "false" means an event that carries that very
    // text as the old version.
    struct Case {
        const char* what;
        std::string stored;
        std::string older;
        std::optional<std::string> reportedOld;
    };
    const std::string running(AppInfo::versionText());
    const std::vector<Case> cases{
        {"the running version", running, "false", std::nullopt},
        {"an older version", "3.05", "false", "3.05"},
        {"never stored", "false", "false", "false"},
        {"the older key", "false", "2.39", "2.39"},
        {"both keys", "3.01", "2.79", "2.79"},
    };
    // The score is loaded as a number and expected in the event as the string "345".
    GameControl::loadScore(345);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.sent.clear();
        // Both keys are rewritten for each case, since the check itself changes them: it stores
        // the running version under the first and resets the second to "false". With "3.01" and
        // "2.79" stored, the event reports "2.79", and afterwards the keys hold the running
        // version and "false".
        PrefsControl::savePlayerPref(PrefsEnum::LAST_PLAYED_APP_VERSION, c.stored);
        PrefsControl::savePlayerPref(PrefsEnum::LAST_PLAYED_VERSION, c.older);
        GameControl::checkVersionAndUpdate();
        // The second call is the point of the test: the first has already stored the running
        // version, so the event count must stay at one.
        GameControl::checkVersionAndUpdate();

        const auto updated = events.of(EventEnum::app_version_updated);
        EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_PLAYED_APP_VERSION), running);
        EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_PLAYED_VERSION), "false");
        if (!c.reportedOld) {
            EXPECT_TRUE(updated.empty());
            continue;
        }
        ASSERT_EQ(updated.size(), 1U) << "the second check finds the version stored";
        EXPECT_EQ(updated[0].parameters.entries(),
                  (EventParameters{
                       {"old", *c.reportedOld}, {"new", running}, {"current_total_score", "345"}})
                      .entries());
    }
}

}  // namespace
}  // namespace inkvale::test
