/*
 * Tests how a condition text decides whether an answer is visible, given the steps passed, the
 * items held and the item descriptions. ConditionChecker normalises the text to "+", "*" and
 * parentheses, splits out the predicates, writes 0 or 1 in place of each and evaluates the result;
 * a nonzero value means visible. A large table checks that outcome end to end through
 * checkCondition, and further tests look at the single stages. Malformed conditions must throw
 * GameError, except for an unreadable item amount, which is logged and replaced by 1.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuestEngineTest.h"
#include "platform/log/RecordingErrorReports.h"
#include "quest_engine/ConditionChecker.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

// The name matters as much as the id: a condition refers to the id, and the description found for
// it supplies the name that is looked up among the held items.
ItemObj counted(std::int32_t id, const std::string& name) {
    return ItemObj("шт", name, 0, id, std::nullopt, std::nullopt, std::nullopt);
}

// The "true" flag makes the item singular, so conditions ask whether it is held and ignore an
// amount.
ItemObj singular(std::int32_t id, const std::string& name) {
    return ItemObj(std::nullopt, name, 0, id, "true", std::nullopt, std::nullopt);
}

// Built once and returned by reference. The order counts because id 2 occurs twice, and "ключ" is
// in lower case so that a held "Ключ" can show that names are compared exactly.
const std::vector<ItemObj>& descriptions() {
    static const std::vector<ItemObj> items{
        counted(2, "Монеты"),
        counted(3, "Стрелы"),
        counted(4, "Факел"),
        counted(7, "Зелье"),
        singular(8, "Меч"),
        counted(21, "Карта"),
        counted(1, "Компас"),
        counted(10, "ключ"),
        // A second description with id 2 is never consulted: the first one wins.
        counted(2, "Подделка"),
    };
    return items;
}

// Inputs of checkCondition plus the expected answer. The name labels the test, while PrintTo shows
// the condition text.
struct ConditionCase {
    const char* name;
    std::string condition;
    std::vector<std::int32_t> stepsPassed;
    std::vector<ChangedItemObj> held;
    bool visible;

    friend void PrintTo(const ConditionCase& c, std::ostream* os) {
        *os << "\"" << c.condition << "\"";
    }
};

class ConditionTableTest : public QuestEngineTest,
                           public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTableTest, DecidesVisibility) {
    const ConditionCase& c = GetParam();
    EXPECT_EQ(ConditionChecker::checkCondition(c.condition, c.stepsPassed, c.held, descriptions()),
              c.visible);
    // An unreadable amount is logged instead of thrown, so an empty log shows that the rows were
    // read without that fallback.
    EXPECT_TRUE(log.errorLines().empty());
}

using Held = std::vector<ChangedItemObj>;
using Steps = std::vector<std::int32_t>;

// A count without an amount means 0, so "I2" passes with an entry of 0 but fails with no entry.
// Negation is not the exact opposite: "!I2" also passes at 0 and fails from 1 on, while "!I2:3"
// passes at 2 and fails at 3. Repeated bangs negate once, so "!!S5" equals "!S5", and a bang after
// the first character is ignored, so "S!5" equals "S5". A bare number is an item id. "S1 или S2 и
// S3" with step 1 passed gives 1+0*0 and is visible; grouped as (1+0)*0 it is hidden.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionTableTest,
    ::testing::Values(
        ConditionCase{"empty", "", {}, {}, true},
        ConditionCase{"only_spaces_and_line_feeds", "  \n \n ", {}, {}, true},
        ConditionCase{"step_passed", "S5", Steps{1, 5}, {}, true},
        ConditionCase{"step_not_passed", "S5", Steps{1, 15}, {}, false},
        ConditionCase{"negated_step_passed", "!S5", Steps{5}, {}, false},
        ConditionCase{"negated_step_never_reached", "!S5", Steps{0, 1}, {}, true},
        ConditionCase{"double_negation_passed", "!!S5", Steps{5}, {}, false},
        ConditionCase{"double_negation_not_passed", "!!S5", {}, {}, true},
        ConditionCase{"inner_bang_passed", "S!5", Steps{5}, {}, true},
        ConditionCase{"inner_bang_not_passed", "S!5", {}, {}, false},
        ConditionCase{"counted_held_zero", "I2", {}, Held{{"Монеты", 0}}, true},
        ConditionCase{"negated_counted_held_zero", "!I2", {}, Held{{"Монеты", 0}}, true},
        ConditionCase{"counted_not_held", "I2", {}, {}, false},
        ConditionCase{"negated_counted_not_held", "!I2", {}, {}, true},
        ConditionCase{"negated_counted_held_one", "!I2", {}, Held{{"Монеты", 1}}, false},
        ConditionCase{"amount_above_held", "I2:3", {}, Held{{"Монеты", 2}}, false},
        ConditionCase{"amount_reached", "I2:3", {}, Held{{"Монеты", 3}}, true},
        ConditionCase{"negated_amount_above_held", "!I2:3", {}, Held{{"Монеты", 2}}, true},
        ConditionCase{"negated_amount_reached", "!I2:3", {}, Held{{"Монеты", 3}}, false},
        ConditionCase{"negated_amount_not_held", "!I2:3", {}, {}, true},
        ConditionCase{"negated_amount_zero_held_zero", "!I2:0", {}, Held{{"Монеты", 0}}, true},
        ConditionCase{"negated_amount_zero_held_two", "!I2:0", {}, Held{{"Монеты", 2}}, false},
        ConditionCase{"or_both_held", "I2 или I3", {}, Held{{"Монеты", 1}, {"Стрелы", 1}}, true},
        ConditionCase{"or_none_held", "I2 или I3", {}, Held{{"Факел", 1}}, false},
        ConditionCase{"and_one_held", "I2 и I3", {}, Held{{"Монеты", 1}}, false},
        ConditionCase{"and_both_held", "I2 и I3", {}, Held{{"Стрелы", 4}, {"Монеты", 1}}, true},
        ConditionCase{"bare_item_number_with_amount", "7:2", {}, Held{{"Зелье", 2}}, true},
        ConditionCase{"bare_item_number_too_few", "7:2", {}, Held{{"Зелье", 1}}, false},
        ConditionCase{"singular_held", "I8", {}, Held{{"Меч", 1}}, true},
        ConditionCase{"singular_not_held", "I8", {}, {}, false},
        ConditionCase{"negated_singular_held", "!I8", {}, Held{{"Меч", 1}}, false},
        ConditionCase{"negated_singular_not_held", "!I8", {}, {}, true},
        ConditionCase{"singular_ignores_amount", "I8:5", {}, Held{{"Меч", 1}}, true},
        ConditionCase{"negated_singular_with_amount", "!I8:5", {}, Held{{"Меч", 1}}, false},
        ConditionCase{"name_matched_exactly", "I10", {}, Held{{"Ключ", 1}}, false},
        ConditionCase{"name_matched_exactly_negated", "!I10", {}, Held{{"Ключ", 1}}, true},
        ConditionCase{"name_matched", "I10", {}, Held{{"ключ", 1}}, true},
        ConditionCase{"first_description_with_the_id", "I2", {}, Held{{"Подделка", 5}}, false},
        ConditionCase{"worked_example", "S12 или (I3:2 и !I4)", Steps{12}, Held{{"Стрелы", 3}},
                      true},
        ConditionCase{"worked_example_inner_false", "S11 или (I3:2 и !I4)", Steps{12},
                      Held{{"Стрелы", 3}, {"Факел", 1}}, false},
        ConditionCase{"bare_numbers_overlap", "21 или 1", {}, Held{{"Компас", 1}}, true},
        ConditionCase{"bare_numbers_overlap_and", "21 или 1 и S5", {}, Held{{"Карта", 1}}, true},
        ConditionCase{"bare_numbers_overlap_first_held",
                      "21 или 1",
                      {},
                      Held{{"Карта", 0}, {"Монеты", 9}},
                      true},
        ConditionCase{"and_binds_tighter", "S1 или S2 и S3", Steps{1}, {}, true},
        ConditionCase{"parentheses_group", "(S1 или S2) и S3", Steps{1}, {}, false},
        ConditionCase{"symbols_and_line_feeds", "S1\n*\n(S2+S3)", Steps{1, 3}, {}, true},
        ConditionCase{"words_without_spaces", "S1иS2", Steps{2}, {}, false},
        ConditionCase{"plus_with_negated_step", "S1+!S2", Steps{2}, {}, false}),
    CaseName());

using ConditionCheckerTest = QuestEngineTest;

TEST_F(ConditionCheckerTest, WorkedExampleStepByStep) {
    const std::string condition = "S12 или (I3:2 и !I4)";
    const std::string fixed = ConditionChecker::getFixedText(condition);
    EXPECT_EQ(fixed, "S12+(I3:2*!I4)");

    std::vector<std::string> predicates;
    // Predicates are cut at operators and parentheses, while the leading "!" and the ":2" stay
    // part of their text.
    for (const ConditionChecker::Predicate& p : ConditionChecker::splitPredicates(fixed)) {
        predicates.push_back(p.text);
    }
    EXPECT_EQ(predicates, (std::vector<std::string>{"S12", "I3:2", "!I4"}));

    const std::vector<std::int32_t> steps{12};
    const std::vector<ChangedItemObj> held{{"Стрелы", 3}};
    // This takes the condition as written and normalises it itself; the result contains "+" and
    // "*" although the input used words.
    const std::string expression =
        ConditionChecker::processPredicates(steps, held, descriptions(), condition);
    // Step 12 was passed, 3 Стрелы cover the required 2, and Факел (id 4) is not held, so the
    // three predicates become 1.
    EXPECT_EQ(expression, "1+(1*1)");
    EXPECT_EQ(ConditionChecker::evaluateString(expression), 2);
    EXPECT_TRUE(ConditionChecker::checkCondition(condition, steps, held, descriptions()));
}

// Two true sides add up to 2, so visibility has to be tested as nonzero; a comparison with 1 would
// hide this answer.
TEST_F(ConditionCheckerTest, OrOfTwoTruePredicatesCountsTwo) {
    const std::vector<ChangedItemObj> held{{"Монеты", 1}, {"Стрелы", 1}};
    const std::string expression =
        ConditionChecker::processPredicates({}, held, descriptions(), "I2 или I3");
    EXPECT_EQ(expression, "1+1");
    EXPECT_EQ(ConditionChecker::evaluateString(expression), 2);
}

// Each predicate is rewritten at its own place. Bare item numbers can be substrings of
// values already written: after "21" of "21+1" becomes "1", the first "1" of the working
// text is no longer the predicate "1".
TEST_F(ConditionCheckerTest, BareItemNumbersAreRewrittenByPosition) {
    // Компас has id 1 and Карта id 21, so holding just one of them shows which place received the
    // 1.
    const std::vector<ChangedItemObj> compass{{"Компас", 1}};
    EXPECT_EQ(ConditionChecker::processPredicates({}, compass, descriptions(), "21 или 1"), "0+1");

    const std::vector<ChangedItemObj> map{{"Карта", 1}};
    EXPECT_EQ(ConditionChecker::processPredicates({}, map, descriptions(), "21 или 1"), "1+0");
    // The same predicate text occurs twice, and both places must be rewritten, not just the first.
    EXPECT_EQ(ConditionChecker::processPredicates({}, map, descriptions(), "1 или 21 или 1"),
              "0+1+0");
    // Where the values land decides visibility: 1+0*0 is visible, 0+1*0 would not be.
    EXPECT_EQ(ConditionChecker::processPredicates({}, map, descriptions(), "21 или 1 и S5"),
              "1+0*0");
    EXPECT_TRUE(ConditionChecker::checkCondition("21 или 1 и S5", {}, map, descriptions()));
}

// Words are recognised without spaces around them, so their order of replacement matters: "или"
// begins with "и", and replacing "и" first would turn it into "*л*".
TEST_F(ConditionCheckerTest, NormalisationReplacesWordsAndDropsSpacing) {
    EXPECT_EQ(ConditionChecker::getFixedText("S1 или S2 и S3"), "S1+S2*S3");
    EXPECT_EQ(ConditionChecker::getFixedText("S1\nили\nS2"), "S1+S2");
    EXPECT_EQ(ConditionChecker::getFixedText("S1иS2илиS3"), "S1*S2+S3");
    EXPECT_EQ(ConditionChecker::getFixedText("  "), "");
    // Only the lower-case words are operators.
    EXPECT_EQ(ConditionChecker::getFixedText("S1 ИЛИ S2 И S3"), "S1ИЛИS2ИS3");
}

struct BadConditionCase {
    const char* name;
    std::string condition;
    // The comparison looks for each part as a substring, so a row can ask for both the faulty
    // predicate and the whole condition.
    std::vector<std::string> messageParts;  // empty: only that it fails

    friend void PrintTo(const BadConditionCase& c, std::ostream* os) {
        *os << "\"" << c.condition << "\"";
    }
};

class BadConditionTest : public QuestEngineTest,
                         public ::testing::WithParamInterface<BadConditionCase> {};

TEST_P(BadConditionTest, FailsWithAGameError) {
    const BadConditionCase& bad = GetParam();
    // Steps 1 and 2 are passed, so in "S1 или Sabc" the left side is already true. The condition
    // must fail all the same: predicates are not skipped once the outcome seems settled.
    const std::vector<std::int32_t> steps{1, 2};
    const std::vector<ChangedItemObj> held{{"Монеты", 1}};
    const std::optional<GameError> failure = failureOf<GameError>([&] {
        (void)ConditionChecker::checkCondition(bad.condition, steps, held, descriptions());
    });
    ASSERT_TRUE(failure.has_value());
    // For rows without parts this loop does nothing, and the fatal check above is the whole test.
    for (const std::string& part : bad.messageParts) {
        EXPECT_THAT(failure->what(), HasSubstr(part));
    }
}

// The item prefix is a capital "I", so "i2" is an error and not item 2. "S1 или" normalises to
// "S1+" and lacks an operand, the shape evaluateString rejects in "1+". "()" has no predicates but
// is not the same as an empty condition, which is visible.
INSTANTIATE_TEST_SUITE_P(
    BadConditions, BadConditionTest,
    ::testing::Values(
        BadConditionCase{"step_id_not_integer", "S1 или Sabc", {"Sabc", "S1 или Sabc"}},
        BadConditionCase{"step_id_empty", "S", {"S"}},
        BadConditionCase{"item_id_not_integer", "I2 и Iх", {"Iх", "I2 и Iх"}},
        BadConditionCase{"item_id_lower_case_letter", "i2", {"i2"}},
        BadConditionCase{"lone_negation", "S1 или !", {"S1 или !"}},
        BadConditionCase{"item_without_description",
                         "S1 или I9",
                         {"Description for item not found by id: 9, condition: S1 или I9"}},
        BadConditionCase{"unclosed_parenthesis", "(S1 или S2", {}},
        BadConditionCase{"unopened_parenthesis", "S1 или S2)", {}},
        BadConditionCase{"missing_right_operand", "S1 или", {}},
        BadConditionCase{"missing_left_operand", "и S1", {}},
        BadConditionCase{"empty_parentheses", "()", {}}),
    CaseName());

// The message gives the bare id 9, without the negation and the amount, followed by the condition
// as it was written.
TEST_F(ConditionCheckerTest, ItemWithoutDescriptionGivesTheExactMessage) {
    const std::optional<GameError> failure = failureOf<GameError>(
        [] { (void)ConditionChecker::checkCondition("!I9:2", {}, {}, descriptions()); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_STREQ(failure->what(), "Description for item not found by id: 9, condition: !I9:2");
}

TEST_F(ConditionCheckerTest, AmountThatIsNotAnIntegerIsLoggedAndCountsAsOne) {
    // With none held an amount of 1 hides the answer; an amount of 0 would show it.
    EXPECT_FALSE(ConditionChecker::checkCondition(
        "I3:x", {}, std::vector<ChangedItemObj>{{"Стрелы", 0}}, descriptions()));
    // Fatal, because the next line indexes the first entry.
    ASSERT_EQ(log.errorLines().size(), 1U);
    EXPECT_EQ(log.errorLines()[0], "Can't convert token in predicate: I3:x, token: x");
    // A logged error also goes out as one report, with the event name "error" and the same text
    // under "message".
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports()[0].eventName, "error");
    EXPECT_EQ(reports().reports()[0].parameters.at("message"),
              "Can't convert token in predicate: I3:x, token: x");

    // One held meets the substituted amount of 1. Together with the call above, this pins the
    // fallback: 0 held hides the answer, 1 held shows it.
    EXPECT_TRUE(ConditionChecker::checkCondition(
        "I3:x", {}, std::vector<ChangedItemObj>{{"Стрелы", 1}}, descriptions()));
}

// The expected amount, and whether reading it had to fall back and log an error.
struct AmountCase {
    std::string predicate;
    std::int32_t amount;
    bool logged;

    friend void PrintTo(const AmountCase& c, std::ostream* os) {
        *os << "\"" << c.predicate << "\"";
    }
};

class AmountTest : public QuestEngineTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(AmountTest, ReadsTheTextAfterTheFirstColon) {
    EXPECT_EQ(ConditionChecker::getAmountOfItemFromPredicat(GetParam().predicate),
              GetParam().amount);
    // Checks the quiet rows too: a missing amount gives 0 and must not be logged as an error.
    EXPECT_EQ(log.errorLines().size(), GetParam().logged ? 1U : 0U);
    if (GetParam().logged) {
        EXPECT_THAT(log.errorLines()[0], HasSubstr(GetParam().predicate));
    }
}

// No colon means 0, but a colon with nothing readable after it means 1 and a log line. The text
// after the first colon is read as a whole, so "I3:2:5" tries "2:5" and falls back to 1 instead of
// giving 2. Negative amounts are accepted, as in "3:-1".
INSTANTIATE_TEST_SUITE_P(Amounts, AmountTest,
                         ::testing::Values(AmountCase{"I3:2", 2, false}, AmountCase{"I3", 0, false},
                                           AmountCase{"!I3:10", 10, false},
                                           AmountCase{"3:-1", -1, false},
                                           AmountCase{"I3:0", 0, false}, AmountCase{"I3:", 1, true},
                                           AmountCase{"I3:2:5", 1, true},
                                           AmountCase{"I3:много", 1, true}));

struct ReplaceCase {
    std::string source;
    std::string find;
    std::string replacement;
    std::string expected;

    friend void PrintTo(const ReplaceCase& c, std::ostream* os) {
        *os << "\"" << c.source << "\" \"" << c.find << "\"";
    }
};

class ReplaceFirstOccurrenceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceFirstOccurrenceTest, ReplacesOnlyTheFirstOccurrence) {
    EXPECT_EQ(ConditionChecker::replaceFirstOccurrence(GetParam().source, GetParam().find,
                                                       GetParam().replacement),
              GetParam().expected);
}

// A missing search text leaves the source unchanged, and an empty replacement deletes the match.
// In "Меч и щит" the separate "и" comes first and is replaced, while the one inside "щит" stays.
// That row also swaps a multi-byte UTF-8 letter for a single byte, so the text around it must
// survive a change of length.
INSTANTIATE_TEST_SUITE_P(
    Replacements, ReplaceFirstOccurrenceTest,
    ::testing::Values(ReplaceCase{"S1+S1", "S1", "1", "1+S1"},
                      ReplaceCase{"S12+(I3:2*!I4)", "I3:2", "1", "S12+(1*!I4)"},
                      ReplaceCase{"0+1", "1", "0", "0+0"}, ReplaceCase{"S1+S2", "S3", "1", "S1+S2"},
                      ReplaceCase{"", "S1", "1", ""},
                      ReplaceCase{"Меч и щит", "и", "*", "Меч * щит"},
                      ReplaceCase{"abc", "abc", "", ""}));

}  // namespace
}  // namespace inkvale::test
