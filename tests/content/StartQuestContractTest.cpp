// The prequel's reader gives particular steps and answers their roles: step 1 resets the
// opening lines, 20 and 58 store the genre and the gender from the answer texts, 21 enables
// the pass button, 53 reports the answer, 60 shows the nick, and "меня зовут..." opens the
// nick panel. The shipped prequel must offer exactly those.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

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

}  // namespace
}  // namespace inkvale::test
