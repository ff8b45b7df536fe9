/*
 * Holds questlint's warning about overlong words to what the reader really lays out. The same two
 * strings, one for the story and one for an answer, go into quest XML that the reader opens and
 * into quest objects that LongWordCheck examines. One test compares the widths, fonts and sizes
 * the two sides use. The other takes the size named in the warning and lays the story out just
 * below it and at it. Broken words are read from the latest layout, so a changed font size needs a
 * frame before it is checked.
 */
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ReaderSceneFixture.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/textlayout/TextLayoutPass.h"
#include "questlint/LongWordCheck.h"
#include "reader/QuestTextSizeSetting.h"

namespace inkvale::test {
namespace {

constexpr std::string_view LONG_WORD_SCENARIO = "ДЛИННОЕ СЛОВО";

// A 45-letter word in the story text, and one in an answer.
const std::string WORD = "переглядываютсяпереглядываютсяпереглядываются";
const std::string STORY = "Надпись на борту гласит: " + WORD + ". Больше ничего.";
// Built from WORD during static initialisation, so WORD has to stay defined above it in this file.
const std::string ANSWER = "Крикнуть " + WORD;

// questlint mirrors the reader's text areas, since it links no scene code; these tests hold
// the mirror to the shipped reader scene, laid out headless with the real fonts.
class ReaderLongWordTest : public ReaderSceneTest {
protected:
    // STORY and ANSWER are pasted into the XML unescaped, so neither may contain an ampersand or
    // an opening angle bracket.
    ReaderLongWordTest() {
        services.files.texts[std::string(LONG_WORD_SCENARIO)] =
            "<quests><quest name=\"long\"><screens><step id=\"0\"><text>" + STORY +
            "</text><answer id=\"1\"><text>" + ANSWER +
            "</text><goto>1</goto></answer><answer id=\"2\"><text>Промолчать</text><goto>1</goto>"
            "</answer></step><step id=\"1\" end=\"true\"><text>Конец.</text></step>"
            "</screens></quest></quests>";
        // The base constructor assigns the whole owners map. It has run by now, so this entry is
        // added to the map and not wiped by it.
        services.lookup.owners["long"] = std::string(LONG_WORD_SCENARIO);
    }

    [[nodiscard]] Text& answerLabel(std::size_t index) const {
        return *reader().buttons().at(index)->findChild("Text")->get<Text>();
    }
    // A missing layout fails the test but does not stop it, so the static empty list gives the
    // returned reference something that outlives the call.
    static const std::vector<BrokenWord>& brokenIn(Text& label) {
        const TextLayoutResult* result = TextLayoutPass::result(label);
        EXPECT_NE(result, nullptr) << "the label was not laid out";
        static const std::vector<BrokenWord> none;
        return result != nullptr ? result->brokenWords : none;
    }

    // What questlint says about the quest above.
    std::vector<Diagnostic> lint() {
        // Only the long story and the long answer are copied here, without the short answer and
        // the end step, so the two findings expected below are one for each long text.
        QuestObj quest;
        quest.name = "long";
        StepObj step;
        step.text = STORY;
        AnswerObj answer;
        answer.id = 1;
        answer.text = ANSWER;
        step.answers.push_back(answer);
        quest.steps.push_back(step);
        std::vector<Diagnostic> found;
        LongWordCheck(metrics).check(quest, found);
        return found;
    }
};

TEST_F(ReaderLongWordTest, TheReadersTextAreasAreTheOnesQuestlintMeasures) {
    open("long");
    EXPECT_FLOAT_EQ(element("Description Text").localRect().width, LongWordCheck::STORY_WIDTH);
    EXPECT_EQ(story().font, Text::FontFamily::Serif);
    EXPECT_EQ(QuestTextSizeSetting::MIN_TEXT_SIZE, LongWordCheck::MIN_STORY_SIZE);
    EXPECT_EQ(QuestTextSizeSetting::MAX_TEXT_SIZE, LongWordCheck::MAX_STORY_SIZE);
    const Element& labelElement = *reader().buttons().at(0)->findChild("Text");
    EXPECT_FLOAT_EQ(labelElement.localRect().width, LongWordCheck::ANSWER_WIDTH);
    EXPECT_EQ(answerLabel(0).font, Text::FontFamily::Sans);
    EXPECT_EQ(answerLabel(0).fontSize, LongWordCheck::ANSWER_SIZE);
}

TEST_F(ReaderLongWordTest, QuestlintWarnsFromTheSizeAtWhichTheReaderBreaksTheWord) {
    const std::vector<Diagnostic> found = lint();
    ASSERT_EQ(found.size(), 2U);
    std::smatch size;
    const std::regex from("from text size ([0-9]+) up");
    ASSERT_TRUE(std::regex_search(found[0].message, size, from)) << found[0].message;
    const int first = std::stoi(size[1]);
    EXPECT_NE(found[1].message.find("its button"), std::string::npos) << found[1].message;

    open("long");
    // Without this check a page lacking the word would make the "holds the word whole" expectation
    // pass for nothing.
    ASSERT_NE(story().text.find(WORD), std::string::npos) << story().text;
    // If the warning said "from text size 40 up", first would be 40: the story is laid out at 39,
    // where the word must stay whole, then at 40, where it must break.
    story().fontSize = first - 1;
    game.frames(1);
    EXPECT_TRUE(brokenIn(story()).empty()) << "size " << first - 1 << " holds the word whole";
    story().fontSize = first;
    game.frames(1);
    EXPECT_EQ(brokenIn(story()).size(), 1U) << "size " << first << " breaks it";
    EXPECT_EQ(brokenIn(answerLabel(0)).size(), 1U) << "the long answer's button breaks it";
    EXPECT_TRUE(brokenIn(answerLabel(1)).empty());
}

}  // namespace
}  // namespace inkvale::test
