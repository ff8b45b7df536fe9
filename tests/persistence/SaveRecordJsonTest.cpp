/*
 * Tests how a save record goes to JSON text and back, and how it prints for debugging. fullSave
 * builds one rich record that the round trip, the layout test and the debug print share, so a
 * change to its values can break expectations in several places. Hand-written JSON covers what
 * fullSave can't: reordered and unknown members, wrong types, numbers out of range and broken
 * syntax. The second argument of read is a label for the source, which the error must mention when
 * the text can't be parsed.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/SaveRecordJson.h"
#include "platform/GameError.h"

namespace inkvale::test {
namespace {

// A save with every member filled, nested records and values at their types' edges.
GameDataFrom213 fullSave() {
    GameDataFrom213 data;
    data.quit_time = "12/26/2026 02:15:07";
    data.timer = 1799;
    data.inc = 7;
    data.money = 2147483647;
    data.quest_progress =
        QuestProgress("Темнота", "2", "0,4", std::vector<ChangedItemObj>{{"Нож", 1}},
                      QuestForkPoint("0", std::nullopt, std::nullopt, ""), "текст");
    data.last_played_quest_name = "Темнота";
    UserPrefsData prefs;
    prefs.MUSIC_VOLUME = 0.3F;
    prefs.SOUNDS_VOLUME = 1.0F;
    prefs.TEXT_SIZE = 45;
    // The smallest 32-bit integer, -2147483648, is written as a difference because 2147483648
    // alone does not fit an int. With money at 2147483647, both ends of the range go through the
    // round trip.
    prefs.LAST_TIME_FIRST_PURCHASE_OFFER_SHOWN = -2147483647 - 1;
    prefs.NICK = "Чернильница \"ink\"";
    // An absent text close to an empty one, USER_GUID: the save must keep the two apart, as null
    // and "".
    prefs.LAST_PLAYED_QUEST = std::nullopt;
    prefs.USER_GUID = "";
    prefs.GOLD_EYE = true;
    prefs.BESSMERTNIE_POISKI = true;
    data.user_prefs_data = prefs;
    data.bookmarks = 3;
    data.eyes = 0;
    data.user_id = "u-42";
    data.save_version = 9007199254740993;  // beyond a double's exact integers
    data.bought_quests = std::vector<std::string>{"Рассвет", "Колодец"};
    QuestObjFrom213 passed;
    passed.name = "Пролог";
    passed.id = 1;
    passed.attempts = 2;
    passed.is_passed = "True";
    passed.item_text = "Предметы, полученные в истории: \nНож";
    passed.items = std::vector<ChangedItemObj>{{"Нож", 1}, {"Фонарь", 0}};
    // Here the item list is present but empty, while the other fork points have none at all, so
    // equality after the round trip depends on keeping the two apart.
    passed.bookmark = QuestForkPoint("0,4,7", std::nullopt, std::vector<ChangedItemObj>{}, "1,3");
    passed.foundSuccessfulEnds = std::vector<std::int32_t>{12, 15};
    QuestObjFrom213 running;
    running.name = "Темнота";
    running.id = 2;
    running.attempts = 1;
    running.is_passed = "False";
    running.item_text = "";
    running.quest_progress = QuestForkPoint("0", std::nullopt, std::nullopt, "");
    running.foundSuccessfulEnds = std::vector<std::int32_t>{};
    data.scenarios = std::vector<ScenarioObjFrom213>{
        {.name = "ТЕМНЫЕ ВРЕМЕНА", .score = 120, .quests = std::vector{passed, running}},
        {.name = "ЧЕРНЫИ ПЕСОК", .score = 0, .quests = std::vector<QuestObjFrom213>{}},
    };
    return data;
}

TEST(SaveRecordJson, AFullSaveReadsBackEqual) {
    const GameDataFrom213 data = fullSave();
    EXPECT_EQ(SaveRecordJson::read(SaveRecordJson::write(data), "test"), data);
}

TEST(SaveRecordJson, AbsentMembersAndEmptyArraysStayWhatTheyWere) {
    GameDataFrom213 data;  // everything absent or zero
    GameDataFrom213 read = SaveRecordJson::read(SaveRecordJson::write(data), "test");
    EXPECT_EQ(read, data);
    EXPECT_FALSE(read.scenarios.has_value());

    // Both lists are now present but empty and have to come back so: a reader that turned [] into
    // absent, or a writer that left empty lists out, would fail here.
    data.scenarios = std::vector<ScenarioObjFrom213>{};
    data.bought_quests = std::vector<std::string>{};
    read = SaveRecordJson::read(SaveRecordJson::write(data), "test");
    ASSERT_TRUE(read.scenarios.has_value());
    EXPECT_TRUE(read.scenarios->empty());
    ASSERT_TRUE(read.bought_quests.has_value());
    EXPECT_TRUE(read.bought_quests->empty());
}

// Where `key` first appears as a member name in the written text, from `from` on.
std::size_t memberAt(const std::string& text, const std::string& key, std::size_t from) {
    // The quotes and the colon are part of the search, so "name" does not match inside
    // last_played_quest_name or a plain text value.
    return text.find("\"" + key + "\":", from);
}

TEST(SaveRecordJson, MembersAreWrittenByNameInTheRecordsOrderWithTheirTypes) {
    const std::string text = SaveRecordJson::write(fullSave());
    // rfind with position 0 can match only at the very start of the text, so the type tag must
    // come first and quit_time straight after it.
    EXPECT_EQ(text.rfind(R"({"$type":"GameDataFrom213","quit_time":)", 0), 0U) << text;
    std::size_t at = 0;
    // The names follow the nesting depth first, so some come twice: the first name after scenarios
    // is the scenario's, the next the quest's. Members may be left out of this list, since only
    // the order of those named is checked.
    for (const char* key : {"quit_time",
                            "timer",
                            "inc",
                            "money",
                            "quest_progress",
                            "last_played_quest_name",
                            "user_prefs_data",
                            "MUSIC_VOLUME",
                            "SOUNDS_VOLUME",
                            "TEXT_SIZE",
                            "LAST_TIME_FIRST_PURCHASE_OFFER_SHOWN",
                            "PREFERRED_GENRE",
                            "USER_GUID",
                            "START_QUEST_PASSED",
                            "BESSMERTNIE_POISKI",
                            "bookmarks",
                            "eyes",
                            "user_id",
                            "save_version",
                            "bought_quests",
                            "scenarios",
                            "name",
                            "score",
                            "quests",
                            "name",
                            "id",
                            "attempts",
                            "is_passed",
                            "item_text",
                            "quest_progress",
                            "items",
                            "bookmark",
                            "textHistory",
                            "passedSteps",
                            "passedAnswers",
                            "items",
                            "foundSuccessfulEnds"}) {
        // The search resumes at the start of the last match, not after it, so the same name twice
        // in a row would match one member twice; the list has no such neighbours.
        const std::size_t next = memberAt(text, key, at);
        ASSERT_NE(next, std::string::npos) << key << " after " << at << " in " << text;
        at = next;
    }
    for (const char* type : {"ScenarioObjFrom213", "QuestObjFrom213", "QuestForkPoint",
                             "ChangedItemObj", "UserPrefsData", "QuestProgress"}) {
        EXPECT_NE(text.find(std::string(R"("$type":")") + type + "\""), std::string::npos) << type;
    }
    // An absent text and an empty list are both written out, as null and [], instead of being left
    // out.
    EXPECT_NE(text.find(R"("LAST_PLAYED_QUEST":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("BESSMERTNIE_POISKI":true)"), std::string::npos);
    EXPECT_NE(text.find(R"("foundSuccessfulEnds":[])"), std::string::npos);
}

TEST(SaveRecordJson, ReadsByNameInAnyOrderAndSkipsMembersItDoesNotKnow) {
    // quests comes before name, and the unknown members hold an object and an array, so the reader
    // must skip whole nested values and not just plain ones.
    const GameDataFrom213 read = SaveRecordJson::read(
        R"({"scenarios":[{"quests":[{"attempts":3,"name":"Пролог","later":{"x":1}}],"name":"А"}],
            "money":5,"added_by_a_later_version":[1,2]})",
        "test");
    EXPECT_EQ(read.money, 5);
    EXPECT_FALSE(read.user_prefs_data.has_value());
    ASSERT_TRUE(read.scenarios.has_value());
    ASSERT_EQ(read.scenarios->size(), 1U);
    EXPECT_EQ((*read.scenarios)[0].name, "А");
    ASSERT_TRUE((*read.scenarios)[0].quests.has_value());
    EXPECT_EQ((*(*read.scenarios)[0].quests)[0].attempts, 3);
    EXPECT_EQ((*(*read.scenarios)[0].quests)[0].name, "Пролог");
}

TEST(SaveRecordJson, DamagedSavesFailNamingTheMemberAndWhatWasFound) {
    // A case passes when the error contains expected. Where there is no member to name, as with
    // broken syntax, only the source label "test" is looked for.
    struct Case {
        const char* label;
        std::string bytes;
        std::string expected;
    };
    // Some numbers sit just past a limit: 2147483648 and -2147483649 miss 32 bits by one.
    // 18446744073709551615 is over the signed 64-bit limit of 9223372036854775807, and 1e300 is
    // beyond a float's roughly 3.4e38. Paths count from 0: in the deep quest case the first quest,
    // {}, is accepted and the error points at quests[1].
    const std::vector<Case> cases = {
        {"not JSON", R"({"money": 5)", "test"},
        {"empty", "", "test"},
        {"the root is an array", "[]", "its root: expected a GameDataFrom213 object"},
        {"another record type", R"({"$type":"ScenarioObjFrom213"})",
         "$type: expected the record type GameDataFrom213"},
        {"text where a number goes", R"({"money":"5"})", "money: expected a 32-bit integer"},
        {"fraction where an integer goes", R"({"inc":1.5})", "inc: expected a 32-bit integer"},
        {"over 32 bits", R"({"timer":2147483648})", "timer: expected a 32-bit integer"},
        {"below 32 bits", R"({"eyes":-2147483649})", "eyes: expected a 32-bit integer"},
        {"over 64 bits", R"({"save_version":18446744073709551615})",
         "save_version: expected a 64-bit integer"},
        {"number where a text goes", R"({"user_id":42})", "user_id: expected a text"},
        {"object where an array goes", R"({"scenarios":{}})", "scenarios: expected an array"},
        {"a bought quest that is no text", R"({"bought_quests":["А",1]})",
         "bought_quests[1]: expected a text"},
        {"a deep quest member", R"({"scenarios":[{"quests":[{},{"attempts":true}]}]})",
         "scenarios[0].quests[1].attempts: expected a 32-bit integer, found true"},
        {"an ending id", R"({"scenarios":[{"quests":[{"foundSuccessfulEnds":[1,"2"]}]}]})",
         "scenarios[0].quests[0].foundSuccessfulEnds[1]: expected a 32-bit integer"},
        {"an item", R"({"scenarios":[{"quests":[{"bookmark":{"items":[{"number":"x"}]}}]}]})",
         "scenarios[0].quests[0].bookmark.items[0].number: expected a 32-bit integer"},
        {"a flag", R"({"user_prefs_data":{"GOLD_INK":"True"}})",
         "user_prefs_data.GOLD_INK: expected true or false"},
        {"a volume", R"({"user_prefs_data":{"MUSIC_VOLUME":1e300}})",
         "user_prefs_data.MUSIC_VOLUME: expected a 32-bit float"},
        {"nested too deep", std::string(100, '[') + std::string(100, ']'), "test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            (void)SaveRecordJson::read(c.bytes, "test");
            // ADD_FAILURE lets the loop go on to the remaining cases; FAIL would return from the
            // test.
            ADD_FAILURE() << "read a damaged save";
        } catch (const GameError& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.expected), std::string::npos)
                << failure.what();
        }
    }
}

TEST(SaveRecordDebugText, TheRootLabelsItsMembersThenPrintsItsRecordsInOrder) {
    const std::string text = fullSave().toString();
    std::size_t at = 0;
    // The print has an order of its own: user_id comes first and eyes before bookmarks, where the
    // JSON starts with quit_time and has bookmarks before eyes. Flags print as True, not the
    // JSON's true, and a list joins its numbers with commas, so {12, 15} gives "12,15".
    for (const char* part : {"\nuser_id: u-42",
                             "\nquit_time: 12/26/2026 02:15:07",
                             "\ntimer: 1799",
                             "\ninc: 7",
                             "\nmoney: 2147483647",
                             "\neyes: 0",
                             "\nbookmarks: 3",
                             "\nlast_played_quest_name: Темнота",
                             "\nsave_version: 9007199254740993",
                             "QuestProgress",
                             "\nNICK: Чернильница",
                             "\nLAST_PLAYED_QUEST: null",
                             "\nBESSMERTNIE_POISKI: True",
                             "\n---------------------- scenarios data ----------------------",
                             "ТЕМНЫЕ ВРЕМЕНА",
                             "\nname: Пролог",
                             "\nattempts: 2",
                             "\nis_passed: True",
                             "\nfoundSuccessfulEnds: 12,15",
                             "passedSteps: 0,4,7",
                             "(Name: Нож, Number: 1)",
                             "\nname: Темнота",
                             "ЧЕРНЫИ ПЕСОК"}) {
        const std::size_t next = text.find(part, at);
        ASSERT_NE(next, std::string::npos) << part << " after " << at << " in " << text;
        at = next;
    }
    // A record with nothing set still prints the scenarios header, with "null" directly after it
    // and nothing further.
    EXPECT_TRUE(GameDataFrom213{}.toString().ends_with(
        "\n---------------------- scenarios data ----------------------null"));
}

}  // namespace
}  // namespace inkvale::test
