/*
 * Reads quest XML from string literals with QuestFileReader::read and checks the records that come
 * back, or the QuestFileError when the text is bad. One full fixture serves two tests: one
 * compares the field values, the other the source lines stored beside them. Smaller fixtures cover
 * missing values, the integer range, flag spelling, escaped text and child order. Expected line
 * numbers are worked out from the fixture text by lineOf, both for good records and for failures.
 * The last tests leave the reader aside and check the text forms and the constructor order of the
 * item records.
 */
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuestEngineTest.h"
#include "quest_engine/ChangedItemObj.h"
#include "quest_engine/ItemObj.h"
#include "quest_engine/QuestFileError.h"
#include "quest_engine/QuestFileReader.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

// The 1-based line of the first occurrence of `needle`, so fixtures can be edited freely.
int lineOf(std::string_view text, std::string_view needle) {
    // The line number is one more than the count of newlines before the match. A needle on the
    // first line has none before it and gives 1; in FULL_QUEST the first quest element follows two
    // newlines and gives 3. Since the first match wins, a needle that occurs more than once stands
    // for its earliest place.
    const std::size_t at = text.find(needle);
    EXPECT_NE(at, std::string_view::npos) << needle;
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

constexpr std::string_view FULL_QUEST = R"(<?xml version="1.0" encoding="utf-8"?>
<quests>
  <quest name="Лес">
    <description>Прогулка по лесу</description>
    <screens>
      <step id="0" end="false">
        <img>forest.png</img>
        <text>Вы стоите на опушке.</text>
        <score>12</score>
        <success>false</success>
        <answer id="1">
          <text>Идти дальше</text>
          <goto>2</goto>
          <condition>S1 или I3</condition>
          <items>
            <item name="Меч" number="2"/>
            <item name="Монеты" number="-5"/>
          </items>
        </answer>
        <answer id="4">
          <text>Назад</text>
          <goto>-1</goto>
        </answer>
      </step>
      <step id="2" end="TRUE">
        <text>Конец</text>
        <score>451</score>
        <success>True</success>
      </step>
    </screens>
    <items>
      <item name="Меч" number="1" id="3" singular="true" text="шт" share="false" hidden="True"/>
      <item name="Монеты" number="7" id="4" text="монет" accusative="все монеты" units="монету|монеты|монет"/>
    </items>
  </quest>
  <quest name="Поле">
    <description>Второй</description>
    <screens>
      <step id="0"><text>Поле</text></step>
    </screens>
  </quest>
</quests>
)";

// Walks the whole fixture in file order. The ASSERT checks on sizes and presence end the test
// early, so the indexing and dereferencing after them is reached only when the element exists.
TEST(QuestFileReaderTest, EveryElementAndAttributeLandsInItsField) {
    const QuestCollection collection = QuestFileReader::read(FULL_QUEST);
    ASSERT_EQ(collection.quests.size(), 2U);
    const QuestObj& quest = collection.quests[0];
    EXPECT_EQ(quest.name, "Лес");
    EXPECT_EQ(quest.description, "Прогулка по лесу");
    ASSERT_EQ(quest.steps.size(), 2U);

    const StepObj& start = quest.steps[0];
    EXPECT_EQ(start.id, 0);
    // Flags are stored as the text that was written, not as booleans. Their meaning is worked out
    // later by the predicates, as with isEnd on the second step, whose attribute is "TRUE".
    EXPECT_EQ(start.end, "false");
    EXPECT_EQ(start.img, "forest.png");
    EXPECT_EQ(start.text, "Вы стоите на опушке.");
    EXPECT_EQ(start.score, 12);
    EXPECT_EQ(start.success, "false");
    ASSERT_EQ(start.answers.size(), 2U);

    const AnswerObj& forward = start.answers[0];
    EXPECT_EQ(forward.id, 1);
    EXPECT_EQ(forward.text, "Идти дальше");
    EXPECT_EQ(forward.gotoElem, 2);
    EXPECT_EQ(forward.condition, "S1 или I3");
    ASSERT_TRUE(forward.items.has_value());
    // An answer's items become name and number pairs in file order. The sign is kept, so -5 stays
    // a negative change. These are a different record type from the quest's own items element,
    // which fills itemsDescriptions.
    EXPECT_EQ(*forward.items, (std::vector<ChangedItemObj>{{"Меч", 2}, {"Монеты", -5}}));

    const AnswerObj& back = start.answers[1];
    EXPECT_EQ(back.id, 4);
    // A negative target is an ordinary integer to the reader and comes through as -1. This answer
    // also has no condition or items element, and both are then absent instead of empty.
    EXPECT_EQ(back.gotoElem, -1);
    EXPECT_FALSE(back.condition.has_value());
    EXPECT_FALSE(back.items.has_value());

    const StepObj& end = quest.steps[1];
    EXPECT_EQ(end.id, 2);
    EXPECT_TRUE(end.isEnd());
    EXPECT_TRUE(end.isSuccress());
    EXPECT_EQ(end.score, 451);
    EXPECT_TRUE(end.answers.empty());

    ASSERT_TRUE(quest.itemsDescriptions.has_value());
    ASSERT_EQ(quest.itemsDescriptions->size(), 2U);
    const ItemObj& sword = (*quest.itemsDescriptions)[0];
    EXPECT_EQ(sword.name, "Меч");
    EXPECT_EQ(sword.number, 1);
    EXPECT_EQ(sword.id, 3);
    EXPECT_EQ(sword.singular, "true");
    EXPECT_EQ(sword.text, "шт");
    EXPECT_EQ(sword.share, "false");
    EXPECT_EQ(sword.hidden, "True");
    const ItemObj& coins = (*quest.itemsDescriptions)[1];
    EXPECT_EQ(coins.name, "Монеты");
    EXPECT_EQ(coins.number, 7);
    EXPECT_EQ(coins.id, 4);
    EXPECT_EQ(coins.text, "монет");
    // The coins item omits the three flag attributes that the sword has, while the sword omits the
    // two word forms that the coins have. Between them each of these five optional attributes is
    // seen both present and absent.
    EXPECT_FALSE(coins.singular.has_value());
    EXPECT_FALSE(coins.share.has_value());
    EXPECT_FALSE(coins.hidden.has_value());
    EXPECT_EQ(coins.accusative, "все монеты");
    EXPECT_EQ(coins.units, "монету|монеты|монет");
    EXPECT_FALSE(sword.accusative.has_value()) << "the forms are optional";
    EXPECT_FALSE(sword.units.has_value());

    EXPECT_EQ(collection.quests[1].name, "Поле");
    // The second quest has no items element, so its list is absent. A quest with an empty element
    // gets a present, empty list instead.
    EXPECT_FALSE(collection.quests[1].itemsDescriptions.has_value());
}

// Each record carries the line of its own opening tag, and an answer also keeps separate lines for
// its goto, its condition and its items. This lets a later check point at the exact element and
// not just at the answer around it.
TEST(QuestFileReaderTest, RecordsKeepTheLinesTheyCameFrom) {
    const QuestCollection collection = QuestFileReader::read(FULL_QUEST);
    const QuestObj& quest = collection.quests.at(0);
    EXPECT_EQ(quest.sourceLine, lineOf(FULL_QUEST, "<quest name=\"Лес\""));
    EXPECT_EQ(collection.quests.at(1).sourceLine, lineOf(FULL_QUEST, "<quest name=\"Поле\""));
    EXPECT_EQ(quest.steps.at(0).sourceLine, lineOf(FULL_QUEST, "<step id=\"0\""));
    EXPECT_EQ(quest.steps.at(1).sourceLine, lineOf(FULL_QUEST, "<step id=\"2\""));
    const AnswerObj& forward = quest.steps.at(0).answers.at(0);
    EXPECT_EQ(forward.sourceLine, lineOf(FULL_QUEST, "<answer id=\"1\""));
    EXPECT_EQ(forward.gotoLine, lineOf(FULL_QUEST, "<goto>2"));
    EXPECT_EQ(forward.conditionLine, lineOf(FULL_QUEST, "<condition>"));
    // itemLines runs parallel to the answer's items: entry 0 is the line of the sword, entry 1
    // that of the coins. The needles include the number because the same item names appear again
    // in the quest's own list.
    EXPECT_EQ(forward.itemLines,
              (std::vector<int>{lineOf(FULL_QUEST, "<item name=\"Меч\" number=\"2\""),
                                lineOf(FULL_QUEST, "number=\"-5\"")}));
    const AnswerObj& back = quest.steps.at(0).answers.at(1);
    EXPECT_EQ(back.sourceLine, lineOf(FULL_QUEST, "<answer id=\"4\""));
    EXPECT_EQ(back.conditionLine, back.sourceLine);  // no condition: the answer's own line
    EXPECT_EQ(quest.itemsDescriptions->at(0).sourceLine, lineOf(FULL_QUEST, "singular=\"true\""));
    EXPECT_EQ(quest.itemsDescriptions->at(1).sourceLine, lineOf(FULL_QUEST, "text=\"монет\""));
}

// Leaving something out is not an error for the reader. Numbers fall back to 0, plain texts to an
// empty string, and optional fields stay absent. A step without an id therefore looks the same as
// one written with id="0".
TEST(QuestFileReaderTest, MissingValuesReadAsZeroAbsentOrEmpty) {
    const QuestCollection collection = QuestFileReader::read(R"(<quests>
  <quest>
    <screens>
      <step>
        <answer/>
      </step>
      <step id="1"/>
    </screens>
  </quest>
  <quest name="С предметами">
    <items><item/></items>
  </quest>
</quests>)");
    ASSERT_EQ(collection.quests.size(), 2U);
    const QuestObj& bare = collection.quests[0];
    EXPECT_EQ(bare.name, "");
    EXPECT_EQ(bare.description, "");
    EXPECT_FALSE(bare.itemsDescriptions.has_value());
    ASSERT_EQ(bare.steps.size(), 2U);

    const StepObj& step = bare.steps[0];
    EXPECT_EQ(step.id, 0);
    EXPECT_FALSE(step.end.has_value());
    EXPECT_FALSE(step.img.has_value());
    EXPECT_EQ(step.text, "");
    EXPECT_EQ(step.score, 0);
    EXPECT_FALSE(step.success.has_value());
    ASSERT_EQ(step.answers.size(), 1U);
    const AnswerObj& answer = step.answers[0];
    EXPECT_EQ(answer.id, 0);
    EXPECT_EQ(answer.text, "");
    EXPECT_EQ(answer.gotoElem, 0);
    EXPECT_FALSE(answer.condition.has_value());
    EXPECT_FALSE(answer.items.has_value());

    // The second step shows that the 0 above is a fallback and not a position or a fixed value:
    // its written id is read as 1.
    EXPECT_EQ(bare.steps[1].id, 1);
    EXPECT_TRUE(bare.steps[1].answers.empty());

    // This quest has items but no screens, which gives an empty step list. Its single bare item
    // still makes a record, with an empty name, zero numbers and absent optional attributes.
    const QuestObj& withItems = collection.quests[1];
    EXPECT_TRUE(withItems.steps.empty());
    ASSERT_TRUE(withItems.itemsDescriptions.has_value());
    ASSERT_EQ(withItems.itemsDescriptions->size(), 1U);
    const ItemObj& item = withItems.itemsDescriptions->front();
    EXPECT_EQ(item.name, "");
    EXPECT_EQ(item.number, 0);
    EXPECT_EQ(item.id, 0);
    EXPECT_FALSE(item.singular.has_value());
    EXPECT_FALSE(item.text.has_value());
    EXPECT_FALSE(item.share.has_value());
    EXPECT_FALSE(item.hidden.has_value());
}

// Presence follows the element, not its content. Code that reads the list has to tell three states
// apart: absent, present but empty, and filled.
TEST(QuestFileReaderTest, AnEmptyItemsElementOfAQuestIsAnEmptyListNotAbsent) {
    const QuestCollection collection =
        QuestFileReader::read(R"(<quests><quest name="Q"><items/></quest></quests>)");
    ASSERT_TRUE(collection.quests.at(0).itemsDescriptions.has_value());
    EXPECT_TRUE(collection.quests.at(0).itemsDescriptions->empty());
}

// Both ends of the range are accepted, as are a leading plus sign and spaces around the digits, so
// "+3" reads as 3 and " 5 " as 5. One step past the upper end, 2147483648, is among the failing
// cases further down.
TEST(QuestFileReaderTest, IntegersKeepTheirFull32BitRange) {
    const QuestCollection collection = QuestFileReader::read(R"(<quests><quest name="Q"><screens>
  <step id="-2147483648"><score>2147483647</score>
    <answer id="+3"><goto> 5 </goto><items><item name="Монеты" number="-7"/></items></answer>
  </step>
</screens></quest></quests>)");
    const StepObj& step = collection.quests.at(0).steps.at(0);
    // The lowest value is built by subtraction because 2147483648 does not fit in a 32-bit int, so
    // writing it with a minus sign in front would not give a plain int constant.
    EXPECT_EQ(step.id, -2147483647 - 1);
    EXPECT_EQ(step.score, 2147483647);
    EXPECT_EQ(step.answers.at(0).id, 3);
    EXPECT_EQ(step.answers.at(0).gotoElem, 5);
    EXPECT_EQ(step.answers.at(0).items->at(0).number, -7);
}

// One spelling of a flag and the answer that all five predicates are to give for it. Keeping
// absent apart from an empty string matters, since both count as false but are stored differently.
struct FlagCase {
    std::optional<std::string> written;  // absent: the attribute or element is left out
    bool expected;

    // GoogleTest finds this function by argument lookup and uses it to show the case in its
    // output. The quotes make an empty string or a trailing space visible.
    friend void PrintTo(const FlagCase& c, std::ostream* os) {
        *os << (c.written ? "\"" + *c.written + "\"" : std::string("absent"));
    }
};

class QuestFileFlagTest : public ::testing::TestWithParam<FlagCase> {};

// The same flag text in every flag field of the format: the step's "end" attribute and
// "success" element, and the item's "singular", "share" and "hidden" attributes.
TEST_P(QuestFileFlagTest, FlagIsTrueOnlyForTrueInAnyLetterCase) {
    const FlagCase& flag = GetParam();
    // The equals sign and quotes are part of this piece, so it can follow each attribute name as
    // it is. For "True" the step becomes <step id="0" end="True">, and for an absent flag nothing
    // is added after the id.
    const std::string attr = flag.written ? "=\"" + *flag.written + "\"" : std::string();
    const std::string xml =
        "<quests><quest name=\"Q\"><screens><step id=\"0\"" +
        (flag.written ? " end" + attr : std::string()) + ">" +
        (flag.written ? "<success>" + *flag.written + "</success>" : std::string()) +
        "</step></screens><items><item name=\"Меч\"" +
        (flag.written ? " singular" + attr + " share" + attr + " hidden" + attr : std::string()) +
        "/></items></quest></quests>";
    const QuestCollection collection = QuestFileReader::read(xml);
    const StepObj& step = collection.quests.at(0).steps.at(0);
    const ItemObj& item = collection.quests.at(0).itemsDescriptions->at(0);
    // The stored text must equal what was written, including "" and "true " with its trailing
    // space. An absent attribute must stay absent; the predicates then turn that into false.
    EXPECT_EQ(step.end, flag.written);
    EXPECT_EQ(step.isEnd(), flag.expected);
    EXPECT_EQ(step.isSuccress(), flag.expected);
    EXPECT_EQ(item.isSingular(), flag.expected);
    EXPECT_EQ(item.isShare(), flag.expected);
    EXPECT_EQ(item.isHidden(), flag.expected);
}

// Letter case is ignored, but nothing else is forgiven. "true " counts as false because flags are
// not trimmed, unlike the integers, where spaces around the digits are accepted. "1" and "yes" are
// false too, without any failure being raised.
INSTANTIATE_TEST_SUITE_P(Flags, QuestFileFlagTest,
                         ::testing::Values(FlagCase{"true", true}, FlagCase{"True", true},
                                           FlagCase{"TRUE", true}, FlagCase{"tRuE", true},
                                           FlagCase{"1", false}, FlagCase{"yes", false},
                                           FlagCase{"false", false}, FlagCase{"", false},
                                           FlagCase{"true ", false},
                                           FlagCase{std::nullopt, false}));

// Entities and CDATA sections are two ways to write the same markup, and both must arrive as plain
// characters. The texts are not interpreted further, so the tags stay in the string.
TEST(QuestFileReaderTest, RichTextComesThroughUnescaped) {
    const QuestCollection collection = QuestFileReader::read(R"(<quests><quest name="Q">
  <description>&lt;i&gt;Тайна&lt;/i&gt;</description>
  <screens>
    <step id="0"><text>&lt;b&gt;Жирный&lt;/b&gt; и &amp;</text>
      <answer id="1"><text><![CDATA[<b>Да</b>]]></text><goto>1</goto></answer>
    </step>
    <step id="1"><text><![CDATA[<b>Конец</b>]]> и <![CDATA[<i>всё</i>]]></text></step>
  </screens>
</quest></quests>)");
    const QuestObj& quest = collection.quests.at(0);
    EXPECT_EQ(quest.description, "<i>Тайна</i>");
    EXPECT_EQ(quest.steps.at(0).text, "<b>Жирный</b> и &");
    EXPECT_EQ(quest.steps.at(0).answers.at(0).text, "<b>Да</b>");
    // This text is made of three pieces: a CDATA section, the ordinary text between, and a second
    // CDATA section. They have to be joined with the spaces in the middle kept; taking just the
    // first piece would lose the rest.
    EXPECT_EQ(quest.steps.at(1).text, "<b>Конец</b> и <i>всё</i>");
}

// Fields are matched by element name and not by position: the goto comes before the text, and the
// description after the screens. The unknown author and note attributes and the note element are
// skipped without disturbing their neighbours.
TEST(QuestFileReaderTest, ChildElementsMayComeInAnyOrderAndUnknownOnesAreIgnored) {
    const QuestCollection collection = QuestFileReader::read(R"(<quests><quest name="Q" author="я">
  <screens>
    <step id="3" note="черновик">
      <answer id="2"><goto>3</goto><note>потом</note><text>Снова</text></answer>
      <text>Шаг</text>
      <score>5</score>
    </step>
  </screens>
  <description>После шагов</description>
</quest></quests>)");
    const QuestObj& quest = collection.quests.at(0);
    EXPECT_EQ(quest.description, "После шагов");
    const StepObj& step = quest.steps.at(0);
    EXPECT_EQ(step.text, "Шаг");
    EXPECT_EQ(step.score, 5);
    EXPECT_EQ(step.answers.at(0).text, "Снова");
    EXPECT_EQ(step.answers.at(0).gotoElem, 3);
}

// One malformed file and where its failure must point. The name becomes part of the test's name
// through CaseName, so it has to be unique within the table and made of letters, digits and
// underscores.
struct BadFileCase {
    const char* name;
    std::string xml;
    std::string lineMarker;  // the failure's line is the one holding this text
    std::string messagePart;

    // Prints just the name, which keeps the whole XML text out of the test output.
    friend void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }
};

class QuestFileReaderFailureTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(QuestFileReaderFailureTest, FailsWithTheLineOfTheFault) {
    const BadFileCase& bad = GetParam();
    // failureOf hands back a copy, so the failure can be examined after the catch block has ended.
    // An action that does not fail gives an empty optional, and the ASSERT below then stops the
    // test before it is dereferenced.
    const std::optional<QuestFileError> failure =
        failureOf<QuestFileError>([&] { (void)QuestFileReader::read(bad.xml); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->line(), lineOf(bad.xml, bad.lineMarker)) << failure->what();
    EXPECT_THAT(failure->what(), HasSubstr(bad.messagePart));
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, QuestFileReaderFailureTest,
    ::testing::Values(
        BadFileCase{"unquoted_attribute",
                    "<quests>\n<quest name=\"Q\">\n<screens>\n<step id=0>\n</step>\n</screens>\n"
                    "</quest>\n</quests>\n",
                    "<step id=0>", "Malformed XML"},
        BadFileCase{"unclosed_element",
                    "<quests>\n<quest name=\"Q\">\n<screens>\n<step id=\"0\">\n<text>Привет\n"
                    "</step>\n</screens>\n</quest>\n</quests>\n",
                    "</step>", "Malformed XML"},
        BadFileCase{"wrong_root",
                    "<?xml version=\"1.0\"?>\n<quest name=\"Q\">\n<screens/>\n</quest>\n",
                    "<quest name", "<quest>"},
        BadFileCase{"step_id_not_an_integer",
                    "<quests>\n<quest name=\"Q\">\n<screens>\n<step id=\"0\"/>\n<step "
                    "id=\"один\"/>\n</screens>\n</quest>\n</quests>\n",
                    "id=\"один\"", "\"один\""},
        BadFileCase{"step_id_beyond_32_bits",
                    "<quests>\n<quest name=\"Q\">\n<screens>\n<step id=\"2147483648\"/>\n"
                    "</screens>\n</quest>\n</quests>\n",
                    "2147483648", "\"2147483648\""},
        BadFileCase{"goto_not_an_integer",
                    "<quests>\n<quest name=\"Q\">\n<screens>\n<step id=\"0\">\n<answer id=\"1\">\n"
                    "<text>Да</text>\n<goto>1.5</goto>\n</answer>\n</step>\n</screens>\n</quest>\n"
                    "</quests>\n",
                    "<goto>", "\"1.5\""},
        BadFileCase{"score_not_an_integer",
                    "<quests>\n<quest name=\"Q\">\n<screens>\n<step id=\"0\">\n<text>Да</text>\n"
                    "<score>много</score>\n</step>\n</screens>\n</quest>\n</quests>\n",
                    "<score>", "\"много\""},
        BadFileCase{"item_id_not_an_integer",
                    "<quests>\n<quest name=\"Q\">\n<items>\n<item name=\"Меч\" id=\"1\"/>\n<item "
                    "name=\"Щит\" id=\"x2\"/>\n</items>\n</quest>\n</quests>\n",
                    "id=\"x2\"", "\"x2\""}),
    CaseName());

// Text with no root element at all is a failure, not an empty collection. Just the failure's type
// is checked here.
TEST(QuestFileReaderTest, AnEmptyTextIsMalformed) {
    EXPECT_THROW((void)QuestFileReader::read(""), QuestFileError);
}

TEST(FileModelTextFormTest, ChangedItemObjShowsNameAndNumber) {
    EXPECT_EQ(ChangedItemObj("Меч", 2).toString(), "(Name: Меч, Number: 2)");
    EXPECT_EQ(ChangedItemObj("Монеты", -5).toString(), "(Name: Монеты, Number: -5)");
}

// The constructor takes text, name, number, id, singular, share and hidden, in that order.
// Neighbouring arguments have the same type, so a swap would compile; the three flags are given
// different spellings here so that it would show. The accusative and units fields are not part of
// the constructor or of the printed form.
TEST(FileModelTextFormTest, ItemObjConstructorTakesTextFirstAndShowsAllSevenFields) {
    const ItemObj item("монет", "Монеты", 5, 4, "false", "true", "TRUE");
    EXPECT_EQ(item.text, "монет");
    EXPECT_EQ(item.name, "Монеты");
    EXPECT_EQ(item.number, 5);
    EXPECT_EQ(item.id, 4);
    EXPECT_EQ(item.singular, "false");
    EXPECT_EQ(item.share, "true");
    EXPECT_EQ(item.hidden, "TRUE");
    EXPECT_EQ(item.toString(),
              "(Text: монет, Name: Монеты, Number: 5, Id: 4, Singular: false, Share: true, "
              "Hidden: TRUE)");

    // Absent optional values print as nothing after their label, which makes them look the same as
    // empty strings in this form.
    const ItemObj sparse(std::nullopt, "Меч", 0, 9, "true", std::nullopt, std::nullopt);
    EXPECT_EQ(sparse.toString(),
              "(Text: , Name: Меч, Number: 0, Id: 9, Singular: true, Share: , Hidden: )");
}

}  // namespace
}  // namespace inkvale::test
