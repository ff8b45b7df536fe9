/*
 * Pins the preference keys to a table written out here: each key's number, name, store, kind and
 * first start value. One parameterized test looks a row up by name and follows it into
 * PrefsKeyInfo, so a wrong field fails under its own row. The plain tests then compare the lists
 * as a whole, which catches a key the table does not have, and check that only exact names are
 * accepted.
 */
#include <string>

#include <gtest/gtest.h>

#include "persistence/PrefsEnum.h"
#include "persistence/PrefsKeyInfo.h"

namespace inkvale::test {
namespace {

using E = PrefsEnum;
using S = PrefsStore;
using T = PrefsValueType;
using F = PrefsFirstStart;

// One expected row. firstStart says where the first start's value comes from, and firstStartValue
// holds text only when that is VALUE; for ABSENT, RUNNING_APP_VERSION and NEW_GUID it is empty.
struct KeyRow {
    int number;
    std::string name;
    S store;
    T type;
    F firstStart;
    std::string firstStartValue;
};

// The preference table as the game's design gives it.
const KeyRow ROWS[] = {
    {0, "MUSIC_VOLUME", S::PLAYER, T::FLOAT, F::VALUE, "0.3"},
    {1, "SOUNDS_VOLUME", S::PLAYER, T::FLOAT, F::VALUE, "0.3"},
    {2, "TEXT_SIZE", S::PLAYER, T::INTEGER, F::VALUE, "45"},
    {3, "QUEST_STYLE", S::PLAYER, T::INTEGER, F::VALUE, "0"},
    {4, "ADS_COUNTER", S::PLAYER, T::INTEGER, F::VALUE, "0"},
    {5, "START_QUEST_PASSED", S::PLAYER, T::FLAG, F::VALUE, "False"},
    {6, "LEARNING_PASSED", S::PLAYER, T::FLAG, F::VALUE, "False"},
    {7, "NEED_SHOP_LEARNING", S::PLAYER, T::FLAG, F::VALUE, "True"},
    {8, "LAST_PLAYED_QUEST", S::PLAYER, T::TEXT, F::ABSENT, ""},
    {9, "NICK", S::PLAYER, T::TEXT, F::VALUE, "Inkvale"},
    {10, "PREFERRED_GENRE", S::PLAYER, T::TEXT, F::VALUE, "6"},
    {11, "GENDER", S::PLAYER, T::TEXT, F::VALUE, "1"},
    {12, "PURCHASING_PLAYER", S::PLAYER, T::FLAG, F::VALUE, "False"},
    {13, "BOTTLE_SIZE", S::PLAYER, T::INTEGER, F::VALUE, "5"},
    {14, "TIME_RELOAD", S::PLAYER, T::INTEGER, F::VALUE, "1800"},
    {15, "ADD_BLOCK", S::PLAYER, T::FLAG, F::VALUE, "False"},
    {16, "GOLD_INK", S::PLAYER, T::FLAG, F::VALUE, "False"},
    {17, "GOLD_BOOKMARK", S::PLAYER, T::FLAG, F::VALUE, "False"},
    {18, "GOLD_EYE", S::PLAYER, T::FLAG, F::VALUE, "False"},
    {19, "PLAYER_POSITION", S::PLAYER, T::INTEGER, F::VALUE, "0"},
    {20, "SHOW_PLAYER_POSITION_CHANGES", S::PLAYER, T::FLAG, F::VALUE, "True"},
    {21, "LAST_REWARDED_AD_SHOWN_TIME", S::PLAYER, T::TEXT, F::ABSENT, ""},
    {22, "LAST_PLAYED_APP_VERSION", S::PLAYER, T::TEXT, F::RUNNING_APP_VERSION, ""},
    {23, "LAST_PLAYED_VERSION", S::PLAYER_NOT_SAVED, T::TEXT, F::ABSENT, ""},
    {24, "PLAYER_ALREADY_RATE", S::PLAYER, T::FLAG, F::VALUE, "False"},
    {25, "USER_REGISTRATED", S::PLAYER, T::FLAG, F::VALUE, "False"},
    {26, "USER_GUID", S::PLAYER, T::TEXT, F::NEW_GUID, ""},
    {27, "GOT_NEWYEAR_BONUS", S::PLAYER_NOT_SAVED, T::FLAG, F::ABSENT, ""},
    {28, "GOT_LOVE_BONUS", S::PLAYER, T::FLAG, F::VALUE, "False"},
    {29, "LAST_TIME_APPERATE_AD_SHOWN", S::PLAYER, T::INTEGER, F::VALUE, "0"},
    {30, "LAST_TIME_FIRST_PURCHASE_OFFER_SHOWN", S::PLAYER, T::INTEGER, F::VALUE, "0"},
    {31, "LAST_DAY_PROMO_SHOWN", S::LOCAL, T::INTEGER, F::ABSENT, ""},
    {32, "TESTER_AWARD_3", S::UNUSED, T::NONE, F::ABSENT, ""},
    {33, "USER_AUTHORIZED", S::LOCAL, T::FLAG, F::ABSENT, ""},
    {34, "PUSH_DATA_SET", S::LOCAL, T::FLAG, F::VALUE, "False"},
    {35, "LAST_PARTNER_PROMO_NAME", S::LOCAL, T::TEXT, F::VALUE, "false"},
};

class PrefsKeyTableTest : public ::testing::TestWithParam<KeyRow> {};

TEST_P(PrefsKeyTableTest, KeyHasItsNumberNameStoreTypeAndFirstStartValue) {
    const KeyRow& row = GetParam();
    // The lookup starts from the name and not from the number, so a renamed key stops at the
    // assert before the optional is dereferenced.
    const std::optional<PrefsEnum> key = prefsEnumFromString(row.name);
    ASSERT_TRUE(key.has_value()) << row.name;
    EXPECT_EQ(static_cast<int>(*key), row.number);
    EXPECT_EQ(toString(*key), row.name);
    // A key's number doubles as its position in allPrefsEnums, so inserting a key in the middle or
    // moving one makes the rows fail.
    EXPECT_EQ(allPrefsEnums().at(static_cast<std::size_t>(row.number)), *key);

    const PrefsKeyInfo& info = PrefsKeyInfo::of(*key);
    EXPECT_EQ(info.key, *key);
    EXPECT_EQ(info.store, row.store) << row.name;
    EXPECT_EQ(info.type, row.type) << row.name;
    EXPECT_EQ(info.firstStart, row.firstStart) << row.name;
    // First start values are texts whatever the kind, with a dot as the decimal mark: MUSIC_VOLUME
    // expects "0.3", not the "0,30" that the player map holds under a comma culture.
    EXPECT_EQ(info.firstStartValue, row.firstStartValue) << row.name;
}

INSTANTIATE_TEST_SUITE_P(AllKeys, PrefsKeyTableTest, ::testing::ValuesIn(ROWS));

TEST(PrefsEnumTest, ThereAreExactlyTheTablesKeysInOrder) {
    // Both sizes are asserted first, because the loop indexes the two lists by the table's length.
    // Matching counts also rule out extra keys, which the row tests can't notice.
    ASSERT_EQ(allPrefsEnums().size(), std::size(ROWS));
    ASSERT_EQ(PrefsKeyInfo::all().size(), std::size(ROWS));
    for (std::size_t i = 0; i < std::size(ROWS); ++i) {
        EXPECT_EQ(toString(allPrefsEnums()[i]), ROWS[i].name);
        EXPECT_EQ(PrefsKeyInfo::all()[i].key, allPrefsEnums()[i]);
    }
}

TEST(PrefsEnumTest, OnlyExactNamesAreKeys) {
    EXPECT_FALSE(prefsEnumFromString("music_volume").has_value());
    EXPECT_FALSE(prefsEnumFromString("MUSIC_VOLUME ").has_value());
    EXPECT_FALSE(prefsEnumFromString("").has_value());
    // The last key is 35, so 36 is the first number with no key; toString answers it with
    // "UNKNOWN" instead of failing.
    EXPECT_EQ(toString(static_cast<PrefsEnum>(36)), "UNKNOWN");
}

}  // namespace
}  // namespace inkvale::test
