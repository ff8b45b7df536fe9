/*
 * Checks the static catalogue read from the fixture content: scenario and quest fields, lookups by
 * exact name, lists per stage, and the messages tied to scenario names. GameStaticData builds its
 * tables on first use within a process and then returns references to the same records, which
 * several tests confirm by comparing addresses. Failed lookups are gathered in one table that
 * feeds a parameterised test on the full error text. The test fixture's Process type stands for a
 * new program run, so loading can be repeated with another content folder or none.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CatalogueTest.h"
#include "catalogue/AuthorStaticData.h"
#include "catalogue/CatalogueScenarioLookup.h"
#include "catalogue/GameStaticData.h"
#include "platform/Binding.h"
#include "quest_engine/QuestEngineServices.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using GameStaticDataTest = FixtureCatalogueTest;

// Keeps the order of the list, so a comparison with ElementsAre also checks the catalogue order.
std::vector<std::string> namesOf(const ScenarioList& scenarios) {
    std::vector<std::string> names;
    for (const auto& scenario : scenarios) {
        names.push_back(scenario->name);
    }
    return names;
}

TEST_F(GameStaticDataTest, ScenarioFieldsComeFromTheTableAndTheStory) {
    const ScenarioData& scenario = GameStaticData::getScenario("ЧЕРНЫИ ПЕСОК");
    // The two escaped bytes are the UTF-8 form of the Cyrillic letter С (U+0421), which looks like
    // a Latin C. Writing them out keeps the difference visible; replacing them with a Latin letter
    // would name another file.
    EXPECT_EQ(scenario.fileName, "\xD0\xA1HERNYI_PESOK");
    EXPECT_EQ(scenario.stage, ScenarioStageEnum::PRODUCTION);
    EXPECT_EQ(scenario.author, "Тимур Ясенев");
    EXPECT_THAT(scenario.description, StartsWith("Жанр - <b>Фантастика</b>\n"));
    ASSERT_EQ(scenario.quests.size(), 3U);
    EXPECT_EQ(scenario.quests[1].name, "Колодец");
    EXPECT_EQ(scenario.quests[1].description, "Внизу кто-то есть.");
    EXPECT_EQ(scenario.quests[1].difficulty, 2);
    // The prices of single quests and the cost of the whole scenario are separate values: 0, 30
    // and 45 add up to 75, while the scenario costs 250 below.
    EXPECT_EQ(scenario.quests[0].price, 0);
    EXPECT_EQ(scenario.quests[1].price, 30);
    EXPECT_EQ(scenario.quests[2].price, 45);
    EXPECT_EQ(scenario.quests[2].stage, QuestStageEnum::READY);

    EXPECT_EQ(GameStaticData::getScenarioFileName("ЧЕРНЫИ ПЕСОК"), "\xD0\xA1HERNYI_PESOK");
    EXPECT_EQ(GameStaticData::getMusic("ПРАВО НА ПОБЕГ 2"), "pobeg2_theme");
    EXPECT_EQ(GameStaticData::getScenarioImage("ПРАВО НА ПОБЕГ 2"), "pobeg2");
    // Optional fields have plain fallbacks instead of errors: this scenario has an empty image
    // name and the author key "NONE". An unknown scenario name does fail, as the table of failures
    // shows.
    EXPECT_EQ(GameStaticData::getScenarioImage("ТЕСТОВЫЕ КВЕСТЫ"), "");
    EXPECT_EQ(GameStaticData::getAuthor("ТЕСТОВЫЕ КВЕСТЫ"), "NONE");
    EXPECT_EQ(GameStaticData::getCostOfScenario("ЧЕРНЫИ ПЕСОК"), 250);
    EXPECT_EQ(GameStaticData::getCostOfScenario("ТЕМНЫЕ ВРЕМЕНА"), 0);
    EXPECT_EQ(GameStaticData::getGenre("ПРАВО НА ПОБЕГ 2"), ScenarioGenreEnum::DRAMA);
    // The expected text covers the whole layout: genre, counts and ratings come first, each on its
    // own line, then a blank line and the story. Line breaks and bold tags are part of the
    // comparison.
    EXPECT_EQ(GameStaticData::getScenarioDescription("ТЕСТОВЫЕ КВЕСТЫ"),
              "Жанр - <b>Другое</b>\nКоличество Квестов - 2\nКоличество Предметов - 2\n"
              "Успешных Концовок - 2\nПроигрышных Концовок - 1\nСложность - <b>Средняя</b>\n"
              "Протяженность - <b>Короткая</b>\nВариативность выбора - <b>Средняя</b>\n\n"
              "<b>Описание</b>:\nСлужебные квесты для проверки игры.");
    // The two flags do not follow each other: one scenario has the first without the second, the
    // other the reverse.
    EXPECT_TRUE(GameStaticData::isAgeRestricted("ПРАВО НА ПОБЕГ 2"));
    EXPECT_FALSE(GameStaticData::isAgeRestricted("ТЕМНЫЕ ВРЕМЕНА"));
    EXPECT_FALSE(GameStaticData::isSpecialMessageRequired("ПРАВО НА ПОБЕГ 2"));
    EXPECT_TRUE(GameStaticData::isSpecialMessageRequired("ТЕМНЫЕ ВРЕМЕНА"));
}

// Lookups by quest name alone cannot tell the two quests apart, so the earlier scenario wins in
// each of them: difficulty 2 and not 3. To reach the later quest, go through its scenario.
TEST_F(GameStaticDataTest, SharedQuestNameResolvesToTheFirstScenarioInCatalogueOrder) {
    EXPECT_EQ(GameStaticData::getQuestDifficulty("Темнота"), 2);
    EXPECT_EQ(GameStaticData::getScenarioName("Темнота"), "ТЕМНЫЕ ВРЕМЕНА");
    EXPECT_EQ(GameStaticData::getQuestDescription("Темнота"), "В замке гаснут все свечи разом.");
    // Compares addresses, which shows that the lookup returns the record inside the scenario and
    // not a copy of it.
    EXPECT_EQ(&GameStaticData::getQuest("Темнота"),
              &GameStaticData::getScenario("ТЕМНЫЕ ВРЕМЕНА").quests[1]);
    // The other one is still there, in its own scenario.
    EXPECT_EQ(GameStaticData::getScenario("ЧЕРНЫИ ПЕСОК").quests[2].name, "Темнота");
    EXPECT_EQ(GameStaticData::getScenario("ЧЕРНЫИ ПЕСОК").quests[2].difficulty, 3);
}

TEST_F(GameStaticDataTest, QuestLookups) {
    EXPECT_EQ(GameStaticData::getScenarioName("test2"), "ТЕСТОВЫЕ КВЕСТЫ");
    EXPECT_EQ(GameStaticData::getQuestDifficulty("test2"), 5);
    EXPECT_EQ(GameStaticData::getQuestPrice("Рассвет"), 40);
    EXPECT_EQ(GameStaticData::getQuestPrice("Пролог"), 0);
    // This quest is what makes its scenario count as unfinished in a later test.
    EXPECT_EQ(GameStaticData::getQuest("Сигнал").stage, QuestStageEnum::IN_PREPARATION);
    EXPECT_TRUE(GameStaticData::isQuestShareItems("Пролог"));
}

// The call is a plain function pointer, so the lambdas in the table can't capture anything. It
// returns a string, which is why numeric lookups are wrapped in to_string; that result is never
// compared, since the lookup is expected to fail first.
struct LookupFailure {
    const char* name;
    std::string (*call)();
    const char* message;
};

// Comparison is exact: letter case and Latin look-alikes make another name.
const LookupFailure LOOKUP_FAILURES[] = {
    {"lowerCase", [] { return GameStaticData::getScenario("темные времена").name; },
     "Scenario темные времена not set"},
    {"latinLookAlike", [] { return GameStaticData::getScenario("TEMНЫЕ ВРЕМЕНА").name; },
     "Scenario TEMНЫЕ ВРЕМЕНА not set"},
    {"latinLookAlikeOne",
     // Latin "E" (U+0045) in place of the Cyrillic "Е" of ВРЕМЕНА.
     [] { return GameStaticData::getScenario("ТЕМНЫЕ ВР\x45МЕНА").name; },
     "Scenario ТЕМНЫЕ ВР\x45МЕНА not set"},
    {"trailingSpace", [] { return GameStaticData::getScenario("ЧЕРНЫИ ПЕСОК ").name; },
     "Scenario ЧЕРНЫИ ПЕСОК  not set"},
    {"fieldOfUnknown", [] { return GameStaticData::getScenarioFileName("МАЛЮТА"); },
     "Scenario МАЛЮТА not set"},
    {"costOfUnknown", [] { return std::to_string(GameStaticData::getCostOfScenario("Нет такой")); },
     "Scenario Нет такой not set"},
    {"scenarioOfUnknownQuest", [] { return GameStaticData::getScenarioName("темнота"); },
     "Not found quest with name темнота in any scenario"},
    {"unknownQuest", [] { return GameStaticData::getQuest("Закат").name; }, "Quest Закат not set"},
    {"priceOfUnknownQuest", [] { return std::to_string(GameStaticData::getQuestPrice("Закат")); },
     "Quest Закат not set"},
    {"finishedOfUnknown",
     [] { return std::to_string(GameStaticData::isScenarioFinished("ОБРЯД")); },
     "Scenario ОБРЯД not set (isScenarioFinished)"},
    {"unknownAuthor", [] { return AuthorStaticData::getAuthorData("Grey fox").name; },
     "Author Grey fox not set"},
};

// Combines the fixture catalogue with a table row as the parameter, so each failure runs as its
// own test with freshly set up content.
class GameStaticDataFailureTest : public FixtureCatalogueTest,
                                  public ::testing::WithParamInterface<LookupFailure> {};

// The whole message is compared, including the name as it was passed in. A trailing space in the
// input therefore shows up as two spaces before "not set".
TEST_P(GameStaticDataFailureTest, FailsNamingTheInput) {
    EXPECT_EQ(gameErrorOf(GetParam().call), GetParam().message);
}

// The row's name becomes part of the test name, so it has to be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Lookups, GameStaticDataFailureTest, ::testing::ValuesIn(LOOKUP_FAILURES),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GameStaticDataTest, CopyPerStageIsANewListOfTheSharedRecordsInCatalogueOrder) {
    // A stage without scenarios gives an empty list and not an error. The three stages together
    // account for the catalogue: 0 + 2 + 3 = 5 records.
    EXPECT_TRUE(GameStaticData::getGameStaticDataCopy(ScenarioStageEnum::DEVELOPMENT).empty());
    EXPECT_THAT(namesOf(GameStaticData::getGameStaticDataCopy(ScenarioStageEnum::TESTING)),
                ElementsAre("ТЕСТОВЫЕ КВЕСТЫ", "КОСМИЧЕСКИЙ ФРОНТИР"));
    ScenarioList production = GameStaticData::getGameStaticDataCopy(ScenarioStageEnum::PRODUCTION);
    EXPECT_THAT(namesOf(production),
                ElementsAre("ТЕМНЫЕ ВРЕМЕНА", "ПРАВО НА ПОБЕГ 2", "ЧЕРНЫИ ПЕСОК"));

    // The list is new but its entries point to the catalogue's own records. Clearing it must leave
    // the catalogue at 5 and a repeated request at 3.
    EXPECT_EQ(production[0].get(), &GameStaticData::getScenario("ТЕМНЫЕ ВРЕМЕНА"));
    production.clear();
    EXPECT_EQ(GameStaticData::data().size(), 5U);
    EXPECT_EQ(GameStaticData::getGameStaticDataCopy(ScenarioStageEnum::PRODUCTION).size(), 3U);
}

// The stage of the quests decides, not that of the scenario: the second and third names are both
// in the testing stage, yet only one of them is finished.
TEST_F(GameStaticDataTest, ScenarioIsFinishedUnlessAChapterIsInPreparation) {
    EXPECT_TRUE(GameStaticData::isScenarioFinished("ТЕМНЫЕ ВРЕМЕНА"));
    EXPECT_TRUE(GameStaticData::isScenarioFinished("ТЕСТОВЫЕ КВЕСТЫ"));
    EXPECT_FALSE(GameStaticData::isScenarioFinished("КОСМИЧЕСКИЙ ФРОНТИР"));
}

TEST_F(GameStaticDataTest, TablesAreReadOncePerProcess) {
    const ScenarioData* first = &GameStaticData::getScenario("ТЕМНЫЕ ВРЕМЕНА");
    // Pointing the process elsewhere afterwards changes nothing: the tables are built.
    PathProvider::setStreamingAssetsPath("/nonexistent/content");
    EXPECT_EQ(&GameStaticData::getScenario("ТЕМНЫЕ ВРЕМЕНА"), first);
    {
        // Inside this scope the tables are unbuilt, so the bad folder now matters and the read
        // fails with the missing file's name. When the scope ends, the outer tables are back, at
        // the same address as before.
        Process fresh;
        PathProvider::setStreamingAssetsPath("/nonexistent/content");
        EXPECT_THAT(gameErrorOf([] { (void)GameStaticData::data(); }),
                    HasSubstr("catalogue/scenarios.json"));
    }
    EXPECT_EQ(&GameStaticData::getScenario("ТЕМНЫЕ ВРЕМЕНА"), first);
}

TEST_F(GameStaticDataTest, LookupNeedsAContentFolder) {
    // A new process starts without the folder the fixture had set, so the first lookup fails
    // before a file is read.
    Process fresh;
    EXPECT_THAT(gameErrorOf([] { (void)GameStaticData::getScenario("ТЕМНЫЕ ВРЕМЕНА"); }),
                HasSubstr("content folder is not set"));
}

TEST_F(GameStaticDataTest, SpecialMessages) {
    EXPECT_THAT(GameStaticData::getScenarioSpecialMessage("ПРАВО НА ПОБЕГ 2"),
                HasSubstr("первую часть"));
    // Some of these names are not in the fixture catalogue, yet they have messages of their own.
    // The messages are chosen by name alone, without a catalogue lookup.
    for (const char* name :
         {"ПРАВО НА ПОБЕГ 2", "ПРАВО НА ПОБЕГ #3", "ПОСЛЕДНИЙ ПОБЕГ", "СВЕТ И ТЬМА"}) {
        EXPECT_NE(GameStaticData::getScenarioSpecialMessage(name),
                  GameStaticData::DEFAULT_SPECIAL_MESSAGE)
            << name;
    }
    // Spelled out instead of taken from DEFAULT_SPECIAL_MESSAGE, so that a change to the constant
    // is noticed here.
    const std::string defaultWarning =
        "История содержит материалы, крайне не рекомендуемые людям со слабой психикой, "
        "беременным и несовершеннолетним. Нажмите продолжить, если не входите в эти "
        "катерогии";
    EXPECT_EQ(GameStaticData::getScenarioSpecialMessage("ЧЕРНЫИ ПЕСОК"), defaultWarning);
    // Never fails, not even for a name outside the catalogue.
    EXPECT_EQ(GameStaticData::getScenarioSpecialMessage("Нет такой"), defaultWarning);
    // The name is compared as a whole: the first part gets the default text, although its name is
    // the beginning of two names that have their own message.
    EXPECT_EQ(GameStaticData::getScenarioSpecialMessage("ПРАВО НА ПОБЕГ"), defaultWarning);
}

TEST_F(GameStaticDataTest, ContinuationMessagesLeadToTheSequel) {
    struct Link {
        const char* finished;
        const char* next;
    };
    // The first two links form a chain, where the sequel of one is the finished story of the next.
    // The message text is the same for the three apart from the quoted title.
    for (const Link& link :
         {Link{"ПРАВО НА ПОБЕГ", "ПРАВО НА ПОБЕГ 2"}, Link{"ПРАВО НА ПОБЕГ 2", "ПРАВО НА ПОБЕГ #3"},
          Link{"ДРАКОНЫ КВАНТЕРНИИ", "СВЕТ И ТЬМА"}}) {
        const auto message = GameStaticData::getScenarioContinuationMessageIfExists(link.finished);
        // Stops the test before the empty optional would be dereferenced.
        ASSERT_TRUE(message.has_value()) << link.finished;
        EXPECT_EQ(message->nextScenario, link.next);
        EXPECT_EQ(message->message,
                  std::string("Вы успешно завершили историю! У нее есть продолжение \"") +
                      link.next + "\"! Вы хотите его открыть?");
    }
    // The last story of a chain and an unknown name give the same empty result, so a caller can't
    // tell them apart by it.
    EXPECT_FALSE(GameStaticData::getScenarioContinuationMessageIfExists("ПРАВО НА ПОБЕГ #3"));
    EXPECT_FALSE(GameStaticData::getScenarioContinuationMessageIfExists("СВЕТ И ТЬМА"));
    EXPECT_FALSE(GameStaticData::getScenarioContinuationMessageIfExists("Нет такой"));
}

TEST_F(GameStaticDataTest, ScenarioLookupServiceAnswersFromTheCatalogue) {
    CatalogueScenarioLookup lookup;
    // Routes the engine's service to this local object. It is declared after the lookup, so the
    // binding is gone before the object it refers to.
    const Binding<ScenarioLookup> binding(lookup);
    EXPECT_EQ(QuestEngineServices::scenarioLookup().getScenarioName("Темнота"), "ТЕМНЫЕ ВРЕМЕНА");
    EXPECT_EQ(QuestEngineServices::scenarioLookup().getScenarioName("Сигнал"),
              "КОСМИЧЕСКИЙ ФРОНТИР");
    EXPECT_EQ(gameErrorOf([&] { (void)lookup.getScenarioName("Нигде"); }),
              "Not found quest with name Нигде in any scenario");
}

TEST_F(GameStaticDataTest, AuthorProfilesByKey) {
    // Profiles are found by key, and the name shown may be something else entirely. The key is
    // case-sensitive: "Grey fox" is among the failures above.
    EXPECT_EQ(AuthorStaticData::getAuthorData("Grey Fox").name, "Денис");
    EXPECT_EQ(AuthorStaticData::getAuthorData("Grey Fox").link,
              "https://inkvale.example/authors/grey-fox");
    // "NONE" is a key with a real profile, so the author value of a scenario without a named
    // author can be looked up like the others.
    EXPECT_EQ(AuthorStaticData::getAuthorData("NONE").ThirdButText, "Огромное спасибо");
}

}  // namespace
}  // namespace inkvale::test
