/*
 * Exercises SaveLoader by itself: building the scenario list from the catalogue, writing it as a
 * save record, applying such a record to a new list, and moving preferences both ways. The fixture
 * gives GameControl known balances and binds a memory data folder, so a save lands in memory and
 * is read back through Saver. Some tests change live quests, save and inspect the record; others
 * build records by hand and inspect the quests that loading makes of them. The loading flag, the
 * preferences and the save number are shared static state, and a save is refused while the flag is
 * up.
 */
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/GameControl.h"
#include "catalogue/LocalDateTimeText.h"
#include "catalogue/PathProvider.h"
#include "catalogue/ScoreCalculator.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/MemoryDataFolder.h"
#include "platform/loop/AppInfo.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/VirtualTimeSource.h"
#include "saves/SaveLoader.h"
#include "saves/SaveLoaderGameSaver.h"
#include "saves/Saver.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

using Names = std::vector<std::string>;

// Keeps the order of the list, so a comparison with a Names literal checks the order of the
// scenarios too.
Names namesOf(const LiveScenarios& scenarios) {
    Names names;
    for (const auto& scenario : scenarios) {
        names.push_back(scenario->getName());
    }
    return names;
}

// Joins id and name, as in "2 Стена", because a chapter's id depends on which chapters before it
// were left out.
Names questNamesOf(const Scenario& scenario) {
    Names names;
    for (const auto& quest : scenario.getQuests()) {
        names.push_back(std::to_string(quest->getId()) + " " + quest->getName());
    }
    return names;
}

// Hands out a mutable Scenario even from a const list, since the list holds pointers; the tests
// use this to change quests in place. Keep the list alive while the reference is in use. A missing
// name throws and so fails the test with the name in the message.
Scenario& named(const LiveScenarios& scenarios, std::string_view name) {
    for (const auto& scenario : scenarios) {
        if (scenario->getName() == name) {
            return *scenario;
        }
    }
    throw GameError("no scenario " + std::string(name));
}

// A record stores the passed flag as the text "True" or "False", not as a bool. The id is left
// unset, so the loading test below shows records being applied without one.
QuestObjFrom213 savedQuest(std::string name, std::int32_t attempts, bool passed) {
    QuestObjFrom213 quest;
    quest.name = std::move(name);
    quest.attempts = attempts;
    quest.is_passed = passed ? "True" : "False";
    quest.item_text = "";
    return quest;
}

class SaveLoaderTest : public GameProcessTest {
protected:
    // The balances go in while the loading flag is up. It has to be down again at the end, because
    // SaveLoader::save would otherwise refuse to write. The four amounts differ from one another,
    // so a save that swapped two of them would show.
    SaveLoaderTest() {
        PathProvider::setStreamingAssetsPath(std::string(INKVALE_SAVES_FIXTURES) + "/content");
        PrefsControl::setPrefsLoaded(true);
        GameControl::setLoading(true);
        GameControl::loadInk(4);
        GameControl::loadMoney(120);
        GameControl::loadBookmarks(2);
        GameControl::loadEyes(6);
        GameControl::loadUserId("u-17");
        GameControl::setLoading(false);
    }

    // The save the game wrote, read back.
    [[nodiscard]] GameDataFrom213 written() const {
        const std::optional<GameDataFrom213> data = Saver::readGameData(Saver::FILE_NAME);
        if (!data) {
            throw GameError("no save was written");
        }
        return *data;
    }

    // The order of declaration matters: the loop takes the time source and the binding takes the
    // folder, so both must exist first. Destruction runs in reverse and releases the binding
    // before the folder goes.
    VirtualTimeSource time;
    GameLoop loop{time};
    MemoryDataFolder folder{"/data"};
    Binding<DataFolder> folderBinding{folder};
};

// Without the beta switch the chapter in preparation is dropped and the ids close up: "Стена" has
// id 2 here and id 3 in the next test, where "Тайник" stands before it.
TEST_F(SaveLoaderTest, TheFreshListIsTheReleasedCatalogueWithoutChaptersInPreparation) {
    const LiveScenarios scenarios =
        SaveLoader::getInitialListOfScenarios(ScenarioStageEnum::PRODUCTION);
    EXPECT_EQ(namesOf(scenarios),
              (Names{"ТЕМНЫЕ ВРЕМЕНА", "ПРАВО НА ПОБЕГ 2", "ЧЕРНЫИ ПЕСОК", "ПОСЛЕДНИЙ ПОБЕГ"}));
    EXPECT_EQ(questNamesOf(named(scenarios, "ПОСЛЕДНИЙ ПОБЕГ")), (Names{"1 Подкоп", "2 Стена"}));
    // Loading builds on this blank state: a quest that a save does not mention keeps these values.
    for (const auto& scenario : scenarios) {
        EXPECT_EQ(scenario->getScore(), 0);
        for (const auto& quest : scenario->getQuests()) {
            EXPECT_EQ(quest->getAttempts(), 0);
            EXPECT_FALSE(quest->getIsPassed());
            EXPECT_FALSE(quest->getQuestProgress().has_value());
            EXPECT_FALSE(quest->getBookmark().has_value());
        }
    }
}

TEST_F(SaveLoaderTest, BetaTestsPutTheTestingScenariosInFrontAndKeepChaptersInPreparation) {
    SaveLoader::setBetaTestsEnabled(true);
    const LiveScenarios scenarios =
        SaveLoader::getInitialListOfScenarios(ScenarioStageEnum::PRODUCTION);
    EXPECT_EQ(namesOf(scenarios), (Names{"КОСМИЧЕСКИЙ ФРОНТИР", "ТЕСТОВЫЕ КВЕСТЫ", "ТЕМНЫЕ ВРЕМЕНА",
                                         "ПРАВО НА ПОБЕГ 2", "ЧЕРНЫИ ПЕСОК", "ПОСЛЕДНИЙ ПОБЕГ"}));
    EXPECT_EQ(questNamesOf(named(scenarios, "ПОСЛЕДНИЙ ПОБЕГ")),
              (Names{"1 Подкоп", "2 Тайник", "3 Стена"}));
}

TEST_F(SaveLoaderTest, ASaveHoldsOnlyStartedQuestsWithTheirStateAndTheBalances) {
    // An optional because that is what save() takes; the empty one is a case it refuses.
    std::optional<LiveScenarios> scenarios{
        SaveLoader::getInitialListOfScenarios(ScenarioStageEnum::PRODUCTION)};
    Scenario& darkTimes = named(*scenarios, "ТЕМНЫЕ ВРЕМЕНА");
    Quest& prologue = darkTimes.getQuest(1);
    prologue.setAttempts(2);
    prologue.setIsPassed(true);
    prologue.setItems({{"Нож", 1}});
    prologue.setItemsText("Предметы, полученные в истории: \nНож");
    prologue.setListOfSuccessfulEnds(std::vector<std::int32_t>{12});
    Quest& dawn = darkTimes.getQuest(3);  // started out of order: saved, the one between not
    dawn.setAttempts(1);
    dawn.setQuestProgress(QuestForkPoint("0,4", std::nullopt, std::nullopt, "1"));
    dawn.setBookmark(QuestForkPoint("0", std::nullopt, std::nullopt, ""));
    // "ПРАВО НА ПОБЕГ 2" lies between the two scenarios changed here and is left alone, so the
    // save must pass over it.
    named(*scenarios, "ЧЕРНЫИ ПЕСОК").getQuest(2).setAttempts(3);
    // Set under its Russian key, the preference has to arrive in the record field
    // BESSMERTNIE_POISKI.
    PrefsControl::savePlayerPref("БЕССМЕРТНЫЕ ПОИСКИ", true);

    SaveLoader::save(scenarios);

    const GameDataFrom213 data = written();
    EXPECT_EQ(data.inc, 4);
    EXPECT_EQ(data.money, 120);
    EXPECT_EQ(data.bookmarks, 2);
    EXPECT_EQ(data.eyes, 6);
    EXPECT_EQ(data.user_id, "u-17");
    EXPECT_EQ(data.quit_time, LocalDateTimeText::format(GameControl::localNow()));
    // The fork point "0,4" belongs in its quest's own record, checked further down; the top-level
    // progress fields stay empty.
    EXPECT_FALSE(data.quest_progress.has_value());
    EXPECT_FALSE(data.last_played_quest_name.has_value());
    ASSERT_TRUE(data.user_prefs_data.has_value());
    EXPECT_TRUE(data.user_prefs_data->BESSMERTNIE_POISKI);
    EXPECT_FALSE(data.user_prefs_data->LAST_PLAYED_QUEST.has_value());
    ASSERT_TRUE(data.scenarios.has_value());
    // Stops the test on a wrong count, since the indexing below would read past the end of a
    // shorter list.
    ASSERT_EQ(data.scenarios->size(), 2U);
    const ScenarioObjFrom213& saved = (*data.scenarios)[0];
    EXPECT_EQ(saved.name, "ТЕМНЫЕ ВРЕМЕНА");
    ASSERT_TRUE(saved.quests.has_value());
    ASSERT_EQ(saved.quests->size(), 2U);
    const QuestObjFrom213& first = (*saved.quests)[0];
    EXPECT_EQ(first.name, "Пролог");
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.attempts, 2);
    EXPECT_EQ(first.is_passed, "True");
    EXPECT_EQ(first.items, (std::vector<ChangedItemObj>{{"Нож", 1}}));
    EXPECT_EQ(first.item_text, "Предметы, полученные в истории: \nНож");
    EXPECT_EQ(first.foundSuccessfulEnds, std::vector<std::int32_t>{12});
    const QuestObjFrom213& third = (*saved.quests)[1];
    // The second entry carries id 3: a record keeps the quest's own id, not its position in the
    // save.
    EXPECT_EQ(third.id, 3);
    EXPECT_EQ(third.is_passed, "False");
    EXPECT_EQ(third.quest_progress, QuestForkPoint("0,4", std::nullopt, std::nullopt, "1"));
    EXPECT_EQ(third.bookmark, QuestForkPoint("0", std::nullopt, std::nullopt, ""));
    EXPECT_EQ((*data.scenarios)[1].name, "ЧЕРНЫИ ПЕСОК");
    // A result of 0 means the line begins with this text; the 2 counts the scenarios that have a
    // started quest.
    EXPECT_EQ(log.infoLines().front().find("Amount of scenarios with progress 2"), 0U);
}

TEST_F(SaveLoaderTest, SavesCountOnFromTheLoadedNumber) {
    std::optional<LiveScenarios> scenarios{
        SaveLoader::getInitialListOfScenarios(ScenarioStageEnum::PRODUCTION)};
    // Stands in for the number of a loaded save. A save writes the next number and moves the
    // counter in memory along with it: 40 becomes 41, then 42.
    SaveLoader::setSaveVersion(40);
    SaveLoaderGameSaver saver;
    saver.save(scenarios);
    EXPECT_EQ(written().save_version, 41);
    saver.save(scenarios);
    EXPECT_EQ(written().save_version, 42);
    EXPECT_EQ(SaveLoader::getSaveVersion(), 42);
    // No quest was started, so the scenario list is written but empty. That differs from the
    // record of a first start, which has no list at all.
    ASSERT_TRUE(written().scenarios.has_value());
    EXPECT_TRUE(written().scenarios->empty());
}

TEST_F(SaveLoaderTest, SavesAreRefusedWhileLoadingOrWithoutScenarios) {
    std::optional<LiveScenarios> scenarios{
        SaveLoader::getInitialListOfScenarios(ScenarioStageEnum::PRODUCTION)};
    GameControl::setLoading(true);
    SaveLoader::save(scenarios);
    // With the flag down again, the empty optional is the one reason left to refuse the second
    // call, so the two messages can be told apart.
    GameControl::setLoading(false);
    SaveLoader::save(std::nullopt);
    EXPECT_EQ(folder.file(Saver::FILE_NAME), nullptr);
    EXPECT_EQ(SaveLoader::getSaveVersion(), 0);
    EXPECT_EQ(log.errorLines(),
              (std::vector<std::string>{"Attempt to save game during loading",
                                        "Attempt to call save with null input scenarios!"}));
}

TEST_F(SaveLoaderTest, AFailedSaveIsLoggedAndStartsAReload) {
    std::optional<LiveScenarios> scenarios{
        SaveLoader::getInitialListOfScenarios(ScenarioStageEnum::PRODUCTION)};
    int reloads = 0;
    // The bound callback just counts, so the reload that a failed save starts goes no further.
    // That is why the loading flag is still up and the preferences still count as unloaded at the
    // end of the test.
    const SaveLoader::ReloadBinding reload{[&reloads] { ++reloads; }};
    folder.setReadOnly(true);
    SaveLoader::save(scenarios);
    ASSERT_FALSE(log.errorLines().empty());
    EXPECT_NE(log.errorLines().front().find("IV_GAME_DATA.dat"), std::string::npos)
        << log.errorLines().front();
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(GameControl::isLoading());
    EXPECT_FALSE(PrefsControl::prefsLoaded());
    EXPECT_NE(
        std::find(log.infoLines().begin(), log.infoLines().end(), "Initiated loading process"),
        log.infoLines().end());
}

TEST_F(SaveLoaderTest, LoadingAppliesTheSavedProgressAndRecomputesTheScores) {
    // Saved under an older Latin name, which loading has to translate to "ПОСЛЕДНИЙ ПОБЕГ". The
    // stored score of 9999 must have no effect, as scores are computed anew from the quests.
    ScenarioObjFrom213 oldName{.name = "POSLEDNIY_POBEG",
                               .score = 9999,
                               .quests = std::vector{savedQuest("Подкоп", 1, true)}};
    // The game leaves unstarted quests out when it saves, so a record with 0 attempts, like
    // "Темнота" here, has to be made by hand. "Рассвет" behind it carries progress that must not
    // be applied.
    ScenarioObjFrom213 darkTimes{
        .name = "ТЕМНЫЕ ВРЕМЕНА",
        .score = 9999,
        .quests = std::vector{savedQuest("Пролог", 2, true), savedQuest("Темнота", 0, false),
                              savedQuest("Рассвет", 1, true)}};
    darkTimes.quests->front().foundSuccessfulEnds = std::vector<std::int32_t>{12, 15};
    darkTimes.quests->front().bookmark = QuestForkPoint("0,4", "история", std::nullopt, "2");
    // Goes between the two known scenarios in the call below. As "ТЕМНЫЕ ВРЕМЕНА" still gets its
    // progress, an unknown name is logged and skipped and does not end the load.
    ScenarioObjFrom213 gone{
        .name = "НЕТ В КАТАЛОГЕ", .score = 1, .quests = std::vector{savedQuest("Что-то", 1, true)}};

    const SaveLoader::LoadedScenarios loaded =
        SaveLoader::loadScenariosAndScore(std::vector{oldName, gone, darkTimes});

    Scenario& escape = named(loaded.scenarios, "ПОСЛЕДНИЙ ПОБЕГ");
    EXPECT_TRUE(escape.getQuest(1).getIsPassed());
    EXPECT_EQ(escape.getQuest(1).getAttempts(), 1);
    Scenario& dark = named(loaded.scenarios, "ТЕМНЫЕ ВРЕМЕНА");
    EXPECT_EQ(dark.getQuest(1).getAttempts(), 2);
    EXPECT_EQ(dark.getQuest(1).getFoundSuccessfulEnds(), (std::vector<std::int32_t>{12, 15}));
    ASSERT_TRUE(dark.getQuest(1).getBookmark().has_value());
    EXPECT_EQ(dark.getQuest(1).getBookmark()->passedSteps, "0,4");
    // The record with no attempts ends the scenario's records: the third stays fresh.
    EXPECT_EQ(dark.getQuest(3).getAttempts(), 0);
    EXPECT_FALSE(dark.getQuest(3).getIsPassed());

    // The score has two parts: 2 attempts at the quest's difficulty, plus the bonus once for each
    // of the ends 12 and 15.
    const std::int32_t darkScore = dark.getQuest(1).getQuestScore();
    EXPECT_EQ(darkScore, ScoreCalculator::getScore(2, dark.getQuest(1).getDifficulty()) +
                             2 * ScoreCalculator::SCORE_FOR_NEW_SUCCESS_END);
    EXPECT_EQ(dark.getScore(), darkScore);
    EXPECT_EQ(escape.getScore(), escape.getQuest(1).getQuestScore());
    EXPECT_EQ(loaded.score, darkScore + escape.getScore());
    // Loading also publishes the total in GameControl; returning it is not its sole effect.
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::SCORE), loaded.score);
    ASSERT_EQ(log.errorLines().size(), 1U);
    EXPECT_NE(log.errorLines()[0].find("НЕТ В КАТАЛОГЕ"), std::string::npos);
}

TEST_F(SaveLoaderTest, ASavedGameLoadsBackToTheSameQuests) {
    std::optional<LiveScenarios> scenarios{
        SaveLoader::getInitialListOfScenarios(ScenarioStageEnum::PRODUCTION)};
    Quest& sand = named(*scenarios, "ЧЕРНЫИ ПЕСОК").getQuest(1);
    sand.setAttempts(3);
    sand.setIsPassed(true);
    sand.setItems({{"Фляга", 2}});
    named(*scenarios, "ЧЕРНЫИ ПЕСОК").getQuest(2).setAttempts(1);
    named(*scenarios, "ЧЕРНЫИ ПЕСОК")
        .getQuest(2)
        .setQuestProgress(
            QuestForkPoint("0,3", std::nullopt, std::vector<ChangedItemObj>{{"Фляга", 1}}, "5"));
    SaveLoader::save(scenarios);

    // Loading makes a list of its own and is not given the one changed above, so the progress
    // checked below has come through the file.
    const SaveLoader::LoadedScenarios loaded =
        SaveLoader::loadScenariosAndScore(written().scenarios);
    const Scenario& again = named(loaded.scenarios, "ЧЕРНЫИ ПЕСОК");
    EXPECT_EQ(again.getQuest(1).getAttempts(), 3);
    EXPECT_TRUE(again.getQuest(1).getIsPassed());
    EXPECT_EQ(again.getQuest(1).getItems(), (std::vector<ChangedItemObj>{{"Фляга", 2}}));
    EXPECT_EQ(again.getQuest(2).getQuestProgress(),
              QuestForkPoint("0,3", std::nullopt, std::vector<ChangedItemObj>{{"Фляга", 1}}, "5"));
    EXPECT_EQ(again.getQuest(3).getAttempts(), 0);
}

TEST_F(SaveLoaderTest, PreferencesGoIntoTheRecordAndBack) {
    UserPrefsData data;
    // 0.25 and 1.0 are exact in binary, so comparing whole records is not upset by rounding.
    data.MUSIC_VOLUME = 0.25F;
    data.SOUNDS_VOLUME = 1.0F;
    data.BOTTLE_SIZE = 7;
    data.LAST_TIME_APPERATE_AD_SHOWN = -3;
    data.NICK = "Перо";
    data.LAST_PLAYED_QUEST = "Темнота";
    data.GENDER = "false";
    data.PREFERRED_GENRE = "false";
    data.LAST_REWARDED_AD_SHOWN_TIME = "false";
    data.LAST_PLAYED_APP_VERSION = "3.05";
    data.USER_GUID = "g-1";
    data.GOLD_INK = true;
    data.LAST_CONFEDERAT = true;
    data.ENDRU_GERRA = true;
    SaveLoader::loadPlayerPrefs(data);

    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(std::string_view("ПОСЛЕДНИЙ КОНФЕДЕРАТ")));
    EXPECT_FALSE(PrefsControl::getPlayerPrefBool(std::string_view("КОЛЫБЕЛЬ РЕВОЛЮЦИИ")));
    EXPECT_EQ(SaveLoader::transferPlayerPrefsToObject(), data);

    // An empty value loaded over "Темнота" has to clear it; a load that skipped empty fields would
    // leave the old quest behind.
    data.LAST_PLAYED_QUEST = std::nullopt;
    SaveLoader::loadPlayerPrefs(data);
    EXPECT_EQ(SaveLoader::getLastPlayedQuest(), std::nullopt);
    EXPECT_EQ(SaveLoader::transferPlayerPrefsToObject(), data);
}

TEST_F(SaveLoaderTest, TheLastPlayedVersionComesFromTheNewerKeyThenTheOlderThenTheRunningApp) {
    struct Case {
        std::optional<std::string> appVersion;
        std::optional<std::string> version;
        std::int32_t expected;
    };
    // A version becomes a number by dropping its dot: "3.05" gives 305 but "2.9" gives 29, so the
    // count of digits after the dot weighs heavily when versions are compared.
    const std::vector<Case> cases = {
        {"3.05", "2.9", 305},
        {std::nullopt, "2.9", 29},
        {std::nullopt, std::nullopt, AppInfo::versionNumber()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The newer key wins over the older one, so a key left from the case before would decide
        // this one.
        PrefsControl::clearPrefs();
        if (c.appVersion) {
            PrefsControl::savePlayerPref(PrefsEnum::LAST_PLAYED_APP_VERSION, *c.appVersion);
        }
        if (c.version) {
            PrefsControl::savePlayerPref(PrefsEnum::LAST_PLAYED_VERSION, *c.version);
        }
        EXPECT_EQ(SaveLoader::getLastPlayedVersion(), c.expected);
    }
    PrefsControl::savePlayerPref(PrefsEnum::LAST_PLAYED_APP_VERSION, "3.x");
    // Caught by hand because the message is checked as well as the type.
    try {
        (void)SaveLoader::getLastPlayedVersion();
        ADD_FAILURE() << "read a version that is none";
    } catch (const GameError& failure) {
        EXPECT_EQ(std::string(failure.what()), "Error during getting last played version");
    }
}

}  // namespace
}  // namespace inkvale::test
