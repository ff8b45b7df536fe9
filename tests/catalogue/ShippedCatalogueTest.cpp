/*
 * Checks the content the game ships with against values written out here, at two levels. The plain
 * tests read the scenario table straight through CatalogueFileReader and compare it with
 * EXPECTED_ROWS, with fixed totals, with the author profiles and with whichever story files are on
 * disk. The ShippedStoriesTest cases go through GameStaticData instead, and skip themselves while
 * a story file is absent. Both levels must reach the same totals, so a change to a scenario's
 * stage or number of quests has to be made in the content, in EXPECTED_ROWS and in the literal
 * counts together.
 */
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CatalogueTest.h"
#include "catalogue/AuthorStaticData.h"
#include "catalogue/CatalogueFileReader.h"
#include "catalogue/GameStaticData.h"
#include "platform/DiskContentFiles.h"

namespace inkvale::test {
namespace {

using ::testing::StartsWith;

// The catalogue as it ships, row by row, in catalogue order.
struct ExpectedRow {
    const char* name;
    // Compared byte for byte. Some entries hold the bytes D0 A1, the UTF-8 form of a Cyrillic
    // letter that looks like a Latin C, so retyping them in Latin letters breaks the match. Their
    // literals are split because a hex escape takes in every hex digit after it: unsplit, the E of
    // "ESKIJ" would become part of the escape.
    const char* fileName;
    ScenarioGenreEnum genre;
    std::int32_t cost;
    bool forAdults;
    // Not derived from fileName: "JAIL_RUN"-style guesses fail, since PRAVO_NA_POBEG has the image
    // jail_run. It can be empty, as for TEST_QUESTS, or the literal text "none".
    const char* image;
    // Kept apart from image because the two can differ: KAPITAN_KLARK has the image capitan_clark
    // but the music captain_clark.
    const char* music;
    std::int32_t quests;
    // Price by quest number, counted from 1; a quest without an entry is expected to cost 0. For
    // POSLANNIK_ADA, {8, 100} means that only the last of its 8 quests has a price.
    std::map<std::int32_t, std::int32_t> paidQuests;
    ScenarioStageEnum stage;
};

// clang-format off
const std::vector<ExpectedRow> EXPECTED_ROWS = {
    {"МАЛЮТА", "MALUTA", ScenarioGenreEnum::HORROR, 0, false, "maluta", "maluta", 6, {}, ScenarioStageEnum::PRODUCTION},
    {"ОДИН ИЗ НАС", "ODIN_IZ_NAS", ScenarioGenreEnum::ADVENTURE, 0, false, "odin_iz_nas", "odin_iz_nas", 6, {}, ScenarioStageEnum::PRODUCTION},
    {"ТЕМНЫЕ ВРЕМЕНА", "TEMNIE_VREMENA", ScenarioGenreEnum::FANTASY, 0, false, "temnie_vremena", "temnie_vremena", 10, {}, ScenarioStageEnum::PRODUCTION},
    {"ПОХИТИТЕЛИ ЖИЗНЕЙ", "POHITITELI_ZHIZNEI", ScenarioGenreEnum::ADVENTURE, 0, false, "pohititeli_zhiznei", "pohititeli_zhiznei", 6, {}, ScenarioStageEnum::PRODUCTION},
    {"АЛЕКСАНДРА", "ALEKSANDRA", ScenarioGenreEnum::OTHER, 0, true, "aleksandra", "aleksandra", 6, {}, ScenarioStageEnum::PRODUCTION},
    {"HOMO MAGUS", "HOMO_MAGUS", ScenarioGenreEnum::FANTASY, 0, false, "homo_magus", "homo_magus", 1, {}, ScenarioStageEnum::PRODUCTION},
    {"СЛУГА ТРЕХ ГОСПОД", "SLUGA_TREH_GOSPOD", ScenarioGenreEnum::ADVENTURE, 0, false, "sluga_treh_gospod", "sluga_treh_gospod", 4, {}, ScenarioStageEnum::PRODUCTION},
    {"GOMORRA", "GOMORRA", ScenarioGenreEnum::ADVENTURE, 0, false, "gomorra", "gomorra", 6, {}, ScenarioStageEnum::PRODUCTION},
    {"ОСА В ПАУТИНЕ", "OSA_V_PAUTINE", ScenarioGenreEnum::ADVENTURE, 0, false, "osa_v_pautine", "osa_v_pautine", 5, {}, ScenarioStageEnum::PRODUCTION},
    {"СВОБОДУ ЧЕЛОВЕКУ!", "SVOBODU_CHELOVEKU", ScenarioGenreEnum::ADVENTURE, 0, false, "svobodu_cheloveku", "svobodu_cheloveku", 6, {}, ScenarioStageEnum::PRODUCTION},
    {"ОХОТНИК", "OHOTNIK", ScenarioGenreEnum::FANTASTIC, 0, false, "ohotnik", "ohotnik", 4, {}, ScenarioStageEnum::PRODUCTION},
    {"ПРОПАВШИЙ", "PROPAVSHIY", ScenarioGenreEnum::HORROR, 0, false, "propavshiy", "propavshiy", 7, {}, ScenarioStageEnum::PRODUCTION},
    {"Чтобы помнили!", "CHTOBU_POMNILI", ScenarioGenreEnum::HISTORICAL, 0, false, "chtobi_pomnili", "chtobi_pomnili", 5, {}, ScenarioStageEnum::PRODUCTION},
    {"Сквозь миры и эпохи", "SKVOZ_MIRI_I_EPOCHI", ScenarioGenreEnum::FANTASY, 0, false, "skvoz_miri", "skvoz_miri", 14, {}, ScenarioStageEnum::PRODUCTION},
    {"ПОСЛЕДНИЙ ПОБЕГ", "POSLEDNIY_POBEG", ScenarioGenreEnum::DRAMA, 0, true, "posledniy_pobeg", "posledniy_pobeg", 7, {{4, 100}, {5, 100}, {6, 100}, {7, 100}}, ScenarioStageEnum::PRODUCTION},
    {"ПОСЛАННИК АДА", "POSLANNIK_ADA", ScenarioGenreEnum::FANTASTIC, 0, false, "poslannik_ada", "poslannik_ada", 8, {{8, 100}}, ScenarioStageEnum::PRODUCTION},
    {"ДОРОГА В НИКУДА", "DOROGA_V_NIKUDA", ScenarioGenreEnum::ADVENTURE, 0, false, "doroga_v_nikuda", "doroga_v_nikuda", 4, {}, ScenarioStageEnum::PRODUCTION},
    {"ТЕСТОВЫЕ КВЕСТЫ", "TEST_QUESTS", ScenarioGenreEnum::OTHER, 0, false, "", "", 2, {}, ScenarioStageEnum::TESTING},
    {"СОБАЧЬЯ ЖИЗНЬ", "SOBACHYA_ZHIZN", ScenarioGenreEnum::OTHER, 0, false, "sobachya_jizn", "sobachya_jizn", 5, {}, ScenarioStageEnum::PRODUCTION},
    {"СЛЕПОЙ МЕТОД", "SLEPOY_METOD", ScenarioGenreEnum::DRAMA, 0, false, "slepoy_metod", "slepoy_metod", 18, {{6, 50}, {7, 50}, {8, 50}, {10, 60}, {11, 60}, {12, 60}, {14, 70}, {15, 70}, {18, 150}}, ScenarioStageEnum::PRODUCTION},
    {"СВЕТ И ТЬМА", "SVET_I_TMA", ScenarioGenreEnum::FANTASY, 0, false, "svet_i_tma", "svet_i_tma", 19, {{4, 80}, {5, 80}, {6, 80}, {7, 80}, {8, 80}, {9, 80}, {10, 80}, {11, 80}, {12, 80}, {13, 80}, {14, 80}, {16, 60}, {17, 60}, {18, 60}, {19, 60}}, ScenarioStageEnum::PRODUCTION},
    {"НЕСКУЧНЫЕ КАНИКУЛЫ", "NESKU" "\xD0\xA1" "HNYE_KANIKULY", ScenarioGenreEnum::ADVENTURE, 0, false, "neskuchnye_kanikuly", "neskuchnye_kanikuly", 5, {}, ScenarioStageEnum::PRODUCTION},
    {"ДАНВЭН - НАЧАЛО", "DANVEN_NA" "\xD0\xA1" "HALO", ScenarioGenreEnum::FANTASY, 0, false, "daven_nachalo", "daven_nachalo", 4, {}, ScenarioStageEnum::PRODUCTION},
    {"ПРАВО НА ПОБЕГ #3", "PRAVO_NA_POBEG_3", ScenarioGenreEnum::DRAMA, 0, true, "pobeg3", "pobeg3", 5, {{3, 100}, {4, 100}, {5, 100}}, ScenarioStageEnum::PRODUCTION},
    {"ХРОНИКИ: НОВАЯ ЭРА", "HRONIKI_NOVAYA_ERA", ScenarioGenreEnum::ADVENTURE, 0, false, "hroniki_novaja_era", "hroniki_novaja_era", 6, {}, ScenarioStageEnum::PRODUCTION},
    {"КРОВЬ ИМПЕРАТОРА", "KROV_IMPERATORA", ScenarioGenreEnum::FANTASTIC, 0, false, "krov_imperatora", "krov_imperatora", 6, {{3, 80}, {4, 80}, {5, 80}, {6, 80}}, ScenarioStageEnum::PRODUCTION},
    {"БЕССМЕРТНЫЕ ПОИСКИ", "BESSMERTNIE_POISKI", ScenarioGenreEnum::HORROR, 250, true, "bessmertnie_poiski", "bessmertnie_poiski", 5, {}, ScenarioStageEnum::PRODUCTION},
    {"РАЗДЕЛЕННЫЕ ВОЙНОЙ", "RAZDELENNYE_VOJNOJ", ScenarioGenreEnum::HISTORICAL, 0, false, "razdelennie_voynoy", "razdelennie_voynoy", 6, {}, ScenarioStageEnum::PRODUCTION},
    {"ФАМИЛЬЯР", "FAMILYAR", ScenarioGenreEnum::FANTASY, 0, false, "familiar", "familiar", 4, {}, ScenarioStageEnum::PRODUCTION},
    {"ШУТКА СУДЬБЫ", "SHUTKA_SUDBU", ScenarioGenreEnum::FANTASTIC, 0, false, "shutka_sudby", "shutka_sudby", 6, {}, ScenarioStageEnum::PRODUCTION},
    {"КАПИТАН КЛАРК", "KAPITAN_KLARK", ScenarioGenreEnum::ADVENTURE, 0, false, "capitan_clark", "captain_clark", 5, {}, ScenarioStageEnum::PRODUCTION},
    {"ЛОКАЛЬНЫЙ АРМАГЕДДОН", "LOKALNYI_ARMAGEDDON", ScenarioGenreEnum::FANTASTIC, 0, false, "lokalniy_armageddon", "lokalniy_armageddon", 6, {}, ScenarioStageEnum::PRODUCTION},
    {"ДРАКОНЫ КВАНТЕРНИИ", "DRAKONI_KVANTERNII", ScenarioGenreEnum::FANTASY, 0, false, "drakoni_kvanternii", "drakoni_kvanternii", 6, {}, ScenarioStageEnum::PRODUCTION},
    {"ПО ТУ СТОРОНУ ЗАКОНА", "ZAKON", ScenarioGenreEnum::HORROR, 0, true, "zakon", "zakon", 4, {}, ScenarioStageEnum::PRODUCTION},
    {"ОСАДА ЗАМКА", "CASTLE_SIEGE", ScenarioGenreEnum::HISTORICAL, 0, false, "castle_siege", "castle_siege", 4, {}, ScenarioStageEnum::PRODUCTION},
    {"ЖАННА Д'АРК", "ZHANNA_DARK", ScenarioGenreEnum::HISTORICAL, 0, false, "zhanna_dark", "zhanna_dark", 5, {}, ScenarioStageEnum::PRODUCTION},
    {"ОБРЯД", "OBRAD", ScenarioGenreEnum::HORROR, 0, true, "obrad", "obrad", 5, {}, ScenarioStageEnum::PRODUCTION},
    {"НАЕМНИКИ", "NAEMNIKI", ScenarioGenreEnum::FANTASY, 0, false, "naemniki", "naemniki", 4, {}, ScenarioStageEnum::PRODUCTION},
    {"ПРАВО НА ПОБЕГ", "PRAVO_NA_POBEG", ScenarioGenreEnum::DRAMA, 0, false, "jail_run", "jail_run", 4, {}, ScenarioStageEnum::PRODUCTION},
    {"ПРАВО НА ПОБЕГ 2", "PRAVO_NA_POBEG_2", ScenarioGenreEnum::DRAMA, 0, true, "pobeg2", "pobeg2", 6, {}, ScenarioStageEnum::PRODUCTION},
    {"ПОСЛЕДНИЙ КОНФЕДЕРАТ", "LAST_CONFEDERAT", ScenarioGenreEnum::ADVENTURE, 400, false, "wild_west", "wild_west", 6, {}, ScenarioStageEnum::PRODUCTION},
    {"ПИРАТЫ И КОРСАРЫ", "PIRATES_AND_CORSARS", ScenarioGenreEnum::HISTORICAL, 0, false, "pirates", "pirates", 5, {}, ScenarioStageEnum::PRODUCTION},
    {"КОЛЫБЕЛЬ РЕВОЛЮЦИИ", "KOLIBEL_REVOLUZII", ScenarioGenreEnum::HISTORICAL, 400, false, "kolibel_revoluzii", "kolibel_revoluzii", 5, {}, ScenarioStageEnum::PRODUCTION},
    {"ПЛАНЕТА АНУНАК", "PLANET_ANUNAK", ScenarioGenreEnum::FANTASTIC, 0, false, "planet_anunak", "planet_anunak", 5, {}, ScenarioStageEnum::PRODUCTION},
    {"ДОЛГОВОЙ МИР", "DOLGOVOI_MIR", ScenarioGenreEnum::FANTASY, 0, false, "dolgovoy_mir", "dolgovoy_mir", 4, {{4, 100}}, ScenarioStageEnum::PRODUCTION},
    {"ХРОНИКИ: ЭКСПЕДИЦИЯ", "HRONIKI_EKSPEDICIYA", ScenarioGenreEnum::ADVENTURE, 0, false, "ekspediciya", "ekspediciya", 7, {}, ScenarioStageEnum::PRODUCTION},
    {"НА КРАЮ СВЕТА", "NA_KRAYU_SVETA", ScenarioGenreEnum::ADVENTURE, 0, false, "na_krayu_sveta", "na_krayu_sveta", 7, {}, ScenarioStageEnum::PRODUCTION},
    {"ТАЙНОЕ БЕЗМОЛВИЕ", "TAINOE_BEZMOLVIE", ScenarioGenreEnum::HISTORICAL, 0, false, "secret_silence", "secret_silence", 5, {}, ScenarioStageEnum::PRODUCTION},
    {"ЭНДРЮ ГЕРРА", "ENDRU_GERRA", ScenarioGenreEnum::DRAMA, 400, false, "endru_gerra", "endru_gerra", 5, {}, ScenarioStageEnum::PRODUCTION},
    {"УСМЕШКА ДЖОКЕРА", "JOKER_SMILE", ScenarioGenreEnum::OTHER, 0, false, "joker_smile", "joker_smile", 4, {}, ScenarioStageEnum::PRODUCTION},
    {"ФЕЛИС КЕЙТ", "FELIS_KEYT", ScenarioGenreEnum::FANTASY, 0, false, "felis_kayte", "felis_kayte", 5, {}, ScenarioStageEnum::PRODUCTION},
    {"КОСМИЧЕСКИЙ ФРОНТИР", "KOSMI" "\xD0\xA1" "ESKIJ_FRONTIR", ScenarioGenreEnum::FANTASTIC, 0, false, "none", "none", 5, {}, ScenarioStageEnum::TESTING},
    {"ДВЕ ЖИЗНИ", "DVE_JIZNI", ScenarioGenreEnum::FANTASTIC, 0, false, "dve_jizni", "dve_jizni", 6, {{4, 60}, {5, 60}, {6, 60}}, ScenarioStageEnum::PRODUCTION},
    {"ЧЕРНЫИ ПЕСОК", "\xD0\xA1" "HERNYI_PESOK", ScenarioGenreEnum::FANTASTIC, 0, false, "chernyi_pesok", "chernyi_pesok", 5, {}, ScenarioStageEnum::PRODUCTION},
};
// clang-format on

DiskContentFiles shippedContent() {
    // Each call builds a new reader over the content directory. Passed straight into a call, the
    // temporary lives until that full expression ends; a test that needs it for longer keeps it in
    // a local.
    return DiskContentFiles(INKVALE_CONTENT_DIR);
}

// Compares by position, so the order of the rows is checked as well as their values: swapping two
// rows in the table fails both of them.
TEST(ShippedCatalogueTest, TableHoldsEveryScenarioWithItsValues) {
    const std::vector<ScenarioTableRow> rows =
        CatalogueFileReader::readScenarioTable(shippedContent());
    // Has to be an ASSERT, because the loop indexes EXPECTED_ROWS by the table's size and a longer
    // table would read past the end.
    ASSERT_EQ(rows.size(), EXPECTED_ROWS.size());
    // Pins the count itself, so that dropping the same scenario from both the table and
    // EXPECTED_ROWS still fails.
    ASSERT_EQ(rows.size(), 54U);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ScenarioTableRow& row = rows[i];
        const ExpectedRow& expected = EXPECTED_ROWS[i];
        // Names the row in every failure below. The number counts from 1, so index 17 is reported
        // as scenario 18.
        SCOPED_TRACE("scenario " + std::to_string(i + 1) + " " + expected.name);
        EXPECT_EQ(row.name, expected.name);
        EXPECT_EQ(row.fileName, expected.fileName);
        EXPECT_EQ(row.genre, expected.genre);
        EXPECT_EQ(row.cost, expected.cost);
        EXPECT_EQ(row.forAdults, expected.forAdults);
        // ExpectedRow has no field for this because every shipped row must be available, whatever
        // its stage.
        EXPECT_TRUE(row.available);
        EXPECT_EQ(row.image, expected.image);
        EXPECT_EQ(row.music, expected.music);
        EXPECT_EQ(row.questCount, expected.quests);
        EXPECT_EQ(row.paidQuests, expected.paidQuests);
        EXPECT_EQ(row.stage, expected.stage);
    }
}

TEST(ShippedCatalogueTest, ProductionHoldsFiftyTwoScenariosWithThreeHundredTwelveQuests) {
    const auto rows = CatalogueFileReader::readScenarioTable(shippedContent());
    int production = 0;
    int productionQuests = 0;
    std::vector<std::string> testing;
    int allQuests = 0;
    for (const ScenarioTableRow& row : rows) {
        // Added before the stage is looked at, so a row in some further stage would raise this
        // total without appearing in either group below.
        allQuests += row.questCount;
        if (row.stage == ScenarioStageEnum::PRODUCTION) {
            ++production;
            productionQuests += row.questCount;
        } else if (row.stage == ScenarioStageEnum::TESTING) {
            // Names are kept rather than a count, so the final comparison also fixes which
            // scenarios are in testing and their order.
            testing.push_back(row.name);
        }
    }
    EXPECT_EQ(production, 52);
    EXPECT_EQ(productionQuests, 312);
    // The 312 production quests plus the two testing scenarios, with 2 and 5 quests: 312 + 7 =
    // 319.
    EXPECT_EQ(allQuests, 319);
    EXPECT_EQ(testing, (std::vector<std::string>{"ТЕСТОВЫЕ КВЕСТЫ", "КОСМИЧЕСКИЙ ФРОНТИР"}));
}

// Looks up the author of each row and requires a filled-in profile. Rows that share an author
// repeat the same checks, and the set reduces them to one entry for the count at the end.
TEST(ShippedCatalogueTest, EveryAuthorHasAProfile) {
    Process process;
    // The table reader is handed its content as an argument, but the author lookup takes only a
    // name, so the path is set before the first lookup.
    PathProvider::setStreamingAssetsPath(INKVALE_CONTENT_DIR);
    const auto rows = CatalogueFileReader::readScenarioTable(shippedContent());
    std::set<std::string> authors;
    for (const ScenarioTableRow& row : rows) {
        SCOPED_TRACE(row.name);
        const AuthorData& author = AuthorStaticData::getAuthorData(row.author);
        // The profile must carry the very key it was asked for, so a lookup that answered with
        // some other author's profile would fail here.
        EXPECT_EQ(author.interAuthorName, row.author);
        EXPECT_FALSE(author.name.empty());
        EXPECT_THAT(author.link, StartsWith("https://inkvale.example/authors/"));
        EXPECT_FALSE(author.mainText.empty());
        EXPECT_FALSE(author.imageName.empty());
        EXPECT_FALSE(author.firstButText.empty());
        EXPECT_FALSE(author.secondButText.empty());
        EXPECT_FALSE(author.ThirdButText.empty());
        authors.insert(row.author);
    }
    // Index 17 is the eighteenth row, TEST_QUESTS, whose author is the placeholder "NONE". The
    // loop above has already required a complete profile for it too.
    EXPECT_EQ(rows[17].author, "NONE");
    // Taken out so that the limits below count only the other authors.
    authors.erase("NONE");
    // A handful of writers share the catalogue.
    EXPECT_GE(authors.size(), 10U);
    // The upper limit catches one author spelled in several ways, since each spelling would be a
    // separate entry in the set.
    EXPECT_LE(authors.size(), 15U);
}

// The story files are written with the stories; each one that is there must fit its row.
TEST(ShippedCatalogueTest, PresentStoriesFitTheTable) {
    // Held in a local because the same reader serves the table and then each story.
    const DiskContentFiles content = shippedContent();
    const auto rows = CatalogueFileReader::readScenarioTable(content);
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Relative to the content directory: the existence check joins it to the root, while
        // readStory gets it as it is, along with the reader that knows the root.
        const std::string path = CatalogueFileReader::storyFilePath(rows[i]);
        if (!std::filesystem::exists(std::filesystem::path(INKVALE_CONTENT_DIR) / path)) {
            // An absent story is noted and passed over instead of failing, so the stories that do
            // exist are still checked.
            missing.push_back(rows[i].fileName);
            continue;
        }
        SCOPED_TRACE(path);
        // The last argument is the scenario's position counted from 1, hence i + 1.
        const ScenarioData scenario = CatalogueFileReader::readStory(content, path, rows[i], i + 1);
        EXPECT_EQ(scenario.quests.size(), static_cast<std::size_t>(rows[i].questCount));
        for (std::size_t q = 0; q < scenario.quests.size(); ++q) {
            // paidQuests counts from 1 and q from 0. For DOLGOVOI_MIR, with {4, 100}, q = 3 finds
            // key 4 and expects 100, while q = 0 to 2 find nothing and expect 0.
            const auto paid = rows[i].paidQuests.find(static_cast<std::int32_t>(q + 1));
            EXPECT_EQ(scenario.quests[q].price,
                      paid == rows[i].paidQuests.end() ? 0 : paid->second);
        }
    }
    // The skip comes after the loop so that each present story has been checked by then. It does
    // not hide a mismatch: GoogleTest reports a test with a failed expectation as failed even if
    // it skips afterwards.
    if (!missing.empty()) {
        GTEST_SKIP() << missing.size()
                     << " of 54 story files are not written yet (first: " << missing.front()
                     << "); the present ones fit the table";
    }
}

// Counts the table rows whose story file does not exist. It only looks for the file and does not
// parse it, so a malformed story still counts as present.
std::size_t missingStories() {
    const auto rows = CatalogueFileReader::readScenarioTable(shippedContent());
    std::size_t missing = 0;
    for (const ScenarioTableRow& row : rows) {
        if (!std::filesystem::exists(std::filesystem::path(INKVALE_CONTENT_DIR) /
                                     CatalogueFileReader::storyFilePath(row))) {
            ++missing;
        }
    }
    return missing;
}

// Fixture for tests that need the whole catalogue loaded through GameStaticData. One absent story
// file is enough to skip all of them, because their totals and name lookups cover the full set.
class ShippedStoriesTest : public GameProcessTest {
protected:
    void SetUp() override {
        const std::size_t missing = missingStories();
        if (missing > 0) {
            // GTEST_SKIP returns from SetUp at once, so the path below is not set, and GoogleTest
            // then leaves out the test body.
            GTEST_SKIP() << "needs all 54 story files under content/catalogue/stories; " << missing
                         << " are not written yet";
        }
        // Set here so that it is in place before a test body first asks GameStaticData for
        // anything.
        PathProvider::setStreamingAssetsPath(INKVALE_CONTENT_DIR);
    }

    // Returns the names in the scenario's own quest order, which lets callers compare whole lists
    // or pick a quest by its index.
    static std::vector<std::string> questNames(std::string_view scenario) {
        std::vector<std::string> names;
        for (const QuestData& quest : GameStaticData::getScenario(scenario).quests) {
            names.push_back(quest.name);
        }
        return names;
    }
};

// Repeats the table's totals from the loaded quests themselves, so a story whose quest list
// disagrees with the table's quest count shows up here.
TEST_F(ShippedStoriesTest, CatalogueHoldsThreeHundredNineteenQuests) {
    std::size_t quests = 0;
    std::size_t productionQuests = 0;
    for (const auto& scenario : GameStaticData::data()) {
        quests += scenario->quests.size();
        if (scenario->stage == ScenarioStageEnum::PRODUCTION) {
            productionQuests += scenario->quests.size();
        }
        EXPECT_TRUE(GameStaticData::isScenarioFinished(scenario->name)) << scenario->name;
    }
    EXPECT_EQ(GameStaticData::data().size(), 54U);
    EXPECT_EQ(quests, 319U);
    EXPECT_EQ(productionQuests, 312U);
    // Asking for the production stage must leave out the two testing scenarios: 54 - 2 = 52.
    EXPECT_EQ(GameStaticData::getGameStaticDataCopy(ScenarioStageEnum::PRODUCTION).size(), 52U);
}

// Two scenarios have a quest of the same name, and this fixes which one a lookup by name alone
// must find. The remaining checks pin particular names and their places in the order.
TEST_F(ShippedStoriesTest, FixedQuestNamesHold) {
    const auto& darkTimes = GameStaticData::getScenario("ТЕМНЫЕ ВРЕМЕНА").quests;
    const auto& blackSand = GameStaticData::getScenario("ЧЕРНЫИ ПЕСОК").quests;
    // at() throws when the list is too short, so a missing quest fails the test instead of reading
    // out of bounds.
    EXPECT_EQ(darkTimes.at(1).name, "Темнота");
    EXPECT_EQ(darkTimes.at(1).difficulty, 2);
    EXPECT_EQ(blackSand.at(2).name, "Темнота");
    EXPECT_EQ(blackSand.at(2).difficulty, 3);
    // The shared name must resolve to the scenario that comes first in the catalogue, the third
    // row rather than the last. The differing difficulties, 2 and 3, make a wrong choice visible.
    EXPECT_EQ(GameStaticData::getQuestDifficulty("Темнота"), 2);
    EXPECT_EQ(GameStaticData::getScenarioName("Темнота"), "ТЕМНЫЕ ВРЕМЕНА");

    EXPECT_EQ(questNames("ТЕСТОВЫЕ КВЕСТЫ"), (std::vector<std::string>{"test1", "test2"}));
    const auto edge = questNames("НА КРАЮ СВЕТА");
    // Indexes 5 and 6 are the sixth and seventh quests, the last two of the 7 the table gives this
    // scenario.
    EXPECT_EQ(edge.at(5), "Потерянный рай");
    EXPECT_EQ(edge.at(6), "Кира в тот день (Бонус)");
    EXPECT_EQ(
        questNames("ХРОНИКИ: ЭКСПЕДИЦИЯ"),
        (std::vector<std::string>{"Торговый пост", "Деревня в снегах", "Долгая дорога", "Рэвен Мэл",
                                  "Тропический атолл", "Изнанка", "Попутного ветра"}));
    EXPECT_EQ(questNames("КАПИТАН КЛАРК").at(0), "Белый меч");
}

}  // namespace
}  // namespace inkvale::test
