/*
 * Drives the scenario chooser and the quest list through GameControl's static calls on a headless
 * main scene, then reads the outcome back from the scene's elements. The fixture builds the
 * scenario list and the matching quest files, hands the list to GameControl, loads the scene and
 * runs one frame; no scenario is current at that point. Opening quests goes from a current
 * scenario, through the age warning where one applies, to rows in one container that all scenarios
 * share. Since the list lives behind static calls, it is set again for every test. Log lines,
 * analytics events and error reports are recorded, so tests can also check what was sent or
 * reported, and how often.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CatalogueTest.h"
#include "HeadlessGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/GameStaticData.h"
#include "catalogue/PathProvider.h"
#include "catalogue/Scenario.h"
#include "catalogue/ScenarioBackgrounds.h"
#include "catalogue/ScenarioLockPanel.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/Color.h"
#include "platform/GameError.h"
#include "platform/RecordingLogSink.h"
#include "platform/analytics/RecordingBackendEvents.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Text.h"
#include "platform/log/RecordingErrorReports.h"
#include "platform/log/SimpleLogger.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "support/FakeQuestServices.h"
#include "ui/MessageControl.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

// The fixture catalogue's scenarios as the save loader builds them (the chapter in
// preparation left out), in the order of GameControl's list.
constexpr std::string_view DARK_TIMES = "ТЕМНЫЕ ВРЕМЕНА";     // free, complete, released
constexpr std::string_view ESCAPE = "ПРАВО НА ПОБЕГ 2";       // for adults, not released
constexpr std::string_view BLACK_SAND = "ЧЕРНЫИ ПЕСОК";       // a pass for 250
constexpr std::string_view FRONTIER = "КОСМИЧЕСКИЙ ФРОНТИР";  // one chapter still to come

// A scenario of the fixture list and the names of its quests in playing order. The position of a
// name decides the quest's id, which counts from 1.
struct LiveScenario {
    std::string_view name;
    std::vector<std::string> quests;
};
// The order here is the order of GameControl's list, so the bare indexes in the tests depend on
// it: 0 ТЕМНЫЕ ВРЕМЕНА, 1 ПРАВО НА ПОБЕГ 2, 2 ЧЕРНЫИ ПЕСОК, 3 КОСМИЧЕСКИЙ ФРОНТИР. Inserting or
// moving an entry shifts those numbers. Two scenarios have a quest called "Темнота", so a quest
// name alone does not tell which scenario it belongs to.
const std::vector<LiveScenario>& liveScenarios() {
    static const std::vector<LiveScenario> list{
        {DARK_TIMES, {"Пролог", "Темнота", "Рассвет"}},
        {ESCAPE, {"Погоня", "Граница"}},
        {BLACK_SAND, {"Дюны", "Колодец", "Темнота"}},
        {FRONTIER, {"Старт"}},
    };
    return list;
}

// A quest file whose quests end at their first step.
std::string questFile(const std::vector<std::string>& quests) {
    std::string text = "<quests>";
    for (const std::string& quest : quests) {
        // The name goes into the attribute unescaped, so quest names in the fixture must be free
        // of quotes, ampersands and angle brackets.
        text += "<quest name=\"" + quest +
                "\"><description>Глава</description><screens><step id=\"0\" end=\"true\">"
                "<text>Конец главы.</text><success>true</success></step></screens></quest>";
    }
    return text + "</quests>";
}

// The events of the age warning answered once, for that scenario.
std::vector<EventParameters> violenceAwareOf(std::string_view scenario, const char* result) {
    // Returned as a list of one so that comparing it with violenceAware() checks the number of
    // events as well as their content: a second answer event would make the comparison fail. The
    // result is the text "True" or "False", not a bool.
    EventParameters parameters;
    parameters.set("action", "violence_aware");
    parameters.set("story_name", std::string(scenario));
    parameters.set("result", result);
    return {parameters};
}

// Turns a case's name field into the suffix of the test name. GoogleTest wants these suffixes
// unique within a suite and made of ASCII letters, digits and underscores, which is why the cases
// have English names beside their Russian scenario names.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The tints expected on the background picture: plain white for a released scenario, the reddish
// one for a scenario that cannot be opened yet.
const Color WHITE{1.0F, 1.0F, 1.0F, 1.0F};
const Color COMING_SOON{0.882F, 0.6745F, 0.6745F, 1.0F};

// The shipped main scene, headless with the real fonts and templates, over the fixture
// catalogue: the four scenarios above are GameControl's list, each with its quest file.
class ScenarioScreenTest : public ::testing::Test {
protected:
    // Full paths are used where a short name would be ambiguous: the badge, the dialog's title,
    // its message and both of its buttons have a child called "Text".
    static constexpr std::string_view LOCK_TEXT =
        "CanvasMain/PanelChoose/BackgroundImage/ScenarioLockPanel/Panel/Text";
    static constexpr std::string_view DIALOG = "CanvasMain/CanvasDialogBox";
    static constexpr std::string_view DIALOG_TITLE =
        "CanvasMain/CanvasDialogBox/Panel/Panel/PanelTitle/Text";
    static constexpr std::string_view DIALOG_TEXT =
        "CanvasMain/CanvasDialogBox/Panel/Panel/PanelText/Text";
    static constexpr std::string_view DIALOG_YES =
        "CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes/Text";
    static constexpr std::string_view DIALOG_NO =
        "CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonNo/Text";
    static constexpr std::string_view DIALOG_YES_IMAGE =
        "CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes/Image";

    // The list and the quest files are in place before the scene is loaded and started. Nothing is
    // shown here, so a test begins with the current index at -1 and has to pick a scenario itself.
    ScenarioScreenTest() {
        PathProvider::setStreamingAssetsPath(std::string(INKVALE_CATALOGUE_FIXTURES) + "/content");
        game.host().useFontMetrics(metrics);
        LiveScenarios list;
        for (const LiveScenario& live : liveScenarios()) {
            // Filed under the scenario's name, one file per scenario, with the same quest names
            // that are added to the Scenario below. The two must agree for a quest to be found in
            // its file.
            services.files.texts[std::string(live.name)] = questFile(live.quests);
            auto scenario = std::make_unique<Scenario>(std::string(live.name), 0);
            // Ids start at 1, not 0. For ЧЕРНЫИ ПЕСОК this gives Дюны 1, Колодец 2 and Темнота 3,
            // so the tests turn a vector index i into getQuest(i + 1).
            std::int32_t id = 1;
            for (const std::string& quest : live.quests) {
                scenario->addQuest(id++, quest, 0, false, {}, "", std::nullopt, std::nullopt,
                                   std::nullopt);
            }
            list.push_back(std::move(scenario));
        }
        // The list owns its scenarios through unique_ptr and is moved in, so a later
        // updateScenarios() ends the life of every Scenario made here.
        GameControl::updateScenarios(std::move(list));
        PrefsControl::setPrefsLoaded(true);
        game.load("ScenarioScene");
        MessageControl::startMainScene();
        game.frames(1);
    }

    // Finds a scenario of the current list by name. The lookup answers 0 for an unknown name, so
    // without the name check a mistyped name would quietly hand the test the first scenario. The
    // reference points into GameControl's list and must not be kept across updateScenarios().
    static Scenario& scenario(std::string_view name) {
        Scenario& found = *GameControl::getScenarios()->at(
            static_cast<std::size_t>(GameControl::getIndexOfScenarioByName(name)));
        EXPECT_EQ(found.getName(), name);
        return found;
    }
    [[nodiscard]] Element& element(std::string_view nameOrPath) const {
        return game.host().require(nameOrPath, true);
    }
    [[nodiscard]] Image& picture() const { return *element("BackgroundImage").get<Image>(); }
    [[nodiscard]] Element& container() const { return element("ScrollQuest"); }
    // The rows in the list container, in order, once destroyed ones are freed.
    [[nodiscard]] std::vector<Element*> rows() const {
        std::vector<Element*> found;
        container().forEachChild([&found](Element& row) {
            // A row marked as destroyed can still hang in the container until a frame has run, so
            // it is left out of the count. Tests that read childCount() directly run a frame
            // first.
            if (!row.isDestroyed()) {
                found.push_back(&row);
            }
        });
        return found;
    }
    [[nodiscard]] bool dialogShown() const { return game.isActive(DIALOG); }
    // Parameters of every dialog_result event so far, in sending order, whichever scenario they
    // belong to. An empty result therefore means that no dialog answer was sent at all.
    [[nodiscard]] std::vector<EventParameters> violenceAware() const {
        std::vector<EventParameters> found;
        for (const RecordingBackendEvents::Sent& sent : events.of(EventEnum::dialog_result)) {
            found.push_back(sent.parameters);
        }
        return found;
    }
    // The quest list opened as the information panel's play button opens it.
    void openQuestsOf(std::string_view name) {
        GameControl::showScenario(name);
        GameControl::showQuestsOfCurrentScenario();
        game.frames(1);
    }

    HeadlessGame game;
    RecordingLogSink log;
    // Declared after the sink it binds. Members are destroyed in reverse order, so the binding
    // goes first and does not outlive its sink; eventsBinding and events follow the same rule.
    Binding<LogSink> logBinding{log};
    TtfFontMetrics metrics;
    FakeQuestServices services;
    RecordingBackendEvents events;
    Binding<BackendEventSink> eventsBinding{events};
};

// --- Showing a scenario -----------------------------------------------------------------

TEST_F(ScenarioScreenTest, AReleasedScenarioShowsItsNameAuthorAndScoreAndCanBeOpened) {
    // Released after one that is not, so the coming-soon look must go again.
    GameControl::showScenario(ESCAPE);
    GameControl::showScenario(DARK_TIMES);
    game.frames(1);

    EXPECT_TRUE(game.shows("ScenarioName", "ТЕМНЫЕ ВРЕМЕНА"));
    EXPECT_TRUE(game.shows("AutorName", "автор: Grey Fox"));
    // The zero is the score given to the Scenario constructor in the fixture.
    EXPECT_TRUE(game.shows("ScenarioScore", "0"));
    EXPECT_EQ(picture().color, WHITE);
    EXPECT_TRUE(game.isInteractable("BackgroundImage"));
    EXPECT_FALSE(game.isActive("TextComingSoon"));
    EXPECT_TRUE(game.isInteractable("ButtonInfo"));
    EXPECT_FALSE(game.isActive("ScenarioLockPanel")) << "a free scenario has no price badge";
    EXPECT_EQ(GameControl::getCurrentScenarioIdx(), 0);
}

TEST_F(ScenarioScreenTest, AScenarioNotReleasedIsTintedAndCannotBeOpened) {
    GameControl::showScenario(ESCAPE);
    game.frames(1);

    EXPECT_TRUE(game.shows("ScenarioName", "ПРАВО НА ПОБЕГ 2"));
    EXPECT_TRUE(game.shows("AutorName", "автор: Глеб Орлов"));
    EXPECT_EQ(picture().color, COMING_SOON);
    EXPECT_FALSE(game.isInteractable("BackgroundImage"));
    EXPECT_TRUE(game.isActive("TextComingSoon"));
    EXPECT_FALSE(game.isInteractable("ButtonInfo"));
    // Showing is enough to make a scenario current. That it cannot be opened does not keep the
    // index on the previous one.
    EXPECT_EQ(GameControl::getCurrentScenarioIdx(), 1);
}

TEST_F(ScenarioScreenTest, TheScoreShownIsTheScenarios) {
    // The fixture's scenarios all score 0, which could not be told from a default text, so this
    // list holds one scenario with a score of its own.
    auto scored = std::make_unique<Scenario>(std::string(BLACK_SAND), 375);
    LiveScenarios list;
    list.push_back(std::move(scored));
    GameControl::updateScenarios(std::move(list));
    // The new list replaces the old one instead of adding to it, so index 0 is now ЧЕРНЫИ ПЕСОК
    // and not ТЕМНЫЕ ВРЕМЕНА.
    GameControl::showScenario(0);
    EXPECT_TRUE(game.shows("ScenarioScore", "375"));
}

// --- The price badge --------------------------------------------------------------------

struct LockCase {
    const char* name;
    std::string_view scenario;
    std::optional<bool> passFlag;  // absent: never written
    bool badgeShown;

    // GoogleTest finds this by argument lookup and prints the case's name in its messages instead
    // of a dump of the struct's bytes. The other case structs do the same.
    friend void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }
};

class LockPanelTest : public ScenarioScreenTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockPanelTest, TheBadgeShowsThePriceExactlyWhileThePassIsMissing) {
    const LockCase& c = GetParam();
    if (c.passFlag) {
        // The pass is a bool preference whose key is the scenario's own name. Leaving it unwritten
        // is a case of its own, separate from writing false.
        PrefsControl::savePlayerPref(c.scenario, *c.passFlag);
    }
    // The badge starts in the other state, so the case has to move it.
    if (c.badgeShown) {
        ScenarioLockPanel::hide();
    } else {
        ScenarioLockPanel::show(1);
    }

    // Called on the scenario directly, without showing it, so the outcome depends on its price and
    // its pass and not on which scenario is current.
    scenario(c.scenario).updateLockPanel();
    game.frames(1);

    EXPECT_EQ(game.isActive("ScenarioLockPanel"), c.badgeShown);
    if (c.badgeShown) {
        EXPECT_TRUE(game.shows(LOCK_TEXT, "250"));
    }
}

// A missing preference counts as no pass: ЧЕРНЫИ ПЕСОК shows its badge both when the flag was
// never written and when it is false, and hides it for true. The free scenario has no flag either,
// yet shows no badge, so the price has to be looked at as well as the pass.
INSTANTIATE_TEST_SUITE_P(
    Access, LockPanelTest,
    ::testing::Values(LockCase{"Free", DARK_TIMES, std::nullopt, false},
                      LockCase{"PaidPassNeverWritten", BLACK_SAND, std::nullopt, true},
                      LockCase{"PaidPassWrittenFalse", BLACK_SAND, false, true},
                      LockCase{"PaidWithPass", BLACK_SAND, true, false}),
    caseName<LockCase>);

TEST_F(ScenarioScreenTest, ShowingAPaidScenarioWithoutPassPutsTheBadgeUp) {
    GameControl::showScenario(BLACK_SAND);
    game.frames(1);
    EXPECT_TRUE(game.isActive("ScenarioLockPanel"));
    EXPECT_TRUE(game.shows(LOCK_TEXT, "250"));
    // Moves from index 2 to 3. No frame runs before the check, so the badge has to go during the
    // switch itself.
    GameControl::switchScenario(+1);
    EXPECT_FALSE(game.isActive("ScenarioLockPanel")) << FRONTIER << " is free";
}

// --- The background picture -------------------------------------------------------------

TEST_F(ScenarioScreenTest, WithoutABackgroundSourceThePlaceholderShowsAndThatIsLoggedOnce) {
    // Shows indexes 0, 1 and 2 with no source bound. Three pictures are missing, but one log line
    // is expected, and it names the picture of the first scenario shown.
    GameControl::showScenario(DARK_TIMES);
    GameControl::switchScenario(+1);
    GameControl::switchScenario(+1);

    EXPECT_EQ(picture().sprite, ScenarioBackgrounds::PLACEHOLDER_SPRITE);
    int lines = 0;
    for (const std::string& line : log.infoLines()) {
        if (line.find("No scenario background source is bound") != std::string::npos) {
            ++lines;
            EXPECT_THAT(line, HasSubstr("\"temnie_vremena\""));
        }
    }
    EXPECT_EQ(lines, 1);
    // Having no source at all is an info line and not an error report, unlike a bound source that
    // fails.
    EXPECT_TRUE(SimpleLogger::defaultErrorReports().reports().empty());
}

// A picture that cannot be had must not leave the previous scenario's picture under the new
// scenario's name.
TEST_F(ScenarioScreenTest, ABoundSourceGivesEachScenarioItsPictureAndAFailureThePlaceholder) {
    std::vector<std::string> asked;
    // Stands in for the picture bundle while this object is in scope. It answers with a sprite
    // path, or throws GameError when the picture cannot be had; the throw must end inside
    // showScenario(), or the test would stop at the first ESCAPE.
    const ScenarioBackgrounds::SourceBinding source(
        [&asked](std::string_view image) -> std::string {
            asked.emplace_back(image);
            if (image == "pobeg2") {
                throw GameError("resource \"pobeg2.svg\" not found in the bundle");
            }
            return "Images/Backgrounds/" + std::string(image);
        });

    GameControl::showScenario(DARK_TIMES);
    EXPECT_EQ(picture().sprite, "Images/Backgrounds/temnie_vremena");
    GameControl::showScenario(ESCAPE);
    EXPECT_EQ(picture().sprite, ScenarioBackgrounds::PLACEHOLDER_SPRITE);
    EXPECT_EQ(picture().color, COMING_SOON) << "the rest of the scenario is still shown";
    EXPECT_TRUE(game.shows("ScenarioName", "ПРАВО НА ПОБЕГ 2"));
    GameControl::showScenario(DARK_TIMES);
    EXPECT_EQ(picture().sprite, "Images/Backgrounds/temnie_vremena");
    GameControl::showScenario(ESCAPE);

    // Four shows lead to four requests. Neither a found picture nor a failure is remembered, so a
    // picture that turns up later would be used at the next show, while the report below is still
    // made once.
    EXPECT_EQ(asked,
              (std::vector<std::string>{"temnie_vremena", "pobeg2", "temnie_vremena", "pobeg2"}));
    const auto& reports = SimpleLogger::defaultErrorReports().reports();
    ASSERT_EQ(reports.size(), 1U) << "one missing picture is one fault, however often shown";
    EXPECT_THAT(reports[0].parameters.at("message"),
                HasSubstr("\"pobeg2\" of scenario ПРАВО НА ПОБЕГ 2"));
}

// The catalogue gives the test scenarios no picture: the placeholder, and nothing to report.
TEST_F(ScenarioScreenTest, AScenarioWithoutAnImageNameShowsThePlaceholderQuietly) {
    int asked = 0;
    const ScenarioBackgrounds::SourceBinding source([&asked](std::string_view image) {
        ++asked;
        return "Images/Backgrounds/" + std::string(image);
    });
    // Starts from a real picture, so the placeholder seen afterwards must have been set by show()
    // and cannot be left over from the scene.
    picture().sprite = "Images/Backgrounds/temnie_vremena";

    // An empty image name is settled before the source is asked: false comes back, the placeholder
    // is set and the counter stays at 0.
    EXPECT_FALSE(ScenarioBackgrounds::show(picture(), "ТЕСТОВЫЕ КВЕСТЫ", ""));

    EXPECT_EQ(picture().sprite, ScenarioBackgrounds::PLACEHOLDER_SPRITE);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(SimpleLogger::defaultErrorReports().reports().empty());
}

// --- Switching and choosing scenarios ---------------------------------------------------

TEST_F(ScenarioScreenTest, ANameNotInTheListShowsTheFirstScenario) {
    // Starting at index 2 makes the fall back to index 0 visible.
    GameControl::showScenario(BLACK_SAND);
    GameControl::showScenario(std::string_view("НЕТ ТАКОЙ ИСТОРИИ"));
    EXPECT_EQ(GameControl::getCurrentScenarioIdx(), 0);
    EXPECT_TRUE(game.shows("ScenarioName", "ТЕМНЫЕ ВРЕМЕНА"));
    // The fallback is in the lookup itself, so a caller cannot tell an unknown name from the first
    // scenario by the index. Where that matters, the name has to be compared as well, as
    // scenario() does.
    EXPECT_EQ(GameControl::getIndexOfScenarioByName("НЕТ ТАКОЙ ИСТОРИИ"), 0);
    EXPECT_EQ(GameControl::getIndexOfScenarioByName(FRONTIER), 3);
}

// One press of an arrow: the index shown before, the step, and the index expected after. Both
// indexes lie in 0 to 3.
struct SwitchCase {
    const char* name;
    std::int32_t from;
    std::int32_t delta;
    std::int32_t to;

    friend void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }
};

class SwitchScenarioTest : public ScenarioScreenTest,
                           public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchScenarioTest, TheArrowsStepThroughTheListAndWrapAtBothEnds) {
    const SwitchCase& c = GetParam();
    GameControl::showScenario(c.from);
    GameControl::switchScenario(c.delta);
    EXPECT_EQ(GameControl::getCurrentScenarioIdx(), c.to);
    // The expected name comes from liveScenarios() by index, which works because GameControl's
    // list was filled in that same order.
    EXPECT_TRUE(game.shows("ScenarioName", liveScenarios()[static_cast<std::size_t>(c.to)].name));
}

// With four scenarios, 3 + 1 = 4 wraps to 0 and 0 - 1 = -1 wraps to 3; the first two cases stay
// inside the list.
INSTANTIATE_TEST_SUITE_P(Arrows, SwitchScenarioTest,
                         ::testing::Values(SwitchCase{"Forward", 0, +1, 1},
                                           SwitchCase{"Back", 2, -1, 1},
                                           SwitchCase{"ForwardFromTheLast", 3, +1, 0},
                                           SwitchCase{"BackFromTheFirst", 0, -1, 3}),
                         caseName<SwitchCase>);

TEST_F(ScenarioScreenTest, ShowingAScenarioBringsTheChoosePanelBack) {
    // A scenario without an age warning, so that the quest panel is up at once and there is
    // something for showScenario() to undo.
    openQuestsOf(DARK_TIMES);
    ASSERT_TRUE(game.isActive("PanelQuest"));
    GameControl::showScenario(FRONTIER);
    EXPECT_TRUE(game.isActive("PanelChoose"));
    EXPECT_FALSE(game.isActive("PanelQuest"));
}

TEST_F(ScenarioScreenTest, OperationsOnTheCurrentScenarioNeedOne) {
    EXPECT_EQ(GameControl::getCurrentScenario(), nullptr);
    EXPECT_EQ(gameErrorOf([] { GameControl::openCurrentScenario(); }),
              "Can't open the current scenario: no scenario is current (index -1 of 4)");
    // Four scenarios have indexes 0 to 3, so 4 is the first one out of range. An index out of
    // range is an error, while an unknown name falls back to the first scenario.
    EXPECT_EQ(gameErrorOf([] { GameControl::showScenario(4); }),
              "Can't show scenario with index 4: the list holds 4 scenarios");
    // Nothing to remove is no fault.
    GameControl::callDisposeQuests();
    GameControl::updateScenarios(std::nullopt);
    GameControl::callDisposeQuests();
    // With no list there is nothing to wrap around. The step ends up at index 0, and the message
    // is the one for showing a scenario, not one about switching.
    EXPECT_EQ(gameErrorOf([] { GameControl::switchScenario(+1); }),
              "Can't show scenario with index 0: no scenarios are loaded");
}

// --- The age warning --------------------------------------------------------------------

TEST_F(ScenarioScreenTest, AScenarioForAdultsAsksFirstAndContinuingBuildsTheList) {
    openQuestsOf(ESCAPE);

    ASSERT_TRUE(dialogShown());
    EXPECT_TRUE(game.shows(DIALOG_TITLE, "ВНИМАНИЕ"));
    // The warning's text is taken from the static data by scenario name, so the test follows the
    // catalogue instead of repeating its wording.
    EXPECT_TRUE(game.shows(DIALOG_TEXT, GameStaticData::getScenarioSpecialMessage(ESCAPE)));
    EXPECT_TRUE(game.shows(DIALOG_YES, "Продолжить"));
    EXPECT_TRUE(game.shows(DIALOG_NO, "Отменить"));
    EXPECT_FALSE(game.isActive(DIALOG_YES_IMAGE)) << "no picture";
    EXPECT_TRUE(rows().empty()) << "nothing is built before the answer";
    EXPECT_TRUE(events.sent.empty());

    game.tapText("Продолжить");
    game.frames(1);

    EXPECT_FALSE(dialogShown());
    // One row each for Погоня and Граница; this scenario has no to-be-continued row.
    EXPECT_EQ(rows().size(), 2U);
    EXPECT_TRUE(game.isActive("PanelQuest"));
    EXPECT_EQ(violenceAware(), violenceAwareOf(ESCAPE, "True"));
}

TEST_F(ScenarioScreenTest, CancellingTheAgeWarningGoesBackToTheChoosePanel) {
    openQuestsOf(ESCAPE);
    game.tapText("Отменить");
    game.frames(1);

    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(game.isActive("PanelChoose"));
    EXPECT_FALSE(game.isActive("PanelQuest"));
    EXPECT_TRUE(rows().empty());
    // Declining is recorded as well: one event with "False", not the absence of an event.
    EXPECT_EQ(violenceAware(), violenceAwareOf(ESCAPE, "False"));
}

TEST_F(ScenarioScreenTest, AScenarioForEveryoneOpensWithoutAsking) {
    openQuestsOf(DARK_TIMES);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(rows().size(), 3U);
    EXPECT_TRUE(events.sent.empty());
}

TEST_F(ScenarioScreenTest, ContinuingAfterTheScenariosWereLoadedAgainTouchesNothing) {
    openQuestsOf(ESCAPE);
    // The save is loaded again while the warning is up: the old scenario is gone.
    LiveScenarios fresh;
    // The new list lacks ПРАВО НА ПОБЕГ 2, the scenario the open dialog asks about. Its object was
    // destroyed with the old list, so the answer must not reach for it.
    fresh.push_back(std::make_unique<Scenario>(std::string(DARK_TIMES), 0));
    GameControl::updateScenarios(std::move(fresh));

    game.tapText("Продолжить");
    game.frames(1);

    EXPECT_TRUE(rows().empty());
    // The answer is dropped as a whole: no rows and no analytics event, just one error report that
    // names the scenario.
    EXPECT_TRUE(violenceAware().empty());
    const auto& reports = SimpleLogger::defaultErrorReports().reports();
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_THAT(reports[0].parameters.at("message"), HasSubstr("ПРАВО НА ПОБЕГ 2"));
}

TEST_F(ScenarioScreenTest, TheLastPlayedQuestsScenarioOpensWithoutTheWarning) {
    SimpleLogger::activeLogs().push_back(LogType::ALL);
    // Takes the scenario as an object and makes it current itself, so no showScenario() is needed
    // first. The same scenario opened through openQuestsOf() would stop at the warning.
    GameControl::showQuestsOfScenario(scenario(ESCAPE));
    game.frames(1);

    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(GameControl::getCurrentScenarioIdx(), 1);
    EXPECT_TRUE(game.isActive("PanelQuest"));
    EXPECT_FALSE(game.isActive("PanelChoose"));
    EXPECT_EQ(rows().size(), 2U);
    EXPECT_TRUE(events.sent.empty());
    EXPECT_THAT(log.infoLines(),
                testing::Contains(HasSubstr("ПРАВО НА ПОБЕГ 2 scenario index: 1")));

    // Has the name of a listed scenario but is a separate object. It is refused, so an equal name
    // is not enough to pass as a member of the list.
    const Scenario stranger(std::string(DARK_TIMES), 0);
    EXPECT_EQ(gameErrorOf([&] { GameControl::showQuestsOfScenario(stranger); }),
              "Can't show the quests of scenario ТЕМНЫЕ ВРЕМЕНА: it is not in the scenario list");
}

// --- The quest list ---------------------------------------------------------------------

struct ListCase {
    const char* name;
    std::string_view scenario;
    // Both lists are in quest order. passed is written to the quests before the list is opened;
    // open is what the built rows should allow, and its length is also the number of quest rows
    // expected.
    std::vector<bool> passed;
    std::vector<bool> open;
    bool toBeContinued;

    friend void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }
};

class QuestListTest : public ScenarioScreenTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(QuestListTest, OneRowPerQuestInOrderTheFirstOpenTheOthersAfterAPassedPredecessor) {
    const ListCase& c = GetParam();
    Scenario& shown = scenario(c.scenario);
    for (std::size_t i = 0; i < c.passed.size(); ++i) {
        shown.getQuest(static_cast<std::int32_t>(i + 1)).setIsPassed(c.passed[i]);
    }
    // Scrolled to the bottom (0 is the bottom, 1 the top) so that the check at the end sees a real
    // reset to the top.
    element("QuestScroll").get<ScrollRect>()->setVerticalNormalizedPosition(0.0F);

    openQuestsOf(c.scenario);

    const std::vector<Element*> built = rows();
    const std::size_t quests = c.open.size();
    // The to-be-continued panel is one row more than the quests. ФРОНТИР has one quest and
    // therefore two rows.
    ASSERT_EQ(built.size(), quests + (c.toBeContinued ? 1 : 0));
    for (std::size_t i = 0; i < quests; ++i) {
        const Quest& quest = shown.getQuest(static_cast<std::int32_t>(i + 1));
        // Each quest keeps a pointer to its own row, so comparing pointers proves the order as
        // well as the link between quest and row.
        EXPECT_EQ(quest.getInstance(), built[i]) << "row " << i + 1 << " is " << quest.getName();
        EXPECT_EQ(!quest.getIsLocked(), c.open[i]) << quest.getName();
    }
    if (c.toBeContinued) {
        EXPECT_EQ(built.back()->name(), "ToBeContinuedPanel");
    }
    EXPECT_FLOAT_EQ(element("QuestScroll").get<ScrollRect>()->verticalNormalizedPosition(), 1.0F)
        << "the list starts at its top";
}

// Quest 1 is open with nothing passed, and passing a quest opens the next. In OnlySecondPassed
// quest 3 is open because quest 2 is passed, and quest 2 is open although quest 1 is not: a passed
// quest stays open whatever its predecessor says.
INSTANTIATE_TEST_SUITE_P(
    Progress, QuestListTest,
    ::testing::Values(
        ListCase{"NothingPassed", DARK_TIMES, {false, false, false}, {true, false, false}, false},
        ListCase{"FirstPassed", DARK_TIMES, {true, false, false}, {true, true, false}, false},
        ListCase{"OnlySecondPassed", DARK_TIMES, {false, true, false}, {true, true, true}, false},
        ListCase{"AllPassed", DARK_TIMES, {true, true, true}, {true, true, true}, false},
        ListCase{"SeriesStillComingOut", FRONTIER, {false}, {true}, true}),
    caseName<ListCase>);

TEST_F(ScenarioScreenTest, TheToBeContinuedRowIsLowerThanAQuestRowAndTellsMoreIsComing) {
    openQuestsOf(FRONTIER);
    Element& row = *rows().back();
    ASSERT_EQ(row.name(), "ToBeContinuedPanel");

    const float questHeight = element("PanelQuest").localRect().height * Scenario::QUEST_SIZE;
    // With a height of zero the comparisons below would hold for an empty layout too. For a quest
    // row 100 high the to-be-continued row should be 70.
    ASSERT_GT(questHeight, 0.0F);
    EXPECT_FLOAT_EQ(*row.get<LayoutElement>()->minHeight(), questHeight * 0.7F);
    // minHeight is what the row asks for; this is what the layout gave it, hence the half unit of
    // tolerance.
    EXPECT_NEAR(row.localRect().height, questHeight * 0.7F, 0.5F);
    EXPECT_FLOAT_EQ(row.rectTransform().scale().x, 1.0F);

    game.host().tap(row);
    EXPECT_TRUE(MessageControl::isToastShowing());
    EXPECT_TRUE(game.shows("MessageText",
                           "Эта история еще выходит. Ждите новые квесты уже в ближайших "
                           "обновлениях!\n"));
}

TEST_F(ScenarioScreenTest, DisposingRemovesEveryRow) {
    // Gives both kinds of row, one for the quest and one to-be-continued, so dispose() has to
    // remove each kind.
    openQuestsOf(FRONTIER);
    ASSERT_EQ(rows().size(), 2U);
    scenario(FRONTIER).dispose();
    game.frames(1);
    EXPECT_EQ(container().childCount(), 0U);
    EXPECT_EQ(scenario(FRONTIER).getQuest(1).getInstance(), nullptr);
    // Twice is harmless.
    scenario(FRONTIER).dispose();
}

TEST_F(ScenarioScreenTest, BuildingTheListAgainReplacesTheRows) {
    openQuestsOf(DARK_TIMES);
    // A second load() without a dispose() in between. It has to clear the container first, or
    // there would be 3 + 3 = 6 rows.
    scenario(DARK_TIMES).load();
    game.frames(1);
    EXPECT_EQ(container().childCount(), 3U);
}

// The rows of one scenario do not outlive the list of the next: their quests let them go.
TEST_F(ScenarioScreenTest, OpeningAnotherScenariosListTakesTheOldRowsFromTheirQuests) {
    openQuestsOf(DARK_TIMES);
    GameControl::showQuestsOfScenario(scenario(FRONTIER));
    game.frames(1);

    EXPECT_EQ(container().childCount(), 2U);
    // The container is shared, so filling it for ФРОНТИР removes these rows. A quest that kept its
    // pointer would be left pointing at a freed element.
    for (const auto& quest : scenario(DARK_TIMES).getQuests()) {
        EXPECT_EQ(quest->getInstance(), nullptr) << quest->getName();
    }
    EXPECT_EQ(scenario(FRONTIER).getQuest(1).getInstance(), rows().front());
}

// The to-be-continued row of a list that another list replaced is not destroyed a second
// time when its scenario is closed later (the sanitizer build sees a freed row touched).
TEST_F(ScenarioScreenTest, ARowThatAnotherListClearedIsNotTouchedAgain) {
    openQuestsOf(FRONTIER);
    GameControl::showQuestsOfScenario(scenario(DARK_TIMES));
    // Lets the replaced rows be freed first, so that dispose() below runs when its scenario's old
    // row no longer exists.
    game.frames(2);
    ASSERT_EQ(rows().size(), 3U);

    scenario(FRONTIER).dispose();
    game.frames(1);
    // The container now belongs to the other scenario's list, so dispose() may not simply empty
    // it: the three newer rows must stay.
    EXPECT_EQ(rows().size(), 3U);
    EXPECT_EQ(scenario(DARK_TIMES).getQuest(1).getInstance(), rows().front());
}

TEST_F(ScenarioScreenTest, ClosingTheScenarioRemovesTheRowsAndShowsTheChoosePanel) {
    openQuestsOf(FRONTIER);
    GameControl::closeCurrentScenario();
    game.frames(1);

    EXPECT_EQ(container().childCount(), 0U);
    EXPECT_TRUE(game.isActive("PanelChoose"));
    EXPECT_FALSE(game.isActive("PanelQuest"));
    EXPECT_TRUE(game.isActive("ButtonInfo"));
    // Closing removes the rows and changes the panel but keeps the scenario current, so the
    // chooser comes back to the one that was open.
    EXPECT_EQ(GameControl::getCurrentScenarioIdx(), 3);
}

TEST_F(ScenarioScreenTest, WithoutTheQuestListTheListCannotBeBuilt) {
    game.host().scenes().unloadScene("ScenarioScene");
    game.frames(1);
    // Unloading the scene leaves GameControl's list in place, so scenario() still finds its object
    // and the error comes from load(). The lambda needs no capture because scenario() is static.
    EXPECT_EQ(gameErrorOf([] { scenario(DARK_TIMES).load(); }),
              "Can't build the quest list of scenario ТЕМНЫЕ ВРЕМЕНА: no element \"ScrollQuest\" "
              "in the open scenes");
}

}  // namespace
}  // namespace inkvale::test
