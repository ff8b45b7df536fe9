/*
 * Feeds the catalogue reader small JSON files held in memory and checks both what it builds from
 * good input and how it words its errors on bad input. goodFiles gives the one valid set,
 * contentOf turns a set into a content store, and the tests hand that store to
 * CatalogueFileReader. Failures are rows of a table: the parameterised test copies the valid set,
 * makes a single edit, reads, and looks for the expected parts in the message. The rows find their
 * place by searching the valid texts, so a change of wording or spacing in goodFiles can stop rows
 * from matching.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CatalogueTest.h"
#include "catalogue/CatalogueFileReader.h"
#include "platform/MemoryContentFiles.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

// The paths serve as keys of the file map, but the expected messages further down spell them out
// again, so a path changed here must be changed in those prefixes too.
constexpr const char* SCENARIOS = "catalogue/scenarios.json";
constexpr const char* ALFA_STORY = "catalogue/stories/ALFA.json";
// The literal is broken after the escape because a hex escape takes in all hex digits that follow
// it. Joined up, the B and E of BETA would become part of the escape.
constexpr const char* BETA_STORY =
    "catalogue/stories/\xD0\xA1"
    "BETA.json";
constexpr const char* AUTHORS = "catalogue/authors.json";

// Two scenarios; the second file name starts with the Cyrillic "С".
std::map<std::string, std::string> goodFiles() {
    // Keys of "paidQuests" are quest positions counted from 1, so {"2": 10} prices the second
    // quest at 10. The quests of ALFA give no stage, while the one of BETA does, which covers both
    // the default and the explicit value. Several snippets, such as "available": true, occur in
    // both scenarios; a row that edits one of them hits scenario 1, because the first match wins.
    return {
        {SCENARIOS, R"({"scenarios": [
  {"fileName": "ALFA", "name": "АЛЬФА", "stage": "PRODUCTION", "author": "Автор",
   "genre": "HORROR", "cost": 0, "forAdults": false, "available": true, "image": "alfa",
   "music": "alfa_music", "questCount": 2, "paidQuests": {"2": 10}},
  {"fileName": "СBETA", "name": "БЕТА", "stage": "TESTING", "author": "Другой",
   "genre": "FANTASTIC", "cost": 120, "forAdults": true, "available": true, "image": "",
   "music": "", "questCount": 1, "paidQuests": {}}
]})"},
        {ALFA_STORY, R"({"scenario": "АЛЬФА", "description": "Жанр - <b>Ужасы, Мистика</b>\n",
  "quests": [
    {"name": "Один", "description": "Первый.", "difficulty": 1},
    {"name": "Два", "description": "Второй.", "difficulty": 5}
]})"},
        {BETA_STORY, R"({"scenario": "БЕТА", "description": "Описание беты",
  "quests": [{"name": "Три", "description": "Третий.", "difficulty": 3, "stage": "IN_PREPARATION"}]
})"},
        {AUTHORS, R"({"authors": [
  {"interAuthorName": "Автор", "name": "Имя", "secondName": "Фамилия", "thirdName": "Отчество",
   "link": "https://inkvale.example/authors/avtor", "mainText": "О себе.",
   "imageName": "author_avtor", "firstButText": "1", "secondButText": "2", "ThirdButText": "3"},
  {"interAuthorName": "Другой", "name": "", "secondName": "", "thirdName": "",
   "link": "", "mainText": "", "imageName": "", "firstButText": "", "secondButText": "",
   "ThirdButText": ""}
]})"},
    };
}

// Builds a separate store on each call, so an edit made for one failure case cannot leak into
// another.
MemoryContentFiles contentOf(const std::map<std::string, std::string>& files) {
    MemoryContentFiles content;
    for (const auto& [path, text] : files) {
        content.addFile(path, text);
    }
    return content;
}

// The two scenarios differ in stage, genre, cost, age flag and quest count, so values taken from
// the wrong entry would show up here.
TEST(CatalogueFileReaderTest, ReadsTheTableAndTheStoriesInOrder) {
    const MemoryContentFiles content = contentOf(goodFiles());
    const ScenarioList scenarios = CatalogueFileReader::readCatalogue(content);
    // Stops the test on a wrong size, since the lines below index into the list.
    ASSERT_EQ(scenarios.size(), 2U);

    const ScenarioData& alfa = *scenarios[0];
    EXPECT_EQ(alfa.fileName, "ALFA");
    EXPECT_EQ(alfa.name, "АЛЬФА");
    EXPECT_EQ(alfa.stage, ScenarioStageEnum::PRODUCTION);
    EXPECT_EQ(alfa.author, "Автор");
    EXPECT_EQ(alfa.genre, ScenarioGenreEnum::HORROR);
    EXPECT_EQ(alfa.cost, 0);
    EXPECT_FALSE(alfa.forAdults);
    EXPECT_TRUE(alfa.available);
    EXPECT_EQ(alfa.image, "alfa");
    EXPECT_EQ(alfa.music, "alfa_music");
    EXPECT_EQ(alfa.description, "Жанр - <b>Ужасы, Мистика</b>\n");
    ASSERT_EQ(alfa.quests.size(), 2U);
    EXPECT_EQ(alfa.quests[0].name, "Один");
    EXPECT_EQ(alfa.quests[0].description, "Первый.");
    EXPECT_EQ(alfa.quests[0].difficulty, 1);
    // The price comes from the table, not from the story file: position 1 is absent from
    // "paidQuests" and ends up as 0, position 2 gets 10.
    EXPECT_EQ(alfa.quests[0].price, 0);
    // The story gives no stage for this quest, and a quest without one counts as READY.
    EXPECT_EQ(alfa.quests[0].stage, QuestStageEnum::READY);
    EXPECT_EQ(alfa.quests[1].difficulty, 5);
    EXPECT_EQ(alfa.quests[1].price, 10);

    const ScenarioData& beta = *scenarios[1];
    EXPECT_EQ(beta.fileName,
              "\xD0\xA1"
              "BETA");
    EXPECT_EQ(beta.stage, ScenarioStageEnum::TESTING);
    EXPECT_EQ(beta.genre, ScenarioGenreEnum::FANTASTIC);
    EXPECT_EQ(beta.cost, 120);
    EXPECT_TRUE(beta.forAdults);
    // An empty image name is accepted, whereas a null one is refused by the imageNull row below.
    EXPECT_EQ(beta.image, "");
    ASSERT_EQ(beta.quests.size(), 1U);
    EXPECT_EQ(beta.quests[0].stage, QuestStageEnum::IN_PREPARATION);
    // Building the whole catalogue reads the story file exactly once.
    EXPECT_EQ(content.reads(BETA_STORY), 1);
}

// The second author is empty in each field but interAuthorName. Present but empty texts are
// therefore valid here, while the authorFieldMissing row shows that leaving a field out is not.
TEST(CatalogueFileReaderTest, ReadsAuthors) {
    const auto authors = CatalogueFileReader::readAuthors(contentOf(goodFiles()));
    ASSERT_EQ(authors.size(), 2U);
    EXPECT_EQ(authors[0].interAuthorName, "Автор");
    EXPECT_EQ(authors[0].name, "Имя");
    EXPECT_EQ(authors[0].secondName, "Фамилия");
    EXPECT_EQ(authors[0].thirdName, "Отчество");
    EXPECT_EQ(authors[0].link, "https://inkvale.example/authors/avtor");
    EXPECT_EQ(authors[0].mainText, "О себе.");
    EXPECT_EQ(authors[0].imageName, "author_avtor");
    EXPECT_EQ(authors[0].firstButText, "1");
    EXPECT_EQ(authors[0].secondButText, "2");
    EXPECT_EQ(authors[0].ThirdButText, "3");
    EXPECT_EQ(authors[1].interAuthorName, "Другой");
}

// One good file broken in one place: the first `from` in `file` becomes `to` (an empty
// `from`: the whole file becomes `to`; no `to`: the file is removed). The failure must carry every
// part.
struct BrokenFile {
    // Becomes the test's name, so it must be unique in the table and free of spaces and dashes.
    const char* name;
    // Also decides which reader call runs: AUTHORS leads to readAuthors, the other paths to
    // readCatalogue.
    const char* file;
    // Must match the good text byte for byte, including spaces and line breaks.
    const char* from;
    // An empty text is not the same as no value: "" cuts the matched snippet out, which is how the
    // rows for missing fields work, while nullopt takes the file away.
    std::optional<const char*> to;
    // Parts are searched as substrings, so a row may stop early. The fileNameLowerCase row, for
    // instance, only asks for the scenario and the field.
    std::vector<std::string> parts;
};

// These prefixes are built at run time, in the order they are defined in this source file. They
// must stay above BROKEN_FILES and IN_TABLE above ALFA and BETA, or the later ones would be built
// from strings that do not exist yet.
const std::string IN_TABLE = "Catalogue file catalogue/scenarios.json: ";
// Entries are numbered from 1 and quoted by name. Where the name itself is missing or empty, the
// rows use IN_TABLE with a bare "scenario 1: ", as there is no name to quote.
const std::string ALFA = IN_TABLE + "scenario 1 \"АЛЬФА\": ";
const std::string BETA = IN_TABLE + "scenario 2 \"БЕТА\": ";
// A story error names the story file first and then the table entry that led to it.
const std::string ALFA_FILE = "Story file catalogue/stories/ALFA.json (scenario 1 \"АЛЬФА\"): ";
const std::string BETA_FILE =
    "Story file catalogue/stories/\xD0\xA1"
    "BETA.json (scenario 2 \"БЕТА\"): ";
const std::string IN_AUTHORS = "Author file catalogue/authors.json: ";

const BrokenFile BROKEN_FILES[] = {
    {"tableMissing", SCENARIOS, "", std::nullopt, {IN_TABLE + "cannot be read"}},
    {"tableNotJson",
     SCENARIOS,
     "\"questCount\": 2,",
     "\"questCount\": 2",
     {IN_TABLE + "is not valid JSON", "line 4"}},
    {"rootNotAnObject", SCENARIOS, "", "[]", {IN_TABLE + "expected an object, found array"}},
    {"tableNotAList",
     SCENARIOS,
     "",
     R"({"scenarios": {"a": 1}})",
     {IN_TABLE + "field \"scenarios\": expected a list, found object"}},
    {"entryNotAnObject",
     SCENARIOS,
     "[\n  {",
     "[7, {",
     {IN_TABLE + "scenario 1: expected an object, found number 7"}},
    {"nameMissing",
     SCENARIOS,
     "\"name\": \"АЛЬФА\",",
     "",
     {IN_TABLE + "scenario 1: field \"name\": missing"}},
    {"nameEmpty",
     SCENARIOS,
     "\"name\": \"АЛЬФА\"",
     "\"name\": \"\"",
     {IN_TABLE + "scenario 1: field \"name\": is empty"}},
    {"genreMissing", SCENARIOS, "\"genre\": \"HORROR\",", "", {ALFA + "field \"genre\": missing"}},
    {"genreWrongName",
     SCENARIOS,
     "\"HORROR\"",
     "\"Horror\"",
     {ALFA + "field \"genre\": \"Horror\" is not a ScenarioGenreEnum member"}},
    {"genreWrongType",
     SCENARIOS,
     "\"HORROR\"",
     "0",
     {ALFA + "field \"genre\": expected a text, found number 0"}},
    {"stageWrongName",
     SCENARIOS,
     "\"TESTING\"",
     "\"BETA\"",
     {BETA + "field \"stage\": \"BETA\" is not a ScenarioStageEnum member"}},
    {"costText",
     SCENARIOS,
     "\"cost\": 0",
     "\"cost\": \"0\"",
     {ALFA + "field \"cost\": expected a 32-bit integer, found string \"0\""}},
    {"costFraction",
     SCENARIOS,
     "\"cost\": 120",
     "\"cost\": 120.5",
     {BETA + "field \"cost\": expected a 32-bit integer, found number 120.5"}},
    {"costTooLarge",
     SCENARIOS,
     "\"cost\": 120",
     "\"cost\": 2147483648",
     {BETA + "field \"cost\": expected a 32-bit integer"}},
    {"costNegative",
     SCENARIOS,
     "\"cost\": 0",
     "\"cost\": -5",
     {ALFA + "field \"cost\": -5 is outside 0..2147483647"}},
    {"flagText",
     SCENARIOS,
     "\"forAdults\": true",
     "\"forAdults\": \"yes\"",
     {BETA + "field \"forAdults\": expected true or false, found string \"yes\""}},
    {"availableMissing",
     SCENARIOS,
     "\"available\": true,",
     "",
     {ALFA + "field \"available\": missing"}},
    {"imageNull",
     SCENARIOS,
     "\"image\": \"alfa\"",
     "\"image\": null",
     {ALFA + "field \"image\": expected a text, found null"}},
    {"questCountZero",
     SCENARIOS,
     "\"questCount\": 1",
     "\"questCount\": 0",
     {BETA + "field \"questCount\": 0 is outside 1.."}},
    {"paidPositionOutside",
     SCENARIOS,
     "{\"2\": 10}",
     "{\"3\": 10}",
     {ALFA + "field \"paidQuests\": position \"3\" is not a quest number in 1..2"}},
    {"paidPositionNotANumber",
     SCENARIOS,
     "{\"2\": 10}",
     "{\"two\": 10}",
     {ALFA + "field \"paidQuests\": position \"two\" is not a quest number in 1..2"}},
    {"paidPriceZero",
     SCENARIOS,
     "{\"2\": 10}",
     "{\"2\": 0}",
     {ALFA + "field \"paidQuests\": price of position 2 must be a positive"}},
    {"paidQuestsAList",
     SCENARIOS,
     "{\"2\": 10}",
     "[10]",
     {ALFA + "field \"paidQuests\": expected an object of position: price, found array"}},
    {"unknownField",
     SCENARIOS,
     "\"cost\": 120,",
     "\"cost\": 120, \"price\": 3,",
     {BETA + "field \"price\": unknown field"}},
    {"duplicateName",
     SCENARIOS,
     "\"name\": \"БЕТА\"",
     "\"name\": \"АЛЬФА\"",
     {IN_TABLE + "scenario 2 \"АЛЬФА\": field \"name\": duplicate of scenario 1"}},
    {"duplicateFileName",
     SCENARIOS,
     "\"СBETA\"",
     "\"ALFA\"",
     {BETA + "field \"fileName\": \"ALFA\" is also the file name of scenario 1 \"АЛЬФА\""}},
    {"fileNameWithPath",
     SCENARIOS,
     "\"ALFA\"",
     "\"../ALFA\"",
     {ALFA + "field \"fileName\": \"../ALFA\" may hold only A-Z"}},
    {"fileNameLowerCase", SCENARIOS, "\"ALFA\"", "\"Alfa\"", {ALFA + "field \"fileName\""}},
    {"fileNameOtherCyrillic", SCENARIOS, "\"СBETA\"", "\"ВBETA\"", {BETA + "field \"fileName\""}},

    {"storyMissing", BETA_STORY, "", std::nullopt, {BETA_FILE + "cannot be read"}},
    {"storyNotJson", ALFA_STORY, "]}", "]", {ALFA_FILE + "is not valid JSON"}},
    {"storyOfAnotherScenario",
     ALFA_STORY,
     "\"scenario\": \"АЛЬФА\"",
     "\"scenario\": \"АЛЬФА 2\"",
     {ALFA_FILE + "field \"scenario\": \"АЛЬФА 2\" differs from the catalogue table's name "
                  "\"АЛЬФА\""}},
    {"storyDescriptionMissing",
     BETA_STORY,
     "\"description\": \"Описание беты\",",
     "",
     {BETA_FILE + "field \"description\": missing"}},
    {"storyTooFewQuests",
     ALFA_STORY,
     ",\n    {\"name\": \"Два\", \"description\": \"Второй.\", "
     "\"difficulty\": 5}",
     "",
     {ALFA_FILE + "field \"quests\": holds 1 quests, the catalogue table says 2"}},
    {"tableSaysMoreQuests",
     SCENARIOS,
     "\"questCount\": 1",
     "\"questCount\": 2",
     {BETA_FILE + "field \"quests\": holds 1 quests, the catalogue table says 2"}},
    {"difficultyAboveFive",
     ALFA_STORY,
     "\"difficulty\": 5",
     "\"difficulty\": 6",
     {ALFA_FILE + "quest 2 \"Два\": field \"difficulty\": 6 is outside 1..5"}},
    {"difficultyZero",
     ALFA_STORY,
     "\"difficulty\": 1",
     "\"difficulty\": 0",
     {ALFA_FILE + "quest 1 \"Один\": field \"difficulty\": 0 is outside 1..5"}},
    {"difficultyText",
     BETA_STORY,
     "\"difficulty\": 3",
     "\"difficulty\": \"3\"",
     {BETA_FILE + "quest 1 \"Три\": field \"difficulty\": expected a 32-bit integer"}},
    {"questNameMissing",
     ALFA_STORY,
     "\"name\": \"Два\", ",
     "",
     {ALFA_FILE + "quest 2: field \"name\": missing"}},
    {"questNameDuplicate",
     ALFA_STORY,
     "\"name\": \"Два\"",
     "\"name\": \"Один\"",
     {ALFA_FILE + "quest 2 \"Один\": field \"name\": duplicate of quest 1"}},
    {"questStageWrongName",
     BETA_STORY,
     "\"IN_PREPARATION\"",
     "\"PREPARING\"",
     {BETA_FILE + "quest 1 \"Три\": field \"stage\": \"PREPARING\" is not a QuestStageEnum "
                  "member"}},
    {"questUnknownField",
     ALFA_STORY,
     "\"difficulty\": 1",
     "\"difficulty\": 1, \"price\": 5",
     {ALFA_FILE + "quest 1 \"Один\": field \"price\": unknown field"}},

    {"authorFieldMissing",
     AUTHORS,
     "\"imageName\": \"author_avtor\", ",
     "",
     {IN_AUTHORS + "author 1 \"Автор\": field \"imageName\": missing"}},
    {"authorDuplicate",
     AUTHORS,
     "\"interAuthorName\": \"Другой\"",
     "\"interAuthorName\": \"Автор\"",
     {IN_AUTHORS + "author 2 \"Автор\": field \"interAuthorName\": duplicate of author 1"}},
    {"authorsMissing", AUTHORS, "", std::nullopt, {IN_AUTHORS + "cannot be read"}},
};

// No game process is set up for these cases; the reader gets its content as an argument.
class CatalogueFileFailureTest : public ::testing::TestWithParam<BrokenFile> {};

// Traced for difficultyAboveFive: the first "difficulty": 5 in ALFA's story becomes 6,
// readCatalogue throws, and the message must hold the story prefix, quest 2 with its name, and "6
// is outside 1..5".
TEST_P(CatalogueFileFailureTest, NamesTheFileTheEntryAndTheField) {
    const BrokenFile& broken = GetParam();
    std::map<std::string, std::string> files = goodFiles();
    // The check of `to` comes first because rows that remove a file also have an empty `from`;
    // without it, an empty optional would be dereferenced.
    if (broken.to && std::string(broken.from).empty()) {
        files[broken.file] = *broken.to;
    } else if (broken.to) {
        // at() throws on a path that is not in the good set, where operator[] would quietly add an
        // empty file.
        std::string& text = files.at(broken.file);
        const auto at = text.find(broken.from);
        // Ends the case when the snippet is gone from goodFiles. Going on would make replace throw
        // std::out_of_range, which says far less about the cause.
        ASSERT_NE(at, std::string::npos) << "the case does not fit the good file";
        // Both the position and the length count bytes, so snippets with two-byte Cyrillic letters
        // are replaced whole.
        text.replace(at, std::string(broken.from).size(), *broken.to);
    } else {
        files.erase(broken.file);
    }
    const MemoryContentFiles content = contentOf(files);

    // If nothing is thrown, gameErrorOf records a failure and returns an empty text, so the part
    // checks below fail as well.
    const std::string message = gameErrorOf([&] {
        if (std::string(broken.file) == AUTHORS) {
            (void)CatalogueFileReader::readAuthors(content);
        } else {
            (void)CatalogueFileReader::readCatalogue(content);
        }
    });
    // With no parts the loop would check nothing and the case would pass on any GameError.
    ASSERT_FALSE(broken.parts.empty());
    for (const std::string& part : broken.parts) {
        EXPECT_THAT(message, HasSubstr(part));
    }
}

// Names each case after its row instead of its index, so a failure points straight at the row and
// rows can be moved freely.
INSTANTIATE_TEST_SUITE_P(BrokenFiles, CatalogueFileFailureTest, ::testing::ValuesIn(BROKEN_FILES),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The store is left empty, so reading the table fails at the file itself, before any parsing.
TEST(CatalogueFileReaderTest, UnreadableFileKeepsTheReadFailureAsCause) {
    MemoryContentFiles content;
    try {
        (void)CatalogueFileReader::readScenarioTable(content);
        // FAIL records the failure and returns from the test; by default it throws nothing, so the
        // handler below does not see it.
        FAIL() << "expected a GameError";
    } catch (const GameError& failure) {
        // The reader wraps the lower-level failure instead of replacing it, which keeps the
        // original reason reachable.
        EXPECT_TRUE(failure.cause() != nullptr);
    }
}

}  // namespace
}  // namespace inkvale::test
