/*
 * Exercises the player preferences, a map of texts that PrefsControl reads and writes by enum key
 * or by plain name. Saves turn numbers and flags into text and typed reads parse that text back,
 * so several tests look at both ends: the text through playerPrefText and the value through a
 * typed read. Reads by enum key need the loaded mark, which the fixture sets and the guard tests
 * clear; writes and reads by plain name do not. Parameterized suites run one body over cultures,
 * flag spellings, unparsable texts and the typed reads.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PrefsTest.h"
#include "persistence/PrefsKeyInfo.h"
#include "platform/DeviceCulture.h"
#include "platform/GameError.h"

namespace inkvale::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

using PlayerPrefsTest = PrefsTest;

// Saved and unsaved player keys are both reached through the player calls, so both count; device
// keys and the unused key belong elsewhere and the loops below skip them.
bool isPlayerKey(const PrefsKeyInfo& info) {
    return info.store == PrefsStore::PLAYER || info.store == PrefsStore::PLAYER_NOT_SAVED;
}

TEST_F(PlayerPrefsTest, NeverSetKeysReadAsTheirKindsEmptyValue) {
    for (const PrefsKeyInfo& info : PrefsKeyInfo::all()) {
        if (!isPlayerKey(info)) {
            continue;
        }
        SCOPED_TRACE(std::string(toString(info.key)));
        switch (info.type) {
            case PrefsValueType::TEXT:
                // The empty value of a text is the word "false" rather than an empty string, so a
                // caller of this read can't tell a never set text from one saved as "false".
                EXPECT_EQ(PrefsControl::getPlayerPrefString(info.key), "false");
                break;
            case PrefsValueType::INTEGER:
                EXPECT_EQ(PrefsControl::getPlayerPrefInt(info.key), 0);
                break;
            case PrefsValueType::FLOAT:
                EXPECT_EQ(PrefsControl::getPlayerPrefFloat(info.key), 0.0F);
                break;
            case PrefsValueType::FLAG:
                EXPECT_FALSE(PrefsControl::getPlayerPrefBool(info.key));
                break;
            // In the key table only a key of the UNUSED store has no kind, and isPlayerKey has
            // already skipped it, so getting here means the table contradicts itself.
            case PrefsValueType::NONE:
                ADD_FAILURE() << "a player key without a kind";
        }
    }
}

// Every player key written and read back in its own kind, with the text the map holds.
TEST_F(PlayerPrefsTest, EveryKeyRoundTripsInItsKind) {
    for (const PrefsKeyInfo& info : PrefsKeyInfo::all()) {
        if (!isPlayerKey(info)) {
            continue;
        }
        const std::string_view name = toString(info.key);
        SCOPED_TRACE(std::string(name));
        switch (info.type) {
            case PrefsValueType::TEXT:
                PrefsControl::savePlayerPref(info.key, "Чернила <b>\"синие\"</b>");
                EXPECT_EQ(PrefsControl::getPlayerPrefString(info.key), "Чернила <b>\"синие\"</b>");
                break;
            case PrefsValueType::INTEGER:
                PrefsControl::savePlayerPref(info.key, -1800);
                EXPECT_EQ(PrefsControl::playerPrefText(name), "-1800");
                EXPECT_EQ(PrefsControl::getPlayerPrefInt(info.key), -1800);
                break;
            case PrefsValueType::FLOAT:
                // 0.75 has an exact binary form and just two decimals, so neither the rounding on
                // save nor the parse can change it and exact equality holds. The comma comes from
                // the culture in force, which this test leaves as the fixture starts it.
                PrefsControl::savePlayerPref(info.key, 0.75F);
                EXPECT_EQ(PrefsControl::playerPrefText(name), "0,75");
                EXPECT_EQ(PrefsControl::getPlayerPrefFloat(info.key), 0.75F);
                break;
            case PrefsValueType::FLAG:
                PrefsControl::savePlayerPref(info.key, true);
                EXPECT_EQ(PrefsControl::playerPrefText(name), "True");
                EXPECT_TRUE(PrefsControl::getPlayerPrefBool(info.key));
                PrefsControl::savePlayerPref(info.key, false);
                EXPECT_EQ(PrefsControl::playerPrefText(name), "False");
                EXPECT_FALSE(PrefsControl::getPlayerPrefBool(info.key));
                break;
            case PrefsValueType::NONE:
                ADD_FAILURE() << "a player key without a kind";
        }
    }
    // Keys do not share entries.
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::TEXT_SIZE), -1800);
    PrefsControl::savePlayerPref(PrefsEnum::BOTTLE_SIZE, 20);
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::TEXT_SIZE), -1800);
}

struct FloatCase {
    const char* culture;
    float value;
    std::string stored;
};

class PlayerFloatTest : public PrefsTest, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(PlayerFloatTest, FloatsAreStoredWithTwoDecimalsInTheDevicesCulture) {
    DeviceCulture::setCurrent(*DeviceCulture::named(GetParam().culture));
    PrefsControl::savePlayerPref(PrefsEnum::MUSIC_VOLUME, GetParam().value);
    EXPECT_EQ(PrefsControl::playerPrefText("MUSIC_VOLUME"), GetParam().stored);
    // The read gives back the rounded value, not the one passed in: 0.678 times 100 is 67.8, which
    // rounds to 68, so 0.68 is expected from the text "0.68". 1234.5 also has to come back through
    // the no-break space between its thousands.
    EXPECT_FLOAT_EQ(PrefsControl::getPlayerPrefFloat(PrefsEnum::MUSIC_VOLUME),
                    std::round(GetParam().value * 100) / 100);
}

INSTANTIATE_TEST_SUITE_P(Cultures, PlayerFloatTest,
                         ::testing::Values(FloatCase{"ru-RU", 0.3F, "0,30"},
                                           FloatCase{"invariant", 0.3F, "0.30"},
                                           FloatCase{"ru-RU", 1.0F, "1,00"},
                                           FloatCase{"ru-RU", 0.0F, "0,00"},
                                           FloatCase{"en-US", 0.678F, "0.68"},
                                           FloatCase{"ru-RU", 1234.5F, "1\u00A0234,50"}));

TEST_F(PlayerPrefsTest, AFloatWrittenUnderOneCultureReadsUnderTheOther) {
    PrefsControl::savePlayerPref(PrefsEnum::MUSIC_VOLUME, 0.3F);
    // The map now holds "0,30" while the culture writes a dot, so this read proves that a decimal
    // comma is accepted under a dot culture. The second half does the reverse with "0.45".
    DeviceCulture::setCurrent(DeviceCulture::invariant());
    EXPECT_EQ(PrefsControl::getPlayerPrefFloat(PrefsEnum::MUSIC_VOLUME), 0.3F);

    PrefsControl::savePlayerPref(PrefsEnum::SOUNDS_VOLUME, 0.45F);
    EXPECT_EQ(PrefsControl::playerPrefText("SOUNDS_VOLUME"), "0.45");
    DeviceCulture::setCurrent(DeviceCulture::ruRU());
    EXPECT_EQ(PrefsControl::getPlayerPrefFloat(PrefsEnum::SOUNDS_VOLUME), 0.45F);
}

class PlayerFlagTextTest : public PrefsTest,
                           public ::testing::WithParamInterface<std::pair<std::string, bool>> {};

TEST_P(PlayerFlagTextTest, FlagsReadInAnyLetterCase) {
    // The text overload plants the raw spelling under a flag key, so the reader has to deal with
    // letter case and, for " tRuE ", with outer spaces as well.
    PrefsControl::savePlayerPref(PrefsEnum::GOLD_INK, GetParam().first);
    EXPECT_EQ(PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_INK), GetParam().second);
    PrefsControl::savePlayerPref(PrefsEnum::GOLD_INK, std::nullopt);
    EXPECT_FALSE(PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_INK));
}

INSTANTIATE_TEST_SUITE_P(Texts, PlayerFlagTextTest,
                         ::testing::Values(std::pair<std::string, bool>{"True", true},
                                           std::pair<std::string, bool>{"true", true},
                                           std::pair<std::string, bool>{"TRUE", true},
                                           std::pair<std::string, bool>{" tRuE ", true},
                                           std::pair<std::string, bool>{"False", false},
                                           std::pair<std::string, bool>{"false", false},
                                           std::pair<std::string, bool>{"FALSE", false}));

TEST_F(PlayerPrefsTest, ANullTextReadsAsNeverSet) {
    PrefsControl::savePlayerPref(PrefsEnum::NICK, std::string("Путник"));
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::NICK), "Путник");
    PrefsControl::savePlayerPref(PrefsEnum::NICK, std::nullopt);
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::NICK), "false");
    EXPECT_EQ(PrefsControl::playerPrefText("NICK"), std::nullopt);

    PrefsControl::savePlayerPref(PrefsEnum::LAST_PLAYED_QUEST, "Пролог");
    // A null C string must count as a null text too; building a std::string or a string_view from
    // it would be undefined behavior.
    const char* none = nullptr;
    PrefsControl::savePlayerPref(PrefsEnum::LAST_PLAYED_QUEST, none);
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_PLAYED_QUEST), "false");
    // A null integer or flag reads as never set too.
    PrefsControl::savePlayerPref(PrefsEnum::TEXT_SIZE, std::nullopt);
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::TEXT_SIZE), 0);
}

TEST_F(PlayerPrefsTest, AnEmptyTextIsAValueNotAMissingOne) {
    // A default string_view has a null data pointer as well as zero length, so this checks that
    // such a view is stored as an empty text and not mistaken for a null.
    PrefsControl::savePlayerPref(PrefsEnum::NICK, std::string_view());
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::NICK), "");
}

// A text that can't be parsed as the kind of its key. read must use the same key, because the test
// looks for that key's name in the error.
struct BadText {
    PrefsEnum key;
    std::string text;
    std::function<void()> read;
};

class UnparsablePlayerPrefTest : public PrefsTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(UnparsablePlayerPrefTest, FailsNamingTheKeyAndTheTextAndKeepsTheValue) {
    // Saving such a text under a number or flag key succeeds, since the kind matters only when the
    // value is read.
    PrefsControl::savePlayerPref(GetParam().key, GetParam().text);
    try {
        GetParam().read();
        FAIL() << "read \"" << GetParam().text << "\" without failing";
    } catch (const GameError& failure) {
        EXPECT_THAT(failure.what(), AllOf(HasSubstr(std::string(toString(GetParam().key))),
                                          HasSubstr("\"" + GetParam().text + "\"")));
    }
    // The failed read neither repairs nor drops the entry and sends no report; the caller just
    // gets the exception.
    EXPECT_EQ(PrefsControl::playerPrefText(toString(GetParam().key)), GetParam().text);
    EXPECT_TRUE(reports().reports().empty());
}

// Each case breaks a rule of its parser: 4.5 is not whole, 99999999999 is above the 32-bit limit
// of 2147483647, an empty text is no number, and "yes" and "1" are not flag words. Unlike a
// missing entry, none of them falls back to 0 or false.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnparsablePlayerPrefTest,
    ::testing::Values(
        BadText{PrefsEnum::TEXT_SIZE, "abc",
                [] { (void)PrefsControl::getPlayerPrefInt(PrefsEnum::TEXT_SIZE); }},
        BadText{PrefsEnum::TEXT_SIZE, "4.5",
                [] { (void)PrefsControl::getPlayerPrefInt(PrefsEnum::TEXT_SIZE); }},
        BadText{PrefsEnum::TEXT_SIZE, "",
                [] { (void)PrefsControl::getPlayerPrefInt(PrefsEnum::TEXT_SIZE); }},
        BadText{PrefsEnum::TEXT_SIZE, "99999999999",
                [] { (void)PrefsControl::getPlayerPrefInt(PrefsEnum::TEXT_SIZE); }},
        BadText{PrefsEnum::MUSIC_VOLUME, "громко",
                [] { (void)PrefsControl::getPlayerPrefFloat(PrefsEnum::MUSIC_VOLUME); }},
        BadText{PrefsEnum::MUSIC_VOLUME, "",
                [] { (void)PrefsControl::getPlayerPrefFloat(PrefsEnum::MUSIC_VOLUME); }},
        BadText{PrefsEnum::GOLD_EYE, "yes",
                [] { (void)PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_EYE); }},
        BadText{PrefsEnum::GOLD_EYE, "1",
                [] { (void)PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_EYE); }}));

TEST_F(PlayerPrefsTest, ClearPrefsEmptiesTheMap) {
    PrefsControl::savePlayerPref(PrefsEnum::NICK, "Путник");
    PrefsControl::savePlayerPref("ЭНДРЮ ГЕРРА", true);
    PrefsControl::clearPrefs();
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::NICK), "false");
    EXPECT_FALSE(PrefsControl::getPlayerPrefBool("ЭНДРЮ ГЕРРА"));
}

TEST_F(PlayerPrefsTest, ScenarioPassesAreFlagsUnderTheScenariosName) {
    PrefsControl::savePlayerPref("БЕССМЕРТНЫЕ ПОИСКИ", true);
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool("БЕССМЕРТНЫЕ ПОИСКИ"));
    EXPECT_EQ(PrefsControl::playerPrefText("БЕССМЕРТНЫЕ ПОИСКИ"), "True");
    EXPECT_FALSE(PrefsControl::getPlayerPrefBool("КОЛЫБЕЛЬ РЕВОЛЮЦИИ"));
    // The name is the key exactly as written.
    EXPECT_FALSE(PrefsControl::getPlayerPrefBool("Бессмертные поиски"));
    PrefsControl::savePlayerPref("БЕССМЕРТНЫЕ ПОИСКИ", false);
    EXPECT_FALSE(PrefsControl::getPlayerPrefBool("БЕССМЕРТНЫЕ ПОИСКИ"));
}

TEST_F(PlayerPrefsTest, APrefsEnumNameAsTextReachesTheSameEntry) {
    PrefsControl::savePlayerPref("GOLD_BOOKMARK", true);
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_BOOKMARK));
}

TEST_F(PlayerPrefsTest, ABoundPlayerStoreHoldsTheValues) {
    MemoryKeyValueStore bound;
    {
        const PrefsControl::PlayerStoreBinding binding(bound);
        PrefsControl::savePlayerPref(PrefsEnum::TEXT_SIZE, 45);
        // In a player store even an integer is held as text, whereas the device store has it as an
        // integer.
        EXPECT_EQ(bound.getString("TEXT_SIZE", ""), "45");
    }
    // The process's own map is back, and never saw the value.
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::TEXT_SIZE), 0);
}

// The keys the save record does not hold keep their values through a reload within one run,
// and are gone after the app restarts (a new process).
TEST_F(PlayerPrefsTest, NotSavedKeysLastUntilTheProcessEnds) {
    PrefsControl::savePlayerPref(PrefsEnum::GOT_NEWYEAR_BONUS, true);
    // Clearing the mark, writing and setting it again plays the part of a reload within the same
    // process; the bonus flag is not touched by it.
    PrefsControl::setPrefsLoaded(false);
    PrefsControl::savePlayerPref(PrefsEnum::NICK, "Из сохранения");
    PrefsControl::setPrefsLoaded(true);
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::GOT_NEWYEAR_BONUS));

    // A second Process starts with an empty map and the mark cleared, so the mark must be set
    // again or the reads below would throw.
    Process restarted;
    PrefsControl::setPrefsLoaded(true);
    EXPECT_FALSE(PrefsControl::getPlayerPrefBool(PrefsEnum::GOT_NEWYEAR_BONUS));
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::NICK), "false");
}

// Reading by key before the save is loaded.

struct GuardedRead {
    const char* name;
    std::function<void()> read;
};

class LoadingGuardTest : public PrefsTest, public ::testing::WithParamInterface<GuardedRead> {
protected:
    // The PrefsTest constructor runs first and sets the mark, so clearing it here is what lasts
    // into the test.
    LoadingGuardTest() { PrefsControl::setPrefsLoaded(false); }
};

TEST_P(LoadingGuardTest, AReadBeforeLoadingIsACriticalError) {
    PrefsControl::savePlayerPref(PrefsEnum::NICK, "Путник");
    try {
        GetParam().read();
        FAIL() << "the read went through before loading";
    } catch (const GameError& failure) {
        EXPECT_STREQ(failure.what(), "Attempt to receive user pref NICK before loading!");
    }
    // One blocked read leaves four traces: the exception, one critical_error report, one box with
    // a general apology for the player, and one error line in the log. All but the box carry the
    // same message.
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports()[0].eventName, "critical_error");
    EXPECT_EQ(reports().reports()[0].parameters.at("message"),
              "Attempt to receive user pref NICK before loading!");
    ASSERT_EQ(boxes().boxes().size(), 1U);
    EXPECT_EQ(boxes().boxes()[0].body,
              "Возникла критическая ошибка во время работы. Приложение будет закрыто. Возможна "
              "потеря последних действий в игре. Приносим свои извинения. Отправлен отчет об "
              "ошибке, уже исправляем...");
    EXPECT_EQ(log.errorLines(),
              std::vector<std::string>{"Attempt to receive user pref NICK before loading!"});
}

// NICK is a text key, yet the int, float and bool reads must fail with the guard's message and not
// with a parse error on "Путник", so the guard has to come before parsing.
INSTANTIATE_TEST_SUITE_P(
    Reads, LoadingGuardTest,
    ::testing::Values(
        GuardedRead{"String", [] { (void)PrefsControl::getPlayerPrefString(PrefsEnum::NICK); }},
        GuardedRead{"Int", [] { (void)PrefsControl::getPlayerPrefInt(PrefsEnum::NICK); }},
        GuardedRead{"Float", [] { (void)PrefsControl::getPlayerPrefFloat(PrefsEnum::NICK); }},
        GuardedRead{"Bool", [] { (void)PrefsControl::getPlayerPrefBool(PrefsEnum::NICK); }}),
    [](const ::testing::TestParamInfo<GuardedRead>& read) { return read.param.name; });

TEST(LoadingGuardStartTest, ANewProcessStartsUnloaded) {
    // The fixture is left out because its constructor would set the very mark under test.
    Process process;
    EXPECT_FALSE(PrefsControl::prefsLoaded());
}

using LoadingGuardFreeTest = PrefsTest;

TEST_F(LoadingGuardFreeTest, WritesAndTextKeyedReadsNeedNoLoadedSave) {
    PrefsControl::setPrefsLoaded(false);
    PrefsControl::savePlayerPref(PrefsEnum::NICK, "Путник");
    PrefsControl::savePlayerPref(PrefsEnum::TEXT_SIZE, 50);
    PrefsControl::savePlayerPref(PrefsEnum::MUSIC_VOLUME, 0.5F);
    PrefsControl::savePlayerPref(PrefsEnum::GOLD_INK, true);
    PrefsControl::savePlayerPref("ПОСЛЕДНИЙ КОНФЕДЕРАТ", true);
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool("ПОСЛЕДНИЙ КОНФЕДЕРАТ"));
    EXPECT_TRUE(reports().reports().empty());
    EXPECT_TRUE(boxes().boxes().empty());

    PrefsControl::setPrefsLoaded(true);
    // What was written early is still there once the mark is set; setting it does not reset the
    // map.
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::NICK), "Путник");
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::TEXT_SIZE), 50);
}

}  // namespace
}  // namespace inkvale::test
