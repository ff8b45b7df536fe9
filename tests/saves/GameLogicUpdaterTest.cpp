/*
 * Runs GameLogicUpdater::runGameLogicUpdate on a prepared old save and checks what each version
 * threshold changes in balances, chapters, settings, scores and sent events. SetUp builds the
 * shared state first: it points the catalogue at a content folder, gives the fake file service two
 * quest files, loads the balances and marks some chapters as passed. Each test then calls the
 * updater once with a save version, which alone decides the steps that run, and reads the results
 * from the scenario list, the static game state, the log and the recorded events. The starting
 * values are picked so that a step that ran leaves a visible difference.
 */
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/GameControl.h"
#include "catalogue/PathProvider.h"
#include "catalogue/ScoreCalculator.h"
#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/analytics/RecordingBackendEvents.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/VirtualTimeSource.h"
#include "saves/GameLogicUpdater.h"
#include "saves/SaveLoader.h"
#include "support/FakeQuestServices.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

using Names = std::vector<std::string>;

// Passed chapters of "НА КРАЮ СВЕТА": the first has two successful endings, written with the
// higher id first, and a failing one; the second ends only in failure.
constexpr std::string_view NA_KRAYU_SVETA_FILE = R"(<quests>
  <quest name="Обломки на рифе">
    <screens>
      <step id="0"><text>Риф</text>
        <answer id="1"><text>Плыть</text><goto>9</goto></answer>
        <answer id="2"><text>Ждать</text><goto>3</goto></answer>
        <answer id="3"><text>Нырнуть</text><goto>5</goto></answer>
      </step>
      <step id="3" end="true"><text>Прилив</text></step>
      <step id="9" end="true"><success>true</success><text>Берег</text></step>
      <step id="5" end="true"><success>true</success><text>Лодка</text></step>
    </screens>
  </quest>
  <quest name="Остров молчит">
    <screens>
      <step id="0"><text>Тропа</text><answer id="1"><text>Идти</text><goto>2</goto></answer></step>
      <step id="2" end="true"><text>Тишина</text></step>
    </screens>
  </quest>
  <quest name="Огни на вершине">
    <screens>
      <step id="0"><text>Вулкан</text><answer id="1"><text>Вверх</text><goto>4</goto></answer></step>
      <step id="4" end="true"><success>true</success><text>Огни</text></step>
    </screens>
  </quest>
</quests>)";

// A second scenario with a single ending, step 12, so the tests can tell whether crediting goes on
// past the first scenario.
constexpr std::string_view TEMNIE_VREMENA_FILE = R"(<quests>
  <quest name="Пролог">
    <screens>
      <step id="0"><text>Тьма</text><answer id="1"><text>Свет</text><goto>12</goto></answer></step>
      <step id="12" end="true"><success>true</success><text>Рассвет</text></step>
    </screens>
  </quest>
</quests>)";

// Returns the first scenario with that name, or nullptr when there is none; absence is a normal
// answer here, as the boundary test uses it to see whether a scenario was added. The list keeps
// ownership of the object.
Scenario* find(const LiveScenarios& scenarios, std::string_view name) {
    for (const auto& scenario : scenarios) {
        if (scenario->getName() == name) {
            return scenario.get();
        }
    }
    return nullptr;
}

// For scenarios a test can't do without: a missing one throws with its name, so the test fails
// there instead of dereferencing null.
Scenario& named(const LiveScenarios& scenarios, std::string_view name) {
    Scenario* scenario = find(scenarios, name);
    if (scenario == nullptr) {
        throw GameError("no scenario " + std::string(name));
    }
    return *scenario;
}

// Joins id and name, as in "1 Обломки на рифе", in stored order, so one comparison of the result
// checks ids, names, order and number of chapters together.
Names questNamesOf(const Scenario& scenario) {
    Names names;
    for (const auto& quest : scenario.getQuests()) {
        names.push_back(std::to_string(quest->getId()) + " " + quest->getName());
    }
    return names;
}

// A missing key gives "<absent>" rather than an empty string, so a failed comparison shows whether
// the parameter was left out or sent empty.
std::string parameter(const RecordingBackendEvents::Sent& sent, std::string_view key) {
    const std::string* value = sent.parameters.find(key);
    return value != nullptr ? *value : "<absent>";
}

class GameLogicUpdaterTest : public GameProcessTest {
protected:
    // Must stay above Settings::MAX_INK_RELOAD_TIME_SECONDS, which the tests expect to be 1800;
    // otherwise lowering the refill to that maximum would leave nothing to see.
    static constexpr std::int32_t SLOW_REFILL = 2400;

    // The catalogue of the fixture: "НА КРАЮ СВЕТА" with its last two chapters still in
    // preparation, and "ХРОНИКИ: ЭКСПЕДИЦИЯ" not released.
    [[nodiscard]] virtual std::string content() const {
        return std::string(INKVALE_SAVES_FIXTURES) + "/updates";
    }

    // An older save as the load leaves it before the steps: chapters passed in both
    // scenarios, the balances, a refill slower than today's slowest.
    void SetUp() override {
        // The path is set before the scenario list is built from the catalogue. Calling content()
        // here and not in a constructor lets a derived fixture's override choose the folder.
        PathProvider::setStreamingAssetsPath(content());
        services.files.texts["НА КРАЮ СВЕТА"] = std::string(NA_KRAYU_SVETA_FILE);
        services.files.texts["ТЕМНЫЕ ВРЕМЕНА"] = std::string(TEMNIE_VREMENA_FILE);
        PrefsControl::setPrefsLoaded(true);
        GameControl::setLoading(true);
        // Two balances are below zero and two are valid, 50 and the edge value 0, so the tests can
        // show that a zero balance is neither changed nor reported.
        GameControl::loadInk(-3);
        GameControl::loadMoney(50);
        GameControl::loadBookmarks(-1);
        GameControl::loadEyes(0);
        Settings::running().inkReloadTimeSeconds = SLOW_REFILL;
        scenarios = SaveLoader::getInitialListOfScenarios(ScenarioStageEnum::PRODUCTION);
        Scenario& island = named(scenarios, "НА КРАЮ СВЕТА");
        pass(island.getQuest(1), 2);
        pass(island.getQuest(2), 1);
        island.getQuest(3).setAttempts(1);  // started, not passed
        // Uses find and not named because a derived fixture may supply another catalogue; without
        // this scenario the setup goes on instead of throwing.
        if (Scenario* dark = find(scenarios, "ТЕМНЫЕ ВРЕМЕНА")) {
            pass(dark->getQuest(1), 3);
        }
    }

    // Leaves the list of found endings empty: a passed chapter with no credited ending is the
    // state that the last step, for versions below 280, fills in.
    static void pass(Quest& quest, std::int32_t attempts) {
        quest.setAttempts(attempts);
        quest.setIsPassed(true);
    }

    // An empty result means that no successful ending has been credited to the chapter.
    [[nodiscard]] std::vector<std::int32_t> endsOf(std::string_view scenario,
                                                   std::int32_t id) const {
        return named(scenarios, scenario).getQuest(id).getFoundSuccessfulEnds();
    }

    // Declaration order matters: loop refers to time and eventsBinding to events, so each must be
    // declared after the object it uses, to be built later and destroyed earlier.
    VirtualTimeSource time;
    GameLoop loop{time};
    FakeQuestServices services;
    RecordingBackendEvents events;
    Binding<BackendEventSink> eventsBinding{events};
    LiveScenarios scenarios;
};

// Which steps a save of that version runs, seen from their marks on the game.
struct BoundaryCase {
    // The highest version tried at which a set of steps runs, or the first at which one has
    // dropped out. The numbers in steps are the ones the test below gives to the marks it finds.
    std::int32_t version;
    std::set<int> steps;

    // GoogleTest finds this by argument-dependent lookup and prints the version in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const BoundaryCase& c, std::ostream* os) { *os << c.version; }
};

class GameLogicUpdaterBoundaryTest : public GameLogicUpdaterTest,
                                     public ::testing::WithParamInterface<BoundaryCase> {};

// Comparing whole sets catches a step that was wrongly run as well as one that was skipped. Each
// mark is absent after SetUp, so finding it means its step ran.
TEST_P(GameLogicUpdaterBoundaryTest, RunsExactlyTheStepsOfItsVersion) {
    const BoundaryCase& c = GetParam();
    GameLogicUpdater::runGameLogicUpdate(c.version, scenarios);

    std::set<int> ran;
    // Ink starts at -3, so 0 means the balance guard ran.
    if (GameControl::getValue(ValueTypeEnum::INK) == 0) {
        ran.insert(1);
    }
    // The fixture catalogue gives five chapters; two more make seven.
    if (named(scenarios, "НА КРАЮ СВЕТА").getQuestsNum() == 7) {
        ran.insert(2);
    }
    if (find(scenarios, "ХРОНИКИ: ЭКСПЕДИЦИЯ") != nullptr) {
        ran.insert(3);
    }
    if (PrefsControl::getPlayerPrefBool(PrefsEnum::LEARNING_PASSED)) {
        ran.insert(4);
    }
    // The refill starts at 2400 and drops to the maximum when it is capped.
    if (Settings::running().inkReloadTimeSeconds == Settings::MAX_INK_RELOAD_TIME_SECONDS) {
        ran.insert(5);
    }
    // Chapter 1 was passed with no ending credited, so a filled list is the mark of the crediting
    // step.
    if (!endsOf("НА КРАЮ СВЕТА", 1).empty()) {
        ran.insert(6);
    }
    EXPECT_EQ(ran, c.steps);
}

// The versions come in pairs around each threshold: 228 still runs step 2 and 229 doesn't. Between
// 256 and 257 steps 4 and 5 drop out together. A new step needs a pair here and a mark in the test
// above.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, GameLogicUpdaterBoundaryTest,
    ::testing::Values(BoundaryCase{223, {1, 2, 3, 4, 5, 6}}, BoundaryCase{224, {2, 3, 4, 5, 6}},
                      BoundaryCase{228, {2, 3, 4, 5, 6}}, BoundaryCase{229, {3, 4, 5, 6}},
                      BoundaryCase{239, {3, 4, 5, 6}}, BoundaryCase{240, {4, 5, 6}},
                      BoundaryCase{256, {4, 5, 6}}, BoundaryCase{257, {6}}, BoundaryCase{279, {6}},
                      BoundaryCase{280, {}}, BoundaryCase{305, {}}),
    [](const ::testing::TestParamInfo<BoundaryCase>& param) {
        // GoogleTest accepts letters, digits and underscores in these names and needs them unique,
        // so a version can appear once in the table.
        return "v" + std::to_string(param.param.version);
    });

// Version 305 is past the last threshold, 280, so even the impossible ink balance of -3 has to
// stay.
TEST_F(GameLogicUpdaterTest, ANewerSaveIsLeftAsItWas) {
    const std::int32_t scoreBefore = GameControl::getValue(ValueTypeEnum::SCORE);
    GameLogicUpdater::runGameLogicUpdate(305, scenarios);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::INK), -3);
    EXPECT_EQ(named(scenarios, "НА КРАЮ СВЕТА").getQuestsNum(), 5);
    EXPECT_EQ(Settings::running().inkReloadTimeSeconds, SLOW_REFILL);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::SCORE), scoreBefore);
    EXPECT_TRUE(events.sent.empty());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errorLines().empty()) << log.errorLines().front();
}

// 256 is the last version that gets the tutorial mark and the refill cap, and it gets the credited
// endings too.
TEST_F(GameLogicUpdaterTest, A256SaveKnowsTheTutorialRefillsAtMost1800AndHasItsEndingsCredited) {
    GameLogicUpdater::runGameLogicUpdate(256, scenarios);

    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::LEARNING_PASSED));
    EXPECT_EQ(Settings::running().inkReloadTimeSeconds, 1800);
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::TIME_RELOAD), 1800);
    // The first successful ending in the file, not the lowest id.
    EXPECT_EQ(endsOf("НА КРАЮ СВЕТА", 1), std::vector<std::int32_t>{9});
    EXPECT_EQ(endsOf("ТЕМНЫЕ ВРЕМЕНА", 1), std::vector<std::int32_t>{12});
    // No successful ending in its file; and one not passed although its file has one.
    EXPECT_TRUE(endsOf("НА КРАЮ СВЕТА", 2).empty());
    EXPECT_TRUE(endsOf("НА КРАЮ СВЕТА", 3).empty());

    const std::vector<RecordingBackendEvents::Sent> found =
        events.of(EventEnum::successful_end_found);
    // ASSERT stops the test here on a wrong count, before found[0] and found[1] could read past
    // the end.
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0].parameters, (EventParameters{{"questName", "Обломки на рифе"},
                                                    {"author", "Тимур Ясенев"},
                                                    {"score", "25"},
                                                    {"step_history", "9"}}));
    EXPECT_EQ(parameter(found[1], "questName"), "Пролог");
    EXPECT_EQ(parameter(found[1], "author"), "Grey Fox");
    EXPECT_EQ(parameter(found[1], "step_history"), "12");

    // Scores recomputed with the credited endings; their sum is the player's score.
    std::int32_t total = 0;
    // Adds up the chapter scores independently and compares them at two levels: each scenario's
    // stored score, then the player's total over the scenarios.
    for (const auto& scenario : scenarios) {
        std::int32_t sum = 0;
        for (const auto& quest : scenario->getQuests()) {
            sum += quest->getQuestScore();
        }
        EXPECT_EQ(scenario->getScore(), sum) << scenario->getName();
        total += sum;
    }
    // The reef chapter was passed in two attempts, and its file has two successful endings, 9 and
    // 5. The bonus is expected once, since just ending 9 is credited.
    const Quest& reef = named(scenarios, "НА КРАЮ СВЕТА").getQuest(1);
    EXPECT_EQ(reef.getQuestScore(), ScoreCalculator::getScore(2, reef.getDifficulty()) +
                                        ScoreCalculator::SCORE_FOR_NEW_SUCCESS_END);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::SCORE), total);
}

// The step lowers the refill to a maximum and doesn't assign it: 900 is under 1800 and stays.
// SetUp changes the running setting alone, so the stored preference is set here as well.
TEST_F(GameLogicUpdaterTest, AFastRefillIsKeptBy257) {
    Settings::running().inkReloadTimeSeconds = 900;
    PrefsControl::savePlayerPref(PrefsEnum::TIME_RELOAD, 900);
    GameLogicUpdater::runGameLogicUpdate(256, scenarios);
    EXPECT_EQ(Settings::running().inkReloadTimeSeconds, 900);
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::TIME_RELOAD), 900);
}

// Version 223 is the last one that runs the balance guard.
TEST_F(GameLogicUpdaterTest, TheGuardSetsOnlyImpossibleBalancesToZeroAndSaysWhich) {
    GameLogicUpdater::runGameLogicUpdate(223, scenarios);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::INK), 0);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::BOOKMARKS), 0);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 50);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::EYES), 0);

    std::vector<std::string> warnings;
    // The other steps run for this version too, so the guard's lines are picked out by their text.
    // The copy keeps log order, which is why ink is expected before bookmarks.
    std::ranges::copy_if(log.infoLines(), std::back_inserter(warnings), [](const std::string& l) {
        return l.find("Warning: the save holds") != std::string::npos;
    });
    ASSERT_EQ(warnings.size(), 2U);
    EXPECT_NE(warnings[0].find("INK = -3"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("BOOKMARKS = -1"), std::string::npos) << warnings[1];
    const std::vector<RecordingBackendEvents::Sent> hacks = events.of(EventEnum::hack_detected);
    ASSERT_EQ(hacks.size(), 2U);
    EXPECT_EQ(parameter(hacks[0], "message"), "negative_balance_INK");
    EXPECT_EQ(parameter(hacks[1], "message"), "negative_balance_BOOKMARKS");
}

// 228 is the last version that gets the two extra chapters, and it is also low enough to get the
// expedition scenario.
TEST_F(GameLogicUpdaterTest, The229ChaptersAndTheExpeditionAreAddedFresh) {
    GameLogicUpdater::runGameLogicUpdate(228, scenarios);

    const Scenario& island = named(scenarios, "НА КРАЮ СВЕТА");
    EXPECT_EQ(
        questNamesOf(island),
        (Names{"1 Обломки на рифе", "2 Остров молчит", "3 Огни на вершине", "4 Люди с того берега",
               "5 Сезон штормов", "6 Потерянный рай", "7 Кира в тот день (Бонус)"}));
    // Added chapters carry no progress, and their parent must be the very scenario object in the
    // list, since addresses are compared.
    for (const std::int32_t id : {6, 7}) {
        const Quest& added = island.getQuest(id);
        EXPECT_EQ(added.getAttempts(), 0);
        EXPECT_FALSE(added.getIsPassed());
        EXPECT_FALSE(added.getItems().has_value());
        EXPECT_EQ(added.getParent(), &island);
    }

    // Calling back() on an empty list is undefined, so the test stops here first. The new scenario
    // is expected at the end of the list.
    ASSERT_FALSE(scenarios.empty());
    const Scenario& expedition = *scenarios.back();
    EXPECT_EQ(expedition.getName(), "ХРОНИКИ: ЭКСПЕДИЦИЯ");
    EXPECT_EQ(expedition.getScore(), 0);
    EXPECT_EQ(questNamesOf(expedition),
              (Names{"1 Торговый пост", "2 Деревня в снегах", "3 Долгая дорога", "4 Рэвен Мэл",
                     "5 Тропический атолл", "6 Изнанка", "7 Попутного ветра"}));
    for (const auto& quest : expedition.getQuests()) {
        EXPECT_EQ(quest->getAttempts(), 0);
        EXPECT_FALSE(quest->getIsPassed());
    }
}

// Repeats the same setup on the content folder given by INKVALE_CONTENT_DIR, where the chapters
// and the scenario that the steps add are already present.
class GameLogicUpdaterShippedTest : public GameLogicUpdaterTest {
protected:
    [[nodiscard]] std::string content() const override { return INKVALE_CONTENT_DIR; }
};

// Takes the names before the update and compares them after it. Version 228 runs both adding
// steps, so a step that didn't check for existing entries would show up as a longer list.
TEST_F(GameLogicUpdaterShippedTest, NothingIsAddedTwice) {
    const Names island = questNamesOf(named(scenarios, "НА КРАЮ СВЕТА"));
    const Names expedition = questNamesOf(named(scenarios, "ХРОНИКИ: ЭКСПЕДИЦИЯ"));
    const std::size_t count = scenarios.size();

    GameLogicUpdater::runGameLogicUpdate(228, scenarios);

    // Checks the premise: the seven chapters were there before the update, so an unchanged list
    // means that nothing was added twice.
    EXPECT_EQ(island.size(), 7U);
    EXPECT_EQ(questNamesOf(named(scenarios, "НА КРАЮ СВЕТА")), island);
    EXPECT_EQ(questNamesOf(named(scenarios, "ХРОНИКИ: ЭКСПЕДИЦИЯ")), expedition);
    EXPECT_EQ(scenarios.size(), count);
}

// Version 279 runs the crediting step alone. Chapter 1 already holds ending 9, so its list must
// not become {9, 9} or gain ending 5, and the one event left is for the other scenario.
TEST_F(GameLogicUpdaterTest, AnEndingAlreadyCreditedIsNotCountedAgain) {
    named(scenarios, "НА КРАЮ СВЕТА").getQuest(1).setListOfSuccessfulEnds(std::vector{9});
    GameLogicUpdater::runGameLogicUpdate(279, scenarios);
    EXPECT_EQ(endsOf("НА КРАЮ СВЕТА", 1), std::vector<std::int32_t>{9});
    const std::vector<RecordingBackendEvents::Sent> found =
        events.of(EventEnum::successful_end_found);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(parameter(found[0], "questName"), "Пролог");
}

TEST_F(GameLogicUpdaterTest, AScenarioWithoutAReadableQuestFileIsSkippedAndTheOthersCredited) {
    // Removed after SetUp, so the scenario and its passed chapters remain while their quest file
    // can't be read.
    services.files.texts.erase("НА КРАЮ СВЕТА");
    GameLogicUpdater::runGameLogicUpdate(279, scenarios);

    EXPECT_TRUE(endsOf("НА КРАЮ СВЕТА", 1).empty());
    EXPECT_EQ(endsOf("ТЕМНЫЕ ВРЕМЕНА", 1), std::vector<std::int32_t>{12});
    // Two chapters of this scenario are passed, yet one error line is expected: the failure is
    // logged per scenario and not per chapter.
    ASSERT_EQ(log.errorLines().size(), 1U);
    EXPECT_NE(log.errorLines()[0].find("НА КРАЮ СВЕТА"), std::string::npos) << log.errorLines()[0];
    EXPECT_TRUE(boxes().boxes().empty()) << "no critical error during the load";
    EXPECT_EQ(events.of(EventEnum::successful_end_found).size(), 1U);
}

}  // namespace
}  // namespace inkvale::test
