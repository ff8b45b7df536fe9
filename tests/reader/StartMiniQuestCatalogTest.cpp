/*
 * Checks how the start quest catalogue turns quest XML into steps and answers, and how it fails on
 * bad input. Three tests work on a small inline quest, two of them on edited copies of it, and the
 * last reads the shipped prequel from the content directory. Tests that look inside a quest cast
 * the result of getQuest to MiniQuestImpl by reference, so another type would throw std::bad_cast
 * rather than give a null pointer.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/Process.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/MiniQuestImpl.h"
#include "quest_engine/QuestFileError.h"
#include "reader/StartMiniQuestCatalog.h"
#include "reader/StartQuestTexts.h"

namespace inkvale::test {
namespace {

// Holds one case of each kind the catalogue completes: step 1 is an end step with no answers of
// its own, and answer 2 of step 0 goes to -1, a branch not yet written. The tests below cut and
// replace parts of this text by searching for exact tags and names, so changing those here means
// changing the searches too.
constexpr std::string_view SMALL_PREQUEL = R"(<quests>
  <quest name="Стартовый квест">
    <description>Проверочная предыстория</description>
    <screens>
      <step id="0" end="false">
        <text>Темно.</text>
        <answer id="1"><text>Дальше</text><goto>1</goto></answer>
        <answer id="2"><text>Не дописано</text><goto>-1</goto></answer>
      </step>
      <step id="1" end="true">
        <text>Башня.</text>
        <success>true</success>
      </step>
    </screens>
  </quest>
</quests>)";

TEST(StartMiniQuestCatalogTest, EndStepsAndUnwrittenBranchesGetThePrequelsOwnAnswers) {
    Process process;
    const StartMiniQuestCatalog catalog(SMALL_PREQUEL);
    const auto& quest =
        dynamic_cast<const MiniQuestImpl&>(catalog.getQuest(StartQuestTexts::QUEST_NAME));
    const MiniStep& end = quest.getStep(1);
    // The XML gives step 1 no answer, so this one comes from the catalogue. The assertion on the
    // count must hold before index 0 is read.
    ASSERT_EQ(end.answers.size(), 1U);
    EXPECT_EQ(end.answers[0].id, 1);
    EXPECT_EQ(end.answers[0].text, "Начать свою историю!");
    EXPECT_EQ(end.ending, MiniStep::Ending::Success);
    ASSERT_EQ(quest.unfinishedSteps.size(), 1U);
    EXPECT_EQ(quest.unfinishedSteps[0]->answers.at(0).text, "Закончить квест");
}

TEST(StartMiniQuestCatalogTest, BrokenFilesFailWithWhatIsWrong) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    std::string missingGoto(SMALL_PREQUEL);
    // The searched tag is 14 characters long (6 + 1 + 7), and its first match is in answer 1 of
    // step 0. The quest has only steps 0 and 1, so 9 leads nowhere.
    missingGoto.replace(missingGoto.find("<goto>1</goto>"), 14, "<goto>9</goto>");
    std::string twice(SMALL_PREQUEL);
    const std::size_t quest = twice.find("<quest ");
    // The 8 is the length of the closing tag, so the copied span runs through its last character.
    // The space in the opening search and the bracket in this one keep both from matching the
    // outer quests element.
    const std::size_t questEnd = twice.find("</quest>") + 8;
    twice.insert(questEnd, twice.substr(quest, questEnd - quest));
    const Case cases[] = {
        {"missing goto target", missingGoto, "Trying to find 9 elem"},
        {"a quest twice", twice, "Repeated quest name in the start quest file: Стартовый квест"},
        {"malformed", "<quests><quest", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Process process;
        try {
            StartMiniQuestCatalog catalog(c.text);
            ADD_FAILURE() << "built";
        } catch (const std::exception& failure) {
            // A substring is enough here, so the exception may say more around the expected words.
            EXPECT_NE(std::string(failure.what()).find(c.message), std::string::npos)
                << failure.what();
        }
    }
}

TEST(StartMiniQuestCatalogTest, AMissingPrequelQuestIsNamed) {
    Process process;
    std::string renamed(SMALL_PREQUEL);
    // The length is counted in bytes, not letters: in UTF-8 the 14 Cyrillic letters and the space
    // take 29.
    renamed.replace(renamed.find("Стартовый квест"), std::string_view("Стартовый квест").size(),
                    "Другой");
    // Building succeeds without the prequel's name; only the lookup below throws.
    const StartMiniQuestCatalog catalog(renamed);
    try {
        static_cast<void>(catalog.getQuest(StartQuestTexts::QUEST_NAME));
        ADD_FAILURE() << "found";
    } catch (const GameError& failure) {
        EXPECT_STREQ(failure.what(),
                     "Not found quest with nameme Стартовый квест in the list of quests.");
    }
}

// What the start reader hooks into must stay in the shipped prequel, whoever edits its text.
TEST(StartMiniQuestCatalogTest, TheShippedPrequelKeepsTheStepsAndAnswersTheReaderReadsFrom) {
    Process process;
    std::ifstream in(std::string(INKVALE_CONTENT_DIR) + "/text/Quests/StartQuest.xml");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const StartMiniQuestCatalog catalog(text);
    const auto& quest =
        dynamic_cast<const MiniQuestImpl&>(catalog.getQuest(StartQuestTexts::QUEST_NAME));
    for (const std::int32_t id : {0, 1, 20, 21, 53, 58, 60}) {
        EXPECT_TRUE(quest.gameSteps.contains(id)) << "step " << id;
    }
    const auto answers = [&quest](std::int32_t id) {
        std::vector<std::string> texts;
        for (const Answer& answer : quest.getStep(id).answers) {
            texts.push_back(answer.text);
        }
        // Sorting makes the comparison independent of the order in the file, while a missing,
        // extra or reworded answer still fails. Expected lists must be in byte order too, which is
        // why `genres` is sorted as well.
        std::sort(texts.begin(), texts.end());
        return texts;
    };
    std::vector<std::string> genres = {
        "Мчитесь верхом по прерии", "Маневрируете на космическом истребителе",
        "Натягиваете тетиву эльфийского лука", "Штурмуете средневековый замок",
        "Окровавленный, бежите по мрачному коридору"};
    std::sort(genres.begin(), genres.end());
    EXPECT_EQ(answers(20), genres);
    EXPECT_EQ(answers(58), (std::vector<std::string>{"Девушку", "Парня"}));
    bool nickAnswer = false;
    bool ending = false;
    // Both flags build up over all steps, so one matching answer and one ending anywhere in the
    // quest are enough.
    for (const auto& [id, step] : quest.gameSteps) {
        ending = ending || step->ending != MiniStep::Ending::None;
        for (const Answer& answer : step->answers) {
            nickAnswer = nickAnswer || answer.text == "меня зовут...";
        }
    }
    EXPECT_TRUE(nickAnswer) << "an answer \"меня зовут...\" opens the nick panel";
    EXPECT_TRUE(ending);
}

}  // namespace
}  // namespace inkvale::test
