#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/DiskDataFolder.h"
#include "platform/GameError.h"
#include "platform/MemoryDataFolder.h"
#include "platform/Process.h"
#include "server/ServerSettings.h"

namespace inkvale::test {
namespace {

class ServerSettingsTest : public ::testing::Test {
public:
    ServerSettingsTest() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~ServerSettingsTest() override { std::filesystem::remove_all(folder); }

protected:
    void writeSettings(const std::string& text) const {
        std::ofstream(folder / ServerSettings::SETTINGS_FILE) << text;
    }
    static std::string failureOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const GameError& failure) {
            return failure.what();
        }
        return "(no failure)";
    }

    Process process;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("inkvale-server-settings-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    DiskDataFolder dataFolder{folder};
};

TEST_F(ServerSettingsTest, DefaultsAreALocalBackend) {
    const ServerSettings& settings = ServerSettings::current();
    EXPECT_EQ(settings.serverHost(), "http://127.0.0.1:8730/");
    EXPECT_EQ(settings.assetServerHost(), settings.serverHost());
    EXPECT_EQ(ServerSettings::SERVER_HOST(), "http://127.0.0.1:8730/");
    EXPECT_EQ(ServerSettings::HTTP_OK, 200);
}

TEST_F(ServerSettingsTest, BaseAddressesGetTheirFinalSlashAndBadOnesAreRefused) {
    EXPECT_EQ(ServerSettings::baseAddress("http://h:1/api", "x"), "http://h:1/api/");
    EXPECT_EQ(ServerSettings::baseAddress("HTTPS://h/", "x"), "https://h/");
    const char* refused[] = {"ftp://h/",    "h/",          "http://",
                             "http:///x",   "http://:80/", "http://h/?q=1",
                             "http://h/#f", "http://h /",  "http://h/\n"};
    for (const char* text : refused) {
        const std::string why =
            failureOf([text] { (void)ServerSettings::baseAddress(text, "Server"); });
        EXPECT_NE(why.find(std::string("Server \"") + text + "\""), std::string::npos) << why;
    }
}

TEST_F(ServerSettingsTest, FileThenCommandLineLaterOnesWinning) {
    writeSettings(R"({"server": "http://file.test/", "asset_server": "http://files.test/a",
                     "ping_target": "10.0.0.1:7"})");
    const ServerSettings fromFile = ServerSettings::fromArguments({"inkvale"}, &dataFolder);
    EXPECT_EQ(fromFile.serverHost(), "http://file.test/");
    EXPECT_EQ(fromFile.assetServerHost(), "http://files.test/a/");
    EXPECT_EQ(fromFile.pingHost(), "10.0.0.1");
    EXPECT_EQ(fromFile.pingPort(), 7);

    const ServerSettings both = ServerSettings::fromArguments(
        {"inkvale", "--headless", "--server", "https://cli.test", "--asset-server=http://a.test/",
         "--ping-target", "[::1]:53"},
        &dataFolder);
    EXPECT_EQ(both.serverHost(), "https://cli.test/");
    EXPECT_EQ(both.assetServerHost(), "http://a.test/");
    EXPECT_EQ(both.pingHost(), "::1");
    EXPECT_EQ(both.pingPort(), 53);
}

TEST_F(ServerSettingsTest, BadFilesAndOptionsNameWhatFailed) {
    EXPECT_NE(failureOf([] {
                  (void)ServerSettings::fromArguments({"--server"}, nullptr);
              }).find("--server needs a value"),
              std::string::npos);
    EXPECT_NE(failureOf([] {
                  (void)ServerSettings::fromArguments({"--ping-target", "h:0"}, nullptr);
              }).find("port between 1 and 65535"),
              std::string::npos);
    EXPECT_NE(failureOf([] {
                  (void)ServerSettings::fromArguments({"--ping-target", "dns.test:53"}, nullptr);
              }).find("numeric"),
              std::string::npos);

    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{", "is not JSON"},
        {"[]", "does not hold a JSON object"},
        {R"({"server": 5})", "Key \"server\""},
        {R"({"sever": "http://h/"})", "Key \"sever\""},
        {R"({"asset_server": "ftp://h/"})", "Key \"asset_server\""},
    };
    for (const Case& c : cases) {
        writeSettings(c.text);
        const std::string why =
            failureOf([this] { (void)ServerSettings::fromArguments({}, &dataFolder); });
        EXPECT_NE(why.find(c.expected), std::string::npos) << c.text << ": " << why;
        EXPECT_NE(why.find("server_settings.json"), std::string::npos) << why;
    }
}

TEST_F(ServerSettingsTest, WithoutAFileTheDefaultsHold) {
    const ServerSettings settings = ServerSettings::fromArguments({"inkvale"}, &dataFolder);
    EXPECT_EQ(settings.serverHost(), ServerSettings::DEFAULT_SERVER_HOST);
    EXPECT_EQ(settings.pingHost(), ServerSettings::DEFAULT_PING_HOST);
}

// The file is read only as a regular file under its bound; anything else fails naming it.
TEST_F(ServerSettingsTest, AFileOverItsBoundOrNotAFileIsRefusedNamingIt) {
    MemoryDataFolder memory("/data");
    const std::string object = R"({"server": "http://bound.test/"})";
    const std::string atBound =
        object + std::string(ServerSettings::MAX_SETTINGS_FILE_BYTES - object.size(), ' ');
    memory.addFile(ServerSettings::SETTINGS_FILE, atBound);
    EXPECT_EQ(ServerSettings::fromArguments({}, &memory).serverHost(), "http://bound.test/");

    memory.addFile(ServerSettings::SETTINGS_FILE, atBound + " ");
    EXPECT_EQ(failureOf([&memory] { (void)ServerSettings::fromArguments({}, &memory); }),
              "The server settings file /data/server_settings.json is larger than 65536 bytes");

    std::filesystem::create_directories(folder / ServerSettings::SETTINGS_FILE);
    EXPECT_EQ(
        failureOf([this] { (void)ServerSettings::fromArguments({}, &dataFolder); }),
        "Can't open the server settings file " + (folder / ServerSettings::SETTINGS_FILE).string());
}

TEST_F(ServerSettingsTest, InstalledSettingsAreTheProcesssOwn) {
    ServerSettings settings;
    settings.setServerHost("http://installed.test/");
    ServerSettings::install(settings);
    EXPECT_EQ(ServerSettings::SERVER_HOST(), "http://installed.test/");
    {
        Process inner;
        EXPECT_EQ(ServerSettings::SERVER_HOST(), ServerSettings::DEFAULT_SERVER_HOST);
    }
    EXPECT_EQ(ServerSettings::SERVER_HOST(), "http://installed.test/");
}

}  // namespace
}  // namespace inkvale::test
