/*
 * Builds quests from small XML scenarios and checks what comes out: finishing answers on end
 * steps, links between steps, texts, items and the list of successful endings. A test registers a
 * scenario's text, asks the catalog for a quest and then runs answer actions, and the fake reader
 * in services records the steps, offers and endings those actions lead to. Order matters within a
 * test: finishing labels depend on the startQuest flag at the moment a quest is built, and quest
 * log lines appear once enableQuestLogs has been called.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuestEngineTest.h"
#include "quest_engine/IMiniQuest.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/MiniStep.h"
#include "quest_engine/QuestEndState.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;

// Step 1 passes by its flag in spite of a score of 0, while steps 2 and 3 have no flag and sit on
// either side of the pass mark with 451 and 450. The end attribute is spelled true, True and TRUE
// so that its reading is tested regardless of case.
constexpr std::string_view ENDINGS = R"(<quests>
  <quest name="Концовки">
    <description>Все виды концов</description>
    <screens>
      <step id="0">
        <text>Выбор</text>
        <answer id="1"><text>К победе</text><goto>1</goto></answer>
        <answer id="2"><text>К очкам</text><goto>2</goto></answer>
        <answer id="3"><text>К почти очкам</text><goto>3</goto></answer>
      </step>
      <step id="1" end="true">
        <text>Победа</text>
        <score>0</score>
        <success>true</success>
        <answer id="5"><text>Из файла</text><goto>99</goto><condition>S0</condition></answer>
        <answer id="6"><text>Ещё из файла</text><goto>0</goto></answer>
      </step>
      <step id="2" end="True">
        <text>Много очков</text>
        <score>451</score>
      </step>
      <step id="3" end="TRUE">
        <text>Почти</text>
        <score>450</score>
      </step>
    </screens>
  </quest>
</quests>)";

class MiniQuestCatalogBuildTest : public QuestEngineTest {
protected:
    // Naming questName as a quest of the scenario is what lets getQuest find the file to load from
    // the quest's name alone. The result refers to an object the catalog holds, so tests can
    // compare addresses of its steps.
    const IMiniQuest& loadQuest(const std::string& scenario, std::string_view xml,
                                const std::string& questName) {
        addScenario(scenario, std::string(xml), {questName});
        return catalog().getQuest(questName);
    }

    // Chooses the only answer of a step with an empty held list.
    static void choose(const Answer& answer) {
        // The action takes the list by non-const reference, so a named vector is needed. Whatever
        // the action writes to it is dropped on return.
        std::vector<ChangedItemObj> held;
        answer.action(held);
    }
};

// Step 1's own answers (one of them to a step that does not exist) are dropped, so the
// load succeeds.
TEST_F(MiniQuestCatalogBuildTest, EndStepsGetOneFinishingAnswerWhateverTheFileGives) {
    const IMiniQuest& quest = loadQuest("Концы", ENDINGS, "Концовки");
    for (const std::int32_t id : {1, 2, 3}) {
        // Without the trace a failure in the loop would not say which of the three steps it
        // belongs to.
        SCOPED_TRACE(id);
        const MiniStep& step = quest.getStep(id);
        // An ASSERT and not an EXPECT, because front() on an empty vector is undefined behaviour.
        ASSERT_EQ(step.answers.size(), 1U);
        const Answer& answer = step.answers.front();
        // The file gives step 1 the answers 5 and 6, so an id of 1 shows that this answer was made
        // by the build.
        EXPECT_EQ(answer.id, 1);
        EXPECT_EQ(answer.text, "[Закончить квест]");
        // The condition is present but empty. That differs from an ordinary answer without a
        // condition element, which has no value here at all.
        EXPECT_EQ(answer.condition, std::optional<std::string>(""));
    }
}

// The success value is both the expected look of the step and the expected content of the offer,
// so the two cannot drift apart in a case.
struct EndingCase {
    std::int32_t stepId;
    bool expectedSuccess;

    // GoogleTest finds this friend by argument-dependent lookup and uses it in failure messages.
    // Without it the struct would be printed as raw bytes.
    friend void PrintTo(const EndingCase& c, std::ostream* os) { *os << "step " << c.stepId; }
};

// The fixture already supplies the test base class, so WithParamInterface is added just for
// GetParam().
class EndStepOfferTest : public MiniQuestCatalogBuildTest,
                         public ::testing::WithParamInterface<EndingCase> {};

// Success flag, or a score strictly above 450, passes the quest.
TEST_P(EndStepOfferTest, FinishingAnswerOffersToCloseWithTheStepsResult) {
    const IMiniQuest& quest = loadQuest("Концы", ENDINGS, "Концовки");
    const MiniStep& step = quest.getStep(GetParam().stepId);
    EXPECT_EQ(step.ending,
              GetParam().expectedSuccess ? MiniStep::Ending::Success : MiniStep::Ending::Failure)
        << "the reader's look of the ending agrees with the result";
    choose(step.answers.at(0));
    // One offer carrying the result is all that choosing does. The run is not ended and no further
    // step is shown, which is why the other two records must stay empty.
    EXPECT_THAT(services.reader.continueOffers, ElementsAre(GetParam().expectedSuccess));
    EXPECT_TRUE(services.reader.endings.empty());
    EXPECT_TRUE(services.reader.shownSteps.empty());
}

INSTANTIATE_TEST_SUITE_P(Endings, EndStepOfferTest,
                         ::testing::Values(EndingCase{1, true}, EndingCase{2, true},
                                           EndingCase{3, false}));

TEST_F(MiniQuestCatalogBuildTest, EndTextIsFixedWhenTheQuestIsBuilt) {
    // Built while the flag is still false. The reference is kept so that its label can be looked
    // at again after the flag has changed.
    const IMiniQuest& before = loadQuest("До", ENDINGS, "Концовки");
    // This has to come between the two loads: a quest takes its label from the flag's value while
    // it is being built.
    services.startQuest.passed = true;
    const std::string after = R"(<quests><quest name="После"><screens>
      <step id="0"><text>Начало</text><answer id="1"><text>Вперёд</text><goto>-1</goto></answer></step>
      <step id="1" end="true"><text>Конец</text></step>
    </screens></quest></quests>)";
    // A new scenario and quest name force a new build here. Asking for the first quest again would
    // give back the one already built.
    const IMiniQuest& later = loadQuest("После", after, "После");

    // The static function follows the flag as it is now, so it agrees with the quest built just
    // before.
    EXPECT_EQ(MiniQuestCatalog::getEndStepText(), "[Вернуться в башню]");
    EXPECT_EQ(later.getStep(1).answers.at(0).text, "[Вернуться в башню]");
    // The unfinished-branch step takes its label from the same moment.
    const MiniStep& start = later.getStartStep();
    EXPECT_EQ(start.ending, MiniStep::Ending::None);
    // The goto of -1 has no step in the file. Choosing the answer is how the test gets hold of the
    // step made for it, through the pointer the fake reader records.
    choose(start.answers.at(0));
    ASSERT_EQ(services.reader.shownSteps.size(), 1U);
    EXPECT_EQ(services.reader.shownSteps[0]->ending, MiniStep::Ending::None)
        << "an unfinished branch ends the run as an error, not as an ending";
    EXPECT_EQ(services.reader.shownSteps[0]->answers.at(0).text, "[Вернуться в башню]");
    // Built while the flag was false: keeps its label for the rest of the run.
    EXPECT_EQ(before.getStep(1).answers.at(0).text, "[Закончить квест]");

    // Turning the flag back changes the text at once, which shows that the function works it out
    // per call and keeps no copy.
    services.startQuest.passed = false;
    EXPECT_EQ(MiniQuestCatalog::getEndStepText(), "[Закончить квест]");
}

TEST_F(MiniQuestCatalogBuildTest, SuccessfulEndsListOnlySuccessFlaggedEndStepsInFileOrder) {
    // Step 2 has the flag but is no end step, step 5 relies on 500 points without the flag, and
    // step 4 says false, which leaves 7 and 3. Sorting by id would give 3 and 7, so the expected
    // order tells file order from numeric order.
    addScenario("Лес", R"(<quests>
  <quest name="Много концов">
    <screens>
      <step id="0"><text>Начало</text>
        <answer id="1"><text>а</text><goto>7</goto></answer>
        <answer id="2"><text>б</text><goto>3</goto></answer>
        <answer id="3"><text>в</text><goto>5</goto></answer>
        <answer id="4"><text>г</text><goto>2</goto></answer>
      </step>
      <step id="7" end="true"><success>TRUE</success></step>
      <step id="2"><success>true</success><answer id="1"><text>д</text><goto>3</goto></answer></step>
      <step id="5" end="true"><score>500</score></step>
      <step id="3" end="true"><success>True</success></step>
      <step id="4" end="true"><success>false</success></step>
    </screens>
  </quest>
  <quest name="Без побед">
    <screens>
      <step id="0"><answer id="1"><text>Конец</text><goto>1</goto></answer></step>
      <step id="1" end="true"><score>1000</score></step>
    </screens>
  </quest>
</quests>)",
                {"Много концов", "Без побед"});
    // The endings are recorded while a scenario is built and asking for them does not load
    // anything, so the load must come first.
    catalog().loadScenarioQuests("Лес");

    EXPECT_EQ(catalog().getSuccessfulEndsOfQuest("Много концов"),
              (std::vector<std::int32_t>{7, 3}));
    // A quest that was built but has no flagged ending gives an empty list, not an absent one. Its
    // end step has 1000 points, enough to pass the quest, yet the score does not put it on the
    // list.
    const auto none = catalog().getSuccessfulEndsOfQuest("Без побед");
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

// Three answers have a negative goto: -1 and -5 in step 0, and -1 again in step 1. The repeated -1
// checks whether equal targets share a step, and -5 checks that other negative numbers are treated
// the same way.
constexpr std::string_view UNFINISHED = R"(<quests>
  <quest name="Черновик">
    <screens>
      <step id="0"><text>Начало</text>
        <answer id="1"><text>Недописано раз</text><goto>-1</goto></answer>
        <answer id="2"><text>Готово</text><goto>1</goto></answer>
        <answer id="3"><text>Недописано два</text><goto>-5</goto></answer>
      </step>
      <step id="1"><text>Дальше</text>
        <answer id="1"><text>Недописано три</text><goto>-1</goto></answer>
      </step>
    </screens>
  </quest>
</quests>)";

TEST_F(MiniQuestCatalogBuildTest, UnwrittenBranchLeadsToItsOwnWorkInProgressStep) {
    const IMiniQuest& quest = loadQuest("Черн", UNFINISHED, "Черновик");
    const MiniStep& start = quest.getStartStep();
    ASSERT_EQ(start.answers.size(), 3U);

    // Answer 1 is left out because it leads to the real step 1. The three records that follow
    // therefore belong to the three unfinished branches, in the order chosen.
    choose(start.answers[0]);
    choose(start.answers[2]);
    choose(quest.getStep(1).answers.at(0));
    ASSERT_EQ(services.reader.shownSteps.size(), 3U);
    for (const MiniStep* shown : services.reader.shownSteps) {
        EXPECT_EQ(shown->id, -999);
        EXPECT_EQ(shown->_description, " (WORK IN PROGRESS) ");
        ASSERT_EQ(shown->answers.size(), 1U);
        EXPECT_EQ(shown->answers[0].id, 1);
        EXPECT_EQ(shown->answers[0].text, "[Закончить квест]");
        EXPECT_EQ(shown->answers[0].condition, std::optional<std::string>(""));
    }
    // Records 0 and 2 both come from a goto of -1 and still differ in address. A step is made per
    // unfinished answer, not per target number, even though the made steps share the id -999.
    EXPECT_NE(services.reader.shownSteps[0], services.reader.shownSteps[1]);
    EXPECT_NE(services.reader.shownSteps[0], services.reader.shownSteps[2]);
    EXPECT_NE(services.reader.shownSteps[1], services.reader.shownSteps[2]);

    // Finishing from a made step ends the run with ERROR straight away. A real end step makes an
    // offer to close instead, so no offer may be recorded here.
    choose(services.reader.shownSteps[0]->answers[0]);
    EXPECT_THAT(services.reader.endings, ElementsAre(QuestEndState::ERROR));
    EXPECT_TRUE(services.reader.continueOffers.empty());

    // The made-up steps are reached only through their answers.
    EXPECT_THROW((void)quest.getStep(-999), GameError);
}

TEST_F(MiniQuestCatalogBuildTest, UnwrittenBranchIsReportedUnderQuestsLogs) {
    const std::string warning =
        "Warning! Не законченный переход (goto < 0). Добавляем шаг завершения для квеста: "
        "Черновик";
    // The same text is registered under two scenario names because a scenario that has been loaded
    // is not built again. The second name allows one build with logs off and another with logs on.
    addScenario("Черн", std::string(UNFINISHED), {"Черновик"});
    // No quest names are given, since this scenario is loaded by its own name and not looked up
    // through a quest.
    addScenario("Черн2", std::string(UNFINISHED), {});

    catalog().loadScenarioQuests("Черн");
    EXPECT_EQ(infoCount(warning), 0U);

    // Must come before the second load, as the warnings are written during the build.
    enableQuestLogs();
    catalog().loadScenarioQuests("Черн2");
    // One warning for each of the gotos -1, -5 and -1. The goto of 1 gives none.
    EXPECT_EQ(infoCount(warning), 3U);
}

TEST_F(MiniQuestCatalogBuildTest, AnswersToOneTargetShareItsStep) {
    const IMiniQuest& quest = loadQuest("Развилка", R"(<quests><quest name="Развилка"><screens>
      <step id="0"><text>Две дороги</text>
        <answer id="1"><text>Левая</text><goto>1</goto></answer>
        <answer id="2"><text>Правая</text><goto>1</goto></answer>
        <answer id="3"><text>Назад</text><goto>0</goto></answer>
      </step>
      <step id="1"><text>Они сошлись</text>
        <answer id="1"><text>Вернуться</text><goto>0</goto></answer>
      </step>
    </screens></quest></quests>)",
                                        "Развилка");
    const MiniStep& start = quest.getStartStep();
    // The three answers lead to steps 1, 1 and 0. Step 1 comes later in the file than the answers
    // that point at it, and the last answer points back at its own step.
    for (const Answer& answer : start.answers) {
        choose(answer);
    }
    choose(quest.getStep(1).answers.at(0));
    // The matcher compares addresses, so a copy of a step with equal contents would fail. The last
    // entry comes from step 1's answer and must be the same start step that the third answer
    // showed.
    EXPECT_THAT(services.reader.shownSteps,
                ElementsAre(&quest.getStep(1), &quest.getStep(1), &start, &start));
}

TEST_F(MiniQuestCatalogBuildTest, StepsAnswersAndTextsComeFromTheFile) {
    // Step 4 stands before step 0, so a start step picked by position would be the wrong one.
    const IMiniQuest& quest = loadQuest("Лес", R"(<quests><quest name="Лес">
  <description>Прогулка</description>
  <screens>
    <step id="4"><text>Поздний шаг</text></step>
    <step id="0"><text>&lt;b&gt;Опушка&lt;/b&gt;</text>
      <answer id="7"><text>Вглубь</text><goto>4</goto><condition>S3 или I1</condition></answer>
      <answer id="2"><text>Стоять</text><goto>0</goto></answer>
    </step>
  </screens>
</quest></quests>)",
                                        "Лес");
    EXPECT_EQ(quest.name(), "Лес");
    EXPECT_EQ(quest.description(), "Прогулка");
    // Without an items element the result is a null pointer and not an empty list, so callers have
    // to check it before use.
    EXPECT_EQ(quest.getItemsDescriptions(), nullptr);
    const MiniStep& start = quest.getStartStep();
    EXPECT_EQ(start.id, 0);
    // The file holds the tags as &lt; and &gt; entities. They are decoded on reading, and the step
    // keeps the tags as part of its text.
    EXPECT_EQ(start._description, "<b>Опушка</b>");
    ASSERT_EQ(start.answers.size(), 2U);
    // Ids 7 and 2 are kept as given and in file order; answers are neither sorted nor renumbered.
    EXPECT_EQ(start.answers[0].id, 7);
    EXPECT_EQ(start.answers[0].text, "Вглубь");
    EXPECT_EQ(start.answers[0].condition, std::optional<std::string>("S3 или I1"));
    EXPECT_EQ(start.answers[1].id, 2);
    EXPECT_FALSE(start.answers[1].condition.has_value());
    EXPECT_EQ(quest.getStep(4)._description, "Поздний шаг");
    // A step with no answers and no end mark is accepted and stays without answers. Finishing
    // answers are added to end steps.
    EXPECT_TRUE(quest.getStep(4).answers.empty());
}

TEST_F(MiniQuestCatalogBuildTest, ItemDescriptionsAreCopiedIntoTheQuest) {
    const IMiniQuest& quest = loadQuest("Склад", R"(<quests><quest name="Склад">
  <screens><step id="0"><text>Полки</text></step></screens>
  <items>
    <item name="Меч" id="1" singular="true"/>
    <item name="Монеты" id="2" text="монет" number="3"/>
  </items>
</quest></quests>)",
                                        "Склад");
    const std::vector<ItemObj>* descriptions = quest.getItemsDescriptions();
    // Stops the test before the pointer is dereferenced below.
    ASSERT_NE(descriptions, nullptr);
    ASSERT_EQ(descriptions->size(), 2U);
    // Attributes the file leaves out print as empty, except Number, which prints as 0. The first
    // item shows this, while the second has number 3 and prints it.
    EXPECT_EQ((*descriptions)[0].toString(),
              "(Text: , Name: Меч, Number: 0, Id: 1, Singular: true, Share: , Hidden: )");
    EXPECT_EQ((*descriptions)[1].toString(),
              "(Text: монет, Name: Монеты, Number: 3, Id: 2, Singular: , Share: , Hidden: )");
}

TEST_F(MiniQuestCatalogBuildTest, GetStepOfAMissingIdFails) {
    const IMiniQuest& quest = loadQuest("Концы", ENDINGS, "Концовки");
    // Compares addresses: the start step is the step with id 0 itself.
    EXPECT_EQ(&quest.getStartStep(), &quest.getStep(0));
    // The file has steps 0 to 3, so 4 is the first id past them. A goto of -1 marks an unfinished
    // branch, but as an id passed to getStep it is just missing.
    EXPECT_THROW((void)quest.getStep(4), GameError);
    EXPECT_THROW((void)quest.getStep(-1), GameError);
}

}  // namespace
}  // namespace inkvale::test
