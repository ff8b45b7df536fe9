/*
 * Checks how remote values reach the running settings, and when a change of campaign wipes the
 * record of promotions already shown. A test scripts a remote config, applies it by calling
 * updateSettings() or by sending one of the remote's notices, then looks at Settings::running(),
 * the log and the local store. The loader reads its keys in a fixed order and compares the
 * campaign name with the one kept in the prefs, so a failure halfway leaves a known part applied.
 * The last test swaps the in-memory fake for a file in a temporary folder.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempContentFolder.h"
#include "catalogue/PlacementEnum.h"
#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/remoteconfig/FakeRemoteConfig.h"
#include "platform/remoteconfig/FileRemoteConfig.h"
#include "server/RemoteSettingsLoader.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

using Names = std::vector<std::string>;

// Gives each test a fresh prefs store and a scripted remote; the log and the failure reports come
// from the base class.
class RemoteSettingsLoaderTest : public GameProcessTest {
protected:
    // Compares whole lines, so a single extra character in the logged text makes this false.
    [[nodiscard]] bool logged(std::string_view line) const {
        const std::vector<std::string>& lines = log.infoLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    [[nodiscard]] std::size_t countLogged(std::string_view line) const {
        const std::vector<std::string>& lines = log.infoLines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }

    // Every placement flagged as presented, as after a campaign of promotions.
    static void everyPlacementPresented() {
        // Each flag is kept under the placement's bare name, which is why placementsPresented()
        // can look for the same text in the store.
        for (const PlacementEnum placement : allPlacementEnums()) {
            PrefsControl::saveLocalPlayerPrefBool(toString(placement), true);
        }
    }
    [[nodiscard]] Names placementsPresented() const {
        Names names;
        for (const PlacementEnum placement : allPlacementEnums()) {
            // Presence of the key decides, not its value: a flag stored as false would still
            // count, so an empty result means that the keys themselves are gone.
            if (localStore.hasKey(toString(placement))) {
                names.emplace_back(toString(placement));
            }
        }
        return names;
    }

    MemoryKeyValueStore localStore;
    // Routes the static PrefsControl calls to localStore. It is declared after the store so that
    // it is destroyed first and does not outlive what it points to.
    PrefsControl::LocalStoreBinding localStoreBinding{localStore};
    FakeRemoteConfig remote;
};

TEST_F(RemoteSettingsLoaderTest, ReadsTheEightKeysInTheirOrderWithTheCurrentValuesAsDefaults) {
    // Taken before the update and read after it, so the checks below also need updateSettings() to
    // change this object in place.
    SettingsRunningValues& s = Settings::running();
    // Differs from the built-in 150, so a kept value can be told from a reset one.
    s.SHOW_AD_AFTER = 7;
    s.CURRENT_PARTNER_PROMO_NAME = "winter";
    s.REWARDED_AD_RELOAD_TIME = 30;
    remote.set("AD_SHOW_TIME_LIMIT_SECONDS", 120);
    remote.set("IN_QUEST_ADS_ENABLED", true);
    remote.set("SHOW_PARTNER_PROMO_TO_PURCHASERS", false);
    remote.set("MIN_APP_VERSION_FOR_PROMO", 305);
    remote.set("LIST_OF_ALLOWED_PLACEMENTS", std::string("ShopOpen,QuestFailed"));
    RemoteSettingsLoader loader(remote);
    loader.updateSettings();

    // The order matters beyond this test: when one key fails, those before it are already stored
    // and those after it are not.
    EXPECT_EQ(remote.keysRead(), (Names{"SHOW_PARTNER_PROMO_TO_PURCHASERS", "IN_QUEST_ADS_ENABLED",
                                        "AD_SHOW_TIME_LIMIT_SECONDS", "LIST_OF_ALLOWED_PLACEMENTS",
                                        "CURRENT_PARTNER_PROMO_NAME", "MIN_APP_VERSION_FOR_PROMO",
                                        "SHOW_AD_AFTER", "REWARDED_AD_RELOAD_TIME"}));
    EXPECT_FALSE(s.SHOW_PARTNER_PROMO_TO_PURCHASERS);
    EXPECT_TRUE(s.IN_QUEST_ADS_ENABLED);
    EXPECT_EQ(s.AD_SHOW_TIME_LIMIT_SECONDS, 120);
    EXPECT_EQ(s.LIST_OF_ALLOWED_PLACEMENTS, (Names{"ShopOpen", "QuestFailed"}));
    EXPECT_EQ(s.MIN_APP_VERSION_FOR_PROMO, 305);
    // Not delivered: kept as they were, not put back to the built-in defaults.
    EXPECT_EQ(s.SHOW_AD_AFTER, 7);
    EXPECT_EQ(s.CURRENT_PARTNER_PROMO_NAME, "winter");
    EXPECT_EQ(s.REWARDED_AD_RELOAD_TIME, 30);
    EXPECT_TRUE(
        logged("Settings after loading: SHOW_PARTNER_PROMO_TO_PURCHASERS=False, "
               "IN_QUEST_ADS_ENABLED=True, AD_SHOW_TIME_LIMIT_SECONDS=120, "
               "LIST_OF_ALLOWED_PLACEMENTS=ShopOpen,QuestFailed, "
               "CURRENT_PARTNER_PROMO_NAME=winter, MIN_APP_VERSION_FOR_PROMO=305"));
}

TEST_F(RemoteSettingsLoaderTest, ThePlacementListIsSplitAtEveryCommaKeepingEmptyPieces) {
    const struct {
        std::optional<std::string> remote;
        Names list;
    } table[] = {
        {std::nullopt, Names{""}},
        {"", Names{""}},
        {"ShopOpen", Names{"ShopOpen"}},
        {"ShopOpen,,QuestFailed", Names{"ShopOpen", "", "QuestFailed"}},
        {"ShopOpen,", Names{"ShopOpen", ""}},
        {" ShopOpen", Names{" ShopOpen"}},
    };
    RemoteSettingsLoader loader(remote);
    for (const auto& row : table) {
        SCOPED_TRACE(row.remote.value_or("(absent)"));
        // Seeded anew for each row to show that an absent list, unlike the other absent keys, does
        // not keep its current value: QuestPassed is gone after the update.
        Settings::running().LIST_OF_ALLOWED_PLACEMENTS = {"QuestPassed"};
        if (row.remote) {
            remote.set("LIST_OF_ALLOWED_PLACEMENTS", *row.remote);
        } else {
            remote.remove("LIST_OF_ALLOWED_PLACEMENTS");
        }
        loader.updateSettings();
        EXPECT_EQ(Settings::running().LIST_OF_ALLOWED_PLACEMENTS, row.list);
    }
}

TEST_F(RemoteSettingsLoaderTest, TheUpdatedNoticeAppliesAndTheCompletedOneOnlyWhenNothingChanged) {
    // No method of the loader is called here; constructing it is enough to make it follow the
    // remote's notices.
    const RemoteSettingsLoader loader(remote);
    remote.set("SHOW_AD_AFTER", 3);
    remote.sendUpdated();
    EXPECT_TRUE(logged("Remote settings updated"));
    EXPECT_EQ(Settings::running().SHOW_AD_AFTER, 3);

    remote.set("SHOW_AD_AFTER", 4);
    // The remote already holds 4, but a completed notice that reports changed settings is only
    // logged, so the running value stays 3.
    remote.sendCompleted(true, true, 200);
    EXPECT_TRUE(
        logged("Remote settings update completed: wasUpdatedFromServer=True, "
               "settingsChanged=True, serverResponse=200"));
    EXPECT_EQ(Settings::running().SHOW_AD_AFTER, 3);

    // Nothing new is set before this notice: it applies the 4 that the previous one left waiting
    // in the remote.
    remote.sendCompleted(false, false, 404);
    EXPECT_TRUE(
        logged("Remote settings update completed: wasUpdatedFromServer=False, "
               "settingsChanged=False, serverResponse=404"));
    EXPECT_EQ(Settings::running().SHOW_AD_AFTER, 4);
    // Still one, because applying on completion does not log the updated line.
    EXPECT_EQ(countLogged("Remote settings updated"), 1U);
}

TEST_F(RemoteSettingsLoaderTest, AFailureKeepsWhatWasStoredBeforeItAndIsLoggedWithReport) {
    remote.set("AD_SHOW_TIME_LIMIT_SECONDS", 60);
    remote.set("CURRENT_PARTNER_PROMO_NAME", std::string("spring"));
    remote.set("SHOW_AD_AFTER", 2);
    // The sixth of the eight keys. The third and the fifth are stored by then, while
    // SHOW_AD_AFTER, the seventh, is not reached and keeps 150 although the remote offers 2.
    remote.failOn("MIN_APP_VERSION_FOR_PROMO");
    everyPlacementPresented();
    RemoteSettingsLoader loader(remote);
    loader.updateSettings();

    EXPECT_EQ(Settings::running().AD_SHOW_TIME_LIMIT_SECONDS, 60);
    EXPECT_EQ(Settings::running().CURRENT_PARTNER_PROMO_NAME, "spring");
    EXPECT_EQ(Settings::running().SHOW_AD_AFTER, 150);
    ASSERT_FALSE(log.errorLines().empty());
    // Only the start is compared, which leaves the rest of the line free to change.
    EXPECT_TRUE(log.errorLines().back().starts_with(
        "Error during remote settings loading Remote setting MIN_APP_VERSION_FOR_PROMO cannot "
        "be read"))
        << log.errorLines().back();
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports()[0].parameters.at("message"),
              "Error during remote settings loading");
    // Stopped before the campaign check.
    EXPECT_EQ(placementsPresented().size(), PLACEMENT_ENUM_COUNT);
    // "false" is what this pref reads as before a campaign has been stored; "spring" reached the
    // settings but not the prefs.
    EXPECT_EQ(PrefsControl::getLocalPlayerPrefString(PrefsEnum::LAST_PARTNER_PROMO_NAME), "false");
}

TEST_F(RemoteSettingsLoaderTest, TheFirstApplicationOnADeviceCountsAsACampaignChange) {
    everyPlacementPresented();
    // Begins with a placement's name without being one, so it would be lost if the clearing went
    // by prefix instead of by exact key.
    localStore.setString("ShopOpenX", "kept");
    RemoteSettingsLoader loader(remote);
    loader.updateSettings();
    EXPECT_TRUE(logged("Clearing placements show info from memory"));
    EXPECT_TRUE(placementsPresented().empty());
    EXPECT_TRUE(localStore.hasKey("ShopOpenX"));
    // The unset pref read "false", which differs from the name now in the settings; that
    // difference is the campaign change, and the new name replaces it.
    EXPECT_EQ(PrefsControl::getLocalPlayerPrefString(PrefsEnum::LAST_PARTNER_PROMO_NAME), "");
}

TEST_F(RemoteSettingsLoaderTest, OnlyANewCampaignNameClearsThePlacementFlags) {
    remote.set("CURRENT_PARTNER_PROMO_NAME", std::string("spring"));
    RemoteSettingsLoader loader(remote);
    loader.updateSettings();
    ASSERT_EQ(PrefsControl::getLocalPlayerPrefString(PrefsEnum::LAST_PARTNER_PROMO_NAME), "spring");

    // The first update cleared the flags, so they are set again to show that a second update with
    // the same "spring" leaves them alone.
    everyPlacementPresented();
    loader.updateSettings();
    EXPECT_EQ(placementsPresented().size(), PLACEMENT_ENUM_COUNT);
    EXPECT_EQ(countLogged("Clearing placements show info from memory"), 1U);

    remote.set("CURRENT_PARTNER_PROMO_NAME", std::string("summer"));
    loader.updateSettings();
    EXPECT_TRUE(placementsPresented().empty());
    EXPECT_EQ(PrefsControl::getLocalPlayerPrefString(PrefsEnum::LAST_PARTNER_PROMO_NAME), "summer");
    EXPECT_EQ(countLogged("Clearing placements show info from memory"), 2U);
}

TEST_F(RemoteSettingsLoaderTest, TheLoaderListensOnlyWhileItLives) {
    {
        const RemoteSettingsLoader loader(remote);
        // One subscription for the updated notice and one for the completed notice; the destructor
        // must drop both.
        EXPECT_EQ(remote.subscriptionCount(), 2U);
    }
    EXPECT_EQ(remote.subscriptionCount(), 0U);
    remote.set("SHOW_AD_AFTER", 9);
    remote.sendUpdated();
    EXPECT_EQ(Settings::running().SHOW_AD_AFTER, 150);
}

TEST_F(RemoteSettingsLoaderTest, TheFileInTheDataFolderTunesTheSettings) {
    const TempContentFolder data;
    data.addFile("remote_settings.json",
                 R"({"SHOW_AD_AFTER": 5, "LIST_OF_ALLOWED_PLACEMENTS": "ShopOpen",
                     "CURRENT_PARTNER_PROMO_NAME": "spring", "REWARDED_AD_RELOAD_TIME": 120})");
    FileRemoteConfig file(data.root());
    // Must exist before refresh(), since it learns of the file's values through the notice that
    // refresh() causes.
    const RemoteSettingsLoader loader(file);
    file.refresh();
    EXPECT_EQ(Settings::running().SHOW_AD_AFTER, 5);
    EXPECT_EQ(Settings::running().REWARDED_AD_RELOAD_TIME, 120);
    EXPECT_EQ(Settings::running().LIST_OF_ALLOWED_PLACEMENTS, Names{"ShopOpen"});
    EXPECT_EQ(PrefsControl::getLocalPlayerPrefString(PrefsEnum::LAST_PARTNER_PROMO_NAME), "spring");
    // One refresh applies the file once: a second pass, for instance on a completed notice, would
    // raise the summary count below to two. That summary also shows the built-in values of the
    // keys that the file leaves out, such as 300 and 100000.
    EXPECT_EQ(countLogged("Remote settings updated"), 1U);
    EXPECT_EQ(countLogged("Settings after loading: SHOW_PARTNER_PROMO_TO_PURCHASERS=True, "
                          "IN_QUEST_ADS_ENABLED=False, AD_SHOW_TIME_LIMIT_SECONDS=300, "
                          "LIST_OF_ALLOWED_PLACEMENTS=ShopOpen, CURRENT_PARTNER_PROMO_NAME=spring, "
                          "MIN_APP_VERSION_FOR_PROMO=100000"),
              1U);
}

}  // namespace
}  // namespace inkvale::test
