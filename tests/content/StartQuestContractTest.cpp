// The prequel's reader gives particular steps and answers their roles: step 1 resets the
// opening lines, 20 and 58 store the genre and the gender from the answer texts, 21 enables
// the pass button, 53 reports the answer, 60 shows the nick, and "меня зовут..." opens the
// nick panel. The shipped prequel must offer exactly those.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace inkvale::test
