/*
 * Checks where the server addresses and the ping target come from and how bad input is refused.
 * Built-in defaults come first, then the settings file in the data folder, then the command line,
 * each overriding the one before. The ping target is taken from the server address unless one was
 * chosen in the file or on the command line. Refusals are GameErrors, and the tests compare their
 * messages, since the text has to lead a user to the wrong key or file. The disk tests work in a
 * temporary folder of their own.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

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
        // Clears what an interrupted earlier run may have left, because a stale settings file
        // would change the results.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~ServerSettingsTest() override { std::filesystem::remove_all(folder); }

protected:
    void writeSettings(const std::string& text) const {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before anything reads it. An existing file is replaced.
        std::ofstream(folder / ServerSettings::SETTINGS_FILE) << text;
    }
    // Gives the message of the GameError, or a marker when nothing was thrown, so a missing
    // failure shows up as a text that does not match.
    static std::string failureOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const GameError& failure) {
            return failure.what();
        }
        return "(no failure)";
    }

    Process process;
    // Named after the running test so that different tests do not share a folder. It must stay
    // above dataFolder, which is built from it.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("inkvale-server-settings-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    DiskDataFolder dataFolder{folder};
};

TEST_F(ServerSettingsTest, DefaultsAreALocalBackend) {
    const ServerSettings& settings = ServerSettings::current();
    EXPECT_EQ(settings.serverHost(), "http://127.0.0.1:8730/");
    // With no asset server chosen, assets come from the main server.
    EXPECT_EQ(settings.assetServerHost(), settings.serverHost());
    EXPECT_EQ(ServerSettings::SERVER_HOST(), "http://127.0.0.1:8730/");
    EXPECT_EQ(ServerSettings::HTTP_OK, 200);
}

TEST_F(ServerSettingsTest, BaseAddressesGetTheirFinalSlashAndBadOnesAreRefused) {
    // The second argument is a label for the failure message; it has no part in the result.
    EXPECT_EQ(ServerSettings::baseAddress("http://h:1/api", "x"), "http://h:1/api/");
    // The scheme is put in lower case.
    EXPECT_EQ(ServerSettings::baseAddress("HTTPS://h/", "x"), "https://h/");
    // Covers a wrong or missing scheme, an empty host, a query, a fragment, blanks, unclosed
    // brackets and ports. The ports 0 and 65536 are the nearest values outside the range 1 to
    // 65535.
    const char* refused[] = {
        "ftp://h/",        "h/",          "http://",      "http:///x",      "http://:80/",
        "http://h/?q=1",   "http://h/#f", "http://h /",   "http://h/\n",    "http://h:0/",
        "http://h:65536/", "http://h:x/", "http://[::1/", "http://[::1]x/", "http://@/"};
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

    // Every key of the file is overridden here. An option may take its value as the next argument
    // or after an equals sign, --headless is passed over, and the brackets around ::1 only
    // separate it from the port.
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
    // A null data folder is allowed and means that no file is read, so the failure can only come
    // from the arguments.
    EXPECT_NE(failureOf([] {
                  (void)ServerSettings::fromArguments({"--server"}, nullptr);
              }).find("--server needs a value"),
              std::string::npos);
    EXPECT_NE(failureOf([] {
                  (void)ServerSettings::fromArguments({"--ping-target", "h:0"}, nullptr);
              }).find("port between 1 and 65535"),
              std::string::npos);
    // A chosen target must be a numeric address; a host name such as dns.test is refused.
    EXPECT_NE(failureOf([] {
                  (void)ServerSettings::fromArguments({"--ping-target", "dns.test:53"}, nullptr);
              }).find("numeric"),
              std::string::npos);

    struct Case {
        const char* text;
        const char* expected;
    };
    // A misspelt key such as "sever" is an error, as ignoring it would leave the default in force
    // without a word.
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
    // An absent file is no failure, unlike one that is present but cannot be read.
    const ServerSettings settings = ServerSettings::fromArguments({"inkvale"}, &dataFolder);
    EXPECT_EQ(settings.serverHost(), ServerSettings::DEFAULT_SERVER_HOST);
    // The probe stays on this machine unless a release build says otherwise.
    EXPECT_EQ(ServerSettings::builtPingTarget(), "") << "a development build chose a ping target";
    EXPECT_EQ(settings.pingHost(), "127.0.0.1");
    EXPECT_EQ(settings.pingPort(), 8730);
}

// Without a chosen target the probe knocks on the backend the game talks to, wherever a
// test or a developer runs it.
TEST_F(ServerSettingsTest, TheProbeTargetsTheBackendsHostAndPortUnlessOneIsChosen) {
    struct Case {
        std::vector<std::string> arguments;
        std::string host;
        std::uint16_t port;
    };
    // A missing or empty port becomes the scheme's own, 443 for https and 80 for http. A user name
    // and the path are dropped, and localhost in any case becomes 127.0.0.1. The last two rows
    // swap the options: the chosen target wins in either order, so a later --server must not
    // overwrite it.
    const std::vector<Case> cases = {
        {{"--server", "http://127.0.0.1:9123/"}, "127.0.0.1", 9123},
        {{"--server", "http://[::1]:8800/api"}, "::1", 8800},
        {{"--server", "https://10.1.2.3/"}, "10.1.2.3", 443},
        {{"--server", "http://10.1.2.3/base/"}, "10.1.2.3", 80},
        {{"--server", "http://127.0.0.1:/"}, "127.0.0.1", 80},
        {{"--server", "http://LocalHost:5000/"}, "127.0.0.1", 5000},
        {{"--server", "http://user@127.0.0.2:81/"}, "127.0.0.2", 81},
        {{"--server", "http://127.0.0.1:9/", "--ping-target", "10.0.0.1:53"}, "10.0.0.1", 53},
        {{"--ping-target", "10.0.0.1:53", "--server", "http://127.0.0.1:9/"}, "10.0.0.1", 53},
    };
    for (const Case& c : cases) {
        // Reads two arguments, so each row needs at least that many.
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments[1]);
        const ServerSettings settings = ServerSettings::fromArguments(c.arguments, &dataFolder);
        EXPECT_EQ(settings.pingHost(), c.host);
        EXPECT_EQ(settings.pingPort(), c.port);
    }

    // A target chosen in the file holds whatever backend the command line names.
    writeSettings(R"({"ping_target": "10.0.0.1:7"})");
    const ServerSettings chosen =
        ServerSettings::fromArguments({"--server", "http://127.0.0.1:9/"}, &dataFolder);
    EXPECT_EQ(chosen.pingHost(), "10.0.0.1");
    EXPECT_EQ(chosen.pingPort(), 7);
    // And a backend in the file is the probe's target when none is chosen.
    writeSettings(R"({"server": "http://127.0.0.3:8001/"})");
    // The rewritten file no longer holds a ping_target, so the target follows its server again.
    const ServerSettings fromFile = ServerSettings::fromArguments({}, &dataFolder);
    EXPECT_EQ(fromFile.pingHost(), "127.0.0.3");
    EXPECT_EQ(fromFile.pingPort(), 8001);
}

// The file is read only as a regular file under its bound; anything else fails naming it.
TEST_F(ServerSettingsTest, AFileOverItsBoundOrNotAFileIsRefusedNamingIt) {
    MemoryDataFolder memory("/data");
    const std::string object = R"({"server": "http://bound.test/"})";
    // Padded with blanks to exactly the bound. JSON allows trailing blanks, so the size is the
    // only thing that differs from the refused file below.
    const std::string atBound =
        object + std::string(ServerSettings::MAX_SETTINGS_FILE_BYTES - object.size(), ' ');
    memory.addFile(ServerSettings::SETTINGS_FILE, atBound);
    EXPECT_EQ(ServerSettings::fromArguments({}, &memory).serverHost(), "http://bound.test/");

    // One byte more than the bound is enough to be refused.
    memory.addFile(ServerSettings::SETTINGS_FILE, atBound + " ");
    EXPECT_EQ(failureOf([&memory] { (void)ServerSettings::fromArguments({}, &memory); }),
              "The server settings file /data/server_settings.json is larger than 65536 bytes");

    // Puts a folder where the file should be: the name exists but cannot be read as a file.
    std::filesystem::create_directories(folder / ServerSettings::SETTINGS_FILE);
    EXPECT_EQ(
        failureOf([this] { (void)ServerSettings::fromArguments({}, &dataFolder); }),
        "Can't open the server settings file " + (folder / ServerSettings::SETTINGS_FILE).string());
}

// Whatever lies under the settings file's name, reading it fails at once with a message that
// names the file and what is wrong, quotes little of it, and leaves it as it was; nothing is
// opened that would block (a pipe) or never end (/dev/zero), nothing deep is parsed.
TEST_F(ServerSettingsTest, HostileFilesFailAtOnceNamingTheFileAndAreLeftAsTheyWere) {
    const std::filesystem::path file = folder / ServerSettings::SETTINGS_FILE;
    const std::string good = R"({"server": "http://file.test/", "ping_target": "10.0.0.1:7"})";
    // Returns an action that carries its own copy of the bytes, since the table runs it later,
    // after the temporary texts are gone.
    const auto text = [&file](std::string bytes) {
        return
            [&file, bytes = std::move(bytes)] { std::ofstream(file, std::ios::binary) << bytes; };
    };
    std::string binary;
    // 37 is odd, so byte * 37 modulo 256 takes each of the 256 byte values, twice over 512 steps.
    for (int byte = 0; byte < 512; ++byte) {
        binary.push_back(static_cast<char>((byte * 37) % 256));
    }
    std::string manyKeys = "{";
    // The 5000 short keys come to 53891 bytes, under the size bound, so it is the limit on keys
    // that refuses them and not the size.
    for (int i = 0; i < 5000; ++i) {
        manyKeys += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":\"\"";
    }
    manyKeys += "}";
    const std::string shown = "server settings file " + file.string();
    // In the 30k row the text before the first bracket is 11 bytes long, so the brackets start at
    // byte 11. The object is level 1 and the brackets at 11, 12 and 13 are levels 2 to 4, which
    // makes the one at byte 14 the first too deep. The whole text is 60012 bytes, under the size
    // bound; the 100k row exceeds that bound and is refused for its size instead.
    const struct {
        const char* name;
        // Places the hostile entry. An ASSERT inside one of these actions leaves only that action,
        // not the test.
        std::function<void()> make;
        std::string expected;
    } table[] = {
        {"empty", text(""), "The " + shown + " is not JSON"},
        {"cut after one byte", text(good.substr(0, 1)), "The " + shown + " is not JSON"},
        {"cut in the middle", text(good.substr(0, good.size() / 2)),
         "The " + shown + " is not JSON"},
        {"cut before the end", text(good.substr(0, good.size() - 1)),
         "The " + shown + " is not JSON"},
        {"binary", text(binary), "The " + shown + " is not JSON"},
        {"nested 100k deep",
         text(R"({"server": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}"),
         "The " + shown + " is larger than 65536 bytes"},
        {"nested 30k deep, under the size bound",
         text(R"({"server": )" + std::string(30'000, '[') + std::string(30'000, ']') + "}"),
         "The " + shown + " is over a bound: nested deeper than 4 at byte 14"},
        {"50 MB",
         [&file] {
             // The stream is closed before the file is grown, and the growth fills it with zero
             // bytes.
             std::ofstream(file, std::ios::binary) << "{";
             std::filesystem::resize_file(file, std::uintmax_t{50} * 1024U * 1024U);
         },
         "The " + shown + " is larger than 65536 bytes"},
        {"many keys", text(manyKeys),
         "The " + shown + " is over a bound: an object with more than 16 keys at byte"},
        {"a number for an address", text(R"({"server": 5})"),
         "Key \"server\" of the " + shown + " is not a text"},
        {"an object for an address", text(R"({"server": {"a": {"b": "c"}}})"),
         "Key \"server\" of the " + shown + " is not a text"},
        {"a list for the document", text("[\"http://h/\"]"),
         "The " + shown + " does not hold a JSON object"},
        {"a long unknown key", text("{\"" + std::string(60'000, 'x') + "\": \"\"}"),
         "Key \"" + std::string(59, 'x') + "... of the " + shown +
             ": it is not one of server, asset_server, ping_target"},
        {"a FIFO", [&file] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "Can't open the " + shown},
        {"a link to /dev/zero", [&file] { std::filesystem::create_symlink("/dev/zero", file); },
         "Can't open the " + shown},
        {"a folder", [&file] { std::filesystem::create_directories(file / "inside"); },
         "Can't open the " + shown},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Needed before each row: the entries differ in kind, and writing to a leftover FIFO would
        // block. For a link it removes the link and not its target.
        std::filesystem::remove_all(file);
        row.make();
        // Looks at the entry itself and does not follow a link, so a link replaced by a plain file
        // would be noticed. Only the kind is compared, not the content.
        const std::filesystem::file_type placed = std::filesystem::symlink_status(file).type();
        const std::string why =
            failureOf([this] { (void)ServerSettings::fromArguments({}, &dataFolder); });
        // Compares the start only, because some messages go on with details such as a byte
        // position.
        EXPECT_TRUE(why.starts_with(row.expected)) << why.substr(0, 300);
        EXPECT_LT(why.size(), 400U) << "quotes little of the file";
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), placed) << "left as it was";
    }
    std::filesystem::remove_all(file);
    // Uses the same data folder as the failed reads, so none of those failures may linger.
    EXPECT_EQ(ServerSettings::fromArguments({}, &dataFolder).serverHost(),
              ServerSettings::DEFAULT_SERVER_HOST)
        << "with the file gone the defaults hold";
}

TEST_F(ServerSettingsTest, InstalledSettingsAreTheProcesssOwn) {
    ServerSettings settings;
    settings.setServerHost("http://installed.test/");
    // Replaces the settings of the current process; SERVER_HOST() reads from there.
    ServerSettings::install(settings);
    EXPECT_EQ(ServerSettings::SERVER_HOST(), "http://installed.test/");
    {
        // While it lives, the inner process is the current one and starts from the defaults. When
        // it ends, the outer one is current again with its installed settings intact.
        Process inner;
        EXPECT_EQ(ServerSettings::SERVER_HOST(), ServerSettings::DEFAULT_SERVER_HOST);
    }
    EXPECT_EQ(ServerSettings::SERVER_HOST(), "http://installed.test/");
}

}  // namespace
}  // namespace inkvale::test
