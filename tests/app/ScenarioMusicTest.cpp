#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "GameServices.h"
#include "HeadlessGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/PathProvider.h"
#include "catalogue/Scenario.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/Binding.h"
#include "platform/RecordingLogSink.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/RecordingAudioPlayer.h"
#include "server/BackgroundMusicLoader.h"
#include "server/TempContentFolder.h"
#include "server/TestTar.h"
#include "support/LoopbackHttpServer.h"
#include "support/PumpUntil.h"

namespace inkvale::test {
namespace {

constexpr std::string_view KLARK = "КАПИТАН КЛАРК";
constexpr const char* MUSIC_PATH = "/android/api/v1/asset/questbackgroundmusic";
constexpr const char* UUID = "5b1a7c2e-3d4f-4a6b-8c9d-0e1f2a3b4c5d";

// The game's services with the asset service on loopback: showing a released scenario on
// the shipped main scene asks for its track, which starts the music download.
class ScenarioMusicTest : public ::testing::Test {
protected:
    ScenarioMusicTest() {
        PathProvider::setStreamingAssetsPath(HeadlessGame::shippedContent().string());
        LiveScenarios list;
        list.push_back(std::make_unique<Scenario>(std::string(KLARK), 0));
        GameControl::updateScenarios(std::move(list));
        PrefsControl::setPrefsLoaded(true);
        PrefsControl::savePlayerPref(PrefsEnum::USER_GUID, std::string(UUID));
        game.load("ScenarioScene");
        game.frames(1);
        // The main screen starts at volume 0 until a save's volumes are applied: no music.
        audio.setMusicVolume(0.3F);
    }

    // Frames, with the server answering, until the scenario's track plays (or the wait gives
    // up); the menu theme plays from the first frame.
    bool playsWithin() {
        return pumpUntil([this] { return audio.music() == "captain_clark.ogg"; },
                         [this] {
                             server.poll();
                             game.frames(1);
                         });
    }

    HeadlessGame game;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    TempContentFolder data;
    LoopbackHttpServer server;
    RecordingAudioPlayer audio;
    Binding<AudioPlayer> audioBinding{audio};
};

TEST_F(ScenarioMusicTest, ShowingAReleasedScenarioDownloadsTheBundleAndPlaysItsTrack) {
    server.route("GET", MUSIC_PATH, 200,
                 TestTar()
                     .add("captain_clark.ogg", TestTar::ogg("captain_clark"))
                     .add("forest.ogg", TestTar::ogg("forest"))
                     .finish());
    const GameServices services(game.host(), data.root(), {"--asset-server", server.baseUrl()});
    GameControl::showScenario(KLARK);

    ASSERT_TRUE(playsWithin());
    EXPECT_EQ(audio.music(), "captain_clark.ogg");
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests()[0].query, std::string("uuid=") + UUID);

    // The bundle is not kept: the next scenario shown is answered by the cache, whose track
    // goes on the music channel afresh.
    audio.clearCalls();
    GameControl::showScenario(KLARK);
    ASSERT_TRUE(pumpUntil(
        [this] {
            return std::ranges::find(audio.calls(), "music captain_clark.ogg") !=
                   audio.calls().end();
        },
        [this] {
            server.poll();
            game.frames(1);
        }));
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST_F(ScenarioMusicTest, AFailedDownloadKeepsTheMenuThemeAndTheNextScenarioShownTriesAgain) {
    server.route("GET", MUSIC_PATH, 404, "");
    const GameServices services(game.host(), data.root(), {"--asset-server", server.baseUrl()});
    GameControl::showScenario(KLARK);
    ASSERT_TRUE(pumpUntil([] { return !BackgroundMusicLoader::isLoadingBackgroundMusicBundle(); },
                          [this] {
                              server.poll();
                              game.frames(1);
                          }));
    EXPECT_EQ(server.requests().size(), 1U) << "one request per scenario shown";
    EXPECT_EQ(audio.music(), "sound/Menu/menu_bckgr_loop.ogg");

    GameControl::showScenario(KLARK);
    ASSERT_TRUE(pumpUntil([this] { return server.requests().size() == 2; },
                          [this] {
                              server.poll();
                              game.frames(1);
                          }));
}

}  // namespace
}  // namespace inkvale::test
