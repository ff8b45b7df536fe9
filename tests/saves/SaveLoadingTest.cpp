/*
 * Follows a save through the complete load: the first start, the order in which preferences,
 * resources and the user id arrive, the requests to the backend, and the migration of saves from
 * older versions. Tests write a record to the default path in a memory folder, call startLoading,
 * and compare game state, preferences, reported events and the file written next. The loading flag
 * ties these together: it is up from the start of a load to its end, saves are refused meanwhile,
 * and it stays up when a load fails. The save number shows how many saves went through.
 */
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalogue/AwardControl.h"
#include "catalogue/GameControl.h"
#include "catalogue/GameSaver.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/LocalDateTimeText.h"
#include "catalogue/PathProvider.h"
#include "catalogue/Settings.h"
#include "catalogue/Timer.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/MemoryDataFolder.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/analytics/RecordingBackendEvents.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/loop/AppInfo.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/VirtualTimeSource.h"
#include "saves/DefaultProgressInitializer.h"
#include "saves/Loader.h"
#include "saves/SaveLoader.h"
#include "saves/SaveLoaderGameSaver.h"
#include "saves/Saver.h"
#include "server/AnalyticsClient.h"
#include "server/AnalyticsEndpoints.h"
#include "support/FakeQuestServices.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

constexpr std::string_view ISLAND = "НА КРАЮ СВЕТА";
constexpr std::string_view EXPEDITION = "ХРОНИКИ: ЭКСПЕДИЦИЯ";
// MatchesRegex compares the whole string, so extra characters or capital letters fail as well.
constexpr std::string_view GUID_FORM =
    "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}";

// The first chapter of "НА КРАЮ СВЕТА" ends well at step 9.
constexpr std::string_view ISLAND_FILE = R"(<quests>
  <quest name="Обломки на рифе">
    <screens>
      <step id="0"><text>Риф</text><answer id="1"><text>Плыть</text><goto>9</goto></answer></step>
      <step id="9" end="true"><success>true</success><text>Берег</text></step>
    </screens>
  </quest>
</quests>)";

// Returns null for a missing scenario, because one test asks just that: whether an unreleased
// scenario has appeared. The list keeps ownership.
Scenario* find(const LiveScenarios& scenarios, std::string_view name) {
    for (const auto& scenario : scenarios) {
        if (scenario->getName() == name) {
            return scenario.get();
        }
    }
    return nullptr;
}

// Asks GameControl anew at each call, so after a second load it gives the current list. Before a
// load there is no list, and it throws.
const LiveScenarios& live() {
    if (!GameControl::getScenarios()) {
        throw GameError("no scenarios were loaded");
    }
    return *GameControl::getScenarios();
}

Scenario& liveScenario(std::string_view name) {
    Scenario* scenario = find(live(), name);
    if (scenario == nullptr) {
        throw GameError("no scenario " + std::string(name));
    }
    return *scenario;
}

// Records a passed quest without the ends that were found, as one of the version steps has to fill
// those in.
QuestObjFrom213 passedQuest(std::string name, std::int32_t attempts) {
    QuestObjFrom213 quest;
    quest.name = std::move(name);
    quest.attempts = attempts;
    quest.is_passed = "True";
    quest.item_text = "";
    return quest;
}

// The game over a memory data folder and device store, on virtual time, with the save writer
// and the reload bound as app/ binds them, the events the game reports recorded, and the
// analytics client on a fake network. The catalogue is fixtures/updates: "НА КРАЮ СВЕТА" with
// its last two chapters still in preparation, "ТЕМНЫЕ ВРЕМЕНА", and "ХРОНИКИ: ЭКСПЕДИЦИЯ" not
// released, so the version steps of older saves show.
class SaveLoadingTest : public GameProcessTest {
protected:
    SaveLoadingTest() {
        PathProvider::setStreamingAssetsPath(std::string(INKVALE_SAVES_FIXTURES) + "/updates");
        services.files.texts[std::string(ISLAND)] = std::string(ISLAND_FILE);
        // Gives other requests an empty success, so a test sets up just the answers it depends on.
        http.answerOthers(200, "");
    }

    // Puts the kind of request and the player's uuid into the address, so that requestCount can
    // tell the requests apart. The body stays plain JSON. It is static because the analytics
    // member is built with it while the fixture is still under construction.
    static AnalyticsEndpoints endpoints() {
        AnalyticsEndpoints endpoints;
        endpoints.registration = [](std::string_view uuid, std::string_view) {
            return "http://127.0.0.1:9/register/" + std::string(uuid);
        };
        endpoints.userId = [](std::string_view uuid) {
            return "http://127.0.0.1:9/user/" + std::string(uuid);
        };
        endpoints.eventBatch = [](std::string_view uuid) {
            return "http://127.0.0.1:9/batch/" + std::string(uuid);
        };
        endpoints.encodeBody = [](std::string_view json) { return std::string(json); };
        return endpoints;
    }

    // A save of a player who played with that version: the first start's record with a
    // refill slower than any sold today, some ads seen, a passed chapter, eyes no play gives.
    static GameDataFrom213 saveOf(std::string_view version) {
        // Several values are marks that a load must change or leave alone: eyes of -2, a refill of
        // 3600 and an ads counter of 3 show which migrations ran, and number 12 shows whether a
        // save went through. Being registered with id 77, the player needs neither request to the
        // backend.
        GameDataFrom213 data = DefaultProgressInitializer::makeGameDataForFirstStart();
        data.user_prefs_data->LAST_PLAYED_APP_VERSION = std::string(version);
        data.user_prefs_data->TIME_RELOAD = 3600;
        data.user_prefs_data->ADS_COUNTER = 3;
        data.user_prefs_data->USER_REGISTRATED = true;
        data.user_id = "77";
        data.eyes = -2;
        data.save_version = 12;
        data.scenarios = std::vector{
            ScenarioObjFrom213{.name = std::string(ISLAND),
                               .score = 0,
                               .quests = std::vector{passedQuest("Обломки на рифе", 2)}}};
        return data;
    }

    void writeDefaultSave(const GameDataFrom213& data) {
        Saver::saveGameDataToLocalFile(data, SaveLoader::getPathToDefaultSave());
    }

    [[nodiscard]] GameDataFrom213 written() const {
        const std::optional<GameDataFrom213> data =
            Saver::readGameData(SaveLoader::getPathToDefaultSave());
        if (!data) {
            throw GameError("no save was written");
        }
        return *data;
    }

    // The network answers and the routines waiting for it go on.
    void answerRequests() {
        // Polling comes first so that an answer is there when the frame resumes the routine
        // waiting for it. Several rounds leave room for routines that need more than one frame.
        for (int i = 0; i < 5; ++i) {
            http.poll();
            loop.frame();
        }
    }

    // What app/ does at start without an account.
    static void startLoading() { SaveLoader::initGameLoading(); }

    // Returns the matching lines themselves, so a test can check their number as well as their
    // text.
    [[nodiscard]] std::vector<std::string> errorsWith(std::string_view text) const {
        std::vector<std::string> found;
        for (const std::string& line : log.errorLines()) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    // The analytics client is built from the network and the folder, so those two must be declared
    // before it. Bindings follow what they bind and are released first.
    VirtualTimeSource time;
    GameLoop loop{time};
    MemoryDataFolder folder{"/data"};
    Binding<DataFolder> folderBinding{folder};
    MemoryKeyValueStore store;
    PrefsControl::LocalStoreBinding storeBinding{store};
    FakeQuestServices services;
    RecordingBackendEvents events;
    Binding<BackendEventSink> eventsBinding{events};
    FakeHttpClient http;
    AnalyticsClient analytics{http, endpoints(), folder, "00000000-0000-0000-0000-000000000000"};
    AnalyticsClient::UserIdReceiverBinding userIds{
        [](const std::string& id) { GameControl::loadUserId(id); }};
    SaveLoaderGameSaver saver;
    Binding<GameSaver> saverBinding{saver};
    SaveLoader::ReloadBinding reload{[] { Loader::initLoading(); }};
};

// --- The first start -------------------------------------------------------------------

TEST_F(SaveLoadingTest, AFirstStartWritesANewPlayersSaveAndLoadsIt) {
    // The folder holds no save, which is what makes this a first start.
    startLoading();

    EXPECT_FALSE(GameControl::isLoading());
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::INK), 10);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::BOOKMARKS), 3);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::EYES), 5);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 0);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::SCORE), 0);
    EXPECT_EQ(Timer::getSecondsLeftInt(), 1800);
    EXPECT_EQ(Settings::running().inkBottleNum, 5);
    EXPECT_EQ(Settings::running().inkReloadTimeSeconds, 1800);
    for (const auto& scenario : live()) {
        for (const auto& quest : scenario->getQuests()) {
            EXPECT_EQ(quest->getAttempts(), 0) << quest->getName();
        }
    }
    // The record of a first start has number 0; writing it does not count as a save, so the
    // player's first one gets 1.
    EXPECT_EQ(SaveLoader::getSaveVersion(), 0);
    EXPECT_THAT(PrefsControl::getPlayerPrefString(PrefsEnum::USER_GUID),
                MatchesRegex(std::string(GUID_FORM)));
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_PLAYED_APP_VERSION),
              AppInfo::versionText());
    EXPECT_TRUE(events.of(EventEnum::app_version_updated).empty())
        << "a first start is no update of the app";
    // The second argument is what an unset key would return, so "False" proves that the key was
    // written.
    EXPECT_EQ(store.getString("PUSH_DATA_SET", "absent"), "False");

    const GameDataFrom213 file = written();
    EXPECT_EQ(file.inc, 10);
    EXPECT_EQ(file.timer, 1800);
    EXPECT_EQ(file.save_version, 0);
    EXPECT_EQ(file.user_id, "");
    // A first start has no scenario list at all, whereas a later save without a started quest has
    // an empty one.
    EXPECT_FALSE(file.scenarios.has_value());
    EXPECT_FALSE(file.bought_quests.has_value());
    ASSERT_TRUE(file.user_prefs_data.has_value());
    EXPECT_EQ(file.user_prefs_data->USER_GUID,
              PrefsControl::getPlayerPrefString(PrefsEnum::USER_GUID));
    EXPECT_EQ(file.quit_time, LocalDateTimeText::format(GameControl::localNow()));
    EXPECT_THAT(log.infoLines(), ::testing::Contains("Default prefs created"));
    // The empty user id of a first start is asked of the backend.
    EXPECT_EQ(http.requestCount("http://127.0.0.1:9/user/" +
                                PrefsControl::getPlayerPrefString(PrefsEnum::USER_GUID)),
              1);
}

TEST_F(SaveLoadingTest, TheFirstStartsPreferencesAreTheTablesFirstStartValues) {
    // Fields not named here must keep their defaults, since whole records are compared.
    UserPrefsData expected;
    expected.MUSIC_VOLUME = 0.3F;
    expected.SOUNDS_VOLUME = 0.3F;
    expected.TEXT_SIZE = 45;
    expected.TIME_RELOAD = 1800;
    expected.BOTTLE_SIZE = 5;
    expected.PREFERRED_GENRE = "6";
    expected.GENDER = "1";
    expected.NICK = "Inkvale";
    expected.LAST_PLAYED_APP_VERSION = std::string(AppInfo::versionText());
    expected.SHOW_PLAYER_POSITION_CHANGES = true;
    expected.NEED_SHOP_LEARNING = true;

    UserPrefsData made = DefaultProgressInitializer::makeDefaultPrefs();
    ASSERT_TRUE(made.USER_GUID.has_value());
    EXPECT_THAT(*made.USER_GUID, MatchesRegex(std::string(GUID_FORM)));
    // The guid differs at each start, so it is checked for its form and then copied over to let
    // the other fields be compared.
    expected.USER_GUID = made.USER_GUID;
    EXPECT_EQ(made, expected) << made.toString();
}

TEST_F(SaveLoadingTest, EveryFirstStartHasItsOwnGuidAndALaterLoadKeepsIt) {
    startLoading();
    const std::string first = PrefsControl::getPlayerPrefString(PrefsEnum::USER_GUID);
    std::string second;
    {
        // Another device: its own data folder.
        MemoryDataFolder otherDevice{"/other"};
        // Hides the fixture's folder until the end of the block. The folder is declared first so
        // that it outlives its binding; afterwards the load below finds the first device's save
        // again.
        const Binding<DataFolder> otherBinding{otherDevice};
        startLoading();
        second = PrefsControl::getPlayerPrefString(PrefsEnum::USER_GUID);
    }
    EXPECT_NE(first, second);
    EXPECT_THAT(second, MatchesRegex(std::string(GUID_FORM)));

    startLoading();
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::USER_GUID), first)
        << "the second start on this device reads the save; it is no first start";
    EXPECT_EQ(written().user_prefs_data->USER_GUID, first);
}

TEST_F(SaveLoadingTest, AFirstStartThatCannotBeWrittenStillStartsANewPlayer) {
    // The failed write must not stop the load: the new player's record is used straight from
    // memory, guid included, and the failure is logged with the file's name.
    folder.setReadOnly(true);
    startLoading();
    EXPECT_FALSE(GameControl::isLoading());
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::INK), 10);
    EXPECT_THAT(PrefsControl::getPlayerPrefString(PrefsEnum::USER_GUID),
                MatchesRegex(std::string(GUID_FORM)));
    ASSERT_FALSE(errorsWith("The first start's save could not be written").empty());
    EXPECT_THAT(errorsWith("The first start's save could not be written").front(),
                HasSubstr("IV_GAME_DATA.dat"));
}

// --- The order of loading ----------------------------------------------------------------

// The bottle and the refill interval are the save's own before ink and the timer are loaded,
// and so are the gold upgrades.
TEST_F(SaveLoadingTest, TheResourcesAreLoadedUnderTheSavesOwnPreferences) {
    // Takes the running version, so no migration changes the refill under test.
    GameDataFrom213 data = saveOf(AppInfo::versionText());
    data.user_prefs_data->BOTTLE_SIZE = 7;
    data.user_prefs_data->TIME_RELOAD = 1200;
    data.user_prefs_data->GOLD_EYE = true;
    // The 4 saved ink and the two gained while away make 6, which fits a bottle of 7 but not the
    // first start's 5. Under the first start's refill of 1800, the 1200 s left after the first
    // gain would bring no second one. Both results therefore depend on the preferences being
    // loaded first.
    data.inc = 4;
    data.eyes = 5;
    data.timer = 300;
    // 1500 s away: the first ink after 300 s, the next after 1200 more.
    data.quit_time =
        LocalDateTimeText::format(GameControl::localNow() - std::chrono::seconds(1500));
    writeDefaultSave(data);

    startLoading();

    EXPECT_EQ(Settings::running().inkBottleNum, 7);
    EXPECT_EQ(Settings::running().inkReloadTimeSeconds, 1200);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::INK), 6);
    // The second gain falls exactly on the 1500th second, so a full interval is left.
    EXPECT_EQ(Timer::getSecondsLeftInt(), 1200);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::EYES), 0) << "gold eyes are not counted";
}

TEST_F(SaveLoadingTest, SavesAreRefusedWhileLoadingAndCountOnFromTheLoadedNumber) {
    writeDefaultSave(saveOf(AppInfo::versionText()));
    // Takes the place of the fixture's reload for this test, with a save attempt put in front of
    // the real loading. The flag is already up when the callback runs, so the attempt has to be
    // refused.
    const SaveLoader::ReloadBinding savingReload{[] {
        // Something saves while the save is still being read.
        GameControl::saveGameDataWithCondition();
        Loader::initLoading();
    }};
    startLoading();
    EXPECT_EQ(errorsWith("Attempt to save game during loading").size(), 1U);
    // The refused attempt neither touched the file nor used up a number; the next save below
    // continues with 13.
    EXPECT_EQ(written().save_version, 12);

    GameControl::saveGameDataWithCondition();
    EXPECT_EQ(written().save_version, 13);
    GameControl::saveGameDataWithCondition();
    EXPECT_EQ(written().save_version, 14);
}

TEST_F(SaveLoadingTest, TheFlagDropsAtTheEndAndAwardsStackedMeanwhileAreSaved) {
    GameDataFrom213 data = saveOf(AppInfo::versionText());
    data.money = 30;
    writeDefaultSave(data);
    // Stays empty if no id arrives, so the comparison with optional(true) below tells "not called"
    // from "called too late".
    std::optional<bool> loadingWhenTheIdCame;
    const AnalyticsClient::UserIdReceiverBinding watching{[&](const std::string& id) {
        loadingWhenTheIdCame = GameControl::isLoading();
        GameControl::loadUserId(id);
    }};
    // Stacked before the load, the award must wait until the saved 30 is in place: 30 and 20 make
    // 50. Paid out earlier, it would be lost under the loaded balance.
    AwardControl::stackPlayerAward(20);

    startLoading();

    EXPECT_EQ(loadingWhenTheIdCame, std::optional(true));
    EXPECT_FALSE(GameControl::isLoading());
    EXPECT_EQ(GameControl::getUserId(), "77");
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 50);
    EXPECT_TRUE(AwardControl::playerAwardsStack().empty());
    // Paying out the award saves the game, and that save was not refused, so the flag was down by
    // then. Number 13 after the loaded 12 shows that it was a single save.
    EXPECT_TRUE(errorsWith("Attempt to save game during loading").empty());
    EXPECT_EQ(written().money, 50) << "the award's essence is in the save";
    EXPECT_EQ(written().save_version, 13);
}

TEST_F(SaveLoadingTest, LoadingRegistersThePlayerAndAsksForTheMissingUserId) {
    GameDataFrom213 data = saveOf(AppInfo::versionText());
    // These two fields cause one request each: the unset flag a registration, the empty id a
    // question for it.
    data.user_prefs_data->USER_REGISTRATED = false;
    data.user_id = "";
    writeDefaultSave(data);
    const std::string uuid = *data.user_prefs_data->USER_GUID;
    http.answer("http://127.0.0.1:9/user/" + uuid, 200, "4242");
    http.answer("http://127.0.0.1:9/register/" + uuid, 200, "4242");

    startLoading();
    // Both requests are out as soon as loading returns; their answers are not in yet and do not
    // hold it up.
    EXPECT_EQ(http.requestCount("http://127.0.0.1:9/register/" + uuid), 1);
    EXPECT_EQ(http.requestCount("http://127.0.0.1:9/user/" + uuid), 1);
    answerRequests();
    EXPECT_EQ(GameControl::getUserId(), "4242");
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::USER_REGISTRATED));

    // Registered, with its id: the next load asks for neither.
    GameControl::saveGameDataWithCondition();
    // The save just made carries the flag and the id. Without it, this load would read the old
    // record and ask again, raising both counts to 2.
    startLoading();
    EXPECT_EQ(http.requestCount("http://127.0.0.1:9/register/" + uuid), 1);
    EXPECT_EQ(http.requestCount("http://127.0.0.1:9/user/" + uuid), 1);
    EXPECT_EQ(GameControl::getUserId(), "4242");
}

TEST_F(SaveLoadingTest, ASaveThatCannotBeAppliedIsACriticalErrorAndNothingIsSavedOverIt) {
    GameDataFrom213 data = saveOf(AppInfo::versionText());
    // A record without preferences is readable but cannot be applied. The load throws and leaves
    // the flag up, and that is what keeps the save below from replacing the player's file with a
    // half-loaded state.
    data.user_prefs_data.reset();
    writeDefaultSave(data);
    EXPECT_THROW(startLoading(), GameError);
    EXPECT_TRUE(GameControl::isLoading());
    ASSERT_EQ(boxes().boxes().size(), 1U);
    GameControl::saveGameDataWithCondition();
    EXPECT_EQ(written(), data);
}

// --- Focus and quit ------------------------------------------------------------------------

TEST_F(SaveLoadingTest, LosingTheFocusOrQuittingSavesOnceTheSaveIsLoaded) {
    writeDefaultSave(saveOf(AppInfo::versionText()));
    // Raised by hand to stand for a load under way. Both ways of leaving the game must then keep
    // number 12 in the file.
    GameControl::setLoading(true);
    InterfaceControl::onApplicationFocus(false);
    InterfaceControl::onApplicationQuit();
    EXPECT_EQ(written().save_version, 12) << "nothing is saved over the save being loaded";

    startLoading();
    // Gaining the focus saves nothing; losing it and quitting save once each, giving 13 and 14.
    InterfaceControl::onApplicationFocus(true);
    EXPECT_EQ(written().save_version, 12);
    InterfaceControl::onApplicationFocus(false);
    EXPECT_EQ(written().save_version, 13);
    InterfaceControl::onApplicationQuit();
    EXPECT_EQ(written().save_version, 14);
}

// --- Saves of older versions ---------------------------------------------------------------

// What a save of that version gets: the 3.04 migration and the version steps, seen from
// their marks on the game. Refill 3600 shows both, in order: the migration takes 900 off,
// then the 2.57 step caps what is left at 1800.
struct OlderSaveCase {
    // An empty version stands for the running one, which keeps the table valid when the app's
    // version changes.
    const char* version;
    bool migrated304;
    // The numbers name the version steps in the order the test looks for their marks; step 5 has
    // no mark of its own besides the refill.
    std::set<int> steps;
    std::int32_t refill;

    // GoogleTest finds this by argument lookup and prints the version for a case instead of its
    // raw bytes.
    friend void PrintTo(const OlderSaveCase& c, std::ostream* os) { *os << c.version; }
};

class OlderSaveTest : public SaveLoadingTest,
                      public ::testing::WithParamInterface<OlderSaveCase> {};

TEST_P(OlderSaveTest, LoadsWithTheMigrationAndTheStepsOfItsVersion) {
    const OlderSaveCase& c = GetParam();
    const std::string version =
        c.version[0] == '\0' ? std::string(AppInfo::versionText()) : c.version;
    writeDefaultSave(saveOf(version));

    startLoading();

    EXPECT_EQ(Settings::running().inkReloadTimeSeconds, c.refill);
    // The interval is held as a running setting and as a preference, and the two must agree, or
    // the next save would bring the old value back.
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::TIME_RELOAD), c.refill);
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::ADS_COUNTER),
              c.migrated304 ? Settings::running().SHOW_AD_AFTER : 3);
    std::set<int> ran;
    // The saved -2 is left as it is by later versions; 0 means the first step has put it right.
    if (GameControl::getValue(ValueTypeEnum::EYES) == 0) {
        ran.insert(1);
    }
    // A list without the chapters in preparation is shorter, so seven chapters mean that step 2
    // has brought them in.
    if (liveScenario(ISLAND).getQuestsNum() == 7) {
        ran.insert(2);
    }
    if (find(live(), EXPEDITION) != nullptr) {
        ran.insert(3);
    }
    // The save leaves this at the first start's unset value, so it is true just when step 4 has
    // set it.
    if (PrefsControl::getPlayerPrefBool(PrefsEnum::LEARNING_PASSED)) {
        ran.insert(4);
    }
    // The save has this quest passed but names no end. Step 6 supplies one, for which the quest
    // file in the fixture offers the successful step 9.
    if (!liveScenario(ISLAND).getQuest(1).getFoundSuccessfulEnds().empty()) {
        ran.insert(6);
    }
    std::set<int> expected = c.steps;
    expected.erase(5);  // seen in the refill
    EXPECT_EQ(ran, expected);

    // The running version is the save's from now on, and the update was reported.
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_PLAYED_APP_VERSION),
              AppInfo::versionText());
    const auto updated = events.of(EventEnum::app_version_updated);
    if (version == AppInfo::versionText()) {
        EXPECT_TRUE(updated.empty());
    } else {
        ASSERT_EQ(updated.size(), 1U);
        // The event carries the version found in the save, read before the running one replaced it
        // in the preferences.
        EXPECT_EQ(updated[0].parameters.entries(),
                  (EventParameters{{"old", version},
                                   {"new", std::string(AppInfo::versionText())},
                                   {"current_total_score",
                                    std::to_string(GameControl::getValue(ValueTypeEnum::SCORE))}})
                      .entries());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, OlderSaveTest,
    ::testing::Values(OlderSaveCase{"2.23", true, {1, 2, 3, 4, 5, 6}, 1800},
                      OlderSaveCase{"2.28", true, {2, 3, 4, 5, 6}, 1800},
                      OlderSaveCase{"2.39", true, {3, 4, 5, 6}, 1800},
                      OlderSaveCase{"2.56", true, {4, 5, 6}, 1800},
                      OlderSaveCase{"2.79", true, {6}, 2700}, OlderSaveCase{"3.04", true, {}, 2700},
                      OlderSaveCase{"3.05", false, {}, 3600}, OlderSaveCase{"", false, {}, 3600}),
    [](const ::testing::TestParamInfo<OlderSaveCase>& param) {
        // GoogleTest allows no dots or empty parts in these names, so "2.23" becomes "v223" and
        // the empty version "vrunning".
        std::string name = param.param.version[0] == '\0' ? "running" : param.param.version;
        std::erase(name, '.');
        return "v" + name;
    });

TEST_F(SaveLoadingTest, AnOlderSaveIsMigratedOnceItsNextSaveCarriesTheRunningVersion) {
    GameDataFrom213 data = saveOf("3.04");
    data.user_prefs_data->TIME_RELOAD = 1800;
    writeDefaultSave(data);
    startLoading();
    EXPECT_EQ(Settings::running().inkReloadTimeSeconds, 900);

    // Before this save the file still says 3.04 and 1800. It stores the migrated refill and the
    // running version together, which keeps the next load from taking them for an old save.
    GameControl::saveGameDataWithCondition();
    EXPECT_EQ(written().user_prefs_data->LAST_PLAYED_APP_VERSION, AppInfo::versionText());
    EXPECT_EQ(written().user_prefs_data->TIME_RELOAD, 900);
    startLoading();
    EXPECT_EQ(Settings::running().inkReloadTimeSeconds, 900) << "not migrated a second time";
    // One event after two loads: the second found the running version in the file and saw no
    // update.
    EXPECT_EQ(events.of(EventEnum::app_version_updated).size(), 1U);
}

// A version in its number form, with the dot dropped, and the refill in seconds before and after.
// The last field tells whether the ads counter is moved up to SHOW_AD_AFTER.
struct MigrationCase {
    std::int32_t lastPlayedVersion;
    std::int32_t refillBefore;
    std::int32_t refillAfter;
    bool adsWarmedUp;
};

TEST_F(SaveLoadingTest, TheMigrationOf304HalvesTheRefillDownToTheShortestSold) {
    // The migration applies up to 304 and takes 900 off, with 900 as the floor. So 1800 gives 900,
    // while 1500 would give 600 and is raised to 900. A refill already at 900 would drop to 0
    // without the floor. From 305 on, refill and counter stay as they were.
    const std::vector<MigrationCase> cases = {
        {304, 1800, 900, true},
        {305, 1800, 1800, false},
        {400, 1500, 1500, false},
        {230, 1500, 900, true},
        // Already the shortest: it stays a refill at all.
        {304, 900, 900, true},
    };
    for (const MigrationCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.lastPlayedVersion) + " at " + std::to_string(c.refillBefore));
        // The migration is called directly here, with no load before it that would have marked the
        // preferences as loaded.
        PrefsControl::setPrefsLoaded(true);
        PrefsControl::savePlayerPref(PrefsEnum::ADS_COUNTER, 4);
        // The preference and the running setting are both set again, because the case before has
        // changed them and the migration updates both.
        PrefsControl::savePlayerPref(PrefsEnum::TIME_RELOAD, c.refillBefore);
        Settings::running().inkReloadTimeSeconds = c.refillBefore;
        SaveLoader::migrateFrom304(c.lastPlayedVersion);
        EXPECT_EQ(Settings::running().inkReloadTimeSeconds, c.refillAfter);
        EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::TIME_RELOAD), c.refillAfter);
        EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::ADS_COUNTER),
                  c.adsWarmedUp ? Settings::running().SHOW_AD_AFTER : 4);
    }
}

}  // namespace
}  // namespace inkvale::test
