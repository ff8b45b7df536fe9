/*
 * Drives the main screen through taps, back presses and direct calls, then checks what the screen
 * shows and what reached the recorders for saves, events, items, sound and log. One fixture fills
 * the static game state with three scenarios, loads the scene and leaves the first, free scenario
 * on show, and every test here starts from that point. Labels are read after frames() when a
 * direct call changed them, since the call alone does not promise a redrawn screen. Parameterized
 * suites reuse the fixture for cases that differ only in their data.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/GameStaticData.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/MainScreenTexts.h"
#include "catalogue/PanelInfo.h"
#include "catalogue/PathProvider.h"
#include "catalogue/RecordingGameSaver.h"
#include "catalogue/Scenario.h"
#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/AppLifecycle.h"
#include "platform/Binding.h"
#include "platform/Color.h"
#include "platform/GameError.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/RecordingAppLifecycle.h"
#include "platform/RecordingLogSink.h"
#include "platform/analytics/BeaconAnalytics.h"
#include "platform/analytics/RecordingBackendEvents.h"
#include "platform/analytics/RecordingBeaconAnalytics.h"
#include "platform/analytics/RecordingItemAnalytics.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/RecordingAudioPlayer.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/RectTransform.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Text.h"
#include "platform/elements/Toggle.h"
#include "platform/elements/Vec2.h"
#include "platform/input/InputSystem.h"
#include "platform/loop/AppInfo.h"
#include "platform/loop/GameLoop.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "platform/text/RichText.h"
#include "support/ContentWithoutReader.h"
#include "support/FakeQuestServices.h"
#include "ui/HelpingUtil.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

// The main screen on the shipped main scene, headless with the real fonts and templates,
// over the shipped catalogue: its back key, help and offer buttons, the pass of a paid
// scenario, the settings, the counters and their gold looks, the letter and the start.

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The names serve as keys for the catalogue, for the quest texts and, for the pass, for the
// player's preference, so they must match the catalogue letter for letter.
constexpr std::string_view KLARK = "КАПИТАН КЛАРК";               // free
constexpr std::string_view CONFEDERATE = "ПОСЛЕДНИЙ КОНФЕДЕРАТ";  // a pass for 400
constexpr std::string_view DARK_TIMES = "ТЕМНЫЕ ВРЕМЕНА";         // free

// Whole paths are used because parts such as Panel and Text recur inside the dialog and would not
// single out one element.
constexpr std::string_view DIALOG = "CanvasMain/CanvasDialogBox";
constexpr std::string_view DIALOG_TITLE = "CanvasMain/CanvasDialogBox/Panel/Panel/PanelTitle/Text";
constexpr std::string_view DIALOG_TEXT = "CanvasMain/CanvasDialogBox/Panel/Panel/PanelText/Text";
constexpr std::string_view DIALOG_YES =
    "CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes";
constexpr std::string_view DIALOG_NO =
    "CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonNo";
constexpr std::string_view DIALOG_YES_IMAGE =
    "CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes/Image";
constexpr std::string_view TOAST = "CanvasMain/CanvasMessage/MessagePanel/MessageText";
constexpr std::string_view INFO_BUTTON_TEXT = "PanelInfo/ButtonOpenScenario/Text";

// A quest file whose quests end at their first step.
std::string questFile(const std::vector<std::string>& quests) {
    std::string text = "<quests>";
    for (const std::string& quest : quests) {
        // The name goes into the attribute as it is, so it must hold no quote, ampersand or angle
        // bracket, or the text stops being valid XML.
        text += "<quest name=\"" + quest +
                "\"><description>Глава</description><screens><step id=\"0\" end=\"true\">"
                "<text>Конец главы.</text><success>true</success></step></screens></quest>";
    }
    return text + "</quests>";
}

// GoogleTest puts this name at the end of the test's own name, so each case needs a unique one
// made of letters, digits or underscores.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The constructor body runs once all the members below exist, so the recorders are already bound
// when the scene loads and its first frame runs.
class MainScreenTest : public ::testing::Test {
protected:
    MainScreenTest() : game(contentWithoutReader()) {
        PathProvider::setStreamingAssetsPath(INKVALE_CONTENT_DIR);
        AppInfo::install(AppInfo(std::nullopt, std::nullopt));
        game.host().useFontMetrics(metrics);
        LiveScenarios list;
        // The quest names come from the shipped catalogue and go into both the live scenario and
        // its quest text, so the two agree. The order of this list is also the order in which the
        // arrows walk through the scenarios.
        for (std::string_view name : {KLARK, CONFEDERATE, DARK_TIMES}) {
            std::vector<std::string> quests;
            auto scenario = std::make_unique<Scenario>(std::string(name), 0);
            std::int32_t id = 1;
            for (const QuestData& quest : GameStaticData::getScenario(name).quests) {
                quests.push_back(quest.name);
                scenario->addQuest(id++, quest.name, 0, false, {}, "", std::nullopt, std::nullopt,
                                   std::nullopt);
            }
            // The short text takes the place of the real quests, so these tests do not depend on
            // the story. A test can overwrite its entry later to make one scenario unreadable.
            services.files.texts[std::string(name)] = questFile(quests);
            list.push_back(std::move(scenario));
        }
        // The static state is set before the scene loads. Loading must be off, because the volume
        // sliders and the focus notices are ignored while it is on.
        GameControl::updateScenarios(std::move(list));
        PrefsControl::setPrefsLoaded(true);
        GameControl::setLoading(false);
        // A bottle of 5 is where the "3/5" of the counters test comes from.
        Settings::running().inkBottleNum = 5;
        Settings::running().inkReloadTimeSeconds = 1800;
        game.load("ScenarioScene");
        MessageControl::startMainScene();
        game.frames(1);
        // A free scenario is shown first, so there is no lock and no price until a test switches
        // to CONFEDERATE.
        GameControl::showScenario(KLARK);
        game.frames(1);
    }

    [[nodiscard]] Element& element(std::string_view nameOrPath) const {
        return game.host().require(nameOrPath, true);
    }
    [[nodiscard]] bool dialogShown() const { return game.isActive(DIALOG); }
    [[nodiscard]] std::string toast() const { return game.text(TOAST); }
    [[nodiscard]] bool flag(std::string_view panel, std::string_view name) const {
        return element(panel).get<Animator>()->getBool(name);
    }
    // Opens or closes a panel through its animator's flag, without a tap and whatever else the tap
    // would set off. The InterfaceControl queries for open panels see the change. The settings and
    // the picker use "isOpen", the information panel "show".
    void setFlag(std::string_view panel, std::string_view name, bool value) {
        element(panel).get<Animator>()->setBool(name, value);
    }
    [[nodiscard]] bool questListShown() const { return game.isActive("PanelQuest"); }
    // Counts the rows still alive. A destroyed row may still be visited among the children, and
    // counting it would make an emptied list look full.
    [[nodiscard]] std::size_t questRows() const {
        std::size_t rows = 0;
        element("ScrollQuest").forEachChild([&rows](const Element& row) {
            if (!row.isDestroyed()) {
                ++rows;
            }
        });
        return rows;
    }
    static std::int32_t money() { return GameControl::getValue(ValueTypeEnum::MONEY); }
    // Reaches the amount by adding the difference: from 29, setMoney(30) adds 1. This goes through
    // the ordinary money call, so a test that counts item events clears them afterwards.
    static void setMoney(std::int32_t amount) {
        GameControl::addMoney(amount - money(), false, "test");
    }

    // Order matters here. Each binding is declared after the object it installs, and members are
    // destroyed in reverse, so a binding is undone before its recorder or store goes away.
    HeadlessGame game;
    TtfFontMetrics metrics;
    FakeQuestServices services;
    // A new store in memory for each test, so a pass, gold or a paid bonus does not carry over
    // into the next one.
    MemoryKeyValueStore playerStore;
    PrefsControl::PlayerStoreBinding playerStoreBinding{playerStore};
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    RecordingGameSaver saver;
    Binding<GameSaver> saverBinding{saver};
    RecordingBackendEvents events;
    Binding<BackendEventSink> eventsBinding{events};
    RecordingItemAnalytics items;
    Binding<ItemAnalytics> itemsBinding{items};
    RecordingAudioPlayer audio;
    Binding<AudioPlayer> audioBinding{audio};
};

// --- The back key ----------------------------------------------------------------------

// Each press closes one thing, the first that applies: the settings, the picker, the
// information panel, the quest list; then the exit dialog.
TEST_F(MainScreenTest, TheBackKeyClosesOneThingAPressInItsOrderThenAsksToLeave) {
    // The picker is opened before the information panel and yet closes before it, so the order is
    // a fixed priority and not the last opened first.
    GameControl::showQuestsOfCurrentScenario();
    setFlag("ScenarioPickerPlaceholder", "isOpen", true);
    setFlag("CanvasInfo", "show", true);
    setFlag("PanelSettings", "isOpen", true);
    game.frames(1);
    ASSERT_TRUE(questListShown());
    // Without rows at this point, the later check that they are gone would prove nothing.
    ASSERT_GT(questRows(), 0U);

    EXPECT_TRUE(game.back());
    EXPECT_FALSE(InterfaceControl::isSettingsOpened()) << "the settings close in the first frame";
    EXPECT_TRUE(InterfaceControl::isScenarioPickerOpened());

    game.back();
    EXPECT_FALSE(InterfaceControl::isScenarioPickerOpened()) << "and the picker in the next";
    EXPECT_TRUE(InterfaceControl::isInfoOpened());

    game.back();
    EXPECT_FALSE(InterfaceControl::isInfoOpened());
    EXPECT_TRUE(questListShown());

    game.back();
    EXPECT_FALSE(questListShown());
    EXPECT_TRUE(game.isActive("PanelChoose"));
    EXPECT_EQ(questRows(), 0U) << "the rows are removed";
    EXPECT_FALSE(dialogShown());

    // The fifth press finds nothing left to close, so it asks about leaving.
    game.back();
    ASSERT_TRUE(dialogShown());
    EXPECT_TRUE(game.shows(DIALOG_TITLE, MainScreenTexts::EXIT_TITLE));
    EXPECT_TRUE(game.shows(DIALOG_TEXT, MainScreenTexts::EXIT_TEXT));
}

TEST_F(MainScreenTest, LeavingSavesAndMovesTheGameToTheBackgroundStayingDoesNeither) {
    // This recorder lives outside the fixture and its counts may include earlier tests, so the
    // test compares against the count taken here.
    RecordingAppLifecycle& lifecycle = AppLifecycle::unboundRecorder();
    const int moved = lifecycle.moveTaskToBackCalls;
    // The button on the screen and the back key lead to the same dialog; one is used for each
    // answer.
    game.tap("BackButton");
    ASSERT_TRUE(dialogShown());
    game.tap(DIALOG_NO);
    EXPECT_EQ(saver.count(), 0U);
    EXPECT_EQ(lifecycle.moveTaskToBackCalls, moved);

    game.back();
    game.tap(DIALOG_YES);
    EXPECT_EQ(saver.count(), 1U);
    EXPECT_EQ(lifecycle.moveTaskToBackCalls, moved + 1);
}

// The scene open over the main one decides first: the shop goes back to the main scene, the
// start quest keeps the key to itself, the reader asks its own question.
TEST_F(MainScreenTest, TheBackKeyOverAnotherSceneIsThatScenesOwn) {
    // pausingScene() gives ScenarioScene when no other scene lies over the main one, which is how
    // the return from the shop is recognised.
    SceneControl::pauseGameWithScene(TScenes::ShopScene);
    game.frames(1);
    game.back();
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    EXPECT_FALSE(game.host().scenes().isLoaded("ShopScene"));

    SceneControl::pauseGameWithScene(TScenes::StartQuestScene);
    game.frames(1);
    game.back();
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::StartQuestScene);
    EXPECT_FALSE(dialogShown());
    // The key did not close the start quest, so the test has to leave it by a direct call before
    // it opens the next scene.
    SceneControl::resumeMainScene();
    game.frames(1);

    int readerBacks = 0;
    // The binding puts a counter in place of the reader's own question. The main screen just
    // passes the press on: one call, and the scene stays where it is.
    const InterfaceControl::ReaderBackBinding readerBack{[&readerBacks] { ++readerBacks; }};
    SceneControl::pauseGameWithScene(TScenes::QuestScene);
    game.frames(1);
    game.back();
    EXPECT_EQ(readerBacks, 1);
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::QuestScene);
}

// --- Help and offer buttons -------------------------------------------------------------

struct ToastHelpCase {
    const char* name;
    std::int32_t index;
    std::string expected;
};

class HelpToastTest : public MainScreenTest, public ::testing::WithParamInterface<ToastHelpCase> {};

// The index is passed in directly here, without a button. One that has no help still answers with
// a toast, which carries the number.
TEST_P(HelpToastTest, TheIndexChoosesTheToast) {
    InterfaceControl::showHelpMessage(GetParam().index);
    game.frames(1);
    EXPECT_EQ(toast(), GetParam().expected);
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    EXPECT_FALSE(dialogShown());
}

// 2, 4 and 6 have toasts; 0, 3 and 7 try a place before, between and after them. The rating's
// button is tried in the test below, since it opens a scene instead.
INSTANTIATE_TEST_SUITE_P(
    Indices, HelpToastTest,
    ::testing::Values(
        ToastHelpCase{"TotalScore", 2, std::string(MainScreenTexts::TOTAL_SCORE_TOAST)},
        ToastHelpCase{"ScenarioScore", 4, std::string(MainScreenTexts::SCENARIO_SCORE_TOAST)},
        ToastHelpCase{"LockedScenario", 6, std::string(MainScreenTexts::LOCKED_SCENARIO_TOAST)},
        ToastHelpCase{"Three", 3, "Неправильный индекс 3"},
        ToastHelpCase{"Zero", 0, "Неправильный индекс 0"},
        ToastHelpCase{"Seven", 7, "Неправильный индекс 7"}),
    caseName<ToastHelpCase>);

// The screen's own buttons carry their indices: the total score, the scenario score, the
// rating and the price badge.
TEST_F(MainScreenTest, TheHelpButtonsOfTheScreenShowTheirHelp) {
    // Real taps check the indices stored in the shipped scene, which the direct calls above cannot
    // see.
    game.tap("ScoreImage");
    EXPECT_EQ(toast(), MainScreenTexts::TOTAL_SCORE_TOAST);
    game.tap("ImageScenarioScore");
    EXPECT_EQ(toast(), MainScreenTexts::SCENARIO_SCORE_TOAST);
    // The lock is shown on a paid scenario without a pass, so the scenario is switched before its
    // badge can be tapped.
    GameControl::showScenario(CONFEDERATE);
    game.frames(1);
    game.tap("ScenarioLockPanel");
    EXPECT_EQ(toast(), MainScreenTexts::LOCKED_SCENARIO_TOAST);

    game.tap("RecordsImage");
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::RatingScene);
    EXPECT_TRUE(game.host().scenes().isLoaded("RatingScene"));
}

TEST_F(MainScreenTest, TheScenarioScoreHelpGivesTheTestAwardOnlyWhileBetaTestsAreOn) {
    // With no binding the beta tests count as off, so the first call leaves the money at 0.
    InterfaceControl::showHelpMessage(4);
    EXPECT_EQ(money(), 0);
    // From here to the end of the test the answer is yes, and the same index pays 1000 in addition
    // to its usual toast.
    const InterfaceControl::BetaTestsBinding beta{[] { return true; }};
    InterfaceControl::showHelpMessage(4);
    game.frames(1);
    EXPECT_EQ(money(), 1000);
    EXPECT_TRUE(game.shows("CanvasMain/Award/Panel/TextDescription", "Тестовая премия"));
    EXPECT_EQ(toast(), MainScreenTexts::SCENARIO_SCORE_TOAST);
}

// The tutorial again, from the settings: after the question, everything open closes and the
// tutorial starts on "КАПИТАН КЛАРК".
TEST_F(MainScreenTest, TheTutorialAgainClosesWhatIsOpenAndStartsTheTutorial) {
    int started = 0;
    const GameControl::MainMenuLearningBinding learning{[&started] { ++started; }};
    // Starting away from KLARK makes the last check prove that the tutorial switched the scenario.
    GameControl::showScenario(DARK_TIMES);
    GameControl::showQuestsOfCurrentScenario();
    setFlag("ScenarioPickerPlaceholder", "isOpen", true);
    game.tap("Settings");
    game.tap("ButtonLearning");
    ASSERT_TRUE(dialogShown());
    EXPECT_TRUE(game.shows(DIALOG_TITLE, "Обучение"));
    EXPECT_TRUE(game.shows(DIALOG_TEXT, "Вы уверены, что хотите пройти обучение еще раз?"));
    EXPECT_EQ(started, 0) << "nothing before the answer";

    // The call runs once, and by then the settings, the picker and the quest list must all be shut
    // and the rows gone.
    game.tap(DIALOG_YES);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(InterfaceControl::isSettingsOpened());
    EXPECT_FALSE(InterfaceControl::isScenarioPickerOpened());
    EXPECT_FALSE(InterfaceControl::isInfoOpened());
    EXPECT_FALSE(questListShown());
    EXPECT_EQ(questRows(), 0U);
    EXPECT_TRUE(game.shows("ScenarioName", KLARK));
}

TEST_F(MainScreenTest, ThePrequelAgainCostsThirtyEssenceAfterItsQuestion) {
    game.tap("Settings");
    // One short of the price. The question is still asked, and the refusal comes after the yes,
    // with no money taken and no event sent.
    setMoney(29);
    game.tap("ButtonPrequel");
    ASSERT_TRUE(dialogShown());
    EXPECT_TRUE(game.shows(DIALOG_TITLE, "Предыстория"));
    EXPECT_TRUE(game.shows(DIALOG_TEXT,
                           "Вы хотите пройти квест-предысторию, чтобы получить свой аватар и ник? "
                           "Стоимость 30 эссенций."));
    EXPECT_EQ(element(DIALOG_YES_IMAGE).get<Image>()->sprite, MessageControl::MONEY_IMAGE);
    game.tap(DIALOG_YES);
    EXPECT_EQ(toast(), "Недостаточно эссенции");
    EXPECT_EQ(money(), 29);
    EXPECT_TRUE(events.of(EventEnum::start_quest_repeat).empty());

    setMoney(30);
    // The settings have stayed open through the refusal, so the button can be tapped again without
    // opening them anew.
    game.tap("ButtonPrequel");
    game.tap(DIALOG_YES);
    EXPECT_EQ(money(), 0);
    // Two attempts leave one event, since the refused one sent none.
    ASSERT_EQ(events.of(EventEnum::start_quest_repeat).size(), 1U);
    EXPECT_TRUE(events.of(EventEnum::start_quest_repeat).front().parameters.empty());
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::StartQuestScene);
}

// The letter from the settings: the three links head it and close it, and its thanks are
// paid once per player.
TEST_F(MainScreenTest, TheLetterCarriesItsLinksTwiceAndThanksOnce) {
    game.tap("Settings");
    game.tap("ButtonLetter");
    ASSERT_TRUE(dialogShown());
    EXPECT_TRUE(game.shows(DIALOG_TITLE, "Дорогой друг"));
    std::vector<std::string> links;
    // Walks the parsed text in reading order and keeps the link of each run that has one. The
    // order of the list therefore shows the three links at the head and again at the end.
    for (const TextRun& run : RichText::parse(game.text(DIALOG_TEXT))) {
        if (run.link) {
            links.push_back(*run.link);
        }
    }
    EXPECT_THAT(links, ElementsAre("id_1", "id_2", "id_3", "id_1", "id_2", "id_3"));
    EXPECT_THAT(game.text(DIALOG_TEXT), HasSubstr("отключить насовсем в магазине"));
    // The player starts with 0, so 30 is the whole of the thanks. The preference checked below is
    // set along with the payment.
    EXPECT_EQ(money(), 30);
    EXPECT_TRUE(
        game.shows("CanvasMain/Award/Panel/TextDescription", "Спасибо за то, что вы с нами!"));
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::GOT_LOVE_BONUS));

    // The award is tapped away and the letter answered before the letter is opened a second time.
    game.tap("CanvasMain/Award");
    game.tap(DIALOG_YES);
    game.tap("ButtonLetter");
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(money(), 30) << "the thanks are paid once";
}

// --- The information panel and the pass -------------------------------------------------

TEST_F(MainScreenTest, APaidScenarioTappedOffersItsPassAndExactlyEnoughEssenceBuysIt) {
    // Follows one purchase from the locked picture to the playable quest list; each step relies on
    // the state the one before it left.
    GameControl::showScenario(CONFEDERATE);
    game.frames(1);
    ASSERT_TRUE(game.isActive("ScenarioLockPanel"));
    game.tap("BackgroundImage");
    EXPECT_TRUE(InterfaceControl::isInfoOpened()) << "the picture opens the panel to buy";
    EXPECT_FALSE(questListShown());
    EXPECT_TRUE(game.shows(INFO_BUTTON_TEXT, "Получить пропуск за 400"));
    EXPECT_TRUE(game.isActive("ButtonOpenScenario/Image")) << "the money icon";
    EXPECT_EQ(element("ButtonOpenScenario").get<Image>()->color,
              HelpingUtil::hexToColor(PanelInfo::PAY_BUTTON_COLOR));
    EXPECT_EQ(game.text("PanelInfo/Panel/TextInfo"),
              GameStaticData::getScenarioDescription(CONFEDERATE));

    // Exactly the price, to show that the comparison lets an equal balance through and leaves 0.
    setMoney(400);
    // The money just added must not count among the items acquired, of which the purchase may
    // leave only one.
    items.clear();
    game.tap("ButtonOpenScenario");
    ASSERT_TRUE(dialogShown());
    EXPECT_TRUE(game.shows(DIALOG_TITLE, "Открыть историю"));
    EXPECT_TRUE(
        game.shows(DIALOG_TEXT, "Вы хотите получить доступ к этой истории за 400 эссенций?"));
    EXPECT_EQ(element(DIALOG_YES_IMAGE).get<Image>()->sprite, MessageControl::MONEY_IMAGE);
    game.tap(DIALOG_YES);

    EXPECT_EQ(toast(), "Пропуск получен!");
    EXPECT_EQ(money(), 0);
    // The open panel changes in place: its button goes from pay to play, loses the money icon and
    // takes the free colour.
    EXPECT_TRUE(game.shows(INFO_BUTTON_TEXT, "Играть"));
    EXPECT_FALSE(game.isActive("ButtonOpenScenario/Image"));
    EXPECT_EQ(element("ButtonOpenScenario").get<Image>()->color,
              HelpingUtil::hexToColor(PanelInfo::FREE_BUTTON_COLOR));
    EXPECT_FALSE(game.isActive("ScenarioLockPanel"));
    // An owned pass is a true preference stored under the scenario's own name.
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(CONFEDERATE));
    ASSERT_EQ(events.of(EventEnum::scenario_bought).size(), 1U);
    EXPECT_EQ(events.of(EventEnum::scenario_bought).front().parameters,
              (EventParameters{{"story_name", std::string(CONFEDERATE)}, {"money", "400"}}));
    // A purchase is reported from two sides, the pass as acquired and the essence as spent. The
    // shared transaction id is what ties them together.
    const std::vector<ItemEvent> acquired = items.items(RecordingItemAnalytics::Kind::ItemAcquired);
    ASSERT_EQ(acquired.size(), 1U);
    EXPECT_EQ(acquired.front().context, "ScenarioBuy");
    EXPECT_EQ(acquired.front().itemId, CONFEDERATE);
    EXPECT_EQ(acquired.front().itemType, "Item");
    EXPECT_EQ(acquired.front().transactionId,
              items.items(RecordingItemAnalytics::Kind::ItemSpent).front().transactionId)
        << "the pass and its price are one transaction";
    EXPECT_GE(saver.count(), 1U) << "the pass is saved";

    // The same button now plays: it closes the panel and opens the quest list.
    game.tap("ButtonOpenScenario");
    EXPECT_FALSE(InterfaceControl::isInfoOpened());
    EXPECT_TRUE(questListShown());
    EXPECT_GT(questRows(), 0U);
}

TEST_F(MainScreenTest, APassWithTooLittleEssenceIsRefusedAndChangesNothing) {
    GameControl::showScenario(CONFEDERATE);
    // One below the price of 400, the closest balance that must be refused.
    setMoney(399);
    game.frames(1);
    game.tap("ButtonInfo");
    game.tap("ButtonOpenScenario");
    // The balance is judged after this answer, so a player who cannot pay still sees the question.
    game.tap(DIALOG_YES);
    EXPECT_EQ(toast(), "Недостаточно эссенции");
    EXPECT_EQ(money(), 399);
    EXPECT_FALSE(PrefsControl::getPlayerPrefBool(CONFEDERATE));
    EXPECT_TRUE(events.of(EventEnum::scenario_bought).empty());
    EXPECT_TRUE(game.shows(INFO_BUTTON_TEXT, "Получить пропуск за 400"));
    EXPECT_TRUE(game.isActive("ScenarioLockPanel"));
}

struct PassQuestionCase {
    const char* name;
    std::int32_t cost;
    const char* question;
};

class PassQuestionTest : public MainScreenTest,
                         public ::testing::WithParamInterface<PassQuestionCase> {};

TEST_P(PassQuestionTest, TheEndingOfEssenceFollowsTheCost) {
    // Sets the price on the button directly, so the wording can be tried at costs the catalogue
    // does not have.
    PanelInfo::makeButtonPayAccess(CONFEDERATE, GetParam().cost);
    // The button takes no taps while its panel is closed, so the panel is opened by its flag.
    setFlag("CanvasInfo", "show", true);
    game.frames(1);
    game.tap("ButtonOpenScenario");
    EXPECT_TRUE(game.shows(DIALOG_TEXT, GetParam().question));
}

// Russian picks the ending by the last digits: 1 and 21 take "эссенцию" and 3 takes "эссенции". 11
// takes "эссенций" although it also ends in 1, so looking at the last digit alone would get it
// wrong.
INSTANTIATE_TEST_SUITE_P(
    Costs, PassQuestionTest,
    ::testing::Values(
        PassQuestionCase{"One", 1, "Вы хотите получить доступ к этой истории за 1 эссенцию?"},
        PassQuestionCase{"Three", 3, "Вы хотите получить доступ к этой истории за 3 эссенции?"},
        PassQuestionCase{"Eleven", 11, "Вы хотите получить доступ к этой истории за 11 эссенций?"},
        PassQuestionCase{"TwentyOne", 21,
                         "Вы хотите получить доступ к этой истории за 21 эссенцию?"}),
    caseName<PassQuestionCase>);

TEST_F(MainScreenTest, AFreeScenarioTappedOpensItsQuestList) {
    game.tap("BackgroundImage");
    EXPECT_TRUE(questListShown());
    // An unfinished scenario has one more row after its quests, so 4 quests would make 5 rows; a
    // finished one has just its quests.
    const std::size_t toBeContinued = GameStaticData::isScenarioFinished(KLARK) ? 0 : 1;
    EXPECT_EQ(questRows(), GameStaticData::getScenario(KLARK).quests.size() + toBeContinued);
    EXPECT_FALSE(InterfaceControl::isInfoOpened());
    EXPECT_FALSE(game.isActive("ButtonInfo"));
}

// A scenario whose quest file is shipped but cannot be read does not leave the player on an
// empty quest list.
TEST_F(MainScreenTest, AScenarioThatCannotOpenGoesBackToItsPictureWithTheErrorToast) {
    // The text breaks off inside a tag, so the parser fails. It replaces the valid text from the
    // fixture before this scenario's quests are opened.
    services.files.texts[std::string(DARK_TIMES)] = "<quests><quest name=";
    GameControl::showScenario(DARK_TIMES);
    game.frames(1);
    game.tap("BackgroundImage");
    EXPECT_FALSE(questListShown());
    EXPECT_TRUE(game.isActive("PanelChoose"));
    EXPECT_EQ(toast(), MainScreenTexts::UNEXPECTED_ERROR_TOAST);
}

// The arrows switch scenarios; the description follows the scenario shown.
TEST_F(MainScreenTest, TheArrowsSwitchScenariosAndTheInformationFollows) {
    // The list is KLARK, CONFEDERATE, DARK_TIMES. Right goes from the first to the second; left
    // goes back to the first, and left again wraps round to the third.
    game.tap("ImageRight");
    EXPECT_TRUE(game.shows("ScenarioName", CONFEDERATE));
    EXPECT_EQ(game.text("PanelInfo/Panel/TextInfo"),
              GameStaticData::getScenarioDescription(CONFEDERATE));
    game.tap("ImageLeft");
    game.tap("ImageLeft");
    EXPECT_TRUE(game.shows("ScenarioName", DARK_TIMES)) << "past the first to the last";
    EXPECT_TRUE(game.shows(INFO_BUTTON_TEXT, "Играть"));
}

// A closed panel lets taps through to the screen under it, and an open one takes them.
TEST_F(MainScreenTest, ClosedPanelsTakeNoTaps) {
    // tap() throws when its target cannot take the tap, so the exception is the proof that a
    // closed panel's buttons are out of reach.
    EXPECT_THROW(game.tap("ButtonLetter"), GameError);
    EXPECT_THROW(game.tap("ButtonOpenScenario"), GameError);
    game.tap("BackgroundImage");
    EXPECT_TRUE(questListShown());

    // The information button is hidden while the quest list is open, so the list is closed first.
    game.back();
    game.tap("ButtonInfo");
    EXPECT_THROW(game.tap("BackgroundImage"), GameError) << "under the open panel";
}

// The information panel and the settings close by their own buttons or a tap beside them,
// on the shade that keeps the screen under them from taps.
TEST_F(MainScreenTest, TheCardsCloseByTheirButtonsOrATapBesideThem) {
    // Presses and releases at a point, with a frame in between so that both are processed. Unlike
    // tap() it names no element, so whatever lies on top at that point gets the press, here the
    // shade.
    const auto tapAt = [this](Vec2 point) {
        game.host().input().pointerDown(point);
        game.frames(1);
        game.host().input().pointerUp(point);
        game.frames(1);
    };
    const Vec2 besideTheCards{540.0F, 100.0F};  // the bottom strip, over the scenario score

    // First the panel's own button, then the shade: both must close it.
    game.tap("ButtonInfo");
    ASSERT_TRUE(InterfaceControl::isInfoOpened());
    game.tap("ButtonCloseInfo");
    EXPECT_FALSE(InterfaceControl::isInfoOpened());
    game.tap("ButtonInfo");
    tapAt(besideTheCards);
    EXPECT_FALSE(InterfaceControl::isInfoOpened());
    EXPECT_TRUE(events.sent.empty()) << "the tap reached nothing under the shade";

    game.tap("Settings");
    ASSERT_TRUE(InterfaceControl::isSettingsOpened());
    tapAt(besideTheCards);
    EXPECT_FALSE(InterfaceControl::isSettingsOpened());
    // A press that got through would have brought up a toast, because the point lies over the
    // scenario score.
    EXPECT_FALSE(MessageControl::isToastShowing()) << "the scenario score's help was not reached";
}

TEST_F(MainScreenTest, TheScrollBarShowsWhereTheDescriptionIsAndHidesWhenItFits) {
    game.tap("ButtonInfo");
    // The frames give the layout and the scroll bar time to follow the opened panel.
    game.frames(2);
    ASSERT_TRUE(game.isActive("PanelInfo/Scrollbar")) << "the description is longer than the panel";
    const RectTransform& handle = element("PanelInfo/Scrollbar/Handle").rectTransform();
    // Anchors run from 0 at the bottom to 1 at the top. The handle touches the top, and its lower
    // edge above 0 shows that it is shorter than the bar.
    EXPECT_FLOAT_EQ(handle.anchorMax().y, 1.0F) << "at the top";
    EXPECT_GT(handle.anchorMin().y, 0.0F);

    // A normalized position of 0 is the end of the text, so the handle's lower edge must now meet
    // the bottom of the bar.
    element("PanelInfo/Panel").get<ScrollRect>()->setVerticalNormalizedPosition(0.0F);
    game.frames(2);
    EXPECT_FLOAT_EQ(handle.anchorMin().y, 0.0F) << "at the bottom";

    element("PanelInfo/Panel/TextInfo").get<Text>()->text = "Коротко.";
    game.frames(2);
    EXPECT_FALSE(game.isActive("PanelInfo/Scrollbar"));
}

// Every button of the screen, and of its panels while closed, is at least 120 reference
// pixels tall: a finger's width.
TEST_F(MainScreenTest, EveryButtonIsATouchTarget) {
    // Buttons that are too small are gathered with their heights, so one failure lists them all
    // instead of stopping at the first.
    std::vector<std::string> small;
    // A std::function, because the lambda has to call itself for the children. Its parameter hides
    // the fixture's element() inside the body.
    std::function<void(const Element&)> visit = [&](const Element& element) {
        // An inactive element ends the walk for its whole branch, so buttons below it are not
        // measured.
        if (!element.activeSelf()) {
            return;
        }
        if (element.get<Button>() != nullptr && element.rect().height < 120.0F) {
            small.push_back(element.name() + " " + std::to_string(element.rect().height));
        }
        element.forEachChild([&visit](const Element& child) { visit(child); });
    };
    visit(element("CanvasMain"));
    EXPECT_THAT(small, ::testing::IsEmpty());
}

// The focus notices: back in front the reminders are cancelled, away they are scheduled,
// the badge is reset both ways, and a lost focus saves; nothing of it while the save loads.
TEST_F(MainScreenTest, FocusChangesHandTheRemindersOverAndALostFocusSaves) {
    // The three callbacks write into one list, which lets the test check their order as well as
    // their number.
    std::vector<std::string> calls;
    const InterfaceControl::LocalNotificationsBinding notifications{
        [&calls] { calls.emplace_back("cancel"); }, [&calls] { calls.emplace_back("schedule"); },
        [&calls](int badge) { calls.push_back("badge " + std::to_string(badge)); }};
    // While the save loads, both a lost focus and a quit must do nothing: no reminder calls and no
    // save.
    GameControl::setLoading(true);
    InterfaceControl::onApplicationFocus(false);
    InterfaceControl::onApplicationQuit();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(saver.count(), 0U);

    GameControl::setLoading(false);
    InterfaceControl::onApplicationFocus(false);
    InterfaceControl::onApplicationFocus(true);
    InterfaceControl::onApplicationQuit();
    // Losing focus gives the first pair, regaining it the second, and the quit schedules without
    // touching the badge. The badge is reset with -1.
    EXPECT_THAT(calls, ElementsAre("schedule", "badge -1", "cancel", "badge -1", "schedule"));
    EXPECT_EQ(saver.count(), 2U) << "the lost focus and the quit";
}

// --- Settings ---------------------------------------------------------------------------

struct SliderCase {
    const char* name;
    const char* slider;
    PrefsEnum preference;
    // Picks the channel of the player that the slider should move. A lambda without captures
    // converts to this plain pointer.
    float (*volume)(const AudioPlayer&);
};

class VolumeSliderTest : public MainScreenTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(VolumeSliderTest, IsIgnoredWhileLoadingAndElseStoredAndApplied) {
    const SliderCase& c = GetParam();
    // 0.3 differs from both slider values used below, so a stray write during loading would show.
    PrefsControl::savePlayerPref(c.preference, 0.3F);
    GameControl::setLoading(true);
    element(c.slider).get<Slider>()->setValue(0.8F);
    EXPECT_FLOAT_EQ(PrefsControl::getPlayerPrefFloat(c.preference), 0.3F);
    EXPECT_FLOAT_EQ(c.volume(audio), 0.0F) << "the volumes stay at the start's 0";

    GameControl::setLoading(false);
    // Also different from the 0.8 set before, so the slider really changes and has something to
    // report.
    element(c.slider).get<Slider>()->setValue(0.6F);
    EXPECT_FLOAT_EQ(PrefsControl::getPlayerPrefFloat(c.preference), 0.6F);
    EXPECT_FLOAT_EQ(c.volume(audio), 0.6F);
}

INSTANTIATE_TEST_SUITE_P(
    Sliders, VolumeSliderTest,
    ::testing::Values(SliderCase{"Music", "SliderMusicVolume", PrefsEnum::MUSIC_VOLUME,
                                 [](const AudioPlayer& p) { return p.musicVolume(); }},
                      SliderCase{"Sounds", "SliderSoundsVolume", PrefsEnum::SOUNDS_VOLUME,
                                 [](const AudioPlayer& p) { return p.effectsVolume(); }}),
    caseName<SliderCase>);

TEST_F(MainScreenTest, TheSavedVolumesAndTheRatingSwitchGoIntoTheSettings) {
    GameControl::setLoading(true);
    InterfaceControl::loadVolumeSettings(0.25F, 0.75F);
    EXPECT_FLOAT_EQ(element("SliderMusicVolume").get<Slider>()->value(), 0.25F);
    EXPECT_FLOAT_EQ(element("SliderSoundsVolume").get<Slider>()->value(), 0.75F);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.25F);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.75F);
    GameControl::setLoading(false);

    PrefsControl::savePlayerPref(PrefsEnum::SHOW_PLAYER_POSITION_CHANGES, false);
    InterfaceControl::loadShowRatingUpdatesFlag();
    EXPECT_FALSE(element("ToggleShowRatingChanges").get<Toggle>()->isOn());
    // The switch can be tapped only while the settings are open. The tap turns it from the saved
    // false to true and stores that.
    game.tap("Settings");
    game.tap("ToggleShowRatingChanges");
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::SHOW_PLAYER_POSITION_CHANGES));
}

// --- Counters and the player ------------------------------------------------------------

TEST_F(MainScreenTest, TheCountersAndThePlayerShowTheirValues) {
    // The load calls set the balances and the add calls below change them: bookmarks go from 2 to
    // 1 and eyes from 4 to 5.
    GameControl::loadInk(3);
    GameControl::loadMoney(35);
    GameControl::loadBookmarks(2);
    GameControl::loadEyes(4);
    GameControl::loadScore(125);
    GameControl::addEyes(1, "test");
    GameControl::addBookmark(-1, "test");
    InterfaceControl::updateUserIdAndAppVersion("u42");
    PrefsControl::savePlayerPref(PrefsEnum::NICK, "Штурман");
    // Both choices are stored as text. The picture's name joins them with the genre first, so
    // genre 3 and gender 2 give "32".
    PrefsControl::savePlayerPref(PrefsEnum::PREFERRED_GENRE, "3");
    PrefsControl::savePlayerPref(PrefsEnum::GENDER, "2");
    InterfaceControl::setPlayerNick();
    InterfaceControl::loadPlayerPicture();
    game.frames(1);

    EXPECT_TRUE(game.shows("IncText", "3/5"));
    EXPECT_TRUE(game.shows("MoneyText", "x 35"));
    EXPECT_TRUE(game.shows("BookmarksText", "1"));
    EXPECT_TRUE(game.shows("EyesText", "5"));
    EXPECT_TRUE(game.shows("ScoreText", "125"));
    EXPECT_TRUE(game.shows("UserIdText", "id: u42"));
    EXPECT_TRUE(game.shows("AppVersionText", "v. " + std::string(AppInfo::versionText())));
    EXPECT_TRUE(game.shows("PlayerNickText", "Штурман"));
    EXPECT_EQ(element("PlayerIcon").get<Image>()->sprite,
              "Images/Interface/RatingScene/PlayerIcons/32");
}

struct GoldCase {
    const char* name;
    // Switches one counter's look: true for gold, false for the plain picture and its count.
    void (*update)(bool);
    const char* icon;
    // The labels that gold hides. Ink has two, its count and the countdown.
    std::vector<const char*> labels;
    const char* gold;
    const char* picture;
};

class GoldLookTest : public MainScreenTest, public ::testing::WithParamInterface<GoldCase> {
protected:
    // Counts the children that are not destroyed, so a glow already marked for removal is not
    // taken for one still shown.
    [[nodiscard]] std::size_t liveChildren(std::string_view name) const {
        std::size_t count = 0;
        element(name).forEachChild([&count](const Element& child) {
            if (!child.isDestroyed()) {
                ++count;
            }
        });
        return count;
    }
};

TEST_P(GoldLookTest, GoldReplacesThePictureAndHidesTheCountAndBack) {
    const GoldCase& c = GetParam();
    c.update(true);
    c.update(true);  // a second switch does not stack a second glow
    game.frames(1);
    for (const char* label : c.labels) {
        EXPECT_FALSE(game.isActive(label)) << label;
    }
    ASSERT_EQ(liveChildren(c.icon), 1U);
    EXPECT_NE(element(c.icon).findChild(c.gold), nullptr);
    EXPECT_TRUE(element(c.icon).get<Image>()->sprite.empty()) << "the plain picture is removed";

    // Going back must undo everything: the labels return, the glow is gone, and the icon has its
    // plain sprite again and is enabled.
    c.update(false);
    game.frames(1);
    for (const char* label : c.labels) {
        EXPECT_TRUE(game.isActive(label)) << label;
    }
    EXPECT_EQ(liveChildren(c.icon), 0U);
    EXPECT_EQ(element(c.icon).get<Image>()->sprite,
              std::string("Images/Interface/MainScreen/StatsPanel/") + c.picture);
    EXPECT_TRUE(element(c.icon).get<Image>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Counters, GoldLookTest,
                         ::testing::Values(GoldCase{"Ink",
                                                    &InterfaceControl::updateInkUi,
                                                    "IncImage",
                                                    {"IncText", "TimerText"},
                                                    "GoldInk",
                                                    "inc"},
                                           GoldCase{"Bookmarks",
                                                    &InterfaceControl::updateBookmarkUi,
                                                    "BookmarksImage",
                                                    {"BookmarksText"},
                                                    "GoldBookmark",
                                                    "bookmark"},
                                           GoldCase{"Eyes",
                                                    &InterfaceControl::updateEyeUi,
                                                    "EyeImage",
                                                    {"EyesText"},
                                                    "GoldEye",
                                                    "eye"}),
                         caseName<GoldCase>);

// Loading the balances picks each counter's look from the player's gold.
TEST_F(MainScreenTest, LoadingTheBalancesShowsTheGoldThePlayerOwns) {
    // Gold is read from this preference while the balance loads, so it has to be saved first. Eyes
    // have no gold here and keep their number, which shows that each counter decides for itself.
    PrefsControl::savePlayerPref(PrefsEnum::GOLD_INK, true);
    GameControl::loadInk(4);
    GameControl::loadEyes(2);
    game.frames(1);
    EXPECT_FALSE(game.isActive("IncText"));
    EXPECT_NE(element("IncImage").findChild("GoldInk"), nullptr);
    EXPECT_TRUE(game.shows("EyesText", "2"));
    EXPECT_EQ(element("EyeImage").findChild("GoldEye"), nullptr);
}

// --- The start --------------------------------------------------------------------------

TEST_F(MainScreenTest, TheStartReportsTheOpeningSetsTheScreenUpAndLoadsLast) {
    RecordingBeaconAnalytics beacon;
    const Binding<BeaconAnalytics> beaconBinding(beacon);
    RecordingAppLifecycle& lifecycle = AppLifecycle::unboundRecorder();
    // The count is taken first because this recorder is shared beyond the test.
    const int sleeps = lifecycle.useSystemScreenSleepCalls;
    // The frame rate and the volume start at values other than the expected 35 and 0, so the
    // checks prove that the start set them.
    GameLoop::current().setTargetFrameRate(60);
    audio.setMusicVolume(0.9F);
    std::vector<std::string> order;
    // This runs inside startMainScreen() and notes what has been done by then: the opening event
    // must be sent and the music volume already 0 when the load begins.
    const InterfaceControl::GameLoadingBinding loading{[&] {
        order.push_back(beacon.eventsNamed(BeaconAnalytics::APP_OPEN).empty() ? "load"
                                                                              : "load after");
        order.push_back(audio.musicVolume() == 0.0F ? "volumes at 0" : "volumes not set");
    }};

    InterfaceControl::startMainScreen();

    EXPECT_EQ(beacon.eventsNamed(BeaconAnalytics::APP_OPEN).size(), 1U);
    EXPECT_EQ(GameLoop::current().targetFrameRate(), 35);
    EXPECT_EQ(lifecycle.useSystemScreenSleepCalls, sleeps + 1);
    EXPECT_EQ(beacon.dependencyChecks(), 1);
    EXPECT_THAT(order, ElementsAre("load after", "volumes at 0"));
}

TEST_F(MainScreenTest, AnAnalyticsServiceThatCannotTakeEventsIsLoggedAndTheStartGoesOn) {
    RecordingBeaconAnalytics beacon;
    // Makes the recorder fail with this message, which is then looked for in the log.
    beacon.failWith("the analytics file is a folder");
    const Binding<BeaconAnalytics> beaconBinding(beacon);
    int loads = 0;
    const InterfaceControl::GameLoadingBinding loading{[&loads] { ++loads; }};
    InterfaceControl::startMainScreen();
    // The game must still load, and once, although the analytics failed.
    EXPECT_EQ(loads, 1);
    bool logged = false;
    // The message may sit inside a longer line, so each line is searched for it rather than
    // compared whole.
    for (const std::string& line : log.infoLines()) {
        logged = logged || line.find("the analytics file is a folder") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace inkvale::test
