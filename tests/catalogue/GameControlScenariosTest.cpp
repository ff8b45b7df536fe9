/*
 * Checks how GameControl works on its list of live scenarios: finding a quest by name, telling
 * whether the current scenario is free, and saving. Two scenarios that share a quest name are
 * built by hand and handed over with updateScenarios, in an order the test picks. For saves, a
 * fake reader passes a fixed running state to QuestDataControl, which stores it in the live quest
 * before the recording saver counts the write. The scene on top decides whether the reader is
 * asked at all, so the tests start a quest or stay on the main screen.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BalancesTest.h"
#include "catalogue/GameControl.h"
#include "catalogue/GameControlQuestRecords.h"
#include "catalogue/RunningQuestReader.h"
#include "catalogue/Scenario.h"
#include "platform/Binding.h"
#include "quest_handover/QuestDataControl.h"
#include "ui/SceneControl.h"

namespace inkvale::test {
namespace {

using Ids = std::vector<std::int32_t>;
using Items = std::vector<ChangedItemObj>;

// The fixture catalogue's "ТЕМНЫЕ ВРЕМЕНА" (free) and "ЧЕРНЫИ ПЕСОК" (a paid pass) as the
// save loader builds them: both hold a quest named "Темнота".
std::unique_ptr<Scenario> liveScenario(const std::string& name,
                                       const std::vector<std::string>& quests) {
    // Quests are numbered from 1 in the order given, so "Темнота" gets id 2 in the first scenario
    // and id 3 in the second. The tests use these ids to tell the two apart.
    auto scenario = std::make_unique<Scenario>(name, 0);
    std::int32_t id = 1;
    for (const std::string& quest : quests) {
        // Only the id and the name differ between quests. Price and lock state are not set here:
        // they come from the catalogue by way of the names, so a name must match the fixture
        // catalogue.
        scenario->addQuest(id++, quest, 0, false, {}, "", std::nullopt, std::nullopt, std::nullopt);
    }
    return scenario;
}

// The flag changes only the order of the list, not the content, because the order is what resolves
// a shared quest name.
LiveScenarios bothScenarios(bool darkTimesFirst) {
    LiveScenarios list;
    auto darkTimes = liveScenario("ТЕМНЫЕ ВРЕМЕНА", {"Пролог", "Темнота", "Рассвет"});
    auto blackSand = liveScenario("ЧЕРНЫИ ПЕСОК", {"Дюны", "Колодец", "Темнота"});
    if (darkTimesFirst) {
        list.push_back(std::move(darkTimes));
        list.push_back(std::move(blackSand));
    } else {
        list.push_back(std::move(blackSand));
        list.push_back(std::move(darkTimes));
    }
    return list;
}

// The reader as the save trigger sees it: its running state goes into the hand-over.
class FakeReader final : public RunningQuestReader {
public:
    // Keeps a reference to the saver, which must outlive the reader.
    explicit FakeReader(const RecordingGameSaver& saver) : saver_(saver) {}

    // Notes how many saves were written before handing over the run. A recorded 0 proves that the
    // run was stored ahead of the save, which the final count alone could not show.
    void forceQuestProgressSave() override {
        savesBefore.push_back(saver_.count());
        QuestDataControl::forceQuestProgressSave(Items{{"Фонарь", 1}}, Ids{0, 4}, Ids{2}, bookmark);
    }

    std::vector<std::size_t> savesBefore;
    // A public member, so that a test can compare the quest's stored bookmark with the very value
    // the reader handed over.
    std::optional<QuestForkPoint> bookmark =
        QuestForkPoint(std::string("0"), std::nullopt, Items{}, std::string(""));

private:
    const RecordingGameSaver& saver_;
};

class GameControlScenariosTest : public BalancesTest {
protected:
    // The saver belongs to the base class and is therefore built before the reader that refers to
    // it. Loading the main scene makes it the one a save sees until a quest is started.
    GameControlScenariosTest() : reader(saver) { loadScene("ScenarioScene"); }

    GameControlQuestRecords records;
    Binding<QuestProgressRecords> recordsBinding{records};
    // Not bound by the fixture. A test that wants an open reader binds it itself, and the test for
    // a missing reader relies on its absence.
    FakeReader reader;
};

TEST_F(GameControlScenariosTest, AQuestIsFoundInTheFirstScenarioOfTheListThatHoldsIt) {
    EXPECT_EQ(GameControl::getQuestByName("Темнота"), nullptr);  // no list yet

    GameControl::updateScenarios(bothScenarios(true));
    Quest* found = GameControl::getQuestByName("Темнота");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getParent()->getName(), "ТЕМНЫЕ ВРЕМЕНА");
    EXPECT_EQ(found->getId(), 2);

    // Replaces the whole list, so the quest is looked up again instead of reusing the earlier
    // pointer.
    GameControl::updateScenarios(bothScenarios(false));
    found = GameControl::getQuestByName("Темнота");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getParent()->getName(), "ЧЕРНЫИ ПЕСОК");
    EXPECT_EQ(found->getId(), 3);
    EXPECT_EQ(GameControl::getQuestByName("Нет такого"), nullptr);
}

TEST_F(GameControlScenariosTest, TheCurrentScenarioIsFreeWhenItCostsNothingOrItsPassIsBought) {
    EXPECT_FALSE(GameControl::isCurrentScenarioFree());  // no list
    GameControl::updateScenarios(bothScenarios(true));
    EXPECT_FALSE(GameControl::isCurrentScenarioFree());  // none current

    // Index 0 costs nothing and is free without a stored pass. Index 1 is paid and becomes free
    // once a true preference is stored under the scenario's own name.
    GameControl::setCurrentScenarioIdx(0);
    EXPECT_TRUE(GameControl::isCurrentScenarioFree());
    GameControl::setCurrentScenarioIdx(1);
    EXPECT_FALSE(GameControl::isCurrentScenarioFree());  // pass never written
    PrefsControl::savePlayerPref(std::string_view("ЧЕРНЫИ ПЕСОК"), true);
    EXPECT_TRUE(GameControl::isCurrentScenarioFree());
    EXPECT_TRUE(reports().reports().empty());

    // The list holds two scenarios, so index 5 is out of range: the answer is false and one report
    // is logged. The cases before it also answer false at times, but without a report.
    GameControl::setCurrentScenarioIdx(5);
    EXPECT_FALSE(GameControl::isCurrentScenarioFree());
    EXPECT_EQ(reports().reports().size(), 1U);
}

TEST_F(GameControlScenariosTest, LiveQuestsTakeTheirCatalogueValues) {
    GameControl::updateScenarios(bothScenarios(true));
    const Scenario& blackSand = *GameControl::getScenarios()->at(1);
    EXPECT_EQ(blackSand.getAuthor(), "Тимур Ясенев");
    EXPECT_EQ(blackSand.getQuestsNum(), 3);
    // The argument is a quest id, not a position: id 2 is "Колодец", the second of ids 1 to 3.
    // That is why id 4 fails below.
    const Quest& well = blackSand.getQuest(2);
    EXPECT_EQ(well.getName(), "Колодец");
    EXPECT_EQ(well.getPrice(), 30);
    EXPECT_TRUE(well.getIsLocked());
    EXPECT_FALSE(well.isFreeOrBought());
    // The purchase is recorded by quest name, and the reference taken earlier sees it at once,
    // with no need to rebuild the list.
    GameControl::addBoughtQuest("Колодец");
    EXPECT_TRUE(well.isFreeOrBought());
    EXPECT_EQ(gameErrorOf([&] { (void)blackSand.getQuest(4); }),
              "Now found quest with id 4, something went wrong");
}

// The reader is bound here on purpose: it stays unasked because the main scene is on top, not
// because it is missing.
TEST_F(GameControlScenariosTest, SavingOnTheMainScreenWritesTheSaveOnly) {
    const Binding<RunningQuestReader> readerBinding(reader);
    GameControl::updateScenarios(bothScenarios(true));
    GameControl::saveGameDataWithCondition();
    EXPECT_TRUE(reader.savesBefore.empty());
    ASSERT_EQ(saver.count(), 1U);
    EXPECT_EQ(saver.saves()[0], (std::vector<std::string>{"ТЕМНЫЕ ВРЕМЕНА", "ЧЕРНЫИ ПЕСОК"}));
}

TEST_F(GameControlScenariosTest, SavingWithTheReaderOpenStoresTheRunFirst) {
    const Binding<RunningQuestReader> readerBinding(reader);
    GameControl::updateScenarios(bothScenarios(true));
    // Starting the quest brings up the quest scene, which is the condition for asking the reader.
    // The assertion below confirms it before the save is triggered.
    QuestDataControl::startQuest("Темнота", Items{{"Фонарь", 1}}, nullptr, std::nullopt);
    ASSERT_EQ(SceneControl::pausingScene(), TScenes::QuestScene);

    // A change of money triggers the save here, so the test covers that route as well as the order
    // of the two writes.
    GameControl::addMoney(-5, true, "EyeBought");

    EXPECT_EQ(reader.savesBefore, (std::vector<std::size_t>{0}));
    EXPECT_EQ(saver.count(), 1U);
    const Quest* quest = GameControl::getQuestByName("Темнота");
    ASSERT_TRUE(quest->getQuestProgress().has_value());
    // The id lists are stored as text joined by commas: 0 and 4 become "0,4", and a single 2
    // becomes "2". The text history stays empty because the hand-over carries none.
    EXPECT_EQ(quest->getQuestProgress()->passedSteps, "0,4");
    EXPECT_EQ(quest->getQuestProgress()->passedAnswers, "2");
    EXPECT_EQ(quest->getQuestProgress()->items, (Items{{"Фонарь", 1}}));
    EXPECT_EQ(quest->getQuestProgress()->textHistory, std::nullopt);
    EXPECT_EQ(quest->getBookmark(), reader.bookmark);
    // The same name in the later scenario is not touched.
    EXPECT_FALSE(GameControl::getScenarios()->at(1)->getQuest(3).getQuestProgress().has_value());
}

TEST_F(GameControlScenariosTest, AMissingReaderIsLoggedAndTheSaveStillWritten) {
    GameControl::updateScenarios(bothScenarios(true));
    // Opens the quest scene with no reader bound. The save then logs the problem and goes on, so
    // one report and one save are both expected.
    QuestDataControl::startQuest("Темнота", std::nullopt, nullptr, std::nullopt);
    GameControl::saveGameDataWithCondition();
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports()[0].parameters.at("message"),
              "MQR object not found during saving quest progress");
    EXPECT_EQ(saver.count(), 1U);
}

TEST_F(GameControlScenariosTest, AQuestRecordThatIsGoneFailsTheHandOver) {
    GameControl::updateScenarios(bothScenarios(true));
    // Sets only the quest name parameter, without starting a quest, so the hand-over looks for a
    // name that neither scenario holds. It must fail by naming the quest rather than drop the
    // progress silently.
    QuestDataControl::setStringParam(QuestParametersEnum::questName, std::string("Призрак"));
    EXPECT_EQ(
        gameErrorOf([] { QuestDataControl::forceQuestProgressSave({}, Ids{1}, {}, std::nullopt); }),
        "Not found quest Призрак to save its progress");
}

TEST_F(GameControlScenariosTest, WithoutASaveWriterSavingIsLoggedAsAnError) {
    // Removes the saver bound by the base fixture. The save must then leave a report instead of
    // throwing or passing unnoticed.
    saverBinding.reset();
    GameControl::saveGameDataWithCondition();
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports()[0].parameters.at("message"),
              "No save writer is bound: the game was not saved");
}

}  // namespace
}  // namespace inkvale::test
