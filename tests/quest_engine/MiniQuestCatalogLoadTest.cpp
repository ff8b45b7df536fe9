/*
 * Loads scenario files through the catalog and checks caching, error reporting, lookup by quest
 * name, debug listings and what happens when two scenarios share a quest name. The XML sits in a
 * fake file source keyed by scenario name; the catalog reads and builds it on request, while fakes
 * count the reads and record log lines, reports and message boxes. A failed load leaves the
 * scenario uncached, yet endings recorded for quests built before the fault remain. The owners map
 * in the lookup decides which scenario a quest name belongs to, so tests set it before they load.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuestEngineTest.h"
#include "platform/log/RecordingErrorReports.h"
#include "platform/log/RecordingMessageBoxes.h"
#include "quest_engine/IMiniQuest.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/QuestFileError.h"

namespace inkvale::test {
namespace {

using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

using MiniQuestCatalogLoadTest = QuestEngineTest;

// A quest with one successful ending, built before the faulty quest of a file.
constexpr std::string_view GOOD_QUEST = R"(
  <quest name="Хороший">
    <screens>
      <step id="0"><text>Начало</text><answer id="1"><text>Победить</text><goto>4</goto></answer></step>
      <step id="4" end="true"><success>true</success></step>
    </screens>
  </quest>)";

// The good quest comes first so that one quest has been built by the time a fault in the argument
// is reached. With an empty argument the result is a valid file holding that quest alone.
std::string fileWith(std::string_view quests) {
    return "<quests>" + std::string(GOOD_QUEST) + std::string(quests) + "\n</quests>";
}

// One faulty scenario with the message expected from it. An empty causeExact skips the
// whole-message comparison. For located cases causePart is pasted into a regular expression, so it
// must not contain characters with a special meaning there.
struct LoadFailureCase {
    const char* name;
    std::optional<std::string> xml;  // absent: the scenario has no file
    std::string causePart;           // text the innermost cause's message holds
    std::string causeExact;          // the innermost cause's whole message, when known
    // Whether the log names the file and line of the fault ("FILE:LINE: message"), as
    // questlint does: every fault the reader or the build finds in the text has a line.
    bool located = true;

    friend void PrintTo(const LoadFailureCase& c, std::ostream* os) { *os << c.name; }
};

class LoadFailureTest : public QuestEngineTest,
                        public ::testing::WithParamInterface<LoadFailureCase> {};

// A load fault reaches the caller as a GameError with a general message that is the same in all
// cases. The details are in the innermost cause, the log line and the report's error_message, and
// the test follows the fault through each of them.
TEST_P(LoadFailureTest, IsACriticalErrorAndCachesNothing) {
    const LoadFailureCase& bad = GetParam();
    // The text goes straight into the file source. Loading by scenario name needs no owner for the
    // quest, and leaving the entry out is how the case of a scenario without a file is made.
    if (bad.xml) {
        services.files.texts["Сломанный"] = *bad.xml;
    }
    const std::optional<GameError> failure =
        failureOf<GameError>([&] { catalog().loadScenarioQuests("Сломанный"); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_STREQ(failure->what(), "Ошибка загрузки квестов");
    const std::exception_ptr cause = innermostOf(failure->cause());
    // The exception pointer is checked before it is opened, as rethrowing a null one is undefined
    // behaviour.
    ASSERT_TRUE(cause);
    const std::optional<std::runtime_error> inner = as<std::runtime_error>(cause);
    ASSERT_TRUE(inner.has_value());
    EXPECT_THAT(inner->what(), HasSubstr(bad.causePart));
    if (!bad.causeExact.empty()) {
        EXPECT_STREQ(inner->what(), bad.causeExact.c_str());
    }

    // One failure gives one log line, one report and one message box. These counts are taken
    // before the second load at the end of the test, which fails as well.
    ASSERT_EQ(log.errorLines().size(), 1U);
    EXPECT_THAT(log.errorLines()[0], StartsWith("Ошибка загрузки квестов"));
    EXPECT_THAT(log.errorLines()[0], HasSubstr(bad.causePart));
    // The fake source names a file by its scenario.
    const std::string located = "Ошибка загрузки квестов Сломанный:";
    if (bad.located) {
        // The pattern accepts a positive line number and refuses 0. The exact number differs
        // between the cases and is checked in a separate test.
        EXPECT_THAT(log.errorLines()[0], ContainsRegex(located + "[1-9][0-9]*: " + bad.causePart));
    } else {
        // A missing file has no line to point at, so the message must not begin with the file
        // prefix.
        EXPECT_THAT(log.errorLines()[0], Not(StartsWith(located)));
    }
    ASSERT_EQ(reports().reports().size(), 1U);
    const RecordingErrorReports::Report& report = reports().reports()[0];
    EXPECT_EQ(report.eventName, "critical_error");
    EXPECT_EQ(report.parameters.at("message"), "Ошибка загрузки квестов");
    EXPECT_THAT(report.parameters.at("error_message"), HasSubstr(bad.causePart));
    ASSERT_EQ(boxes().boxes().size(), 1U);
    EXPECT_EQ(boxes().boxes()[0].title, "Непредвиденная ошибка");

    EXPECT_EQ(catalog().storyMapCached().count("Сломанный"), 0U);
    // Nothing cached: asking again reads the file again, and fails again.
    EXPECT_THROW(catalog().loadScenarioQuests("Сломанный"), GameError);
    // One read for each of the two attempts. This also holds for the scenario without a file,
    // where the attempt itself is counted.
    EXPECT_EQ(services.files.reads["Сломанный"], 2);
}

// The malformed text fails in parsing, while the last two cases are well-formed XML whose faults
// lie in the steps. The final argument generates the test name suffixes, which GoogleTest requires
// to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    BadScenarios, LoadFailureTest,
    ::testing::Values(
        LoadFailureCase{"no_file", std::nullopt, "No quest file for scenario Сломанный",
                        "No quest file for scenario Сломанный", false},
        LoadFailureCase{"malformed_xml", std::string("<quests><quest name=\"Q\"></quests>"),
                        "Malformed XML", ""},
        LoadFailureCase{"repeated_step_id", fileWith(R"(
  <quest name="Q">
    <screens>
      <step id="0"><text>Раз</text></step>
      <step id="0"><text>Два</text></step>
    </screens>
  </quest>)"),
                        "Repeated step id 0 in quest Q", ""},
        LoadFailureCase{"goto_to_missing_step", fileWith(R"(
  <quest name="Q">
    <screens>
      <step id="0"><text>Раз</text><answer id="1"><text>Туда</text><goto>7</goto></answer></step>
      <step id="1" end="true"/>
    </screens>
  </quest>)"),
                        "Trying to find 7", "Trying to find 7 element in step 0 in quest Q"}),
    CaseName());

TEST_F(MiniQuestCatalogLoadTest,
       BuildFailureCarriesTheLineOfTheFaultAndKeepsEarlierSuccessfulEnds) {
    const std::string xml = fileWith(R"(
  <quest name="Q">
    <screens>
      <step id="0"><text>Раз</text>
        <answer id="1"><text>Туда</text>
          <goto>7</goto>
        </answer>
      </step>
    </screens>
  </quest>)");
    services.files.texts["Сломанный"] = xml;
    // getQuests loads the scenario when needed, so a build fault comes out of it in the same
    // wrapped form as from loadScenarioQuests.
    const std::optional<GameError> failure =
        failureOf<GameError>([&] { (void)catalog().getQuests("Сломанный"); });
    ASSERT_TRUE(failure.has_value());
    const std::optional<QuestFileError> cause = as<QuestFileError>(innermostOf(failure->cause()));
    ASSERT_TRUE(cause.has_value());
    // The search text is unique because the good quest's goto is 4. Working the line out from the
    // text keeps the test valid when GOOD_QUEST changes length.
    const auto gotoAt = xml.find("<goto>7");
    const auto line =
        1 + std::count(xml.begin(), xml.begin() + static_cast<std::ptrdiff_t>(gotoAt), '\n');
    EXPECT_EQ(cause->line(), line);
    // The log and the report say where, as questlint would: "FILE:LINE: message".
    const std::string where =
        "Сломанный:" + std::to_string(line) + ": Trying to find 7 element in step 0 in quest Q";
    ASSERT_EQ(log.errorLines().size(), 1U);
    EXPECT_THAT(log.errorLines()[0], HasSubstr(where));
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_THAT(reports().reports()[0].parameters.at("error_message"), HasSubstr(where));

    // The quest built before the faulty one keeps its list; the faulty one has none.
    EXPECT_EQ(catalog().getSuccessfulEndsOfQuest("Хороший"), (std::vector<std::int32_t>{4}));
    EXPECT_FALSE(catalog().getSuccessfulEndsOfQuest("Q").has_value());
    // The endings are held apart from the story map: one quest's list is still there although no
    // scenario was cached.
    EXPECT_TRUE(catalog().storyMapCached().empty());
}

TEST_F(MiniQuestCatalogLoadTest, AScenarioFileIsReadOnceAndItsQuestsAreShared) {
    addScenario("Лес", fileWith(""), {"Хороший"});
    catalog().loadScenarioQuests("Лес");
    const MiniQuestCatalog::QuestList& first = catalog().getQuests("Лес");
    const MiniQuestCatalog::QuestList& second = catalog().getQuests("Лес");
    const IMiniQuest& byName = catalog().getQuest("Хороший");
    // A repeated load has to leave the cached list alone. Replacing it would invalidate the
    // references taken above.
    catalog().loadScenarioQuests("Лес");

    EXPECT_EQ(services.files.reads["Лес"], 1);
    // Equal addresses mean that both calls gave the same cached list and not equal copies.
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(first.size(), 1U);
    // Lookup by quest name ends at the same object the scenario's list owns, so a quest has one
    // instance however it is reached.
    EXPECT_EQ(&byName, first[0].get());
}

constexpr std::string_view TWO_QUESTS = R"(<quests>
  <quest name="Первый"><description>один</description>
    <screens><step id="0"><text>Раз</text></step></screens></quest>
  <quest name="Второй"><description>два</description>
    <screens><step id="0"><text>Два</text></step></screens></quest>
</quests>)";

TEST_F(MiniQuestCatalogLoadTest, GetQuestFindsTheQuestInItsOwningScenario) {
    addScenario("Пара", std::string(TWO_QUESTS), {"Первый", "Второй"});
    const MiniQuestCatalog::QuestList& quests = catalog().getQuests("Пара");
    ASSERT_EQ(quests.size(), 2U);
    EXPECT_EQ(quests[0]->name(), "Первый");
    EXPECT_EQ(quests[1]->name(), "Второй");

    // The second of the two quests is requested, since taking the scenario's first quest would
    // pass unnoticed with the other name.
    const IMiniQuest& second = catalog().getQuest("Второй");
    EXPECT_EQ(&second, quests[1].get());
    EXPECT_EQ(second.description(), "два");
    EXPECT_EQ(second.getStartStep()._description, "Два");
}

TEST_F(MiniQuestCatalogLoadTest, GetQuestFailsForANameNoScenarioOwns) {
    addScenario("Пара", std::string(TWO_QUESTS), {"Первый"});
    const std::optional<GameError> failure =
        failureOf<GameError>([&] { (void)catalog().getQuest("Третий"); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_STREQ(failure->what(), "Not found quest with name Третий in any scenario");
    // The failure comes from the lookup. Without an owner there is no scenario to load, so no file
    // is read.
    EXPECT_TRUE(services.files.reads.empty());
}

TEST_F(MiniQuestCatalogLoadTest, GetQuestFailsForANameTheOwningFileLacks) {
    addScenario("Пара", std::string(TWO_QUESTS), {"Первый"});
    // The owner is entered by hand and points at a file that lacks the quest. The lookup therefore
    // succeeds and the failure comes after the load.
    services.lookup.owners["Третий"] = "Пара";
    const std::optional<GameError> failure =
        failureOf<GameError>([&] { (void)catalog().getQuest("Третий"); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_THAT(failure->what(), HasSubstr("Третий"));
    // The owning scenario itself loaded fine and stays cached.
    EXPECT_EQ(catalog().storyMapCached().count("Пара"), 1U);
}

TEST_F(MiniQuestCatalogLoadTest, SuccessfulEndsOfAQuestNotLoadedAreAbsent) {
    addScenario("Лес", fileWith(""), {"Хороший"});
    // Registering a scenario does not load it, and this query does not either, unlike getQuest and
    // getQuests. The result is absent, and with logs off the miss leaves no trace.
    EXPECT_FALSE(catalog().getSuccessfulEndsOfQuest("Хороший").has_value());
    EXPECT_EQ(infoCountStartingWith("Can't get successful ends"), 0U);

    enableQuestLogs();
    EXPECT_FALSE(catalog().getSuccessfulEndsOfQuest("Хороший").has_value());
    EXPECT_EQ(infoCount("Can't get successful ends. No quest found: Хороший"), 1U);

    catalog().loadScenarioQuests("Лес");
    EXPECT_EQ(catalog().getSuccessfulEndsOfQuest("Хороший"), (std::vector<std::int32_t>{4}));
    // The count is still 1 from the miss above, so the successful query added no line.
    EXPECT_EQ(infoCountStartingWith("Can't get successful ends"), 1U);
}

// "Темнота" is in two scenarios; the built-in catalogue says "Горы" owns it.
constexpr std::string_view DARK_IN_CAVES = R"(<quests><quest name="Темнота">
  <description>пещерная</description>
  <screens>
    <step id="0"><answer id="1"><text>Вниз</text><goto>11</goto></answer></step>
    <step id="11" end="true"><success>true</success></step>
  </screens>
</quest></quests>)";

// The end ids 21 and 22 differ from 11 in the other file, and so does their number, so a list of
// endings shows which file it came from.
constexpr std::string_view DARK_IN_MOUNTAINS = R"(<quests><quest name="Темнота">
  <description>горная</description>
  <screens>
    <step id="0">
      <answer id="1"><text>Вверх</text><goto>21</goto></answer>
      <answer id="2"><text>В сторону</text><goto>22</goto></answer>
    </step>
    <step id="21" end="true"><success>true</success></step>
    <step id="22" end="true"><success>true</success></step>
  </screens>
</quest></quests>)";

// Endings are asked for by quest name alone, so two scenarios with the same quest name compete for
// one entry. The tests vary the load order and the owner: a known owner wins in either order, and
// without one the first build keeps the entry.
class RepeatedQuestNameTest : public QuestEngineTest {
protected:
    // Both texts and the owner are in place before a test body runs. Tests that want no owner take
    // it away before their first load.
    RepeatedQuestNameTest() {
        services.files.texts["Пещеры"] = DARK_IN_CAVES;
        services.files.texts["Горы"] = DARK_IN_MOUNTAINS;
        services.lookup.owners["Темнота"] = "Горы";
    }
    static const std::vector<std::int32_t> caves;
    static const std::vector<std::int32_t> mountains;
};
const std::vector<std::int32_t> RepeatedQuestNameTest::caves{11};
const std::vector<std::int32_t> RepeatedQuestNameTest::mountains{21, 22};

TEST_F(RepeatedQuestNameTest, OwnerLoadedAfterAnotherScenarioGivesTheOwnersEndings) {
    EXPECT_NO_THROW(catalog().loadScenarioQuests("Пещеры"));
    // The caves do not own the name, but theirs is the one list so far and it is used. Building
    // the owner's file then replaces it.
    EXPECT_EQ(catalog().getSuccessfulEndsOfQuest("Темнота"), caves);
    EXPECT_NO_THROW(catalog().loadScenarioQuests("Горы"));
    EXPECT_EQ(catalog().getSuccessfulEndsOfQuest("Темнота"), mountains);
    EXPECT_EQ(catalog().getQuest("Темнота").description(), "горная");
}

TEST_F(RepeatedQuestNameTest, OwnerLoadedFirstKeepsItsEndings) {
    EXPECT_NO_THROW(catalog().loadScenarioQuests("Горы"));
    EXPECT_NO_THROW(catalog().loadScenarioQuests("Пещеры"));
    // The later build of a scenario that is not the owner must not overwrite the entry.
    EXPECT_EQ(catalog().getSuccessfulEndsOfQuest("Темнота"), mountains);
    // Both scenarios keep their own quest of that name.
    EXPECT_EQ(catalog().getQuests("Пещеры").at(0)->description(), "пещерная");
    EXPECT_EQ(catalog().getQuests("Горы").at(0)->description(), "горная");
}

TEST_F(RepeatedQuestNameTest, WithoutAScenarioCatalogueTheFirstFileBuiltKeepsTheName) {
    // With the binding reset there is no lookup to ask at all. That is a different situation from
    // a lookup without an entry for the name, which the next test covers.
    services.lookupBinding.reset();
    EXPECT_NO_THROW(catalog().loadScenarioQuests("Пещеры"));
    EXPECT_NO_THROW(catalog().loadScenarioQuests("Горы"));
    EXPECT_EQ(catalog().getSuccessfulEndsOfQuest("Темнота"), caves);
}

TEST_F(RepeatedQuestNameTest, ANameNoScenarioOwnsKeepsTheFirstFileBuilt) {
    // The lookup is still bound here but knows no owner, and the outcome is the same rule: first
    // built, first kept. The mountains are loaded first this time, so the rule cannot be mistaken
    // for a preference for the caves.
    services.lookup.owners.clear();
    EXPECT_NO_THROW(catalog().loadScenarioQuests("Горы"));
    EXPECT_NO_THROW(catalog().loadScenarioQuests("Пещеры"));
    EXPECT_EQ(catalog().getSuccessfulEndsOfQuest("Темнота"), mountains);
}

constexpr std::string_view LISTED = R"(<quests>
  <quest name="Список">
    <description>Для отладки</description>
    <screens>
      <step id="0"><text>Начало</text>
        <answer id="1"><text>Вперёд</text><goto>1</goto><condition>S0</condition></answer>
        <answer id="2"><text>Стоп</text><goto>-1</goto></answer>
      </step>
      <step id="1" end="true"><text>Конец</text></step>
    </screens>
  </quest>
</quests>)";

TEST_F(MiniQuestCatalogLoadTest, DebugListingIsWrittenBeforeBuildingWhenQuestsLogsAreActive) {
    enableQuestLogs();
    addScenario("Отладка", std::string(LISTED), {"Список"});
    catalog().loadScenarioQuests("Отладка");
    // A step line has the id, the end attribute in brackets, empty if not given, and the text. Its
    // answers follow twice, first with their targets and then with their conditions, empty for the
    // second answer. The goto of -1 is shown as written and end step 1 has no answer, because the
    // build has not yet made its additions.
    const std::vector<std::string> expected{
        "Quest: Список (Для отладки)",
        "0 (): Начало",
        "a: Вперёд GOTO 1",
        "a: Стоп GOTO -1",
        "Вперёд:S0",
        "Стоп:",
        "1 (true): Конец",
    };
    // Just the front of the log is compared, since the build may write lines after the listing.
    // The size check keeps the end of the range inside the vector.
    ASSERT_GE(log.infoLines().size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(
                  log.infoLines().begin(),
                  log.infoLines().begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
}

TEST_F(MiniQuestCatalogLoadTest, NoDebugListingWhenQuestsLogsAreInactive) {
    addScenario("Отладка", std::string(LISTED), {"Список"});
    catalog().loadScenarioQuests("Отладка");
    EXPECT_EQ(infoCountStartingWith("Quest: "), 0U);
    EXPECT_EQ(infoCountStartingWith("0 ("), 0U);
    EXPECT_EQ(infoCountStartingWith("a: "), 0U);
    // This line is written when an answer is added to a step, not by the listing, but it depends
    // on the same switch.
    EXPECT_EQ(infoCountStartingWith("adding answer"), 0U);
}

}  // namespace
}  // namespace inkvale::test
