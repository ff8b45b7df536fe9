// The prequel's reader gives particular steps and answers their roles: step 1 resets the
// opening lines, 20 and 58 store the genre and the gender from the answer texts, 21 enables
// the pass button, 53 reports the answer, 60 shows the nick, and "меня зовут..." opens the
// nick panel. The shipped prequel must offer exactly those.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "quest_engine/ChangedItemObj.h"
#include "quest_engine/ConditionChecker.h"
#include "quest_engine/ItemObj.h"
#include "quest_engine/QuestFileReader.h"

namespace inkvale::test {
namespace {

constexpr const char* START_QUEST_NAME = "Стартовый квест";
constexpr const char* NICK_ANSWER = "меня зовут...";

const std::set<std::string> GENRE_ANSWERS{
    "Мчитесь верхом по прерии", "Маневрируете на космическом истребителе",
    "Натягиваете тетиву эльфийского лука", "Штурмуете средневековый замок",
    "Окровавленный, бежите по мрачному коридору"};
const std::set<std::string> GENDER_ANSWERS{"Парня", "Девушку"};

class StartQuestContractTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path file =
            std::filesystem::path(INKVALE_CONTENT_DIR) / "text" / "Quests" / "StartQuest.xml";
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << "cannot open " << file;
        std::ostringstream text;
        text << in.rdbuf();
        collection = QuestFileReader::read(text.str());
        const auto it = std::find_if(collection.quests.begin(), collection.quests.end(),
                                     [](const QuestObj& q) { return q.name == START_QUEST_NAME; });
        ASSERT_NE(it, collection.quests.end()) << "no quest named " << START_QUEST_NAME;
        quest = &*it;
    }

    const StepObj& step(std::int32_t id) const {
        const auto it = std::find_if(quest->steps.begin(), quest->steps.end(),
                                     [id](const StepObj& s) { return s.id == id; });
        if (it == quest->steps.end()) {
            throw std::runtime_error("the prequel has no step " + std::to_string(id));
        }
        return *it;
    }

    static std::set<std::string> answerTexts(const StepObj& s) {
        std::set<std::string> texts;
        for (const AnswerObj& answer : s.answers) {
            texts.insert(answer.text);
        }
        return texts;
    }

    QuestCollection collection;
    const QuestObj* quest = nullptr;
};

TEST_F(StartQuestContractTest, StepsWithRolesExist) {
    for (const std::int32_t id : {0, 1, 20, 21, 53, 58, 60}) {
        SCOPED_TRACE(id);
        EXPECT_NO_THROW(static_cast<void>(step(id)));
    }
}

TEST_F(StartQuestContractTest, GenreAndGenderStepsOfferExactlyTheStoredAnswers) {
    EXPECT_EQ(answerTexts(step(20)), GENRE_ANSWERS);
    EXPECT_EQ(answerTexts(step(58)), GENDER_ANSWERS);
}

TEST_F(StartQuestContractTest, TheNickIsAskedBeforeItIsShown) {
    int nickAnswers = 0;
    for (const StepObj& s : quest->steps) {
        for (const AnswerObj& answer : s.answers) {
            if (answer.text == NICK_ANSWER) {
                ++nickAnswers;
                EXPECT_EQ(answer.gotoElem, 60) << "step " << s.id;
            }
            if (answer.gotoElem == 60) {
                EXPECT_EQ(answer.text, NICK_ANSWER) << "step " << s.id << " reaches 60 otherwise";
            }
        }
    }
    EXPECT_GT(nickAnswers, 0);
}

TEST_F(StartQuestContractTest, EveryBranchIsWrittenAndEndsExist) {
    bool hasEnd = false;
    for (const StepObj& s : quest->steps) {
        hasEnd = hasEnd || s.isEnd();
        for (const AnswerObj& answer : s.answers) {
            EXPECT_GE(answer.gotoElem, 0) << "unwritten branch at step " << s.id;
        }
    }
    EXPECT_TRUE(hasEnd);
    EXPECT_GE(quest->steps.size(), 60U);
}

// Whether some ending can be reached from step 0 without passing the given step. Every
// answer counts, whatever its condition: a hidden answer is still a way round.
bool endReachableAvoiding(const QuestObj& quest, std::int32_t avoided) {
    std::map<std::int32_t, const StepObj*> byId;
    for (const StepObj& s : quest.steps) {
        byId[s.id] = &s;
    }
    std::set<std::int32_t> seen;
    std::vector<std::int32_t> open{0};
    while (!open.empty()) {
        const std::int32_t id = open.back();
        open.pop_back();
        const auto it = byId.find(id);
        if (id == avoided || it == byId.end() || !seen.insert(id).second) {
            continue;
        }
        if (it->second->isEnd()) {
            return true;
        }
        for (const AnswerObj& answer : it->second->answers) {
            open.push_back(answer.gotoElem);
        }
    }
    return false;
}

// The avatar needs both the genre and the gender, the nick is asked once, and the skip
// button must become available: no route to the reading room may go round those steps.
TEST_F(StartQuestContractTest, EveryRouteToAnEndingPassesTheStepsWithRoles) {
    for (const std::int32_t id : {1, 20, 21, 53, 58, 60}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(endReachableAvoiding(*quest, id))
            << "an ending is reached without step " << id;
    }
}

TEST(StartQuestRoutes, AWayRoundAStepIsFound) {
    const QuestCollection collection = QuestFileReader::read(R"(<quests><quest name="q"><screens>
      <step id="0" end="false"><text>a</text>
        <answer id="1"><text>x</text><goto>1</goto></answer>
        <answer id="2"><text>y</text><goto>2</goto><condition>S5</condition></answer></step>
      <step id="1" end="false"><text>b</text>
        <answer id="1"><text>x</text><goto>2</goto></answer></step>
      <step id="2" end="true"><text>c</text><success>true</success></step>
    </screens><items/></quest></quests>)");
    const QuestObj& quest = collection.quests.at(0);
    EXPECT_TRUE(endReachableAvoiding(quest, 1)) << "the hidden answer of step 0 goes round 1";
    EXPECT_FALSE(endReachableAvoiding(quest, 2)) << "step 2 is the only ending";
}

// What a run has been through: the steps passed (a condition only asks whether a step was
// passed) and the items held, by name.
struct RunState {
    std::int32_t step = 0;
    std::set<std::int32_t> passed;
    std::map<std::string, std::int32_t> held;

    friend bool operator<(const RunState& a, const RunState& b) {
        return std::tie(a.step, a.passed, a.held) < std::tie(b.step, b.passed, b.held);
    }
};

// The item changes of an answer, as the prequel uses them: a singular item is held or not,
// a counted one adds up.
std::map<std::string, std::int32_t> afterItems(std::map<std::string, std::int32_t> held,
                                               const AnswerObj& answer,
                                               std::span<const ItemObj> descriptions) {
    if (!answer.items) {
        return held;
    }
    for (const ChangedItemObj& change : *answer.items) {
        const auto description =
            std::find_if(descriptions.begin(), descriptions.end(),
                         [&change](const ItemObj& item) { return item.name == change.name; });
        const bool singular = description != descriptions.end() && description->isSingular();
        std::int32_t& number = held[change.name];
        number = singular ? (change.number > 0 ? 1 : 0) : number + change.number;
        if (number <= 0) {
            held.erase(change.name);
        }
    }
    return held;
}

// The step ids the conditions of a quest ask about ("S12", "!S7").
std::set<std::int32_t> stepsAskedAbout(const QuestObj& quest) {
    std::set<std::int32_t> asked;
    for (const StepObj& s : quest.steps) {
        for (const AnswerObj& answer : s.answers) {
            const std::string condition = answer.condition.value_or("");
            for (std::size_t i = 0; i < condition.size(); ++i) {
                std::size_t digits = i + 1;
                while (digits < condition.size() && condition[digits] >= '0' &&
                       condition[digits] <= '9') {
                    ++digits;
                }
                if (condition[i] == 'S' && digits > i + 1) {
                    asked.insert(std::stoi(condition.substr(i + 1, digits - i - 1)));
                }
            }
        }
    }
    return asked;
}

// Every screen shown a second time on some run, outside the given steps, as "id (after
// step, by answer)". For each screen, every state a run can be in is walked with the
// reader's own conditions; a state keeps only what a condition asks about, the items held,
// and whether that screen was passed, which keeps the walk small and exact.
std::vector<std::string> screensShownTwice(const QuestObj& quest,
                                           const std::set<std::int32_t>& mayRepeat) {
    std::map<std::int32_t, const StepObj*> byId;
    for (const StepObj& s : quest.steps) {
        byId[s.id] = &s;
    }
    const std::span<const ItemObj> descriptions =
        quest.itemsDescriptions ? std::span<const ItemObj>(*quest.itemsDescriptions)
                                : std::span<const ItemObj>();
    const std::set<std::int32_t> asked = stepsAskedAbout(quest);
    std::set<std::string> found;
    for (const auto& [screen, unused] : byId) {
        if (mayRepeat.contains(screen)) {
            continue;
        }
        std::set<std::int32_t> kept = asked;
        kept.insert(screen);
        std::set<RunState> seen;
        std::vector<RunState> open{RunState{
            0, kept.contains(0) ? std::set<std::int32_t>{0} : std::set<std::int32_t>{}, {}}};
        while (!open.empty()) {
            RunState state = open.back();
            open.pop_back();
            const auto it = byId.find(state.step);
            if (it == byId.end() || !seen.insert(state).second) {
                continue;
            }
            const std::vector<std::int32_t> passed(state.passed.begin(), state.passed.end());
            std::vector<ChangedItemObj> held;
            for (const auto& [name, number] : state.held) {
                held.emplace_back(name, number);
            }
            for (const AnswerObj& answer : it->second->answers) {
                if (!ConditionChecker::checkCondition(answer.condition.value_or(""), passed, held,
                                                      descriptions)) {
                    continue;
                }
                if (answer.gotoElem == screen && state.passed.contains(screen)) {
                    found.insert(std::to_string(screen) + " (after step " +
                                 std::to_string(state.step) + ", by «" + answer.text + "»)");
                    continue;
                }
                RunState next{answer.gotoElem, state.passed,
                              afterItems(state.held, answer, descriptions)};
                if (kept.contains(answer.gotoElem)) {
                    next.passed.insert(answer.gotoElem);
                }
                open.push_back(std::move(next));
            }
        }
    }
    return {found.begin(), found.end()};
}

// A screen read twice on one run tells its news twice: the fields introduced again, the pen
// found again while it is in the hand. Only a fall replays the dark: the fall itself (13),
// the wake-up (1), the shout and its echo (3, 8) for a player who has not met Клякса yet,
// and her answer to the call (69) after a second fall.
TEST_F(StartQuestContractTest, OnlyAFallShowsAScreenTwice) {
    EXPECT_THAT(screensShownTwice(*quest, {1, 3, 8, 13, 69}), ::testing::IsEmpty());
}

TEST(StartQuestRoutes, AScreenShownAgainIsFoundThroughConditionsAndItems) {
    const QuestCollection collection = QuestFileReader::read(R"(<quests><quest name="q"><screens>
      <step id="0" end="false"><text>a</text>
        <answer id="1"><text>take</text><goto>1</goto>
          <items><item name="pen" number="1"/></items></answer>
        <answer id="2"><text>leave</text><goto>3</goto></answer></step>
      <step id="1" end="false"><text>b</text>
        <answer id="1"><text>back</text><goto>0</goto><condition>I1</condition></answer>
        <answer id="2"><text>on</text><goto>2</goto></answer></step>
      <step id="2" end="false"><text>c</text>
        <answer id="1"><text>again</text><goto>1</goto><condition>!S1</condition></answer>
        <answer id="2"><text>end</text><goto>3</goto></answer></step>
      <step id="3" end="true"><text>d</text><success>true</success></step>
    </screens><items><item name="pen" number="0" id="1" singular="true" text=""/></items>
    </quest></quests>)");
    const QuestObj& quest = collection.quests.at(0);
    // Step 1's way back to 0 shows only with the pen, which taking it at 0 gives, and the
    // pen taken again shows 1 again; step 2's way to 1 only before 1 was passed, and 2 is
    // reached only through 1.
    EXPECT_THAT(
        screensShownTwice(quest, {}),
        ::testing::ElementsAre("0 (after step 1, by «back»)", "1 (after step 0, by «take»)"));
    EXPECT_THAT(screensShownTwice(quest, {0, 1}), ::testing::IsEmpty());
}

}  // namespace
}  // namespace inkvale::test
