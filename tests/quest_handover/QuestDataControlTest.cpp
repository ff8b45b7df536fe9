/*
 * Drives QuestDataControl, the static state through which the catalogue starts or resumes a quest
 * and gets its result back. startQuest or loadQuest fills that state, stores a callback and opens
 * the reader scene; endQuest stores the outcome, returns to the main scene and runs the callback.
 * A save during a run takes another path, through the bound QuestProgressRecords. Because the
 * state is static, calls within a test build on each other, and the tests use that to plant
 * leftovers. Failures surface either as a GameError or as a logged report, depending on the call.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/CatalogueBehaviours.h"
#include "extras/ExtrasBehaviours.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/DiskContentFiles.h"
#include "platform/GameError.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/BehaviourRegistry.h"
#include "platform/scenes/SceneManager.h"
#include "quest_handover/QuestDataControl.h"
#include "quest_handover/QuestProgressRecords.h"
#include "support/ContentWithoutReader.h"
#include "support/GameProcessTest.h"
#include "ui/SceneControl.h"

namespace inkvale::test {
namespace {

using Ids = std::vector<std::int32_t>;
using Items = std::vector<ChangedItemObj>;

// What one call of the completion callback received.
struct CallbackCall {
    // The values are copies, so they can be checked after the callback has returned. Of the item
    // descriptions just the names are kept, which is enough to tell which ones were passed on.
    QuestDataControl::Parameters parameters;
    Items items;
    std::vector<std::string> descriptionNames;
    Ids passedSteps;
};

// Records what the hand-over hands to the catalogue's records when the game saves.
class RecordingProgressRecords final : public QuestProgressRecords {
public:
    // The first two members are what the call was given; the other three are what QuestDataControl
    // held at that moment.
    struct Call {
        std::string questName;
        std::optional<QuestForkPoint> bookmark;
        std::string stepsSeen;
        std::string answersSeen;
        Items itemsSeen;
    };

    // Reads the lists back from QuestDataControl inside the call. That shows whether the running
    // state had already been stored when the records were asked to save, which a look afterwards
    // could not prove.
    void storeRunningProgress(std::string_view questName,
                              const std::optional<QuestForkPoint>& bookmark) override {
        calls.push_back(
            {std::string(questName), bookmark, QuestDataControl::getPassedStepsAsString(),
             QuestDataControl::getPassedAnswersAsString(), QuestDataControl::getItemListCopy()});
    }

    std::vector<Call> calls;
};

// The held item and the answer are fixed, so two fork points made here are equal exactly when
// their step texts are.
QuestForkPoint forkPoint(const char* steps) {
    return QuestForkPoint(std::string(steps), std::nullopt, Items{{"Ключ", 1}}, std::string("1"));
}

// The name is the part that varies between descriptions; the tests compare nothing else of them.
ItemObj description(const char* name) {
    return ItemObj(std::string("шт."), name, 0, 1, std::nullopt, std::string("true"), std::nullopt);
}

// The game's real scenes and message templates: the hand-over opens the reader scene over
// the main scene and returns to it, which rebuilds the main scene's toast and dialog box.
class QuestDataControlTest : public GameProcessTest {
protected:
    // The content is bound before the scene is loaded, because SceneManager takes its scenes from
    // there. ScenarioScene is the main scene that each test starts on and that a finished quest
    // returns to.
    QuestDataControlTest() : content(contentWithoutReader()) {
        Resources::current().bind(content);
        SceneManager::current().bind(content);
        registerCatalogueBehaviours(BehaviourRegistry::current());
        registerExtrasBehaviours(BehaviourRegistry::current());
        SceneManager::current().loadScene("ScenarioScene");
        PrefsControl::setPrefsLoaded(true);
    }

    // Gives a callback that appends each call to the fixture's list. It captures this, so it may
    // run only while the fixture exists, and it can run more than once, as QuestDataControl keeps
    // it stored.
    QuestDataControl::Callback recorder() {
        return [this](const QuestDataControl::Parameters& parameters, const Items& items,
                      const std::vector<ItemObj>& descriptions, const Ids& steps) {
            CallbackCall call{parameters, items, {}, steps};
            for (const ItemObj& item : descriptions) {
                call.descriptionNames.push_back(item.name);
            }
            calls.push_back(std::move(call));
        };
    }

    // Both halves are needed: SceneControl must regard the reader as the current scene, and
    // SceneManager must really have it loaded.
    static bool readerOpen() {
        return SceneControl::pausingScene() == TScenes::QuestScene &&
               SceneManager::current().isLoaded("QuestScene");
    }

    DiskContentFiles content;
    std::vector<CallbackCall> calls;
};

TEST_F(QuestDataControlTest, StartingARunReplacesTheStateAndOpensTheReader) {
    // Plants leftovers of an earlier run. The checks below show that startQuest clears the passed
    // steps and the old result instead of adding to them.
    QuestDataControl::setPassedSteps(Ids{9, 9});
    QuestDataControl::setStringParam(QuestParametersEnum::questResult, std::string("FAILED"));
    Items start{{"Фонарь", 1}, {"Монеты", 12}};

    QuestDataControl::startQuest("Пролог", start, recorder(), forkPoint("1,2"));
    start[0].number = 5;  // the caller's list is its own

    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_PLAYED_QUEST), "Пролог");
    EXPECT_EQ(QuestDataControl::getStringParam(QuestParametersEnum::questName), "Пролог");
    EXPECT_EQ(QuestDataControl::getStringParam(QuestParametersEnum::questResult), std::nullopt);
    EXPECT_EQ(QuestDataControl::getItemListCopy(), (Items{{"Фонарь", 1}, {"Монеты", 12}}));
    EXPECT_TRUE(QuestDataControl::getPassedStepsCopy().empty());
    EXPECT_EQ(QuestDataControl::getQuestBookmark(), forkPoint("1,2"));
    EXPECT_TRUE(readerOpen());
    // Starting a quest stores the callback but does not run it; that waits for the return to the
    // main scene.
    EXPECT_TRUE(calls.empty());
}

// An absent item list replaces the old one with an empty list, so nothing is carried over from the
// run before. The absent bookmark stays absent.
TEST_F(QuestDataControlTest, StartingWithoutItemsStartsWithAnEmptyList) {
    QuestDataControl::setItemList(Items{{"Старое", 1}});
    QuestDataControl::startQuest("Пролог", std::nullopt, recorder(), std::nullopt);
    EXPECT_TRUE(QuestDataControl::getItemListCopy().empty());
    EXPECT_EQ(QuestDataControl::getQuestBookmark(), std::nullopt);
}

TEST_F(QuestDataControlTest, ResumingReadsTheSavedListsFromTheirTextForm) {
    struct Case {
        std::optional<std::string> steps;
        std::optional<std::string> answers;
        Ids expectedSteps;
        Ids expectedAnswers;
    };
    // An empty and an absent text both give an empty list. The cases run in one test on the same
    // static state, so each must also replace what the previous one stored: the third, for
    // example, has to drop the answers 11 and 12.
    const std::vector<Case> cases{
        {"0", "", {0}, {}},
        {"0,3,7", "11,12", {0, 3, 7}, {11, 12}},
        {"5", std::nullopt, {5}, {}},
        {std::nullopt, std::nullopt, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps.value_or("(absent)"));
        QuestDataControl::loadQuest("Темнота", c.steps, c.answers, Items{{"Нож", 1}}, std::nullopt,
                                    recorder());
        EXPECT_EQ(QuestDataControl::getPassedStepsCopy(), c.expectedSteps);
        EXPECT_EQ(QuestDataControl::getPassedAnswersCopy(), c.expectedAnswers);
        EXPECT_EQ(QuestDataControl::getItemListCopy(), (Items{{"Нож", 1}}));
        EXPECT_TRUE(readerOpen());
        // Closes the reader before the next case, so that the next readerOpen check proves a new
        // opening. Going through SceneControl does this without the stored callback, which
        // QuestDataControl::resumeMainScene would run.
        SceneControl::resumeMainScene();
    }
}

// loadQuest lets the GameError through, whereas setPassedSteps logs a broken text and keeps the
// ids before the fault. The main scene must still be in front afterwards.
TEST_F(QuestDataControlTest, ResumingWithBrokenStepsFailsBeforeTheReaderOpens) {
    EXPECT_THROW(QuestDataControl::loadQuest("Темнота", std::string("1,x"), std::string("2"),
                                             std::nullopt, std::nullopt, recorder()),
                 GameError);
    EXPECT_FALSE(SceneManager::current().isLoaded("QuestScene"));
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
}

TEST_F(QuestDataControlTest, EndingARunKeepsWhatEachResultHandsBack) {
    struct Case {
        QuestEndState result;
        Items expectedItems;
        std::vector<std::string> expectedDescriptions;
    };
    // PASSED hands back items and descriptions, PAUSED the items alone, FAILED and ERROR neither.
    // The steps, answers and bookmark are kept for all four results.
    const std::vector<Case> cases{
        {QuestEndState::PASSED, {{"Ключ", 1}}, {"Ключ", "Карта"}},
        {QuestEndState::PAUSED, {{"Ключ", 1}}, {}},
        {QuestEndState::FAILED, {}, {}},
        {QuestEndState::ERROR, {}, {}},
    };
    for (const Case& c : cases) {
        const std::string resultName(toString(c.result));
        SCOPED_TRACE(resultName);
        // Earlier cases have already added calls to the list; emptying it lets the size check
        // below count this case's call alone.
        calls.clear();
        // The run starts with a lantern and ends with a key, so the items in the callback can be
        // traced to endQuest and not to the start.
        QuestDataControl::startQuest("Пролог", Items{{"Фонарь", 1}}, recorder(), std::nullopt);
        const std::vector<ItemObj> descriptions{description("Ключ"), description("Карта")};
        QuestDataControl::endQuest(c.result, descriptions, Items{{"Ключ", 1}}, Ids{0, 3, 7},
                                   Ids{4, 8}, forkPoint("0,3"));

        ASSERT_EQ(calls.size(), 1U);
        const CallbackCall& call = calls.front();
        // The whole map is compared: the result is its sole entry, so the quest name has already
        // been removed when the callback runs.
        EXPECT_EQ(call.parameters, (QuestDataControl::Parameters{{"questResult", resultName}}));
        EXPECT_EQ(call.items, c.expectedItems);
        EXPECT_EQ(call.descriptionNames, c.expectedDescriptions);
        EXPECT_EQ(call.passedSteps, (Ids{0, 3, 7}));
        EXPECT_EQ(QuestDataControl::getPassedAnswersCopy(), (Ids{4, 8}));
        EXPECT_EQ(QuestDataControl::getQuestBookmark(), forkPoint("0,3"));
        EXPECT_EQ(QuestDataControl::getStringParam(QuestParametersEnum::questName), std::nullopt);
        EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
        EXPECT_FALSE(SceneManager::current().isLoaded("QuestScene"));
    }
}

// clearAll empties the parameters and the steps but leaves the callback in place. endQuest makes
// the first call, and resumeMainScene the second, which finds nothing left to hand over.
TEST_F(QuestDataControlTest, TheCallbackStaysStoredAfterItRan) {
    QuestDataControl::startQuest("Пролог", std::nullopt, recorder(), std::nullopt);
    QuestDataControl::endQuest(QuestEndState::FAILED, {}, {}, Ids{1}, {}, std::nullopt);
    QuestDataControl::clearAll();
    QuestDataControl::resumeMainScene();
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_TRUE(calls[1].parameters.empty());
    EXPECT_TRUE(calls[1].passedSteps.empty());
}

TEST_F(QuestDataControlTest, AFailedReturnIsLoggedAndTheResultStillReachesTheCatalogue) {
    QuestDataControl::startQuest("Пролог", std::nullopt, recorder(), std::nullopt);
    SceneManager::current().unloadScene("ScenarioScene");  // no main camera to return to
    // The failed return must not stop endQuest. It produces one report, and the callback still
    // runs once with the result.
    QuestDataControl::endQuest(QuestEndState::PASSED, {}, Items{{"Ключ", 1}}, Ids{2}, {},
                               std::nullopt);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].parameters.at("questResult"), "PASSED");
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports()[0].parameters.at("message"),
              "Error during returning to the main scene after a quest");
}

// Changes the source lists after storing them, then the lists that were handed out. Neither may
// reach the stored state, which would otherwise change without going through a setter.
TEST_F(QuestDataControlTest, ListsGoInAndOutAsCopies) {
    Ids steps{1, 2};
    Items items{{"Ключ", 1}};
    QuestDataControl::setPassedSteps(steps);
    QuestDataControl::setItemList(items);
    steps.push_back(3);
    items[0].number = 7;

    auto stepsOut = QuestDataControl::getPassedStepsCopy();
    auto itemsOut = QuestDataControl::getItemListCopy();
    stepsOut.push_back(4);
    itemsOut[0].name = "Другое";

    EXPECT_EQ(QuestDataControl::getPassedStepsCopy(), (Ids{1, 2}));
    EXPECT_EQ(QuestDataControl::getItemListCopy(), (Items{{"Ключ", 1}}));
}

// The text overloads of the setters parse what the string getters write: "12,4" goes in and comes
// out the same. Here too an empty text stands for no ids.
TEST_F(QuestDataControlTest, IdListsHaveACommaJoinedTextForm) {
    EXPECT_EQ(QuestDataControl::parseToString(Ids{0, 3, 7}), "0,3,7");
    EXPECT_EQ(QuestDataControl::parseToString(Ids{-5}), "-5");
    EXPECT_EQ(QuestDataControl::parseToString(Ids{}), "");
    QuestDataControl::setPassedSteps("12,4");
    QuestDataControl::setPassedAnswers("");
    EXPECT_EQ(QuestDataControl::getPassedStepsAsString(), "12,4");
    EXPECT_EQ(QuestDataControl::getPassedAnswersCopy(), Ids{});
}

// Reading stops at the first bad piece: "4,5,x,6" keeps 4 and 5 and drops the 6 behind the fault,
// and "1,,2" keeps just the 1. Each setter logs one report with its own message and does not
// throw.
TEST_F(QuestDataControlTest, ABrokenIdTextIsLoggedAndKeepsTheIdsBeforeIt) {
    QuestDataControl::setPassedSteps("4,5,x,6");
    QuestDataControl::setPassedAnswers("1,,2");
    EXPECT_EQ(QuestDataControl::getPassedStepsCopy(), (Ids{4, 5}));
    EXPECT_EQ(QuestDataControl::getPassedAnswersCopy(), (Ids{1}));
    ASSERT_EQ(reports().reports().size(), 2U);
    EXPECT_EQ(reports().reports()[0].parameters.at("message"), "Error during setting passed steps");
    EXPECT_EQ(reports().reports()[1].parameters.at("message"),
              "Error during setting passed answers");
}

// Setting an absent value leaves the stored one as it was, so this call cannot be used to remove a
// parameter.
TEST_F(QuestDataControlTest, AnAbsentParameterValueIsIgnored) {
    QuestDataControl::setStringParam(QuestParametersEnum::questName, std::string("Пролог"));
    QuestDataControl::setStringParam(QuestParametersEnum::questName, std::nullopt);
    EXPECT_EQ(QuestDataControl::getStringParam(QuestParametersEnum::questName), "Пролог");
}

TEST_F(QuestDataControlTest, SavingDuringARunHandsTheRunningStateToTheQuestRecord) {
    RecordingProgressRecords records;
    // The records are found through this binding, which has to be alive when the save is made.
    const Binding<QuestProgressRecords> binding(records);
    QuestDataControl::startQuest("Темнота", Items{{"Фонарь", 1}}, recorder(), std::nullopt);

    // The save passes lists that differ from those of the start, with the knife added. The record
    // must see these new lists together with the name that startQuest stored.
    QuestDataControl::forceQuestProgressSave(Items{{"Фонарь", 1}, {"Нож", 1}}, Ids{0, 3}, Ids{2},
                                             forkPoint("0"));

    ASSERT_EQ(records.calls.size(), 1U);
    const auto& call = records.calls.front();
    EXPECT_EQ(call.questName, "Темнота");
    EXPECT_EQ(call.bookmark, forkPoint("0"));
    EXPECT_EQ(call.stepsSeen, "0,3");
    EXPECT_EQ(call.answersSeen, "2");
    EXPECT_EQ(call.itemsSeen, (Items{{"Фонарь", 1}, {"Нож", 1}}));
}

// A save needs two things, a running quest's name and bound records, and the test takes away one
// at a time. The inner block has the records but no name, and they must not be called.
TEST_F(QuestDataControlTest, SavingWhileNoQuestRunsOrWithoutRecordsFails) {
    RecordingProgressRecords records;
    {
        const Binding<QuestProgressRecords> binding(records);
        EXPECT_THROW(QuestDataControl::forceQuestProgressSave({}, Ids{1}, {}, std::nullopt),
                     GameError);
        EXPECT_TRUE(records.calls.empty());
    }

    // The binding ended with the block above. With the name now set, the lack of records is the
    // remaining reason for the failure.
    QuestDataControl::setStringParam(QuestParametersEnum::questName, std::string("Темнота"));
    EXPECT_THROW(QuestDataControl::forceQuestProgressSave({}, Ids{1}, {}, std::nullopt), GameError);
}

// The keys are the exact member names, and the lookup respects letter case: "QuestResult" matches
// nothing and gives an absent value. The callback's parameter map uses the same keys.
TEST_F(QuestDataControlTest, ParameterKeysAreTheMemberNames) {
    EXPECT_EQ(toString(QuestParametersEnum::questName), "questName");
    EXPECT_EQ(toString(QuestParametersEnum::questResult), "questResult");
    EXPECT_EQ(questParametersEnumFromString("questResult"), QuestParametersEnum::questResult);
    EXPECT_EQ(questParametersEnumFromString("QuestResult"), std::nullopt);
}

}  // namespace
}  // namespace inkvale::test
