/*
 * Drives the shipped reader scene without a display, with quest texts and backend events held in
 * memory where tests can fill and read them. Constructing a fixture wires fonts, behaviours, quest
 * texts and the nick, then loads the main scene. A test next starts a run with open() or resume(),
 * acts through the tapping helpers and reads back labels, items, events and endings. The helpers
 * let frames or time pass around their actions, because what tests read is the state of the
 * running screen. The reader, prefs and balances are reached through static calls, so they are not
 * owned by the fixture object.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/Binding.h"
#include "platform/Color.h"
#include "platform/RecordingLogSink.h"
#include "platform/analytics/EventEnum.h"
#include "platform/analytics/EventParameters.h"
#include "platform/analytics/RecordingBackendEvents.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "platform/text/TextLayoutTypes.h"
#include "platform/textlayout/TextLayoutPass.h"
#include "quest_engine/ChangedItemObj.h"
#include "quest_handover/QuestDataControl.h"
#include "reader/MQR.h"
#include "reader/ReaderBehaviours.h"
#include "reader/ReaderSettingsBehaviours.h"
#include "support/FakeQuestServices.h"
#include "ui/MessageControl.h"
#include "ui/UiBehaviours.h"

// The reader tests' shared screen: the shipped reader scene over the main scene with the
// test quests and a small fixture quest, and the same with balances and the settings panel
// at hand.

namespace inkvale::test {

// The scenario names are keys that join two maps in the services: owners leads from a quest to its
// scenario, and files.texts from the scenario to its XML. Both sides must use the same string.
inline constexpr std::string_view TEST_SCENARIO = "ТЕСТОВЫЕ КВЕСТЫ";
inline constexpr std::string_view FIXTURE_SCENARIO = "ФИКСТУРЫ";
inline constexpr std::string_view KLARK_SCENARIO = "КАПИТАН КЛАРК";
inline constexpr std::string_view NICK = "Яна";

// Small quests for what the shipped ones cannot show: a step with no visible answer, the
// nick in texts, and the last item lost.
inline constexpr std::string_view FIXTURE_QUESTS = R"(<quests>
  <quest name="fixture">
    <description>Проверочный квест</description>
    <items>
      <item name="Фонарь" number="0" id="1" singular="true" text="" share="true" hidden="false"/>
      <item name="Тайна" number="0" id="2" singular="false" text="" share="false" hidden="true"/>
    </items>
    <screens>
      <step id="0" end="false">
        <text><![CDATA[Здравствуй, {player_nick}! Дорога ждёт, {player_nick}.]]></text>
        <answer id="1">
          <text>Идём, {player_nick}</text>
          <goto>1</goto>
          <items><item name="Фонарь" number="1"/><item name="Тайна" number="2"/></items>
        </answer>
        <answer id="2">
          <text>Остаться дома</text>
          <goto>2</goto>
        </answer>
      </step>
      <step id="1" end="false">
        <text><![CDATA[Фонарь гаснет у самого порога.]]></text>
        <answer id="1">
          <text>Бросить фонарь</text>
          <goto>3</goto>
          <items><item name="Фонарь" number="-1"/></items>
        </answer>
      </step>
      <step id="2" end="false">
        <text><![CDATA[Все двери заперты.]]></text>
        <answer id="1">
          <text>Открыть дверь ключом</text>
          <goto>3</goto>
          <condition>I1</condition>
        </answer>
      </step>
      <step id="3" end="true">
        <text><![CDATA[Конец пути.]]></text>
        <success>true</success>
      </step>
    </screens>
  </quest>
</quests>)";

// A file that cannot be opened gives an empty string and no error here, so a wrong content path
// shows up later, as a scenario without text.
inline std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The colour of a chosen answer's line in the history.
inline const Color ANSWER_LINE_COLOR = Color::fromHex("#3b5998").value_or(Color{});

// One run in the exact answer colour is enough; runs that carry no colour of their own are passed
// over.
inline bool isAnswerLine(const LaidOutLine& line) {
    for (const LaidOutRun& run : line.runs) {
        if (run.color && *run.color == ANSWER_LINE_COLOR) {
            return true;
        }
    }
    return false;
}

// The page that holds the last line of the last chosen answer, read off the layout the
// player sees.
inline int pageOfLastAnswerLine(const Text& label) {
    // The result is a page number counted from 1. Zero means there is no layout, no answer line,
    // or a line that lies on no page.
    const TextLayoutResult* shown = TextLayoutPass::result(label);
    if (shown == nullptr) {
        return 0;
    }
    const TextLayoutResult& layout = *shown;
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (isAnswerLine(layout.lines[i])) {
            // Overwritten at each match, so an answer wrapped over several lines ends up
            // represented by its lowest line.
            last = i;
        }
    }
    if (!last) {
        return 0;
    }
    for (std::size_t page = 0; page < layout.pages.size(); ++page) {
        // Only the end of the page is tested, which relies on pages being in reading order. With
        // pages of 10 and 8 lines and the last answer line at index 12, 12 < 10 fails, 12 < 18
        // holds, and the result is page 2.
        if (*last < layout.pages[page].firstLine + layout.pages[page].lineCount) {
            return static_cast<int>(page) + 1;
        }
    }
    return 0;
}

// What the catalogue's callback received when the run ended.
struct Ending {
    // Empty when the callback's parameters had no "questResult" entry.
    std::string result;
    std::vector<ChangedItemObj> items;
    std::vector<std::int32_t> steps;
};

// The shipped reader scene over the main scene, headless with the real fonts, on the test
// quests (and the fixture quest above), as a quest row opens it.
class ReaderSceneTest : public ::testing::Test {
protected:
    // Font metrics and the three sets of behaviours are registered before the scene loads, so they
    // are in place when its elements come to life. INKVALE_CONTENT_DIR has to be defined by the
    // build as a string.
    ReaderSceneTest() {
        game.host().useFontMetrics(metrics);
        registerUiBehaviours(game.host().behaviours());
        registerReaderBehaviours(game.host().behaviours());
        registerReaderSettingsBehaviours(game.host().behaviours());
        services.files.texts[std::string(TEST_SCENARIO)] =
            fileText(std::string(INKVALE_CONTENT_DIR) + "/AssetBundles/quests/TEST_QUESTS.xml");
        services.files.texts[std::string(FIXTURE_SCENARIO)] = std::string(FIXTURE_QUESTS);
        services.files.texts[std::string(KLARK_SCENARIO)] =
            fileText(std::string(INKVALE_CONTENT_DIR) + "/AssetBundles/quests/KAPITAN_KLARK.xml");
        // This replaces the whole map. A derived fixture that brings its own quest adds its entry
        // in its own constructor, which runs after this one.
        services.lookup.owners = {{"test1", std::string(TEST_SCENARIO)},
                                  {"test2", std::string(TEST_SCENARIO)},
                                  {"fixture", std::string(FIXTURE_SCENARIO)},
                                  {"Белый меч", std::string(KLARK_SCENARIO)},
                                  {"Остров без имени", std::string(KLARK_SCENARIO)}};
        PrefsControl::setPrefsLoaded(true);
        PrefsControl::savePlayerPref(PrefsEnum::NICK, NICK);
        game.load("ScenarioScene");
        MessageControl::startMainScene();
    }
    // The callback captures this fixture, so it must not be called after the test object is gone.
    // Each call appends one Ending, so a test that plays several runs finds them in the order they
    // ended.
    QuestDataControl::Callback recordEnding() {
        return [this](const QuestDataControl::Parameters& parameters,
                      const std::vector<ChangedItemObj>& items, const std::vector<ItemObj>&,
                      const std::vector<std::int32_t>& steps) {
            const auto result = parameters.find("questResult");
            endings.push_back({result != parameters.end() ? result->second : "", items, steps});
        };
    }

    // A new run from the start.
    void open(std::string_view quest) {
        QuestDataControl::startQuest(quest, std::nullopt, recordEnding(), std::nullopt);
        game.frames(2);
    }
    // A run resumed from saved progress.
    void resume(std::string_view quest, const std::string& steps, const std::string& answers,
                std::vector<ChangedItemObj> items) {
        // The steps list the path including the step to stand on, so there is one answer fewer
        // than steps. In the fixture quest answer 1 of step 0 leads to step 1, so steps "0,1" go
        // with answers "1".
        QuestDataControl::loadQuest(quest, steps, answers, items, std::nullopt, recordEnding());
        game.frames(2);
    }

    static MQR& reader() { return MQR::instance(); }
    [[nodiscard]] Element& element(std::string_view nameOrPath) const {
        return game.host().require(nameOrPath, true);
    }
    // The reference belongs to the scene's element; fetch it again after opening another quest
    // instead of keeping it.
    [[nodiscard]] Text& story() const { return *element("Description Text").get<Text>(); }
    [[nodiscard]] std::vector<std::string> answerLabels() const {
        std::vector<std::string> labels;
        for (const Element* button : MQR::instance().buttons()) {
            labels.push_back(button->findChild("Text")->get<Text>()->text);
        }
        return labels;
    }
    [[nodiscard]] std::vector<std::string> listedItems() const {
        std::vector<std::string> lines;
        element("PanelItems").forEachChild([&lines](const Element& entry) {
            // An entry already marked destroyed can still be met among the children, and counting
            // it would report an item no longer listed.
            if (!entry.isDestroyed()) {
                lines.push_back(entry.findChild("Text")->get<Text>()->text);
            }
        });
        return lines;
    }
    // Taps an answer once its step accepts clicks.
    void choose(std::string_view label) {
        // The wait comes before the tap, so calls can be chained: each one gives the step opened
        // by the previous answer time to settle.
        game.wait(0.3);
        game.tapText(label);
    }
    void showSettings() {
        game.tap("SettingsButton");
        game.wait(0.3);
    }

    HeadlessGame game;
    RecordingLogSink log;
    // Declared after the sink it binds, so it is destroyed first and the binding never outlives
    // its sink. The events pair below keeps the same order.
    Binding<LogSink> logBinding{log};
    TtfFontMetrics metrics;
    FakeQuestServices services;
    RecordingBackendEvents events;
    Binding<BackendEventSink> eventsBinding{events};
    std::vector<Ending> endings;
};

// Full paths are needed because many elements, the answer buttons' labels among them, are named
// just "Text".
inline constexpr std::string_view DIALOG_TITLE =
    "CanvasMiniQuest/CanvasDialogBox/Panel/Panel/PanelTitle/Text";
inline constexpr std::string_view DIALOG_TEXT =
    "CanvasMiniQuest/CanvasDialogBox/Panel/Panel/PanelText/Text";

// The reader with balances set and the settings panel at hand.
class ReaderForksTest : public ReaderSceneTest {
protected:
    // Balances are changed by the difference, so the result does not depend on what was there
    // before: going from 5 to 2 adds -3.
    static void setBalances(std::int32_t money, std::int32_t bookmarks, std::int32_t eyes) {
        GameControl::addMoney(money - GameControl::getValue(ValueTypeEnum::MONEY), false, "test");
        GameControl::addBookmark(bookmarks - GameControl::getValue(ValueTypeEnum::BOOKMARKS),
                                 "test");
        GameControl::addEyes(eyes - GameControl::getValue(ValueTypeEnum::EYES), "test");
    }
    void tapBookmarkArea() {
        // The settings button is tapped only while the panel is closed, since the open panel lies
        // over it.
        if (!game.animatorFlag("CanvasSettings", "isShowing")) {
            showSettings();
        }
        game.tap("PanelBookmarkArea");
        game.frames(1);
    }
    // The open settings panel covers the answers and the settings button; it slides away
    // when its flag drops.
    void hideSettings() {
        // Sets the flag directly instead of tapping. It is the same flag tapBookmarkArea() reads,
        // so a later call there opens the panel again.
        element("CanvasSettings").get<Animator>()->setBool("isShowing", false);
        game.wait(0.5);
    }
    // The eye picture of the answer button with that label.
    void tapEyeOf(std::string_view label) {
        for (Element* button : reader().buttons()) {
            if (button->findChild("Text")->get<Text>()->text == label) {
                // Clicks the eye's own button component, so no screen position is involved.
                // Returning right after the frame matters too, as that frame may change the button
                // list this loop walks.
                button->findChild("EyeImage")->get<Button>()->click();
                game.frames(1);
                return;
            }
        }
        // Ends only this helper: the test is marked failed, but its body goes on after the call.
        FAIL() << "no answer button " << label;
    }
    [[nodiscard]] std::vector<EventEnum> sentEvents() const {
        std::vector<EventEnum> kinds;
        for (const RecordingBackendEvents::Sent& one : events.sent) {
            // Keeps the kinds in recorded order and drops the parameters, so a test can compare
            // the whole sequence at once.
            kinds.push_back(one.event);
        }
        return kinds;
    }
    [[nodiscard]] std::string dialogTitle() const { return game.text(DIALOG_TITLE); }
    [[nodiscard]] std::string dialogText() const { return game.text(DIALOG_TEXT); }
};

}  // namespace inkvale::test
