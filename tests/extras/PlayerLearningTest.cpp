/*
 * Plays the main-menu tutorial through taps and frames and compares what appears with a table of
 * expected tips. A test starts the tutorial through the load hook, advances it by tapping whatever
 * the table says for the current tip, and then looks at the panel, the recorded beacon events, the
 * error log and the stored preference. The table index and the tutorial's own tip number are the
 * same thing, so tests must advance in order from tip 0. Skipping, a missing element, a restart
 * and a second load are covered as departures from the full walk.
 */
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "MainScreenGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/InterfaceControl.h"
#include "extras/PlayerLearning.h"
#include "extras/SmileProvider.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/Binding.h"
#include "platform/analytics/BeaconAnalytics.h"
#include "platform/analytics/RecordingBeaconAnalytics.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "ui/MessageControl.h"

// The main-menu tutorial on the shipped main scene, started the way a load starts it for a
// new player (GameControl's hook, bound as app/ binds it).

namespace inkvale::test {
namespace {

constexpr std::string_view TIP_TEXT = "TipsPanel/Card/Text";
constexpr std::string_view DIALOG_TITLE = "CanvasMain/CanvasDialogBox/Panel/Panel/PanelTitle/Text";

// The tips as the player meets them: what the frame marks, the face, and whether the tap
// goes to the marked element (the frame) instead of the next button.
struct ExpectedTip {
    const char* marked;
    const char* face;
    bool tappable;
};

// The position in this table is the tip's number: fifteen entries, numbered 0 to 14. Adding or
// removing a tip shifts the numbers written out in the tests below, such as the switch cases and
// the loop bounds.
const std::vector<ExpectedTip>& expectedTips() {
    static const std::vector<ExpectedTip> tips{
        {"ButtonNextTip", "LearningSmileSprites_13", false},
        {"ImageRight", "LearningSmileSprites_12", true},
        {"ButtonScenarioPicker", "LearningSmileSprites_1", false},
        {"BackButton", "LearningSmileSprites_4", true},
        {"BackgroundImage", "LearningSmileSprites_14", true},
        {"ButtonNextTip", "LearningSmileSprites_12", false},
        {"IncText", "LearningSmileSprites_3", false},
        {"ScoreText", "LearningSmileSprites_1", false},
        {"ShowItems", "LearningSmileSprites_12", false},
        {"RecordsImage", "LearningSmileSprites_6", false},
        {"Settings", "LearningSmileSprites_8", false},
        {"ButtonNextTip", "LearningSmileSprites_2", false},
        {"BackButton", "LearningSmileSprites_1", true},
        {"ButtonNextTip", "LearningSmileSprites_13", false},
        {"ShopButton", "LearningSmileSprites_14", false},
    };
    return tips;
}

::testing::AssertionResult sameRect(const Rect& shown, const Rect& expected) {
    // The four values are compared with a tolerance of 0.05, so 10.04 passes for 10 and 10.06 does
    // not. On failure the result carries both rectangles, which a plain boolean would lose.
    const auto near = [](float a, float b) { return std::fabs(a - b) < 0.05F; };
    if (near(shown.x, expected.x) && near(shown.y, expected.y) &&
        near(shown.width, expected.width) && near(shown.height, expected.height)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "at " << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height
           << ", not " << expected.x << "," << expected.y << " " << expected.width << "x"
           << expected.height;
}

class PlayerLearningTest : public MainScreenGame {
protected:
    // The base fixture has already loaded the scene here, before the hook below was bound. The
    // preference therefore matters for the loadGame call that a test makes later.
    PlayerLearningTest() { PrefsControl::savePlayerPref(PrefsEnum::LEARNING_PASSED, false); }

    void startAsANewPlayer() {
        // The tutorial is reached through loadGame and the bound hook, not by calling
        // startLearning, so the decision whether to show it is tested too.
        GameControl::loadGame();
        game.frames(1);
    }
    [[nodiscard]] bool panelShown() const { return game.host().find("TipsPanel") != nullptr; }
    [[nodiscard]] std::string face() const {
        return element("TipsPanel/Card/Image").get<Image>()->sprite;
    }
    [[nodiscard]] Rect frame() const { return element("TipsPanel/ButtonTip").rect(); }
    // Taps what advances tip `index` the way a player would.
    void advance(std::size_t index) {
        // On a tappable tip the next button is inactive and the frame takes the tap. The index is
        // not range-checked and must be the number of the tip now shown, or the wrong control is
        // tapped.
        game.tap(expectedTips()[index].tappable ? "TipsPanel/ButtonTip" : "ButtonNextTip");
        game.frames(2);
    }
    [[nodiscard]] static bool passed() {
        return PrefsControl::getPlayerPrefBool(PrefsEnum::LEARNING_PASSED);
    }
    // Keeps only the begin and complete events, in recorded order, each joined to its first
    // parameter, as in "tutorial_begin:main". A missing or non-string parameter gives "?", so a
    // malformed event shows up in the comparison instead of being dropped.
    [[nodiscard]] std::vector<std::string> tutorialEvents() const {
        std::vector<std::string> seen;
        for (const auto& event : beacon.events()) {
            if (event.name == BeaconAnalytics::TUTORIAL_BEGIN ||
                event.name == BeaconAnalytics::TUTORIAL_COMPLETE) {
                const auto* type = event.parameters.empty()
                                       ? nullptr
                                       : std::get_if<std::string>(&event.parameters[0].value);
                seen.push_back(event.name + ":" + (type != nullptr ? *type : "?"));
            }
        }
        return seen;
    }
    [[nodiscard]] bool loggedError(std::string_view part) const {
        // Matches a fragment anywhere in a line, so a test need not know the rest of the message.
        for (const std::string& line : log.errorLines()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    RecordingBeaconAnalytics beacon;
    Binding<BeaconAnalytics> beaconBinding{beacon};
    // Stands in for the binding made by the application; while it lives, the load hook starts the
    // tutorial.
    GameControl::MainMenuLearningBinding learning{
        [] { PlayerLearning::instance().startLearning(); }};
};

TEST_F(PlayerLearningTest, ANewPlayerIsWalkedThroughTheMainScreenTipByTip) {
    startAsANewPlayer();
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(tutorialEvents(), std::vector<std::string>{"tutorial_begin:main"});
    EXPECT_TRUE(game.shows(TIP_TEXT,
                           "Добро пожаловать в мир свободы и воображения! Мы рады приветствовать "
                           "Вас в этом увлекательном приключении Inkvale!"));
    EXPECT_EQ(currentScenario(), KLARK);

    // Each pass checks tip i while it is shown, then advances. What the switch checks is therefore
    // the state after tip i was answered, and the texts there belong to tip i + 1: case 2 reads
    // the text of tip 3.
    for (std::size_t i = 0; i < expectedTips().size(); ++i) {
        const ExpectedTip& tip = expectedTips()[i];
        SCOPED_TRACE("tip " + std::to_string(i));
        ASSERT_EQ(PlayerLearning::instance().shownTip(), i);
        EXPECT_EQ(face(), std::string(SmileProvider::FOLDER) + "/" + tip.face);
        EXPECT_EQ(game.isActive("ButtonNextTip"), !tip.tappable);
        // The frame is compared with the live rectangle of the marked element, not with stored
        // coordinates, so a layout change alone does not break the test.
        EXPECT_TRUE(sameRect(frame(), game.host().require(tip.marked).rect()))
            << "the frame marks " << tip.marked;
        EXPECT_EQ(passed(), i == 14) << "only the last tip, as it shows, passes the tutorial";

        // Taken before the tap, because case 1 needs the scenario that the arrow moved away from.
        const std::string before = currentScenario();
        advance(i);
        switch (i) {
            case 1:
                EXPECT_NE(currentScenario(), before) << "the arrow switched the scenario";
                break;
            case 2:
                EXPECT_TRUE(InterfaceControl::isScenarioPickerOpened())
                    << "next on the picker tip also opens the picker";
                EXPECT_TRUE(game.shows(
                    TIP_TEXT,
                    "Каждая картинка здесь - это история, состоящая из нескольких квестов. В "
                    "игре более 100 квестов, написанных в 15 жанрах, от 10 различных авторов, "
                    "чтобы каждый мог найти подходящую историю!\nА теперь, давайте вернемся "
                    "назад..."));
                break;
            case 3:
                EXPECT_FALSE(InterfaceControl::isScenarioPickerOpened()) << "back closed it";
                break;
            case 4:
                EXPECT_TRUE(game.isActive("PanelQuest")) << "the picture opened the quest list";
                EXPECT_TRUE(game.shows(
                    TIP_TEXT,
                    "Это список квестов открытой истории. Вы можете попробовать пройти "
                    "разблокированный квест \"Белый меч\". Квесты проходятся по порядку, "
                    "начиная с самого верхнего."));
                break;
            case 12:
                EXPECT_FALSE(game.isActive("PanelQuest")) << "back left the quest list";
                break;
            // Tip 14 is now showing, the last one, and its next button reads as a close button.
            case 13:
                EXPECT_TRUE(game.shows("ButtonNextTip/Text", "Закрыть"));
                EXPECT_TRUE(game.shows(TIP_TEXT,
                                       "Ах да! Загляните в магазин, там Вас ждет приятный "
                                       "подарок!\nПримечание: Вы можете повторно запустить "
                                       "обучение на панели настроек."));
                break;
            default:
                break;
        }
    }
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(PlayerLearning::instance().tips().empty());
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(tutorialEvents(),
              (std::vector<std::string>{"tutorial_begin:main", "tutorial_complete:main"}));
    EXPECT_TRUE(game.shows(DIALOG_TITLE, "Авторизация")) << "the sign-in is offered";
    // The streamed message is evaluated only when the expectation fails, that is when the list is
    // not empty, so front() has a line to return.
    EXPECT_TRUE(log.errorLines().empty()) << log.errorLines().front();
}

TEST_F(PlayerLearningTest, SkippingAtTheFirstTipPassesItWithoutACompletionAndOffersSignIn) {
    startAsANewPlayer();
    // Skipping sets the same preference as reaching the last tip, but the events must show a begin
    // with no complete.
    game.tap("SkipLearningButton");
    game.frames(1);
    EXPECT_TRUE(passed());
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(tutorialEvents(), std::vector<std::string>{"tutorial_begin:main"});
    EXPECT_TRUE(game.shows(DIALOG_TITLE, "Авторизация"));
}

TEST_F(PlayerLearningTest, APlayerPastTheTutorialIsNotShownIt) {
    // Overrides the false saved by the fixture; it has to happen before the load, which is when
    // the tutorial starts.
    PrefsControl::savePlayerPref(PrefsEnum::LEARNING_PASSED, true);
    startAsANewPlayer();
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(tutorialEvents().empty());
}

TEST_F(PlayerLearningTest, ATipWhoseElementIsMissingIsSkippedWithTheErrorLogged) {
    // The element goes before the tutorial starts, and a frame passes in between, so the tips meet
    // a scene that already lacks it.
    element("RecordsImage").destroy();
    game.frames(1);
    startAsANewPlayer();
    // Answers tips 0 to 8. The ninth advance would normally lead to tip 9, but its element is
    // gone, so the tutorial lands on tip 10.
    for (std::size_t i = 0; i < 9; ++i) {
        advance(i);
    }
    EXPECT_EQ(PlayerLearning::instance().shownTip(), 10U) << "tip 9 marks the missing rating";
    EXPECT_TRUE(loggedError("Problem in showing tip 9. "));
    EXPECT_TRUE(game.shows(TIP_TEXT,
                           "Конечно сможете! А это настройки игры. Вы можете сыграть там в "
                           "квест-предысторию, который расскажет Вам о том, как и почему Вы тут "
                           "оказались, а еще он поможет Вам определить иконку и ник персонажа "
                           "(рекомендуется к прохождению после ознакомления с другими квестами)"));
}

// Restarting from the settings in the middle of the tutorial closes what the tutorial opened
// and begins again at tip 0 on one panel; and a player who left the game in the middle
// (nothing passed yet) meets the tutorial from its start at the next load.
TEST_F(PlayerLearningTest, ARestartInTheMiddleBeginsAgainAtTheFirstTip) {
    startAsANewPlayer();
    // Stops at tip 6 because by then tip 1 has switched the scenario and tip 4 has opened the
    // quest list, which gives the restart something to undo.
    for (std::size_t i = 0; i < 6; ++i) {
        advance(i);
    }
    ASSERT_EQ(PlayerLearning::instance().shownTip(), 6U);
    ASSERT_TRUE(game.isActive("PanelQuest"));

    InterfaceControl::restartLearning();
    game.frames(2);
    EXPECT_EQ(PlayerLearning::instance().shownTip(), 0U);
    EXPECT_FALSE(game.isActive("PanelQuest"));
    EXPECT_EQ(currentScenario(), KLARK);
    // Counts the live panels directly under the canvas, since a lookup by name would not reveal a
    // second one. Children already marked destroyed are left out.
    std::size_t panels = 0;
    element("CanvasMain").forEachChild([&panels](const Element& child) {
        panels += child.name() == "TipsPanel" && !child.isDestroyed() ? 1U : 0U;
    });
    EXPECT_EQ(panels, 1U);
    // One tap must move exactly one tip. A handler left over from the first run could answer the
    // same tap and push the number past 1.
    advance(0);
    EXPECT_EQ(PlayerLearning::instance().shownTip(), 1U) << "the old tips' taps are gone";

    EXPECT_FALSE(passed());
    // The preference is still false at this point, so a second load starts the tutorial over
    // instead of resuming at tip 1.
    startAsANewPlayer();
    EXPECT_EQ(PlayerLearning::instance().shownTip(), 0U);
}

TEST_F(PlayerLearningTest, TheLastTipPassesTheTutorialBeforeItsCloseIsTapped) {
    startAsANewPlayer();
    // Fourteen advances, for tips 0 to 13, leave tip 14 showing and unanswered.
    for (std::size_t i = 0; i < 14; ++i) {
        advance(i);
    }
    ASSERT_EQ(PlayerLearning::instance().shownTip(), 14U);
    EXPECT_TRUE(passed()) << "in the player's store before any tap, so leaving now keeps it";
}

}  // namespace
}  // namespace inkvale::test
