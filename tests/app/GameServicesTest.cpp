#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "GameServices.h"
#include "HeadlessGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/GameSaver.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/PathProvider.h"
#include "catalogue/Scenario.h"
#include "catalogue/ScenarioBackgrounds.h"
#include "persistence/PrefsControl.h"
#include "platform/AppFocus.h"
#include "platform/Binding.h"
#include "platform/DataFolder.h"
#include "platform/DiskDataFolder.h"
#include "platform/GameError.h"
#include "platform/RecordingLogSink.h"
#include "platform/ads/AdvertisingServices.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/analytics/BeaconAnalytics.h"
#include "platform/analytics/JsonLinesBeaconAnalytics.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/LocalCloudService.h"
#include "platform/cloud/ScriptedCloudService.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/log/ErrorReportSink.h"
#include "platform/log/MessageBoxPresenter.h"
#include "platform/log/RecordingErrorReports.h"
#include "platform/log/RecordingMessageBoxes.h"
#include "platform/log/SimpleLogger.h"
#include "platform/purchases/PurchaseServices.h"
#include "quest_engine/QuestEngineServices.h"
#include "quest_handover/QuestProgressRecords.h"
#include "saves/AuthenticationControl.h"
#include "saves/SaveLoader.h"
#include "saves/Saver.h"
#include "server/AnalyticsClient.h"
#include "server/AnalyticsEndpoints.h"
#include "server/BackendAddresses.h"
#include "server/BackgroundMusicLoader.h"
#include "server/InternetChecker.h"
#include "server/TempContentFolder.h"
#include "shop/PartnerAdControl.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"

namespace inkvale::test {
namespace {

// Whether the accessor answers rather than failing for want of a bound service.
bool answers(const std::function<void()>& accessor) {
    try {
        accessor();
        return true;
    } catch (const GameError&) {
        return false;
    }
}

// Every port GameServices binds, asked the way the game asks it.
struct Port {
    const char* name;
    std::function<bool()> isBound;
};

const std::vector<Port>& ports() {
    static const std::vector<Port> all{
        {"data folder", [] { return Binding<DataFolder>::bound() != nullptr; }},
        {"device preferences", [] { return PrefsControl::hasLocalStore(); }},
        {"quest files", [] { return answers([] { (void)QuestEngineServices::questFiles(); }); }},
        {"scenario pictures",
         [] { return ScenarioBackgrounds::SourceBinding::bound() != nullptr; }},
        {"scenario lookup", [] { return QuestEngineServices::hasScenarioLookup(); }},
        {"prequel flag",
         [] { return answers([] { (void)QuestEngineServices::startQuestFlag(); }); }},
        {"toasts", [] { return answers([] { (void)QuestEngineServices::toasts(); }); }},
        {"logger's message boxes", [] { return Binding<MessageBoxPresenter>::bound() != nullptr; }},
        {"gold query", [] { return MessageControl::GoldQueryBinding::bound() != nullptr; }},
        {"quest records", [] { return Binding<QuestProgressRecords>::bound() != nullptr; }},
        {"ink timer's display switch",
         [] { return SceneControl::TimerDisplayBinding::bound() != nullptr; }},
        {"reader's back action",
         [] { return InterfaceControl::ReaderBackBinding::bound() != nullptr; }},
        {"beta-test switch", [] { return InterfaceControl::BetaTestsBinding::bound() != nullptr; }},
        {"settings closed at log-out",
         [] { return AuthenticationControl::SettingsPanelBinding::bound() != nullptr; }},
        {"beacon analytics", [] { return AnalyticsServices::hasBeacon(); }},
        {"item analytics", [] { return AnalyticsServices::hasItems(); }},
        {"connectivity probe", [] { return answers(InternetChecker::checkInternetConnection); }},
        {"music download", [] { return Binding<BackgroundMusicLoader>::bound() != nullptr; }},
        {"scenario music", [] { return Scenario::MusicBinding::bound() != nullptr; }},
        {"analytics client", [] { return AnalyticsClient::running(); }},
        {"logger's error reports", [] { return Binding<ErrorReportSink>::bound() != nullptr; }},
        {"user id receiver",
         [] { return AnalyticsClient::UserIdReceiverBinding::bound() != nullptr; }},
        {"in-app purchases", [] { return PurchaseServices::has(); }},
        {"cloud saves", [] { return CloudServices::has(); }},
        {"advertising", [] { return AdvertisingServices::has(); }},
        {"partner ad control", [] { return PartnerAdControl::instance() != nullptr; }},
        {"save writer", [] { return Binding<GameSaver>::bound() != nullptr; }},
        {"reload of the save", [] { return SaveLoader::ReloadBinding::bound() != nullptr; }},
    };
    return all;
}

// The ports bound now, by name.
std::vector<std::string> boundPorts() {
    std::vector<std::string> bound;
    for (const Port& port : ports()) {
        if (port.isBound()) {
            bound.emplace_back(port.name);
        }
    }
    return bound;
}

std::vector<std::string> allPorts() {
    std::vector<std::string> names;
    for (const Port& port : ports()) {
        names.emplace_back(port.name);
    }
    return names;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game's services over the shipped content in a fresh process on virtual time. Every
// address is the loopback one the settings default to.
class GameServicesTest : public ::testing::Test {
protected:
    // What the logger does with a critical error once nothing of the game is bound: the box
    // and the report go to the process's recorders.
    static void expectTheLoggerIsBackOnItsRecorders() {
        const std::size_t boxes = SimpleLogger::defaultMessageBoxes().boxes().size();
        const std::size_t reports = SimpleLogger::defaultErrorReports().reports().size();
        EXPECT_THROW(SimpleLogger::CriticalError("after the run", std::string_view("Текст")),
                     GameError);
        EXPECT_EQ(SimpleLogger::defaultMessageBoxes().boxes().size(), boxes + 1);
        EXPECT_EQ(SimpleLogger::defaultErrorReports().reports().size(), reports + 1);
    }

    HeadlessGame game;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    TempContentFolder data;
};

TEST_F(GameServicesTest, ARunBindsEveryServiceAndLeavesNothingBoundWhenItEnds) {
    ASSERT_TRUE(boundPorts().empty()) << boundPorts().front();
    {
        const GameServices services(game.host(), data.root(), {});
        EXPECT_EQ(boundPorts(), allPorts());
    }
    EXPECT_EQ(boundPorts(), std::vector<std::string>{});
    expectTheLoggerIsBackOnItsRecorders();
}

// Leaving the account changes the screen behind the settings, where its button is: the
// log-out closes them (and leaves them closed when they were).
TEST_F(GameServicesTest, ALogOutClosesTheMainScreensSettings) {
    const GameServices services(game.host(), data.root(), {});
    game.load("ScenarioScene");
    game.frames(1);
    game.tap(InterfaceControl::SETTINGS_BUTTON);
    ASSERT_TRUE(InterfaceControl::isSettingsOpened());
    const AuthenticationControl::SettingsPanel* settings =
        AuthenticationControl::SettingsPanelBinding::bound();
    ASSERT_NE(settings, nullptr);
    settings->close();
    EXPECT_FALSE(InterfaceControl::isSettingsOpened());
    settings->close();
    EXPECT_FALSE(InterfaceControl::isSettingsOpened());
}

// Headless runs answer the cloud from the script unless given a cloud folder, which is made
// when missing (the window always has one: the user's shared folder by default).
TEST_F(GameServicesTest, TheCloudIsTheLocalFolderWhenOneIsGivenElseTheScriptedOne) {
    {
        const GameServices services(game.host(), data.root(), {});
        EXPECT_NE(dynamic_cast<ScriptedCloudService*>(&CloudServices::current()), nullptr);
    }
    const std::filesystem::path folder = data.root() / "shared" / "cloud";
    const GameServices services(game.host(), data.root(), {},
                                GameServices::PlayerSave::LOADED_AND_WRITTEN, folder);
    auto* local = dynamic_cast<LocalCloudService*>(&CloudServices::current());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->folder(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// The analytics client refuses to start while another one runs in the process, so building
// the services fails there: after the device store, the quest engine's ports, the records,
// both analytics services, the network and the music download were bound, before the store
// and the ads. What was bound is unbound again as the constructor unwinds.
TEST_F(GameServicesTest, AFailureHalfWayThroughLeavesNothingOfItBound) {
    FakeHttpClient http;
    DiskDataFolder runningData(data.root());
    const AnalyticsClient running(http,
                                  AnalyticsEndpoints::fromBackend(BackendAddresses(
                                      "http://127.0.0.1:9/", "http://127.0.0.1:9/")),
                                  runningData, "4c2a0b47-5d11-4e0e-9f3a-1b2c3d4e5f60");
    TempContentFolder secondData;
    try {
        const GameServices services(game.host(), secondData.root(), {});
        FAIL() << "the services were built next to a running analytics client";
    } catch (const GameError& failure) {
        EXPECT_STREQ(failure.what(), "A second analytics client was started in the same process");
    }
    EXPECT_EQ(boundPorts(), std::vector<std::string>{"analytics client"})
        << "only the test's own client is left";
    expectTheLoggerIsBackOnItsRecorders();
}

// A second run built in the same process over the first one fails at the same step; its
// half-made bindings end and the first run's services are the bound ones again, not null
// and not the second run's destroyed ones.
TEST_F(GameServicesTest, ASecondRunThatFailsHalfWayGivesTheFirstRunItsServicesBack) {
    TempContentFolder secondData;
    {
        const GameServices first(game.host(), data.root(), {});
        EXPECT_THROW(GameServices(game.host(), secondData.root(), {}), GameError);
        EXPECT_EQ(boundPorts(), allPorts());

        // Writes reach the first run's files in its data folder.
        PrefsControl::saveLocalPlayerPrefBool("FirstRunStore", true);
        AnalyticsServices::beacon().logEvent("first_run_beacon", {});
        const auto firstFile = [&](std::string_view name) { return fileText(data.pathOf(name)); };
        const auto secondFile = [&](std::string_view name) {
            return fileText(secondData.pathOf(name));
        };
        EXPECT_NE(firstFile("local_prefs.json").find("FirstRunStore"), std::string::npos);
        EXPECT_EQ(secondFile("local_prefs.json").find("FirstRunStore"), std::string::npos);
        const std::string beacon(JsonLinesBeaconAnalytics::FILE_NAME);
        EXPECT_NE(firstFile(beacon).find("first_run_beacon"), std::string::npos);
        EXPECT_EQ(secondFile(beacon).find("first_run_beacon"), std::string::npos);
    }
    EXPECT_EQ(boundPorts(), std::vector<std::string>{});
}

// The save number in the data folder's save file, or -1 when there is none.
std::int64_t saveNumberIn(const TempContentFolder& folder) {
    const std::filesystem::path file = folder.pathOf(Saver::FILE_NAME);
    if (!std::filesystem::exists(file)) {
        return -1;
    }
    return Saver::readGameData(Saver::FILE_NAME)->save_version;
}

TEST_F(GameServicesTest, ThePlayersSaveIsReadFromTheDataFolderAndWrittenWhenTheFocusGoes) {
    PathProvider::setStreamingAssetsPath(HeadlessGame::shippedContent());
    const GameServices services(game.host(), data.root(), {});
    SaveLoader::initGameLoading();
    EXPECT_EQ(saveNumberIn(data), 0) << "a first start's save";

    AppFocus::current().report(AppFocusChange::FocusGained);
    EXPECT_EQ(saveNumberIn(data), 0);
    AppFocus::current().report(AppFocusChange::FocusLost);
    EXPECT_EQ(saveNumberIn(data), 1);
    AppFocus::current().report(AppFocusChange::Quitting);
    EXPECT_EQ(saveNumberIn(data), 2);
}

TEST_F(GameServicesTest, AnAuthorsRunOfOneQuestNeitherLoadsNorWritesThePlayersSave) {
    const GameServices services(game.host(), data.root(), {},
                                GameServices::PlayerSave::NOT_WRITTEN);
    EXPECT_EQ(SaveLoader::ReloadBinding::bound(), nullptr);
    GameControl::updateScenarios(LiveScenarios{});
    PrefsControl::setPrefsLoaded(true);
    GameControl::setLoading(false);

    GameControl::saveGameDataWithCondition();
    AppFocus::current().report(AppFocusChange::FocusLost);
    AppFocus::current().report(AppFocusChange::Quitting);
    EXPECT_EQ(saveNumberIn(data), -1);
}

}  // namespace
}  // namespace inkvale::test
