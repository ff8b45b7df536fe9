/*
 * Runs the background music download from request to callback: the loader looks in the bundle
 * cache, otherwise asks the server, parses what came, keeps a copy and hands the bundle on. The
 * work is a routine stepped by the game loop, so a test starts it and then runs frames until no
 * routine is left. A static loading flag guards against a second download meanwhile and has to be
 * clear after success and failure alike. Most tests use a real HTTP client against a loopback
 * server; the others use a fake client, which needs its own frame pump on the same loop.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/Binding.h"
#include "platform/DiskDataFolder.h"
#include "platform/GameError.h"
#include "platform/MemoryContentFiles.h"
#include "platform/MemoryDataFolder.h"
#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/http/HttpFramePump.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/VirtualTimeSource.h"
#include "server/AssetLoader.h"
#include "server/BackgroundMusicLoader.h"
#include "server/BundleCache.h"
#include "server/TestTar.h"
#include "support/LoopbackHttpServer.h"
#include "support/PumpUntil.h"

namespace inkvale::test {
namespace {

constexpr const char* UUID = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* MUSIC_PATH = "/android/api/v1/asset/questbackgroundmusic";

// The real client over loopback, a loop on virtual time and a cache in a fresh folder.
class MusicDownloadTest : public ::testing::Test {
public:
    // The members are built before this body runs, so goodBundle is ready to be served. The folder
    // is cleared first because an interrupted run of the same test may have left a copy, which
    // would answer in place of the server.
    MusicDownloadTest() {
        std::filesystem::remove_all(dataFolder);
        server.route("GET", MUSIC_PATH, 200, goodBundle);
    }
    ~MusicDownloadTest() override { std::filesystem::remove_all(dataFolder); }

protected:
    // Gives a new loader over the shared cache, so making a second one stands in for a later run
    // of the game.
    BackgroundMusicLoader makeLoader(HttpClient& http) {
        return {http, cache, server.baseUrl(), [] { return std::string(UUID); }};
    }
    // The routine takes its first step inside start, which is why tests can look at the loading
    // flag or at isRunning straight after this call.
    RoutineRunner::Id load(BackgroundMusicLoader& loader) {
        return runner.start(loader.loadBackgroundMusic(
            [this](const MusicBundle& bundle) { received.push_back(bundle); }));
    }
    // Frames (and server polls) until every routine ended.
    void finish() {
        // The server is polled by hand in each round because it runs on this same thread. A failed
        // ASSERT here leaves only this helper and not the test, so the checks after finish() still
        // run.
        ASSERT_TRUE(pumpUntil([this] { return runner.runningCount() == 0; },
                              [this] {
                                  server.poll();
                                  loop.frame();
                              }));
    }
    // Must equal the address the loader builds, as the cache is keyed by it. The base URL already
    // ends in a slash, so the path's leading one is cut off.
    [[nodiscard]] std::string address() const {
        return server.baseUrl() + std::string(MUSIC_PATH).substr(1) + "?uuid=" + UUID;
    }

    // The test's name is part of the folder name, so tests running side by side in separate
    // processes do not share copies.
    const std::filesystem::path dataFolder =
        std::filesystem::temp_directory_path() /
        ("inkvale-music-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    const std::string goodBundle = TestTar()
                                       .add("forest.ogg", TestTar::ogg("forest"))
                                       .add("city.wav", TestTar::wav("city"))
                                       .finish();

    // The order matters, as members are built from top to bottom: the loop needs the time source,
    // the runner and pump need the loop, and the cache needs the data folder. They are destroyed
    // in reverse, each before what it refers to.
    Process process;
    VirtualTimeSource time;
    GameLoop loop{time};
    RoutineRunner runner{loop};
    LoopbackHttpServer server;
    CurlHttpClient client;
    HttpFramePump pump{loop, client};
    DiskDataFolder data{dataFolder};
    BundleCache cache{data, MusicBundle::MAX_ARCHIVE_BYTES};
    std::vector<MusicBundle> received;
};

TEST_F(MusicDownloadTest, DownloadsOnceThenTheCacheAnswersWithoutTheNetwork) {
    BackgroundMusicLoader loader = makeLoader(client);
    load(loader);
    EXPECT_TRUE(BackgroundMusicLoader::isLoadingBackgroundMusicBundle());
    finish();
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].clips().size(), 2U);
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests()[0].query, std::string("uuid=") + UUID);
    EXPECT_FALSE(BackgroundMusicLoader::isLoadingBackgroundMusicBundle());
    // 23 is the version the loader stores its copies under.
    EXPECT_TRUE(std::filesystem::exists(dataFolder / cache.fileOf(address(), 23)));

    // A later run: the server is gone, the copy answers.
    server.stop();
    FakeHttpClient offline;
    offline.setNetworkOn(false);
    // Connects the offline client to the loop, so a request made by mistake would be handled and
    // recorded and not just left waiting.
    const HttpFramePump offlinePump(loop, offline);
    BackgroundMusicLoader later = makeLoader(offline);
    load(later);
    finish();
    ASSERT_EQ(received.size(), 2U);
    ASSERT_NE(received[1].clip("forest"), nullptr);
    EXPECT_EQ(*received[1].clip("forest"), TestTar::ogg("forest"));
    // The copy is looked up before anything is sent, so not even a failed attempt is recorded.
    EXPECT_TRUE(offline.requests().empty());
}

TEST_F(MusicDownloadTest, TwoRequestsInQuickSuccessionGiveOneDownloadAndOneCallback) {
    BackgroundMusicLoader loader = makeLoader(client);
    load(loader);
    const RoutineRunner::Id second = load(loader);
    // The flag set by the first routine turns the second away, and its callback is dropped too:
    // one bundle arrives and not two.
    EXPECT_FALSE(runner.isRunning(second)) << "the second routine ends at once";
    finish();
    EXPECT_EQ(received.size(), 1U);
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST_F(MusicDownloadTest, ABadBundleIsNeitherPassedOnNorCached) {
    // The archive is well formed but its clip name contains a path, so the download succeeds and
    // the parser refuses it. Parsing has to come before storing, or the bad bytes would be kept as
    // a copy.
    server.route("GET", MUSIC_PATH, 200,
                 TestTar().add("../../.bashrc.ogg", TestTar::ogg("x")).finish());
    BackgroundMusicLoader loader = makeLoader(client);
    load(loader);
    finish();
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(std::filesystem::exists(dataFolder / cache.fileOf(address(), 23)));
    EXPECT_FALSE(BackgroundMusicLoader::isLoadingBackgroundMusicBundle());

    // The next call tries again.
    server.route("GET", MUSIC_PATH, 200, goodBundle);
    // The same loader is used again, which works only if the failure cleared the loading flag.
    load(loader);
    finish();
    EXPECT_EQ(received.size(), 1U);
    EXPECT_EQ(server.requests().size(), 2U);
}

TEST_F(MusicDownloadTest, FailedDownloadsAreSilentAndCanBeTriedAgain) {
    struct Case {
        long status;
        bool passedOn;
    };
    // Any status below 400 counts as success for the music bundle.
    const Case cases[] = {{404, false}, {500, false}, {400, false}, {203, true}};
    for (const Case& c : cases) {
        server.route("GET", MUSIC_PATH, c.status, goodBundle);
        // A copy would answer without a request and hide the status under test.
        cache.forget(address(), 23);
        received.clear();
        BackgroundMusicLoader loader = makeLoader(client);
        load(loader);
        finish();
        EXPECT_EQ(received.size(), c.passedOn ? 1U : 0U) << c.status;
        EXPECT_FALSE(BackgroundMusicLoader::isLoadingBackgroundMusicBundle());
    }
    // With the server stopped the connection itself fails, which is a different path from an error
    // status. The copy is forgotten again because the 203 answer just before was a success.
    server.stop();
    cache.forget(address(), 23);
    received.clear();
    BackgroundMusicLoader loader = makeLoader(client);
    load(loader);
    finish();
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(BackgroundMusicLoader::isLoadingBackgroundMusicBundle());
}

TEST_F(MusicDownloadTest, OnlyThisVersionOfThisAddressIsACopy) {
    // An older version and another player's address do not count.
    cache.store(address(), 22, goodBundle);
    // One more character makes it another address, which has its own copy; the store for address()
    // below must not remove it.
    cache.store(address() + "x", 23, goodBundle);
    BackgroundMusicLoader loader = makeLoader(client);
    load(loader);
    finish();
    EXPECT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(received.size(), 1U);
    EXPECT_FALSE(std::filesystem::exists(dataFolder / cache.fileOf(address(), 22)))
        << "the old version is dropped once the current one is kept";
    EXPECT_TRUE(std::filesystem::exists(dataFolder / cache.fileOf(address() + "x", 23)));
}

TEST_F(MusicDownloadTest, ADamagedCopyIsDownloadedAgain) {
    // The cache does not look inside the bundle, so it keeps this text and lookup returns it. The
    // parser then refuses it, and the loader has to go on to the download instead of ending there.
    cache.store(address(), 23, "not an archive");
    BackgroundMusicLoader loader = makeLoader(client);
    load(loader);
    finish();
    EXPECT_EQ(server.requests().size(), 1U);
    ASSERT_EQ(received.size(), 1U);
    // The good download has replaced the damaged copy under the same name.
    EXPECT_EQ(cache.lookup(address(), 23), goodBundle);
}

TEST_F(MusicDownloadTest, TheUuidIsReadWhenTheLoaderIsFirstUsed) {
    std::string uuid = "first";
    FakeHttpClient http;
    // A 404 leaves nothing in the cache, so the second load has to send a request and its URL can
    // be compared.
    http.answerOthers(404, "");
    const HttpFramePump fakePump(loop, http);
    BackgroundMusicLoader loader(http, cache, "http://assets.test/", [&uuid] { return uuid; });
    load(loader);
    finish();
    // The loader read "first" on its first load and keeps it, so this change does not reach the
    // second request.
    uuid = "second";
    load(loader);
    finish();
    ASSERT_EQ(http.requests().size(), 2U);
    EXPECT_EQ(http.requests()[1].url,
              "http://assets.test/android/api/v1/asset/questbackgroundmusic?uuid=first");
}

// A full or locked disk costs the copy, not the music.
TEST_F(MusicDownloadTest, ACacheThatCannotBeWrittenStillPassesTheDownloadOn) {
    MemoryDataFolder memory;
    BundleCache lockedCache(memory, MusicBundle::MAX_ARCHIVE_BYTES);
    // ready() makes the folder while writing is still allowed. Only then is the data folder
    // locked, so the later failure is that of writing the copy and not of making the folder.
    ASSERT_TRUE(lockedCache.ready());
    memory.setReadOnly(true);
    FakeHttpClient http;
    http.answerOthers(200, goodBundle);
    const HttpFramePump fakePump(loop, http);
    BackgroundMusicLoader loader(http, lockedCache, "http://assets.test/",
                                 [] { return std::string(UUID); });
    load(loader);
    finish();
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].clips().size(), 2U);
    // The failed store leaves no partial or temporary file behind.
    EXPECT_TRUE(memory.listFolder(BundleCache::FOLDER).empty());

    load(loader);
    finish();
    EXPECT_EQ(received.size(), 2U);
    EXPECT_EQ(http.requests().size(), 2U) << "without a copy the download is made again";
}

// A data folder that was read-only from the start: the cache never gets its folder. The
// routine used to wait for it frame after frame, for the whole run, and no music came.
TEST_F(MusicDownloadTest, ACacheThatCannotMakeItsFolderEndsTheWaitAndTheMusicStillComes) {
    MemoryDataFolder memory;
    // Locked before the cache is built, so there is no moment at which the folder could have been
    // made.
    memory.setReadOnly(true);
    BundleCache lockedCache(memory, MusicBundle::MAX_ARCHIVE_BYTES);
    RecordingLogSink log;
    // Makes log the current sink until the end of the test, so the loader's message can be
    // counted.
    const Binding<LogSink> logBinding(log);
    FakeHttpClient http;
    http.answerOthers(200, goodBundle);
    const HttpFramePump fakePump(loop, http);
    BackgroundMusicLoader loader(http, lockedCache, "http://assets.test/",
                                 [] { return std::string(UUID); });
    load(loader);
    finish();
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].clips().size(), 2U);
    EXPECT_FALSE(BackgroundMusicLoader::isLoadingBackgroundMusicBundle());
    EXPECT_TRUE(memory.listFolder("").empty()) << "nothing was written";
    // Counts lines equal to the whole message, so a change in its wording fails here as well.
    const auto said = [&log] {
        return std::count(log.infoLines().begin(), log.infoLines().end(),
                          "The music download keeps no copy: the bundle cache cannot make its "
                          "folder AssetBundleCache");
    };
    EXPECT_EQ(said(), 1);

    // A failed download on such a folder is as silent as any other, and ends too.
    http.answerOthers(503, "");
    load(loader);
    finish();
    EXPECT_EQ(received.size(), 1U);
    EXPECT_EQ(said(), 2) << "one line a call";
    EXPECT_EQ(http.requests().size(), 2U);
}

TEST_F(MusicDownloadTest, AssetLoaderHandsItsMusicRequestsToTheBoundDownload) {
    MemoryContentFiles files;
    AssetLoader assets(files, [](std::string_view name) { return std::string(name); });
    // Nothing is bound yet, so the call itself throws, before there is a routine to run.
    EXPECT_THROW((void)assets.loadBackgroundMusic([](const MusicBundle&) {}), GameError);
    BackgroundMusicLoader loader = makeLoader(client);
    // From here until the end of the test the asset loader finds this loader. The routine it
    // returns is run like the loader's own.
    const Binding<BackgroundMusicLoader> binding(loader);
    runner.start(assets.loadBackgroundMusic(
        [this](const MusicBundle& bundle) { received.push_back(bundle); }));
    finish();
    EXPECT_EQ(received.size(), 1U);
}

}  // namespace
}  // namespace inkvale::test
