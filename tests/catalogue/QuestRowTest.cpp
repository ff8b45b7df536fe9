/*
 * Builds real quest rows in a headless copy of the main scene and checks what a player would see:
 * texts, tints, badges, locks, the stats panel, toasts and, at the end, rendered pixels. The
 * fixture feeds quest files to the catalogue, loads the scene and adds a list container. A test
 * then describes a quest record, turns it into a row, runs a frame so that layout and removals
 * settle, and reads the element tree. The bought quests, prefs flags and catalogue are reached
 * through static calls, so the fixture or the test sets what it relies on before a row is built.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/PathProvider.h"
#include "catalogue/Quest.h"
#include "catalogue/Scenario.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/Color.h"
#include "platform/RecordingLogSink.h"
#include "platform/elements/ContentSizeFitter.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "platform/elements/VerticalLayoutGroup.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "quest_engine/ChangedItemObj.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/QuestForkPoint.h"
#include "support/FakeQuestServices.h"
#include "ui/HelpingUtil.h"
#include "ui/MessageControl.h"
#include "ui/ObjectCreateUtil.h"
#include "ui/UiBehaviours.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Both names do double duty: they are the keys under which the fake file service holds the XML and
// the scenario names passed to the catalogue and to Scenario, so the two uses must match exactly.
constexpr std::string_view DARK_TIMES = "ТЕМНЫЕ ВРЕМЕНА";
constexpr std::string_view TEST_SCENARIO = "ТЕСТОВЫЕ КВЕСТЫ";

// The fixture catalogue's "ТЕМНЫЕ ВРЕМЕНА": "Пролог" (difficulty 1, free) with two successful
// endings, "Темнота" (difficulty 2, free) with none, "Рассвет" (difficulty 4, 40 essence)
// with two.
constexpr std::string_view DARK_TIMES_QUESTS = R"(<quests>
  <quest name="Пролог">
    <description>Гонец</description>
    <screens>
      <step id="0" end="false">
        <text>Гонец у ворот.</text>
        <answer id="1"><text>Впустить</text><goto>1</goto></answer>
        <answer id="2"><text>Прогнать</text><goto>2</goto></answer>
      </step>
      <step id="1" end="true"><text>Весть принята.</text><success>true</success></step>
      <step id="2" end="true"><text>Гонец ушёл к соседям.</text><success>true</success></step>
    </screens>
  </quest>
  <quest name="Темнота">
    <description>Свечи</description>
    <screens>
      <step id="0" end="false">
        <text>Свечи гаснут.</text>
        <answer id="1"><text>Ждать</text><goto>1</goto></answer>
      </step>
      <step id="1" end="true"><text>Тьма поглотила замок.</text></step>
    </screens>
  </quest>
  <quest name="Рассвет">
    <description>Надежда</description>
    <screens>
      <step id="0" end="false">
        <text>Последний шанс.</text>
        <answer id="1"><text>На восток</text><goto>1</goto></answer>
        <answer id="2"><text>На запад</text><goto>2</goto></answer>
      </step>
      <step id="1" end="true"><text>Солнце встаёт.</text><success>true</success></step>
      <step id="2" end="true"><text>Солнце встаёт над морем.</text><success>true</success></step>
    </screens>
  </quest>
</quests>)";

// Stat rows are a third of this, 70 units, so a full panel of five adds at least 350 to an open
// row.
constexpr float ROW_HEIGHT = 210.0F;

// A run left after its first answer.
QuestForkPoint savedRun() {
    return {"0,1", std::nullopt, std::nullopt, "1"};
}

// Expected markup for the bad end of the colour scale. Tests compare whole strings, so the tag,
// the upper-case hex digits and the alpha must match what the row writes character for character.
std::string red(std::string_view text) {
    return "<color=#9A0200FF>" + std::string(text) + "</color>";
}
// The counterpart for the good end of the scale. Values between the ends are not written by hand;
// those tests call HelpingUtil::simpleColor for the expected text.
std::string green(std::string_view text) {
    return "<color=#0E9600FF>" + std::string(text) + "</color>";
}

// What one quest record starts as; the row is built from it.
struct QuestState {
    // Tests fill this with designated initialisers, which C++ requires in declaration order, so
    // ends comes before items and progress last. Fields left out keep the defaults below: an
    // unpassed quest with no attempts, endings, items or saved run.
    std::string name;
    std::int32_t attempts = 0;
    bool passed = false;
    std::vector<std::int32_t> ends = {};
    std::vector<ChangedItemObj> items = {};
    std::string itemsText = {};
    std::optional<QuestForkPoint> progress = std::nullopt;
};

// The shipped main scene, headless with the real fonts and layouts, holding a quest list
// container (a vertical layout as the scenario's list is) under its canvas; the fixture
// catalogue with "ТЕМНЫЕ ВРЕМЕНА" and the test quests' files loaded.
class QuestRowTest : public ::testing::Test {
protected:
    // The order matters. Quest texts must be in the fake file service before the catalogue loads
    // them, and the canvas can be looked up only after the scene is loaded. The scenario comes
    // last, once catalogue and list are both ready.
    QuestRowTest() {
        game.host().useFontMetrics(metrics);
        registerUiBehaviours(game.host().behaviours());
        PathProvider::setStreamingAssetsPath(std::string(INKVALE_CATALOGUE_FIXTURES) + "/content");
        services.files.texts[std::string(DARK_TIMES)] = std::string(DARK_TIMES_QUESTS);
        // This scenario uses the shipped XML from disk instead of an inline text, so a test on it
        // also covers the real file.
        services.files.texts[std::string(TEST_SCENARIO)] =
            fileText(std::string(INKVALE_CONTENT_DIR) + "/AssetBundles/quests/TEST_QUESTS.xml");
        MiniQuestCatalog::instance().loadScenarioQuests(DARK_TIMES);
        MiniQuestCatalog::instance().loadScenarioQuests(TEST_SCENARIO);
        PrefsControl::setPrefsLoaded(true);
        GameControl::setLoading(false);
        game.load("ScenarioScene");
        MessageControl::startMainScene();

        Element& canvas = game.host().require("CanvasMain");
        Element& container = canvas.addChild("ScrollQuest");
        RectTransform& rect = container.editRectTransform();
        // Both anchors lie on the canvas's top edge and the pivot is the top centre, so the list
        // spans the width less 40 on each side, starts 200 below the top and grows downwards as
        // rows are added.
        rect.setAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
        rect.setPivot({0.5F, 1.0F});
        rect.setOffsetMin({40.0F, 0.0F});
        rect.setOffsetMax({-40.0F, -200.0F});
        auto& layout = container.add<VerticalLayoutGroup>();
        layout.setSpacing(12.0F);
        // Rows are stretched across the width but not in height; sharing out spare height would
        // spoil the exact comparisons with ROW_HEIGHT.
        layout.setChildForceExpand(true, false);
        container.add<ContentSizeFitter>().setVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        // A borrowed pointer: the container belongs to the canvas in the loaded scene.
        list = &container;
        darkTimesScenario = std::make_unique<Scenario>(std::string(DARK_TIMES), 0);
    }

    Scenario& darkTimes() { return *darkTimesScenario; }

    static std::string fileText(const std::string& path);

    // Makes the record only, with no row on screen. Numbers run on from the scenario's current
    // count, so the first quest gets 1 and the next 2. The same name may be added repeatedly, as
    // the table tests do.
    Quest& add(Scenario& scenario, const QuestState& state) {
        return scenario.addQuest(scenario.getQuestsNum() + 1, state.name, state.attempts,
                                 state.passed, state.items, state.itemsText, state.progress,
                                 std::nullopt, state.ends);
    }
    // A quest of "ТЕМНЫЕ ВРЕМЕНА" with its row built in the list.
    Quest& row(const QuestState& state, bool prevPassed = false) {
        // With prevPassed left false the row comes out locked, unless the quest itself is passed.
        // The list keeps the rows of earlier calls until they are disposed of or deleted.
        Quest& quest = add(darkTimes(), state);
        quest.load(*list, ROW_HEIGHT, prevPassed);
        // One frame lets the layout run; sizes and positions are measured only after it.
        game.frames(1);
        return quest;
    }

    // The path is relative to the row's root element, and the quest must have a row. Use this for
    // parts that have to exist, since a missing one is recorded as a test failure; has() is the
    // way to ask about absence.
    static Element& part(const Quest& quest, std::string_view path) {
        Element* found = quest.getInstance()->findPath(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static Color tint(const Quest& quest) {
        return part(quest, Quest::MAIN_PART).get<Image>()->color;
    }
    static bool has(const Quest& quest, std::string_view path) {
        return quest.getInstance()->findPath(path) != nullptr;
    }
    static std::string textOf(const Element& element) { return element.get<Text>()->text; }

    // (name, value) of the stat rows on screen.
    static std::vector<std::pair<std::string, std::string>> stats(const Quest& quest) {
        std::vector<std::pair<std::string, std::string>> rows;
        // Rows marked as destroyed can still be visited as children, so they are left out here.
        // The result follows child order, which is what the order checks depend on.
        part(quest, Quest::INFO_PART).forEachChild([&rows](const Element& item) {
            if (!item.isDestroyed()) {
                rows.emplace_back(textOf(*item.findChild(Quest::STAT_NAME_TEXT)),
                                  textOf(*item.findChild(Quest::STAT_VALUE_TEXT)));
            }
        });
        return rows;
    }
    // Returns the value with its colour markup. A missing name records a failure and gives an
    // empty string, so the caller's own comparison still runs.
    static std::string stat(const Quest& quest, std::string_view name) {
        for (const auto& [shownName, value] : stats(quest)) {
            if (shownName == name) {
                return value;
            }
        }
        ADD_FAILURE() << "no stat row " << name;
        return {};
    }

    [[nodiscard]] std::string toast() const {
        return game.text("CanvasMain/CanvasMessage/MessagePanel/MessageText");
    }
    // Counts direct children of the list that are not marked destroyed, whichever quest or
    // scenario they belong to.
    [[nodiscard]] std::size_t rowsInList() const {
        std::size_t count = 0;
        list->forEachChild(
            [&count](const Element& child) { count += child.isDestroyed() ? 0U : 1U; });
        return count;
    }

    // Members are destroyed in reverse order, so the game outlives all the others. The binding
    // refers to the log and therefore has to follow it.
    HeadlessGame game;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    TtfFontMetrics metrics;
    FakeQuestServices services;
    Element* list = nullptr;
    // Made once the catalogue is set; declared last, so its quests and their rows go before
    // the screen does.
    std::unique_ptr<Scenario> darkTimesScenario;
};

// Reads in binary mode, so the UTF-8 bytes arrive unchanged. A file that cannot be opened fails
// the test and yields an empty text instead of stopping the run.
std::string QuestRowTest::fileText(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    std::string text;
    char buffer[4096];
    std::size_t read = 0;
    // A short read is appended at its real length and the next read of 0 ends the loop: 10000
    // bytes arrive as 4096, 4096 and 1808.
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, read);
    }
    std::fclose(file);
    return text;
}

// --- The colour rule, the price badge and the lock -----------------------------------------

TEST_F(QuestRowTest, ColourBadgeAndLockFollowPriceOwnershipAndOrder) {
    struct Case {
        const char* what;
        const char* quest;
        bool bought;
        bool prevPassed;
        bool passed;
        std::optional<std::string_view> tint;  // none: white
        bool badge;
        bool lock;
    };
    // The table fixes the precedence: a paid quest that is not bought keeps the not-bought tint
    // even when it is also locked, and the locked tint shows only once payment is out of the way.
    // Badge and lock are independent, so the second case has both.
    const Case cases[] = {
        {"paid, not bought, predecessor passed", "Рассвет", false, true, false,
         Quest::QUEST_NOT_BOUGHT_COLOR, true, false},
        {"paid, not bought, predecessor not passed", "Рассвет", false, false, false,
         Quest::QUEST_NOT_BOUGHT_COLOR, true, true},
        {"paid, bought, locked", "Рассвет", true, false, false, Quest::QUEST_LOCKED_COLOR, false,
         true},
        {"paid, bought, predecessor passed", "Рассвет", true, true, false, std::nullopt, false,
         false},
        {"free, locked", "Темнота", false, false, false, Quest::QUEST_LOCKED_COLOR, false, true},
        {"free, passed itself", "Темнота", false, false, true, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bought list is set afresh for each case, and before row(), because the tint and the
        // badge are decided while the row is being built.
        GameControl::loadBoughtQuests(c.bought ? std::vector<std::string>{c.quest}
                                               : std::vector<std::string>{});
        Quest& quest = row({.name = c.quest, .attempts = 1, .passed = c.passed}, c.prevPassed);
        const Color expected =
            c.tint ? HelpingUtil::hexToColor(*c.tint) : Color{1.0F, 1.0F, 1.0F, 1.0F};
        EXPECT_EQ(tint(quest), expected);
        EXPECT_EQ(has(quest, Quest::PAYMENT_LOCK_PANEL), c.badge);
        // The lock is checked twice, as a picture in the row and as a flag in the record, since
        // the two could drift apart.
        EXPECT_EQ(has(quest, Quest::LOCK_IMAGE), c.lock);
        EXPECT_EQ(quest.getIsLocked(), c.lock);
        // 40 is the price the fixture catalogue gives this quest.
        if (c.badge) {
            EXPECT_EQ(textOf(part(quest, "MainPart/PaymentLockPanel/Text")), "40");
        }
        // Removes the row and lets a frame pass, so the next case starts with an empty list. The
        // record itself stays in the scenario.
        quest.dispose();
        game.frames(1);
    }
}

TEST_F(QuestRowTest, BuyingThenUnlockingTurnsTheRowFromBlueToRedToWhite) {
    // Neither bought nor preceded by a passed quest, so both obstacles apply and can be lifted one
    // at a time.
    Quest& quest = row({.name = "Рассвет"});
    ASSERT_EQ(tint(quest), HelpingUtil::hexToColor("0B2A45"));

    GameControl::addBoughtQuest("Рассвет");
    // Buying is noted in GameControl; this call then brings the existing row into line with it.
    // The quest is still locked, so the tint goes to the locked colour and not straight to white.
    quest.setPaymentLockPanel();
    game.frames(1);
    EXPECT_FALSE(has(quest, Quest::PAYMENT_LOCK_PANEL));
    EXPECT_EQ(tint(quest), HelpingUtil::hexToColor("721E00"));

    quest.unlock();
    game.frames(1);
    EXPECT_EQ(tint(quest), (Color{1.0F, 1.0F, 1.0F, 1.0F}));
    EXPECT_FALSE(has(quest, Quest::LOCK_IMAGE));
    // A second unlock, its lock picture long gone, is harmless.
    quest.unlock();
    EXPECT_TRUE(log.errorLines().empty());
}

// --- What the row shows ---------------------------------------------------------------------

TEST_F(QuestRowTest, TheRowShowsNameScoreItemsPictureAndItsMinimumHeight) {
    // Passed, hence unlocked even without a passed predecessor. The second row gets its unlocked
    // state from prevPassed instead.
    Quest& passed = row({.name = "Пролог", .attempts = 2, .passed = true, .ends = {1}});
    Quest& open = row({.name = "Темнота"}, true);

    EXPECT_EQ(textOf(part(passed, Quest::TEXT_NAME)), "Пролог");
    // Difficulty 1 at the second attempt: 90, and 25 for the ending.
    EXPECT_EQ(textOf(part(passed, Quest::TEXT_SCORE)), "115");
    // This picture is expected although the record carries no items: a passed quest is enough for
    // it.
    EXPECT_EQ(part(passed, Quest::SHOW_ITEMS).get<Image>()->sprite,
              "Images/Interface/MainScreen/Quest/inventory_able");
    // Not passed: the template's score stays.
    EXPECT_EQ(textOf(part(open, Quest::TEXT_SCORE)), "0");

    EXPECT_FLOAT_EQ(part(passed, Quest::MAIN_PART).localRect().height, ROW_HEIGHT);
    // Panel closed: the row is its main part alone, and the rows stack in the list.
    EXPECT_FLOAT_EQ(passed.getInstance()->localRect().height, ROW_HEIGHT);
    // The y axis points up, so the row added first has the larger y.
    EXPECT_GT(passed.getInstance()->rect().y, open.getInstance()->rect().y);
    EXPECT_EQ(rowsInList(), 2u);
}

TEST_F(QuestRowTest, TheScoreRisesFrom425To450WithASecondEnding) {
    // Difficulty 4 passed at the first attempt gives 400, and the one ending found adds 25.
    Quest& quest = row({.name = "Рассвет", .attempts = 1, .passed = true, .ends = {1}});
    EXPECT_EQ(quest.getPassScore(), 400);
    EXPECT_EQ(quest.getFoundEndsScore(), 25);
    EXPECT_EQ(textOf(part(quest, Quest::TEXT_SCORE)), "425");

    // Three separate steps: change the record, write the new total on the label, rebuild the
    // panel. The total has to be read after the list changes, or it would still be 425; now it is
    // 400 + 2 * 25 = 450.
    quest.setListOfSuccessfulEnds(std::vector<std::int32_t>{1, 2});
    quest.setScore(quest.getQuestScore());
    quest.updateQuestStats(ROW_HEIGHT / 3.0F);
    game.frames(1);
    EXPECT_EQ(textOf(part(quest, Quest::TEXT_SCORE)), "450");
    EXPECT_EQ(stat(quest, "Очков за успешные концовки"), "50");
    EXPECT_EQ(stat(quest, "Найдено успешных концовок"), green("2") + "/2");
}

TEST_F(QuestRowTest, AnUnpassedQuestScoresNothingWhateverItsAttempts) {
    // No row is needed, as the scores come from the record. Without a pass the pass score is 0
    // despite four attempts, while the ending still counts, which leaves a total of 25.
    Quest& quest = add(darkTimes(), {.name = "Рассвет", .attempts = 4, .ends = {1}});
    EXPECT_EQ(quest.getPassScore(), 0);
    EXPECT_EQ(quest.getQuestScore(), 25);
}

TEST_F(QuestRowTest, TheSavedProgressMarkerShowsExactlyWhileThereIsProgress) {
    Quest& saved = row({.name = "Пролог", .progress = savedRun()});
    Quest& fresh = row({.name = "Темнота"});
    EXPECT_TRUE(part(saved, Quest::IMAGE_BOOKMARK).isActiveInHierarchy());
    EXPECT_FALSE(part(fresh, Quest::IMAGE_BOOKMARK).isActiveInHierarchy());

    // Swaps the two states on rows that already exist. Setting the progress changes the record,
    // and the update call carries it over to the bookmark. The bookmark element is present either
    // way and is merely switched on or off.
    saved.setQuestProgress(std::nullopt);
    saved.updateExistingSaveImageState();
    fresh.setQuestProgress(savedRun());
    fresh.updateExistingSaveImageState();
    EXPECT_FALSE(part(saved, Quest::IMAGE_BOOKMARK).isActiveInHierarchy());
    EXPECT_TRUE(part(fresh, Quest::IMAGE_BOOKMARK).isActiveInHierarchy());
}

// --- The stats panel ------------------------------------------------------------------------

TEST_F(QuestRowTest, ThePanelHoldsFiveRowsInOrderWithTheirColours) {
    Quest& quest = row({.name = "Рассвет", .attempts = 3, .passed = true, .ends = {2}});
    using Row = std::pair<std::string, std::string>;
    // The last argument of simpleColor sets the direction of the scale: true where a low number is
    // good, as for difficulty and attempts, false where a high one is, as for scores and endings.
    // The two numbers before it are the ends of the range.
    EXPECT_THAT(
        stats(quest),
        ElementsAre(
            Row{"Сложность квеста", HelpingUtil::simpleColor("4", 4, 1, 5, true) + "/5"},
            // Difficulty 4 at the third attempt: 320 of 400, red at 40.
            Row{"Очков за прохождение",
                HelpingUtil::simpleColor("320", 320, 40, 400, false) + "/400"},
            Row{"Найдено успешных концовок", HelpingUtil::simpleColor("1", 1, 0, 2, false) + "/2"},
            Row{"Очков за успешные концовки", "25"},
            Row{"Пройдено с попытки", HelpingUtil::simpleColor("3", 3, 0, 10, true)}));
    // Each stat row is a third of the row height tall.
    part(quest, Quest::INFO_PART).forEachChild([](const Element& item) {
        EXPECT_FLOAT_EQ(item.localRect().height, ROW_HEIGHT / 3.0F);
    });
}

TEST_F(QuestRowTest, TheAttemptsRowNamesTenAsMoreThanTenAndShowsZeroForAnUnpassedQuest) {
    struct Case {
        std::int32_t attempts;
        bool passed;
        std::string shown;
    };
    // Eleven lies past the end of the 0 to 10 range and stays fully red. An unpassed quest and a
    // pass with zero attempts both give a bare "0" with no colour tag, so they must be compared
    // without markup.
    const Case cases[] = {
        {1, true, HelpingUtil::simpleColor("1", 1, 0, 10, true)},
        {10, true, red("> 10")},
        {11, true, red("11")},
        {3, false, "0"},
        {0, true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attempts);
        Quest& quest = row({.name = "Пролог", .attempts = c.attempts, .passed = c.passed});
        EXPECT_EQ(stat(quest, "Пройдено с попытки"), c.shown);
        // No frame is run here. A leftover row would do no harm, because stat() reads the panel of
        // the quest it is given.
        quest.dispose();
    }
}

TEST_F(QuestRowTest, PassScoreRowIsFullGreenAtTheFirstAttemptAndRedZeroBeforeThePass) {
    // The maximum after the slash is 100 times the difficulty: 400 for difficulty 4 and 100 for
    // difficulty 1.
    Quest& first = row({.name = "Рассвет", .attempts = 1, .passed = true});
    Quest& unpassed = row({.name = "Пролог", .attempts = 2});
    EXPECT_EQ(stat(first, "Очков за прохождение"), green("400") + "/400");
    EXPECT_EQ(stat(unpassed, "Очков за прохождение"), red("0") + "/100");
    // The easiest quest reads green at the low end of difficulty, the hardest red.
    EXPECT_EQ(stat(unpassed, "Сложность квеста"), green("1") + "/5");
}

TEST_F(QuestRowTest, AQuestWithoutSuccessfulEndingsShowsRedZeroOfZero) {
    // With no endings to find, the range runs from 0 to 0. The row must still come out, and as
    // red, not as a completed full share.
    Quest& quest = row({.name = "Темнота", .attempts = 1, .passed = true});
    EXPECT_EQ(stat(quest, "Найдено успешных концовок"), red("0") + "/0");
    EXPECT_EQ(stat(quest, "Очков за успешные концовки"), "0");
}

TEST_F(QuestRowTest, TheShippedTestQuestCountsTheEndingsMarkedSuccessful) {
    // "test2" marks steps 13 and 14 successful; step 15 passes on its score alone and is not
    // an ending to find.
    Scenario tests{std::string(TEST_SCENARIO), 0};
    Quest& quest = add(tests, {.name = "test2", .attempts = 1, .passed = true, .ends = {13, 14}});
    quest.load(*list, ROW_HEIGHT, false);
    game.frames(1);
    EXPECT_EQ(stat(quest, "Найдено успешных концовок"), green("2") + "/2");
    // Two endings make 50 of this, leaving 500 for the pass at the first attempt.
    EXPECT_EQ(textOf(part(quest, Quest::TEXT_SCORE)), "550");
}

TEST_F(QuestRowTest, AStatRowThatFailsIsLoggedAndSkippedAndTheOthersStay) {
    // "КОСМИЧЕСКИЙ ФРОНТИР"'s quest file was never loaded: its endings are unknown.
    Scenario frontier{"КОСМИЧЕСКИЙ ФРОНТИР", 0};
    Quest& quest = add(frontier, {.name = "Старт", .attempts = 1, .passed = true});
    quest.load(*list, ROW_HEIGHT, false);
    game.frames(1);

    const auto shown = stats(quest);
    // One of the usual five is absent. The size is asserted because the next check indexes into
    // the result: the ending score, normally fourth, has moved up to index 2.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[2].first, "Очков за успешные концовки");
    // Exactly one line, so the failure is neither repeated nor spread to the rows built after it.
    // The line must also name the quest.
    ASSERT_EQ(log.errorLines().size(), 1u);
    EXPECT_THAT(log.errorLines()[0], HasSubstr("Error during adding found ends stat"));
    EXPECT_THAT(log.errorLines()[0], HasSubstr("Старт"));
}

TEST_F(QuestRowTest, RebuildingThePanelReplacesItsRows) {
    Quest& quest = row({.name = "Рассвет", .attempts = 1, .passed = true, .ends = {1}});
    // Loading has already filled the panel once. If a rebuild only appended, these two calls would
    // leave 15 rows instead of 5.
    quest.updateQuestStats(ROW_HEIGHT / 3.0F);
    quest.updateQuestStats(ROW_HEIGHT / 3.0F);
    game.frames(1);
    EXPECT_EQ(stats(quest).size(), 5u);
}

TEST_F(QuestRowTest, TheStatsButtonOpensAndClosesThePanelTurningAQuarterEachWay) {
    Quest& quest = row({.name = "Рассвет", .attempts = 1, .passed = true, .ends = {1}});
    // The reference is kept across all the turns below, which works because toggling changes the
    // row in place and does not rebuild it.
    const Element& button = part(quest, Quest::SHOW_STATS_BUTTON);
    ASSERT_FALSE(quest.isStatsOpen());
    EXPECT_FALSE(part(quest, Quest::INFO_PART).isActiveInHierarchy());
    EXPECT_FLOAT_EQ(button.rectTransform().rotation(), 0.0F);

    game.tap("ShowStatsButton");
    EXPECT_TRUE(quest.isStatsOpen());
    EXPECT_TRUE(part(quest, Quest::INFO_PART).isActiveInHierarchy());
    EXPECT_FLOAT_EQ(button.rectTransform().rotation(), -90.0F);
    // Open, the row holds the panel under its main part.
    EXPECT_GT(quest.getInstance()->localRect().height, ROW_HEIGHT + 4.0F * ROW_HEIGHT / 3.0F);

    game.tap("ShowStatsButton");
    EXPECT_FALSE(quest.isStatsOpen());
    EXPECT_FLOAT_EQ(button.rectTransform().rotation(), 0.0F);
    EXPECT_FLOAT_EQ(quest.getInstance()->localRect().height, ROW_HEIGHT);

    // The same turn from code (the first tap on a row opens its panel this way).
    quest.toggleStats();
    EXPECT_TRUE(quest.isStatsOpen());
    EXPECT_FLOAT_EQ(button.rectTransform().rotation(), -90.0F);
}

// --- The two toasts -------------------------------------------------------------------------

TEST_F(QuestRowTest, TheScoreAndItemsButtonsTellWhatTheQuestGives) {
    // Covers the three outcomes: not passed, passed with nothing carried over, and passed with
    // items. The score toast depends only on the pass, whereas the items toast differs in all
    // three.
    struct Case {
        QuestState state;
        std::string scoreToast;
        std::string itemsToast;
    };
    const std::string passedScore =
        "Полученные очки за прохождение истории. Каждая найденная успешная концовка дает + 25 "
        "очков.";
    const Case cases[] = {
        {{.name = "Пролог", .attempts = 1},
         "Чтобы получить очки, нужно закончить историю.",
         "Чтобы вернуть предметы из квеста - его нужно пройти"},
        {{.name = "Пролог", .attempts = 1, .passed = true, .ends = {1}},
         passedScore,
         "Из этой истории перенесенных предметов не было"},
        {{.name = "Пролог",
          .attempts = 1,
          .passed = true,
          .ends = {1},
          .items = {ChangedItemObj{"Печать", 1}},
          .itemsText = "Предметы, полученные в истории: \nПечать "},
         passedScore,
         "Предметы, полученные в истории: \nПечать "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemsToast);
        Quest& quest = row(c.state);
        // The tap is given a bare element name, not a path within one row, so only one quest row
        // may be in the list at a time. That is why each case disposes of its row and runs a
        // frame.
        game.tap(part(quest, Quest::TEXT_SCORE).name());
        EXPECT_EQ(toast(), c.scoreToast);
        game.tap(part(quest, Quest::SHOW_ITEMS).name());
        EXPECT_EQ(toast(), c.itemsToast);
        quest.dispose();
        game.frames(1);
    }
}

// --- A row that is not there ------------------------------------------------------------------

TEST_F(QuestRowTest, WithoutARowEveryRowOperationDoesNothing) {
    // Added but never loaded, so there is no element behind the record and each call below has to
    // cope with a null instance.
    Quest& quest = add(darkTimes(), {.name = "Рассвет", .attempts = 1, .passed = true});
    ASSERT_EQ(quest.getInstance(), nullptr);
    quest.setScore(5);
    quest.updateQuestColor();
    quest.setPaymentLockPanel();
    quest.updateExistingSaveImageState();
    quest.updateQuestStats(70.0F);
    quest.toggleStats();
    quest.dispose();
    // Toggling without a row must not flip the flag either, or a row built later would disagree
    // with it.
    EXPECT_FALSE(quest.isStatsOpen());
    // The record still learns that it is open.
    quest.unlock();
    EXPECT_FALSE(quest.getIsLocked());
    EXPECT_TRUE(log.errorLines().empty());
    EXPECT_EQ(rowsInList(), 0u);
}

TEST_F(QuestRowTest, LoadingAgainReplacesTheRowAndDisposeRemovesIt) {
    Quest& quest = row({.name = "Пролог"});
    // The first build was locked; this one passes true for the predecessor, so the missing lock
    // picture shows that the new row replaced the old one.
    quest.load(*list, ROW_HEIGHT, true);
    game.frames(1);
    EXPECT_EQ(rowsInList(), 1u);
    // Looks through the list and not the quest, to prove which row is really on screen.
    EXPECT_EQ(list->child(0).findPath(Quest::LOCK_IMAGE), nullptr);

    quest.dispose();
    game.frames(1);
    EXPECT_EQ(quest.getInstance(), nullptr);
    EXPECT_EQ(rowsInList(), 0u);
}

TEST_F(QuestRowTest, ARowItsListFreedIsForgottenByTheQuest) {
    Quest& quest = row({.name = "Пролог"});
    // What the scenario's list does when it is built again.
    ObjectCreateUtil::deleteChildren(*list);
    game.frames(1);
    // The quest did not remove the row itself, yet it must stop pointing at it, or the calls below
    // would touch a freed element.
    EXPECT_EQ(quest.getInstance(), nullptr);
    quest.setScore(100);
    quest.toggleStats();
    EXPECT_FALSE(quest.isStatsOpen());

    // Built anew after that, the new row stays the quest's.
    quest.load(*list, ROW_HEIGHT, false);
    // A second frame gives any late clean-up of the old row time to run, which must not clear the
    // pointer to the new one.
    game.frames(2);
    EXPECT_NE(quest.getInstance(), nullptr);
    EXPECT_EQ(rowsInList(), 1u);
}

TEST_F(QuestRowTest, AQuestThatGoesTakesItsRowWithIt) {
    {
        // The inner block ends the scenario's life and with it the quest's. Nothing calls
        // dispose(), so the removal has to come from destruction.
        Scenario passing{std::string(DARK_TIMES), 0};
        add(passing, {.name = "Пролог"}).load(*list, ROW_HEIGHT, false);
        game.frames(1);
        ASSERT_EQ(rowsInList(), 1u);
    }
    game.frames(1);
    EXPECT_EQ(rowsInList(), 0u);
}

// --- On screen --------------------------------------------------------------------------------

struct Rgb {
    // Channels run from 0 to 255 and are signed, so the differences taken in the render test can
    // go below zero without wrapping.
    int r;
    int g;
    int b;
};

int brightness(Rgb c) {
    // A plain average with integer division: the locked tint 721E00 is 114, 30 and 0, which gives
    // 48.
    return (c.r + c.g + c.b) / 3;
}

// The rows drawn by the real renderer at the reference size; the frames go to the build
// folder (quest-row-frames/) for a look.
class QuestRowRenderTest : public QuestRowTest {
protected:
    QuestRowRenderTest() : capture(game.host().scenes(), metrics, decoder) {
        // The capture is tied to the game's loop, so the destructor detaches it while the loop,
        // owned by the base fixture, still exists.
        capture.attach(game.host().loop());
    }
    ~QuestRowRenderTest() override { capture.detach(); }

    // The pixel at a canvas point (y up).
    [[nodiscard]] Rgb at(float x, float y) const {
        // Canvas y grows upwards and image rows grow downwards. At the 1920-high reference size y
        // = 0 is row 1919 and y = 1919 is row 0; fractions are cut off.
        const std::uint32_t argb = capture.pixel(static_cast<int>(x), 1919 - static_cast<int>(y));
        // Unpacks ARGB and drops the alpha: 0xFF721E00 becomes 114, 30, 0.
        return {static_cast<int>((argb >> 16U) & 0xFFU), static_cast<int>((argb >> 8U) & 0xFFU),
                static_cast<int>(argb & 0xFFU)};
    }
    // A point of the cover between the stats button and the name label, clear of the rim.
    [[nodiscard]] Rgb cover(const Quest& quest) const {
        const Rect main = part(quest, Quest::MAIN_PART).rect();
        return at(main.x + 144.0F, main.y + main.height / 2.0F);
    }
    [[nodiscard]] Rgb label(const Quest& quest) const {
        const Rect plate = part(quest, "MainPart/NamePlate").rect();
        // The point lies near the plate's right end and above its middle line; a sample that
        // landed on a letter would read dark and fail the paper check.
        return at(plate.x + plate.width - 30.0F, plate.y + plate.height / 2.0F + 20.0F);
    }

    SdlImageDecoder decoder;
    SoftwareFrameCapture capture;
};

TEST_F(QuestRowRenderTest, TheCoverCarriesTheStateColourAndTheNameStaysOnPaper) {
    // One row for each state. The third is given a passed predecessor, so its blue comes from the
    // missing purchase alone.
    Quest& passed = row({.name = "Пролог", .attempts = 1, .passed = true, .ends = {1}});
    Quest& locked = row({.name = "Темнота", .progress = savedRun()});
    Quest& unbought = row({.name = "Рассвет"}, true);
    // Opening this panel pushes the rows below it down. The sampling helpers read each rect
    // afterwards, so they follow the new positions.
    passed.toggleStats();
    game.frames(2);
    capture.capture(std::filesystem::path("quest-row-frames") / "rows.png");
    // A second picture at half the reference height, written for viewing only; the pixel checks
    // below read the full-size capture.
    SoftwareFrameCapture small(game.host().scenes(), metrics, decoder, 540, 960);
    small.capture(std::filesystem::path("quest-row-frames") / "rows-540.png");

    const Rgb white = cover(passed);
    EXPECT_GT(brightness(white), 225) << "an open quest's cover is paper";
    // This local hides the markup helper of the same name for the rest of the test. The flat tint
    // has 84 between red and green, so the limit of 60 leaves room for shading in the cover
    // picture.
    const Rgb red = cover(locked);
    EXPECT_GT(red.r, red.g + 60) << "a locked quest's cover is red";
    EXPECT_LT(brightness(red), 90);
    const Rgb blue = cover(unbought);
    // The flat tint 0B2A45 has 69 blue against 11 red, a gap of 58, and an average of 40, well
    // inside both limits.
    EXPECT_GT(blue.b, blue.r + 30) << "an unbought quest's cover is blue";
    EXPECT_LT(brightness(blue), 90);
    // The tint must stop at the cover: the name plate has to stay bright in all three states for
    // the name to be readable.
    for (const Quest* quest : {&passed, &locked, &unbought}) {
        EXPECT_GT(brightness(label(*quest)), 215) << quest->getName() << ": the label is paper";
    }
}

}  // namespace
}  // namespace inkvale::test
