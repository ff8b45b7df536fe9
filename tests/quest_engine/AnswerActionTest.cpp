/*
 * Runs the item changes attached to a quest answer and checks what they do to the player's held
 * list, to the toast and to the reader. An action comes from MiniQuestCatalog::actionOnClick or
 * from a quest built out of XML text; calling it edits the passed list in place, joins the
 * announcements into one toast and then shows the target step. Two tables share ActionCase: one
 * uses descriptions with plain labels, the other uses descriptions that carry Russian word forms.
 * The remaining tests cover unknown items, absent changes or descriptions, and repeated choices.
 * The toasts and shown steps are read back from the fixture's services.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuestEngineTest.h"
#include "quest_engine/IMiniQuest.h"
#include "quest_engine/ItemWording.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/MiniStep.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using Items = std::vector<ChangedItemObj>;

// The entries differ in the flags that steer a change. The fifth argument marks a singular item
// and the last one a hidden item, which changes the held list without a toast. Стрелы spells both
// flags out as "false" and has to behave like Монеты, where they are absent. The "True" on Тайный
// ключ must count as set, or its gain would be announced.
std::shared_ptr<const std::vector<ItemObj>> itemDescriptions() {
    return std::make_shared<const std::vector<ItemObj>>(std::vector<ItemObj>{
        ItemObj("монет", "Монеты", 0, 1, std::nullopt, std::nullopt, std::nullopt),
        ItemObj(std::nullopt, "Меч", 0, 2, "true", std::nullopt, std::nullopt),
        ItemObj("шт", "Руна", 0, 3, std::nullopt, std::nullopt, "true"),
        ItemObj(std::nullopt, "Тайный ключ", 0, 4, "TRUE", std::nullopt, "True"),
        ItemObj("стрел", "Стрелы", 0, 5, "false", std::nullopt, "false"),
    });
}

// One row: the list before, the changes in the order they are applied, and the list expected
// afterwards. Both tables in these tests use it, each with its own set of descriptions.
struct ActionCase {
    const char* name;
    Items heldBefore;
    Items changes;
    Items heldAfter;
    // Several announcements share this one string, separated by line feeds.
    std::optional<std::string> toast;  // absent: no toast at all

    // GoogleTest finds this through argument-dependent lookup when it prints a parameter. Without
    // it a failing row would be shown as a dump of the struct's bytes.
    friend void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture is combined with WithParamInterface rather than TestWithParam, because TestWithParam
// brings its own ::testing::Test base and QuestEngineTest already has one.
class AnswerActionTableTest : public QuestEngineTest,
                              public ::testing::WithParamInterface<ActionCase> {};

TEST_P(AnswerActionTableTest, AppliesChangesAnnouncesThemAndShowsTheTarget) {
    const ActionCase& c = GetParam();
    const MiniStep target(4);
    const AnswerAction action =
        MiniQuestCatalog::actionOnClick(c.changes, target, itemDescriptions());
    // The action edits the list it is given, so it works on a copy and the shared parameter stays
    // unchanged.
    Items held = c.heldBefore;
    action(held);

    // Vector equality also compares order: a changed item keeps its place and a new one goes to
    // the end.
    EXPECT_EQ(held, c.heldAfter);
    if (c.toast) {
        // ElementsAre with one argument requires exactly one toast, so a row with three announced
        // changes fails if they arrive as three toasts.
        EXPECT_THAT(services.toasts.toasts, ElementsAre(*c.toast));
    } else {
        EXPECT_TRUE(services.toasts.toasts.empty());
    }
    // Compares addresses: the reader must receive the very step passed to actionOnClick, not an
    // equal copy.
    EXPECT_THAT(services.reader.shownSteps, ElementsAre(&target));
}

// A counted item leaves the list when its number drops to zero or below: 3 - 5 and 3 - 3 both
// remove Монеты, and the toast then carries no number, while 3 - 1 leaves 2 and reports "-1". A
// change of 0 on a held counted item keeps 3 and is still announced, but on a singular item it
// means loss. Losing something not held does nothing. Descriptions are looked up without regard to
// letter case, held items with it, so "МОНЕТЫ" becomes a second entry beside "Монеты". Singular
// toasts end in a space.
INSTANTIATE_TEST_SUITE_P(
    Changes, AnswerActionTableTest,
    ::testing::Values(
        ActionCase{"gain_new_counted",
                   {},
                   {{"Монеты", 3}},
                   {{"Монеты", 3}},
                   "Вы получили Монеты +3 монет"},
        ActionCase{"gain_more_counted",
                   {{"Монеты", 3}},
                   {{"Монеты", 2}},
                   {{"Монеты", 5}},
                   "Вы получили Монеты +2 монет"},
        ActionCase{"zero_on_held_counted",
                   {{"Монеты", 3}},
                   {{"Монеты", 0}},
                   {{"Монеты", 3}},
                   "Вы получили Монеты 0 монет"},
        ActionCase{"lose_some_counted",
                   {{"Монеты", 3}},
                   {{"Монеты", -1}},
                   {{"Монеты", 2}},
                   "Вы потеряли Монеты -1 монет"},
        ActionCase{
            "lose_more_than_held", {{"Монеты", 3}}, {{"Монеты", -5}}, {}, "Вы потеряли Монеты"},
        ActionCase{
            "lose_exactly_held", {{"Монеты", 3}}, {{"Монеты", -3}}, {}, "Вы потеряли Монеты"},
        ActionCase{"explicit_false_flags_are_counted",
                   {},
                   {{"Стрелы", 4}},
                   {{"Стрелы", 4}},
                   "Вы получили Стрелы +4 стрел"},
        ActionCase{"gain_singular", {}, {{"Меч", 1}}, {{"Меч", 1}}, "Вы получили Меч "},
        ActionCase{
            "gain_singular_already_held", {{"Меч", 1}}, {{"Меч", 1}}, {{"Меч", 1}}, std::nullopt},
        ActionCase{"lose_singular", {{"Меч", 1}}, {{"Меч", -1}}, {}, "Вы потеряли Меч "},
        ActionCase{"zero_on_held_singular", {{"Меч", 1}}, {{"Меч", 0}}, {}, "Вы потеряли Меч "},
        ActionCase{"lose_not_held", {}, {{"Монеты", -1}}, {}, std::nullopt},
        ActionCase{"zero_not_held", {}, {{"Монеты", 0}}, {}, std::nullopt},
        ActionCase{"lose_singular_not_held",
                   {{"Монеты", 2}},
                   {{"Меч", -1}},
                   {{"Монеты", 2}},
                   std::nullopt},
        ActionCase{"hidden_gain", {}, {{"Руна", 2}}, {{"Руна", 2}}, std::nullopt},
        ActionCase{"hidden_loss", {{"Руна", 2}}, {{"Руна", -2}}, {}, std::nullopt},
        ActionCase{
            "hidden_singular_gain", {}, {{"Тайный ключ", 1}}, {{"Тайный ключ", 1}}, std::nullopt},
        ActionCase{"all_hidden",
                   {{"Руна", 1}},
                   {{"Руна", 1}, {"Тайный ключ", 1}},
                   {{"Руна", 2}, {"Тайный ключ", 1}},
                   std::nullopt},
        ActionCase{"several_in_change_order",
                   {{"Монеты", 3}},
                   {{"Меч", 1}, {"Руна", 1}, {"Монеты", -1}, {"Стрелы", 2}},
                   {{"Монеты", 2}, {"Меч", 1}, {"Руна", 1}, {"Стрелы", 2}},
                   "Вы получили Меч \nВы потеряли Монеты -1 монет\nВы получили Стрелы +2 стрел"},
        ActionCase{"silent_change_between_announced",
                   {},
                   {{"Монеты", -1}, {"Меч", 1}, {"Монеты", 1}},
                   {{"Меч", 1}, {"Монеты", 1}},
                   "Вы получили Меч \nВы получили Монеты +1 монет"},
        ActionCase{"description_found_without_letter_case",
                   {},
                   {{"монеты", 3}},
                   {{"монеты", 3}},
                   "Вы получили монеты +3 монет"},
        ActionCase{"held_item_matched_exactly",
                   {{"Монеты", 3}},
                   {{"МОНЕТЫ", 2}},
                   {{"Монеты", 3}, {"МОНЕТЫ", 2}},
                   "Вы получили МОНЕТЫ +2 монет"},
        ActionCase{"other_held_items_keep_their_place",
                   {{"Меч", 1}, {"Монеты", 3}, {"Руна", 1}},
                   {{"Меч", -1}},
                   {{"Монеты", 3}, {"Руна", 1}},
                   "Вы потеряли Меч "},
        ActionCase{"no_changes", {{"Монеты", 3}}, {}, {{"Монеты", 3}}, std::nullopt}),
    CaseName());

// The same changes of items whose descriptions give their Russian forms: the game's words,
// then the item as Russian has it after them.
std::shared_ptr<const std::vector<ItemObj>> itemsWithForms() {
    // The constructor takes no word forms, so they are set afterwards on a by-value copy, which is
    // then returned into the list.
    auto forms = [](ItemObj item, std::optional<std::string> accusative,
                    std::optional<std::string> units) {
        item.accusative = std::move(accusative);
        item.units = std::move(units);
        return item;
    };
    // The units string holds three forms split by "|", for counts such as 1, 3 and 8. The
    // accusative replaces the item's name when a singular item changes hands or a whole stock is
    // lost. Ядра has two unit forms instead of three and an empty accusative, which makes it the
    // unreadable case.
    return std::make_shared<const std::vector<ItemObj>>(std::vector<ItemObj>{
        forms(ItemObj("шт.", "Дублоны", 0, 1, std::nullopt, std::nullopt, std::nullopt),
              "все дублоны", "дублон|дублона|дублонов"),
        forms(ItemObj(std::nullopt, "Старая карта", 0, 2, "true", std::nullopt, std::nullopt),
              "старую карту", std::nullopt),
        // Units only: a loss of the whole stock names the item as the label does.
        forms(ItemObj("шт.", "Стрелы", 0, 3, std::nullopt, std::nullopt, std::nullopt),
              std::nullopt, "стрелу|стрелы|стрел"),
        // Forms that cannot be read leave the label.
        forms(ItemObj("шт.", "Ядра", 0, 4, std::nullopt, std::nullopt, std::nullopt), "",
              "ядро|ядра"),
    });
}

// A separate fixture type is needed because a table is bound to its suite, and these rows must run
// against itemsWithForms() instead of itemDescriptions().
class AnswerActionFormsTest : public QuestEngineTest,
                              public ::testing::WithParamInterface<ActionCase> {};

TEST_P(AnswerActionFormsTest, AnnouncementsAgreeWhereTheFileGivesTheForms) {
    const ActionCase& c = GetParam();
    const MiniStep target(4);
    Items held = c.heldBefore;
    // The action is a temporary called at once; the descriptions are passed as a shared_ptr to a
    // list created just for this call.
    MiniQuestCatalog::actionOnClick(c.changes, target, itemsWithForms())(held);
    EXPECT_EQ(held, c.heldAfter);
    // Each row here expects an announcement. The check is fatal because the next line dereferences
    // the optional, which is undefined when it is empty.
    ASSERT_TRUE(c.toast.has_value());
    EXPECT_THAT(services.toasts.toasts, ElementsAre(*c.toast));
}

// The number in the toast is the size of the change without its sign, not what remains: 8 - 6
// leaves 2 but reads "6 дублонов". With 2 held, a loss of 6 empties the stock, so the accusative
// "все дублоны" appears and no number. Стрелы has no accusative, so 3 - 4 falls back to the plain
// name, while 5 - 2 still uses the units. Ядра falls back to the label style with "+2 шт.".
INSTANTIATE_TEST_SUITE_P(
    Forms, AnswerActionFormsTest,
    ::testing::Values(
        ActionCase{"gain_one", {}, {{"Дублоны", 1}}, {{"Дублоны", 1}}, "Вы получили 1 дублон"},
        ActionCase{"gain_few", {}, {{"Дублоны", 3}}, {{"Дублоны", 3}}, "Вы получили 3 дублона"},
        ActionCase{"gain_many", {}, {{"Дублоны", 8}}, {{"Дублоны", 8}}, "Вы получили 8 дублонов"},
        ActionCase{
            "gain_eleven", {}, {{"Дублоны", 11}}, {{"Дублоны", 11}}, "Вы получили 11 дублонов"},
        ActionCase{
            "gain_twenty_one", {}, {{"Дублоны", 21}}, {{"Дублоны", 21}}, "Вы получили 21 дублон"},
        ActionCase{"lose_some",
                   {{"Дублоны", 8}},
                   {{"Дублоны", -6}},
                   {{"Дублоны", 2}},
                   "Вы потеряли 6 дублонов"},
        ActionCase{"lose_the_whole_stock",
                   {{"Дублоны", 2}},
                   {{"Дублоны", -6}},
                   {},
                   "Вы потеряли все дублоны"},
        ActionCase{"gain_singular",
                   {},
                   {{"Старая карта", 1}},
                   {{"Старая карта", 1}},
                   "Вы получили старую карту"},
        ActionCase{"lose_singular",
                   {{"Старая карта", 1}},
                   {{"Старая карта", -1}},
                   {},
                   "Вы потеряли старую карту"},
        ActionCase{"units_without_accusative",
                   {{"Стрелы", 3}},
                   {{"Стрелы", -4}},
                   {},
                   "Вы потеряли Стрелы"},
        ActionCase{"units_lose_few",
                   {{"Стрелы", 5}},
                   {{"Стрелы", -2}},
                   {{"Стрелы", 3}},
                   "Вы потеряли 2 стрелы"},
        ActionCase{"forms_that_cannot_be_read",
                   {},
                   {{"Ядра", 2}},
                   {{"Ядра", 2}},
                   "Вы получили Ядра +2 шт."}),
    CaseName());

// formFor returns an index into the "|" list: 0 for the form used with 1, 1 for the one used with
// 2 to 4, and 2 for the rest.
TEST(ItemWordingTest, CountsTakeTheRussianFormOfTheirLastDigits) {
    // The last two digits are looked at before the last one: 111 and 112 end in 11 and 12 and give
    // 2, although 101 gives 0 and 122 gives 1. Negative numbers follow their absolute value, so
    // -12 gives 2 and -3 gives 1.
    const std::vector<std::pair<std::int64_t, int>> cases = {
        {0, 2},   {1, 0},   {2, 1},   {4, 1},  {5, 2},  {10, 2}, {11, 2},
        {12, 2},  {14, 2},  {15, 2},  {21, 0}, {22, 1}, {25, 2}, {101, 0},
        {111, 2}, {112, 2}, {122, 1}, {-1, 0}, {-3, 1}, {-12, 2}};
    for (const auto& [number, form] : cases) {
        // Streams the number into the failure text, since one loop covers the whole list.
        EXPECT_EQ(ItemWording::formFor(number), form) << number;
    }
}

using AnswerActionTest = QuestEngineTest;

// std::nullopt stands for an answer with no change list at all. The action must still move the
// reader on and leave the held list untouched.
TEST_F(AnswerActionTest, AbsentChangesOnlyShowTheTarget) {
    const MiniStep target(9);
    Items held{{"Монеты", 1}};
    MiniQuestCatalog::actionOnClick(std::nullopt, target, itemDescriptions())(held);
    EXPECT_EQ(held, (Items{{"Монеты", 1}}));
    EXPECT_TRUE(services.toasts.toasts.empty());
    EXPECT_THAT(services.reader.shownSteps, ElementsAre(&target));
}

// Changes are applied one after another with no rollback. Монеты is already in the list when Щит
// turns out to have no description; the exception then stops the action before Меч is added and
// before the target is shown.
TEST_F(AnswerActionTest, UnknownItemFailsKeepingEarlierChangesAndDoesNotMoveOn) {
    const MiniStep target(9);
    const AnswerAction action = MiniQuestCatalog::actionOnClick(
        Items{{"Монеты", 3}, {"Щит", 1}, {"Меч", 1}}, target, itemDescriptions());
    Items held;
    const std::optional<GameError> failure = failureOf<GameError>([&] { action(held); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_STREQ(failure->what(), "Unknown item in answer: (Name: Щит, Number: 1)");
    EXPECT_EQ(held, (Items{{"Монеты", 3}}));
    EXPECT_TRUE(services.reader.shownSteps.empty());
}

TEST_F(AnswerActionTest, WithoutItemDescriptionsEveryItemIsUnknown) {
    const MiniStep target(9);
    Items held;
    // An empty change list needs no lookup, so a null description pointer is harmless here and the
    // step is shown.
    MiniQuestCatalog::actionOnClick(Items{}, target, nullptr)(held);
    EXPECT_THAT(services.reader.shownSteps, ElementsAre(&target));

    const AnswerAction action =
        MiniQuestCatalog::actionOnClick(Items{{"Монеты", 1}}, target, nullptr);
    const std::optional<GameError> failure = failureOf<GameError>([&] { action(held); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_STREQ(failure->what(), "Unknown item in answer: (Name: Монеты, Number: 1)");
    EXPECT_TRUE(held.empty());
    // The one step is left over from the first action; the failing one added none.
    EXPECT_EQ(services.reader.shownSteps.size(), 1U);
}

// One action object can be called again and works on whatever the list holds by then: 5 - 2 = 3,
// then 1, then 1 - 2 falls below zero and the entry goes. That is why the third toast has no
// number.
TEST_F(AnswerActionTest, ChangesOfRepeatedChoicesAccumulateInTheLiveList) {
    const MiniStep target(9);
    const AnswerAction action =
        MiniQuestCatalog::actionOnClick(Items{{"Монеты", -2}}, target, itemDescriptions());
    Items held{{"Монеты", 5}};
    action(held);
    action(held);
    EXPECT_EQ(held, (Items{{"Монеты", 1}}));
    action(held);
    EXPECT_TRUE(held.empty());
    EXPECT_THAT(services.toasts.toasts,
                ElementsAre("Вы потеряли Монеты -2 монет", "Вы потеряли Монеты -2 монет",
                            "Вы потеряли Монеты"));
}

// An items block inside an answer lists changes, while the one directly under a quest holds the
// descriptions. "Пустая лавка" has an answer that gives Меч but no descriptions, which the last
// test relies on. Tests reach answers by position, so answer id 1 is answers.at(0).
constexpr std::string_view SHOP = R"(<quests>
  <quest name="Лавка">
    <screens>
      <step id="0"><text>Прилавок</text>
        <answer id="1"><text>Купить меч</text><goto>1</goto>
          <items><item name="Монеты" number="-3"/><item name="Меч" number="1"/></items>
        </answer>
        <answer id="2"><text>Взять руну</text><goto>0</goto>
          <items><item name="Руна" number="1"/></items>
        </answer>
        <answer id="3"><text>Уйти</text><goto>1</goto></answer>
      </step>
      <step id="1"><text>Улица</text></step>
    </screens>
    <items>
      <item name="Монеты" id="1" text="монет"/>
      <item name="Меч" id="2" singular="true"/>
      <item name="Руна" id="3" hidden="true"/>
    </items>
  </quest>
  <quest name="Пустая лавка">
    <screens>
      <step id="0"><text>Пусто</text>
        <answer id="1"><text>Взять</text><goto>0</goto><items><item name="Меч" number="1"/></items></answer>
        <answer id="2"><text>Уйти</text><goto>0</goto></answer>
      </step>
    </screens>
  </quest>
</quests>)";

TEST_F(AnswerActionTest, BuiltAnswersApplyTheirFileItemChanges) {
    addScenario("Город", std::string(SHOP), {"Лавка", "Пустая лавка"});
    const IMiniQuest& quest = catalog().getQuest("Лавка");
    const MiniStep& counter = quest.getStartStep();
    Items held{{"Монеты", 5}};

    // The purchase is two changes in file order: 5 - 3 leaves 2 Монеты in place, then Меч is
    // appended.
    counter.answers.at(0).action(held);
    EXPECT_EQ(held, (Items{{"Монеты", 2}, {"Меч", 1}}));
    counter.answers.at(1).action(held);
    EXPECT_EQ(held, (Items{{"Монеты", 2}, {"Меч", 1}, {"Руна", 1}}));
    // This answer has no items block, so it moves on without touching the list.
    counter.answers.at(2).action(held);
    EXPECT_EQ(held, (Items{{"Монеты", 2}, {"Меч", 1}, {"Руна", 1}}));

    // Three answers leave a single toast: the purchase joins its two lines, Руна is hidden and
    // leaving changes nothing.
    EXPECT_THAT(services.toasts.toasts,
                ElementsAre("Вы потеряли Монеты -3 монет\nВы получили Меч "));
    // The middle entry is the start step itself, because the second answer leads back to step 0.
    EXPECT_THAT(services.reader.shownSteps,
                ElementsAre(&quest.getStep(1), &counter, &quest.getStep(1)));
}

TEST_F(AnswerActionTest, BuiltQuestWithoutItemDescriptionsTreatsTheListAsEmpty) {
    addScenario("Город", std::string(SHOP), {"Лавка", "Пустая лавка"});
    const IMiniQuest& quest = catalog().getQuest("Пустая лавка");
    // A quest without a description block reports a null pointer, not an empty list.
    EXPECT_EQ(quest.getItemsDescriptions(), nullptr);
    Items held;
    // With no descriptions Меч counts as unknown, so the answer throws before the reader is moved.
    // The other answer names no items and still works.
    EXPECT_THROW(quest.getStartStep().answers.at(0).action(held), GameError);
    EXPECT_TRUE(services.reader.shownSteps.empty());
    quest.getStartStep().answers.at(1).action(held);
    EXPECT_THAT(services.reader.shownSteps, ElementsAre(&quest.getStartStep()));
}

}  // namespace
}  // namespace inkvale::test
