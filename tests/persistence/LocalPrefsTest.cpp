/*
 * Checks the preferences that PrefsControl keeps in the device store, apart from the player
 * preferences. The fixture binds an in-memory store named local, so a test can save through
 * PrefsControl and look at the raw entry, or plant a raw entry and read it back through
 * PrefsControl. Another store, whose writes throw, takes its place in one test to show how failed
 * saves are reported. The last test runs in a process with no store bound, where reads and writes
 * throw.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PrefsTest.h"
#include "platform/GameError.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

using LocalPrefsTest = PrefsTest;

// The default depends on the kind read: "false" for a text, false for a flag, -1 for a float and 0
// for an integer. The -1 keeps an absent volume apart from a saved 0.
TEST_F(LocalPrefsTest, AbsentKeysGiveTheirDefaults) {
    EXPECT_EQ(PrefsControl::getLocalPlayerPrefString(PrefsEnum::LAST_PARTNER_PROMO_NAME), "false");
    EXPECT_FALSE(PrefsControl::getLocalPlayerPrefBool(PrefsEnum::USER_AUTHORIZED));
    EXPECT_FALSE(PrefsControl::getLocalPlayerPrefBool("MainMenu"));
    EXPECT_EQ(PrefsControl::getLocalPlayerPrefFloat(PrefsEnum::MUSIC_VOLUME), -1.0F);
    EXPECT_EQ(PrefsControl::getLocalPlayerPrefInt("LAST_DAY_PROMO_SHOWN"), 0);
}

TEST_F(LocalPrefsTest, EachFormGoesStraightToTheDeviceStoreInItsKind) {
    PrefsControl::saveLocalPlayerPref(PrefsEnum::LAST_PARTNER_PROMO_NAME, "зима");
    PrefsControl::saveLocalPlayerPref(PrefsEnum::LAST_DAY_PROMO_SHOWN, 17);
    PrefsControl::saveLocalPlayerPref(PrefsEnum::MUSIC_VOLUME, 0.3F);
    PrefsControl::saveLocalPlayerPref(PrefsEnum::USER_AUTHORIZED, true);
    PrefsControl::saveLocalPlayerPref(PrefsEnum::PUSH_DATA_SET, false);

    EXPECT_EQ(local.getString("LAST_PARTNER_PROMO_NAME", ""), "зима");
    EXPECT_EQ(local.getInt("LAST_DAY_PROMO_SHOWN", 0), 17);
    EXPECT_EQ(local.getFloat("MUSIC_VOLUME", 0), 0.3F);
    // A flag is the text "True"/"False", not an integer.
    EXPECT_EQ(local.getString("USER_AUTHORIZED", ""), "True");
    EXPECT_EQ(local.getString("PUSH_DATA_SET", ""), "False");
    // The store keeps kinds apart: an integer read of an entry held as text gives the caller's
    // default, here -1.
    EXPECT_EQ(local.getInt("USER_AUTHORIZED", -1), -1);

    EXPECT_EQ(PrefsControl::getLocalPlayerPrefString(PrefsEnum::LAST_PARTNER_PROMO_NAME), "зима");
    EXPECT_EQ(PrefsControl::getLocalPlayerPrefFloat(PrefsEnum::MUSIC_VOLUME), 0.3F);
    EXPECT_TRUE(PrefsControl::getLocalPlayerPrefBool(PrefsEnum::USER_AUTHORIZED));
    EXPECT_FALSE(PrefsControl::getLocalPlayerPrefBool(PrefsEnum::PUSH_DATA_SET));
}

TEST_F(LocalPrefsTest, ValuesWrittenByKeyReadBackThroughTheTextForms) {
    PrefsControl::saveLocalPlayerPref(PrefsEnum::LAST_DAY_PROMO_SHOWN, 31);
    PrefsControl::saveLocalPlayerPref(PrefsEnum::USER_AUTHORIZED, true);
    EXPECT_EQ(PrefsControl::getLocalPlayerPrefInt("LAST_DAY_PROMO_SHOWN"), 31);
    EXPECT_TRUE(PrefsControl::getLocalPlayerPrefBool("USER_AUTHORIZED"));

    PrefsControl::saveLocalPlayerPrefBool("USER_AUTHORIZED", false);
    EXPECT_FALSE(PrefsControl::getLocalPlayerPrefBool(PrefsEnum::USER_AUTHORIZED));
}

TEST_F(LocalPrefsTest, PlacementFlagsAreKeptAndDroppedByName) {
    PrefsControl::saveLocalPlayerPrefBool("MainMenu", true);
    PrefsControl::saveLocalPlayerPrefBool("Shop", true);
    EXPECT_TRUE(PrefsControl::getLocalPlayerPrefBool("MainMenu"));
    // Only the named entry goes. MainMenu reads as false again because its key is gone, not
    // because a false was stored, and Shop keeps its value.
    PrefsControl::deleteLocalPlayerPref("MainMenu");
    EXPECT_FALSE(PrefsControl::getLocalPlayerPrefBool("MainMenu"));
    EXPECT_FALSE(local.hasKey("MainMenu"));
    EXPECT_TRUE(PrefsControl::getLocalPlayerPrefBool("Shop"));
}

TEST_F(LocalPrefsTest, FlagsReadInAnyLetterCaseAndOtherTextsFailNamingTheKey) {
    local.setString("USER_AUTHORIZED", "tRUE");
    EXPECT_TRUE(PrefsControl::getLocalPlayerPrefBool(PrefsEnum::USER_AUTHORIZED));
    // "1" is refused rather than taken as true, and the error must carry both the key and the
    // quoted text so that the bad entry can be found.
    local.setString("USER_AUTHORIZED", "1");
    try {
        (void)PrefsControl::getLocalPlayerPrefBool(PrefsEnum::USER_AUTHORIZED);
        FAIL() << "\"1\" read as a flag";
    } catch (const GameError& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("USER_AUTHORIZED"));
        EXPECT_THAT(failure.what(), HasSubstr("\"1\""));
    }
}

TEST_F(LocalPrefsTest, LocalValuesAreApartFromThePlayerPreferences) {
    PrefsControl::saveLocalPlayerPref(PrefsEnum::LAST_PARTNER_PROMO_NAME, "весна");
    PrefsControl::savePlayerPref(PrefsEnum::NICK, "Путник");
    // Each store is asked for the key saved in the other, so "false" here is the text default for
    // a key never set and not a stored value.
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_PARTNER_PROMO_NAME), "false");
    EXPECT_EQ(PrefsControl::getLocalPlayerPrefString(PrefsEnum::NICK), "false");
    // clearPrefs empties the player map only; the device value has to survive it.
    PrefsControl::clearPrefs();
    EXPECT_EQ(PrefsControl::getLocalPlayerPrefString(PrefsEnum::LAST_PARTNER_PROMO_NAME), "весна");
}

// A device store whose disk is full.
class FullDisk final : public KeyValueStore {
public:
    void setString(std::string_view key, std::string_view) override { fail(key); }
    void setInt(std::string_view key, std::int32_t) override { fail(key); }
    void setFloat(std::string_view key, float) override { fail(key); }
    [[nodiscard]] std::string getString(std::string_view, std::string_view d) const override {
        return std::string(d);
    }
    [[nodiscard]] std::int32_t getInt(std::string_view, std::int32_t d) const override { return d; }
    [[nodiscard]] float getFloat(std::string_view, float d) const override { return d; }
    [[nodiscard]] bool hasKey(std::string_view) const override { return false; }
    void deleteKey(std::string_view key) override { fail(key); }
    void deleteAll() override { fail("all"); }

private:
    static void fail(std::string_view key) {
        throw GameError("Can't write prefs_local.json for " + std::string(key) +
                        ": No space left on device");
    }
};

TEST_F(LocalPrefsTest, AWriteTheStoreCannotKeepIsLoggedWithAReport) {
    FullDisk disk;
    // The binding puts disk in place of the fixture's store until the end of the test. disk is
    // declared first, so it outlives the binding.
    const PrefsControl::LocalStoreBinding binding(disk);
    PrefsControl::saveLocalPlayerPref(PrefsEnum::LAST_DAY_PROMO_SHOWN, 3);
    PrefsControl::saveLocalPlayerPrefBool("MainMenu", true);

    // Neither save throws to its caller: each GameError becomes one "error" report, with the
    // store's own text under error_message, and no message box interrupts the player.
    ASSERT_EQ(reports().reports().size(), 2U);
    EXPECT_EQ(reports().reports()[0].eventName, "error");
    EXPECT_EQ(reports().reports()[0].parameters.at("message"),
              "Can't save the local preference LAST_DAY_PROMO_SHOWN");
    EXPECT_THAT(reports().reports()[0].parameters.at("error_message"),
                HasSubstr("No space left on device"));
    EXPECT_EQ(reports().reports()[1].parameters.at("message"),
              "Can't save the local preference MainMenu");
    EXPECT_TRUE(boxes().boxes().empty());
}

TEST(LocalPrefsUnboundTest, WithoutADeviceStoreLocalPreferencesFail) {
    // Process is made without the PrefsTest fixture, which would bind a store. Having no store at
    // all throws to the caller, unlike a store whose write fails.
    Process process;
    EXPECT_FALSE(PrefsControl::hasLocalStore());
    EXPECT_THROW((void)PrefsControl::getLocalPlayerPrefString(PrefsEnum::LAST_PARTNER_PROMO_NAME),
                 GameError);
    EXPECT_THROW(PrefsControl::saveLocalPlayerPref(PrefsEnum::USER_AUTHORIZED, true), GameError);
}

}  // namespace
}  // namespace inkvale::test
