/*
 * Checks which local notifications the game schedules, what opening one does, and how the
 * file-based schedule behaves across runs. The first fixture binds a scripted service in place of
 * a real one, so a test can read the pending list and open an entry by its index. Opening a gift
 * pays it and sets PUSH_DATA_SET, and that flag switches later schedules from gifts to stories.
 * The second fixture leaves the game out and drives FileNotificationService directly, with a
 * memory folder and a clock that the test moves forward.
 */
#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "catalogue/AwardControl.h"
#include "catalogue/GameControl.h"
#include "catalogue/Settings.h"
#include "catalogue/Timer.h"
#include "catalogue/ValueTypeEnum.h"
#include "extras/LocalPushNotifControl.h"
#include "extras/LocalPushNotifOpenedControl.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/Binding.h"
#include "platform/MemoryDataFolder.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "platform/notifications/FileNotificationService.h"
#include "platform/notifications/ScriptedNotificationService.h"
#include "ui/MessageControl.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;

// One day in seconds, the unit in which the delays are compared.
constexpr std::int64_t DAY = 24 * 60 * 60;

// The main screen on the shipped layout with ink 3 of 5, T = 1800 and 100 s on the
// countdown, and the scripted notification service.
class LocalPushNotifTest : public ::testing::Test {
protected:
    // The members below are built before this body runs, so the stores, the log and the service
    // are already bound when the scene loads. Loading is switched off because a gift opened during
    // loading is held back and not paid at once.
    LocalPushNotifTest() {
        PrefsControl::setPrefsLoaded(true);
        GameControl::setLoading(false);
        Settings::running().inkBottleNum = 5;
        Settings::running().inkReloadTimeSeconds = 1800;
        game.load("ScenarioScene");
        MessageControl::startMainScene();
        game.frames(1);
        GameControl::loadInk(3);
        Timer::setSecondsLeft(100.0F);
    }

    // Keeps the order of the pending list. The tests rely on it, since ElementsAre compares
    // position by position and open() takes an index into the same list.
    [[nodiscard]] std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& p : service.pending()) {
            out.push_back(p.notification.title);
        }
        return out;
    }
    [[nodiscard]] std::vector<std::int64_t> delays() const {
        std::vector<std::int64_t> out;
        for (const auto& p : service.pending()) {
            out.push_back(p.after.count());
        }
        return out;
    }
    static std::int32_t money() { return GameControl::getValue(ValueTypeEnum::MONEY); }

    // Order matters here: members are built from top to bottom and destroyed in reverse, so each
    // store, the log and the service exist before the object that refers to them and outlive it.
    HeadlessGame game;
    MemoryKeyValueStore playerStore;
    PrefsControl::PlayerStoreBinding playerStoreBinding{playerStore};
    MemoryKeyValueStore localStore;
    PrefsControl::LocalStoreBinding localStoreBinding{localStore};
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    ScriptedNotificationService service;
    Binding<LocalNotificationService> serviceBinding{service};
    LocalPushNotifOpenedControl opened{service};
};

TEST_F(LocalPushNotifTest, ANewPlayerGetsTheInkNotificationThenTheGiftSeries) {
    LocalPushNotifControl::createLocalPushNotifications();
    EXPECT_THAT(titles(), ElementsAre("Чернила восстановились", "50 эссенций в подарок!",
                                      "100 эссенций в подарок!", "150 эссенций в подарок!",
                                      "200 эссенций в подарок!"));
    // The bottle is full after 100 + 1800 + 1 s; the gifts after 1, 2, 3 and 5 days.
    EXPECT_THAT(delays(), ElementsAre(1901, DAY, 2 * DAY, 3 * DAY, 5 * DAY));
    // Entry 0 is the ink notification, which carries no user data. The gifts start at entry 1 and
    // carry their amount as text under "award".
    const LocalNotification& ink = service.pending()[0].notification;
    EXPECT_EQ(ink.body, "Inkvale - приключения ждут!");
    EXPECT_TRUE(ink.largeIcon);
    EXPECT_FALSE(ink.userData.has_value());
    EXPECT_EQ(service.pending()[1].notification.userData->at("award"), "50");

    // Only the latest set is ever pending.
    LocalPushNotifControl::createLocalPushNotifications();
    // Creating the set again replaces the old one: five entries, not ten.
    EXPECT_EQ(service.pending().size(), 5U);
    LocalPushNotifControl::cancelAll();
    EXPECT_TRUE(service.pending().empty());
}

TEST_F(LocalPushNotifTest, AFullBottleOrGoldInkSchedulesNoInkNotificationButTheSeries) {
    GameControl::loadInk(5);
    LocalPushNotifControl::createLocalPushNotifications();
    EXPECT_EQ(titles().front(), "50 эссенций в подарок!");

    // One of five would normally schedule the ink notification, so its absence below comes from
    // GOLD_INK alone. The four left are the gifts.
    GameControl::loadInk(1);
    PrefsControl::savePlayerPref(PrefsEnum::GOLD_INK, true);
    LocalPushNotifControl::createLocalPushNotifications();
    EXPECT_EQ(titles().size(), 4U);
}

TEST_F(LocalPushNotifTest, OpeningAGiftPaysItOnceAndLaterSetsTellOfTheStories) {
    LocalPushNotifControl::createLocalPushNotifications();
    const std::int32_t before = money();
    // Index 1 is the first gift, since the ink notification holds index 0.
    service.open(1);
    EXPECT_EQ(money(), before + 50);
    // The money is paid at once, but the award panel is checked after a frame has run.
    game.frames(1);
    EXPECT_TRUE(game.shows("Award/Panel/TextDescription", "С возвращением!"));
    EXPECT_TRUE(service.pending().empty()) << "the rest are cancelled";
    // This flag makes the next call schedule the five stories in place of the gifts.
    EXPECT_TRUE(PrefsControl::getLocalPlayerPrefBool(PrefsEnum::PUSH_DATA_SET));

    LocalPushNotifControl::createLocalPushNotifications();
    EXPECT_THAT(titles(), ElementsAre("Чернила восстановились", "Заскучал?", "Выживи", "Разгадай",
                                      "Пройди", "Окунись с нами в новые миры"));
    EXPECT_THAT(delays(), ElementsAre(1901, DAY, 3 * DAY, 5 * DAY, 7 * DAY, 10 * DAY));

    // A story notification pays nothing.
    service.open(1);
    // Index 1 is now the story "Заскучал?". The balance is still compared with the one read before
    // the gift, so a second payment of any size would show.
    EXPECT_EQ(money(), before + 50);
}

TEST_F(LocalPushNotifTest, AGiftOpenedWhileLoadingIsStackedUntilLoadingEnds) {
    LocalPushNotifControl::createLocalPushNotifications();
    GameControl::setLoading(true);
    const std::int32_t before = money();
    service.open(1);
    EXPECT_EQ(money(), before);
    GameControl::setLoading(false);
    // Ending the loading is not enough; this call pays the stacked gift. It comes after
    // setLoading(false), and the panel then shows a different text from a gift opened outside
    // loading.
    AwardControl::giveStackedAward("loading", true);
    EXPECT_EQ(money(), before + 50);
    game.frames(1);
    EXPECT_TRUE(game.shows("Award/Panel/TextDescription", "Приятной игры!"));
}

TEST_F(LocalPushNotifTest, ANotificationWithDataButNoWholeAwardIsLoggedAndPaysNothing) {
    // An empty text, a word and a negative number are all refused as amounts. With the
    // notification that lacks the "award" key, that makes the four log lines counted below.
    for (const char* value : {"", "lots", "-5"}) {
        LocalNotification broken;
        broken.userData = std::map<std::string, std::string>{{"award", value}};
        service.open(broken);
    }
    LocalNotification noAward;
    noAward.userData = std::map<std::string, std::string>{{"gift", "5"}};
    service.open(noAward);
    EXPECT_EQ(money(), 0);
    // A broken notification must not count as an opened gift, or the player would lose the gift
    // series.
    EXPECT_FALSE(PrefsControl::getLocalPlayerPrefBool(PrefsEnum::PUSH_DATA_SET));
    int logged = 0;
    for (const std::string& line : log.infoLines()) {
        logged += line.find("Error during processing opened notification: ") != std::string::npos;
    }
    EXPECT_EQ(logged, 4);
}

// A data folder that takes no writes (a full disk): scheduling and cancelling are logged and
// the focus handling goes on.
TEST_F(LocalPushNotifTest, AScheduleThatCannotBeWrittenIsLoggedAndNeverThrows) {
    MemoryDataFolder folder;
    // The file is put in place before the folder turns read-only, so reading the schedule works
    // and just the writes fail.
    folder.addFile(FileNotificationService::FILE_NAME, R"({"notifications": []})");
    folder.setReadOnly(true);
    FileNotificationService files(folder, [] { return std::chrono::system_clock::now(); });
    // Puts the file service in front of the fixture's scripted one for the rest of this test.
    const Binding<LocalNotificationService> filesBinding(files);
    EXPECT_NO_THROW(LocalPushNotifControl::createLocalPushNotifications());
    EXPECT_NO_THROW(LocalPushNotifControl::cancelAll());
    const auto logged = [this](std::string_view text) {
        return std::ranges::count_if(log.infoLines(), [text](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    // Two failures, because creating a set first cancels the old one: one comes from
    // createLocalPushNotifications() and one from the direct cancelAll().
    EXPECT_EQ(logged("Error during cancelling the local notifications: "), 2);
    // The search text must match the logged message letter for letter, "inc" included.
    EXPECT_EQ(logged("Error during creating notification about inc refill. Message: "), 1);
}

// The desktop's schedule in the data folder, on a clock the test moves.
class FileNotificationServiceTest : public ::testing::Test {
protected:
    Process process;
    std::chrono::system_clock::time_point now{std::chrono::seconds(1'800'000'000)};
    MemoryDataFolder folder;
    // The lambda reads now through this at each call, so changing now moves the service's time
    // without rebuilding it.
    FileNotificationService service{folder, [this] { return now; }};
    std::vector<OpenedNotification> opened;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};

    // Without an award the user data stays unset, not an empty map, which is how the game's own
    // ink notification looks.
    static LocalNotification note(const char* title, const char* award = nullptr) {
        LocalNotification n;
        n.title = title;
        n.body = "body";
        if (award != nullptr) {
            n.userData = std::map<std::string, std::string>{{"award", award}};
        }
        return n;
    }
};

TEST_F(FileNotificationServiceTest, DueNotificationsAreDeliveredAtTheNextStartAndTheNewestOpens) {
    service.setOpenedHandler([this](const OpenedNotification& n) { opened.push_back(n); });
    service.schedule(note("ink"), std::chrono::seconds(1901));
    service.schedule(note("gift 50", "50"), std::chrono::seconds(DAY));
    service.schedule(note("gift 100", "100"), std::chrono::seconds(2 * DAY));

    // Another run, a day and a bit later, reads the same folder.
    now += std::chrono::seconds(DAY + 10);
    FileNotificationService nextRun(folder, [this] { return now; });
    // The handler belongs to the service object and is not stored in the folder, so the second run
    // sets its own.
    nextRun.setOpenedHandler([this](const OpenedNotification& n) { opened.push_back(n); });
    EXPECT_EQ(nextRun.deliverDue(nullptr), 2U);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].content.title, "gift 50");
    EXPECT_EQ(opened[0].content.userData->at("award"), "50");
    ASSERT_EQ(nextRun.pending().size(), 1U) << "delivered ones leave the schedule";
    EXPECT_EQ(nextRun.deliverDue(nullptr), 0U) << "so the gift is opened once";

    nextRun.cancelAll();
    EXPECT_TRUE(nextRun.pending().empty());
}

TEST_F(FileNotificationServiceTest, ADamagedScheduleIsSetAsideAndCountsAsEmpty) {
    // Valid JSON of the wrong shape: the title is a number, not a text. Writing straight to the
    // folder bypasses the service, which would not produce such an entry.
    folder.writeFile(FileNotificationService::FILE_NAME, "{\"notifications\": [{\"title\": 5}]}",
                     AtomicFileWriter::Backup::KEEP_CURRENT);
    EXPECT_TRUE(service.pending().empty());
    EXPECT_FALSE(log.errorLines().empty());
    // The service must stay usable after the damage: the new entry starts a fresh list and is the
    // one thing in it.
    service.schedule(note("ink"), std::chrono::seconds(10));
    EXPECT_EQ(service.pending().size(), 1U);
}

}  // namespace
}  // namespace inkvale::test
