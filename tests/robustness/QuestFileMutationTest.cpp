// Damaged quest files must fail as the game's own failures, never crash or leak another
// kind of exception: a file from a content bundle is outside input. Under the sanitizer
// build this also catches out-of-bounds reads in the reader and builder.

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "quest_engine/ConditionChecker.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/MiniQuestImpl.h"
#include "quest_engine/QuestFileReader.h"
#include "support/FakeQuestServices.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

// A small file that touches many parts of the format: escaped markup, a negative goto, an item
// given by an answer, a condition with brackets and negation, an end step with a score, and both
// singular and counted items. The XML declaration has to be the very first text, so nothing may
// come between the opening bracket and it.
constexpr const char* SEED_FILE = R"(<?xml version="1.0" encoding="utf-8"?>
<quests>
  <quest name="Маяк">
    <description>Ночь на маяке.</description>
    <screens>
      <step id="0">
        <text>Вы поднимаетесь по лестнице. &lt;b&gt;Ветер&lt;/b&gt; воет.</text>
        <answer id="1"><text>Выше</text><goto>1</goto>
          <items><item name="Спички" number="2"/></items></answer>
        <answer id="2"><text>Вниз</text><goto>-1</goto><condition>S0 или (I1:2 и !I2)</condition></answer>
      </step>
      <step id="1" end="true"><text>Свет горит.</text><success>true</success><score>10</score></step>
    </screens>
    <items>
      <item name="Спички" number="0" id="1" singular="false" text="шт." share="false" hidden="false"/>
      <item name="Фонарь" number="0" id="2" singular="true" text="" share="true" hidden="true"/>
    </items>
  </quest>
</quests>
)";

// Returns a copy of the text with one to four random edits. They work on bytes, not characters, so
// a Cyrillic letter can be cut in half and leave invalid UTF-8.
std::string mutate(const std::string& text, std::mt19937_64& random) {
    std::string result = text;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits && !result.empty(); ++i) {
        // The loop's check for an empty result keeps this remainder from dividing by zero.
        const std::size_t at = random() % result.size();
        switch (random() % 4) {
            case 0:
                result[at] = static_cast<char>(random() % 256);
                break;
            case 1:
                // Removes one to eight bytes; erase stops at the end of the string by itself.
                result.erase(at, 1 + random() % 8);
                break;
            case 2:
                // Copies up to 15 bytes from elsewhere in the text, which can double a tag or part
                // of one. A length of zero changes nothing.
                result.insert(at, result.substr(random() % result.size(), random() % 16));
                break;
            default:
                // The literal has 18 characters, matching the remainder; "0-9" in it is three
                // separate characters, not a range.
                result.insert(at, 1, "<>&\"'/=!:()*+SI0-9"[random() % 18]);
                break;
        }
    }
    return result;
}

class QuestFileMutationTest : public GameProcessTest {
protected:
    FakeQuestServices services;
};

TEST_F(QuestFileMutationTest, DamagedFilesFailOnlyWithGameErrors) {
    // A fixed seed gives the same sequence of numbers on each run, so a failing round can be
    // repeated.
    std::mt19937_64 random(20261222);
    int built = 0;
    int rejected = 0;
    for (int round = 0; round < 3000; ++round) {
        // Each round starts again from the whole seed file, so damage does not pile up from round
        // to round.
        const std::string text = mutate(SEED_FILE, random);
        try {
            const QuestCollection collection = QuestFileReader::read(text);
            const auto quests = MiniQuestCatalog::instance().buildQuests(collection, "Маяк");
            for (const auto& quest : quests) {
                for (const auto& [id, step] :
                     dynamic_cast<const MiniQuestImpl&>(*quest).gameSteps) {
                    for (const Answer& answer : step->answers) {
                        // A damaged condition may be refused on its own. Catching that here lets
                        // the remaining answers be checked and still counts the file as built.
                        try {
                            ConditionChecker::checkCondition(answer.condition.value_or(""), {}, {},
                                                             {});
                        } catch (const GameError&) {
                        }
                    }
                }
            }
            ++built;
        } catch (const GameError&) {
            ++rejected;
        } catch (const std::exception& other) {
            // Any other standard exception fails the test, and the message carries the round and
            // the damaged text needed to reproduce it.
            ADD_FAILURE() << "round " << round << ": " << failureTypeName(other) << ": "
                          << other.what() << "\n"
                          << text;
        }
    }
    // Both outcomes must occur, or the mutations are not reaching the interesting code.
    EXPECT_GT(built, 0);
    EXPECT_GT(rejected, 0);
}

}  // namespace
}  // namespace inkvale::test
