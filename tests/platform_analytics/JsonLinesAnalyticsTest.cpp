/*
 * Drives the JSON-lines analytics writers against real files in a temporary folder and checks the
 * bytes they leave there. A test builds a beacon or item writer with a fixed clock, logs events
 * and reads the file back, so whole lines can be compared as text, time included. Later tests put
 * something under the file's name first, whether whole, torn, very large or not a regular file,
 * and check that the writer starts a line of its own or throws a GameError.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/GameError.h"
#include "platform/analytics/JsonLinesBeaconAnalytics.h"
#include "platform/analytics/JsonLinesFile.h"
#include "platform/analytics/JsonLinesItemAnalytics.h"

namespace inkvale::test {
namespace {

using namespace std::chrono;

// A data folder of its own per test, removed afterwards.
class JsonLinesAnalyticsTest : public ::testing::Test {
public:
    // The running test's name keeps the folders of different tests apart. Removing the folder
    // first matters too: a run that was killed never reached the destructor, and its leftover
    // lines would be counted by this one.
    JsonLinesAnalyticsTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("inkvale_analytics_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    ~JsonLinesAnalyticsTest() override { std::filesystem::remove_all(folder); }

protected:
    // Splits the file at line feeds. A missing file gives an empty list, and a last line without a
    // line feed still counts as a line, so tests that care about the final byte read the raw bytes
    // instead.
    static std::vector<std::string> lines(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> result;
        std::string line;
        while (std::getline(in, line)) {
            result.push_back(line);
        }
        return result;
    }

    // A constant instant, 2026-12-23 02:28:40.123 UTC, so the expected lines can spell out their
    // time.
    static JsonLinesFile::Clock fixedClock() {
        return [] { return sys_days{2026y / December / 23} + 2h + 28min + 40s + 123ms; };
    }

    std::filesystem::path folder;
};

TEST_F(JsonLinesAnalyticsTest, BeaconEventsAreAppendedOneLineEachWithOrderedParameters) {
    // The nested folder does not exist yet, so this also shows that the writer makes missing
    // folders itself.
    JsonLinesBeaconAnalytics beacon(folder / "nested", fixedClock());
    beacon.logEvent("earn_virtual_currency", {{"virtual_currency_name", std::string("essense")},
                                              {"value", std::int64_t{30}},
                                              {"reason", std::string("Награда")}});
    beacon.logEvent("app_open", {});

    const auto written = lines(folder / "nested" / "analytics_beacon.jsonl");
    ASSERT_EQ(written.size(), 2u);
    // Compared as text, since the parameters must keep the order of the list given above. The
    // integer 30 stands without quotes, and the Cyrillic text is written as plain UTF-8, not as
    // escapes.
    EXPECT_EQ(written[0], R"({"time":"2026-12-23T02:28:40.123Z","event":"earn_virtual_currency",)"
                          R"("parameters":[{"name":"virtual_currency_name","value":"essense"},)"
                          R"({"name":"value","value":30},{"name":"reason","value":"Награда"}]})");
    EXPECT_EQ(written[1],
              R"({"time":"2026-12-23T02:28:40.123Z","event":"app_open","parameters":[]})");
}

TEST_F(JsonLinesAnalyticsTest, LinesAreOnDiskBeforeTheServiceGoesAndAreKeptByTheNextRun) {
    JsonLinesBeaconAnalytics first(folder, fixedClock());
    first.logEvent("one", {});
    // Flushed at once: a reader sees the line while the writer is still open.
    EXPECT_EQ(lines(first.path()).size(), 1u);

    // A second writer on the same file plays the next run. It must append: truncating on open
    // would lose the line of the first, which is still open here.
    JsonLinesBeaconAnalytics second(folder, fixedClock());
    second.logEvent("two", {});
    const auto written = lines(first.path());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(written[0])["event"], "one");
    EXPECT_EQ(nlohmann::json::parse(written[1])["event"], "two");
}

TEST_F(JsonLinesAnalyticsTest, TextsWithQuotesAndBreaksStayOnOneLine) {
    JsonLinesBeaconAnalytics beacon(folder, fixedClock());
    beacon.logEvent("custom \"x\"", {{"text", std::string("строка\nдве \"кавычки\"")}});
    // lines() splits at raw line feeds, so a single line means the break inside the text was
    // escaped; parsing then gives the original text back.
    const auto written = lines(beacon.path());
    ASSERT_EQ(written.size(), 1u);
    const auto parsed = nlohmann::json::parse(written[0]);
    EXPECT_EQ(parsed["event"], "custom \"x\"");
    EXPECT_EQ(parsed["parameters"][0]["value"], "строка\nдве \"кавычки\"");
}

TEST_F(JsonLinesAnalyticsTest, ItemAndLevelEventsCarryTheirArgumentsByName) {
    JsonLinesItemAnalytics items(folder, fixedClock());
    items.itemAcquired(ItemEvent{AcquisitionType::Premium, "Purchase", 100, "MONEY", 130,
                                 "Currency", std::string("Глава 1"), std::string("638712")});
    items.itemSpent(ItemEvent{AcquisitionType::Soft, "QuestStart", 1, "INK", 4, "Resource",
                              std::nullopt, std::nullopt});
    items.levelUp("Глава 1");
    items.levelFail("Глава 2");

    const auto written = lines(folder / "analytics_items.jsonl");
    ASSERT_EQ(written.size(), 4u);
    // The first line is compared whole to pin the key order. The transaction id stays a string
    // although it has only digits; in the second event the missing level and transaction become
    // JSON null.
    EXPECT_EQ(written[0],
              R"({"time":"2026-12-23T02:28:40.123Z","event":"item_acquired",)"
              R"("acquisitionType":"Premium","context":"Purchase","amount":100,"itemId":"MONEY",)"
              R"("balance":130,"itemType":"Currency","level":"Глава 1","transactionId":"638712"})");
    const auto spent = nlohmann::json::parse(written[1]);
    EXPECT_EQ(spent["event"], "item_spent");
    EXPECT_EQ(spent["acquisitionType"], "Soft");
    EXPECT_EQ(spent["amount"], 1);
    EXPECT_EQ(spent["balance"], 4);
    EXPECT_TRUE(spent["level"].is_null());
    EXPECT_TRUE(spent["transactionId"].is_null());
    EXPECT_EQ(written[2],
              R"({"time":"2026-12-23T02:28:40.123Z","event":"level_up","level":"Глава 1"})");
    EXPECT_EQ(nlohmann::json::parse(written[3])["event"], "level_fail");
}

TEST_F(JsonLinesAnalyticsTest, AFileThatCannotBeOpenedFailsNamingIt) {
    // A folder where the file should be: opening it for appending fails.
    std::filesystem::create_directories(folder / "analytics_beacon.jsonl");
    JsonLinesBeaconAnalytics beacon(folder, fixedClock());
    try {
        beacon.logEvent("app_open", {});
        FAIL() << "expected a GameError";
    } catch (const GameError& error) {
        EXPECT_NE(std::string(error.what()).find("analytics_beacon.jsonl"), std::string::npos)
            << error.what();
    }
}

// Whatever an earlier run left in the file, its bytes are kept and the next line starts a
// line of its own: after a line feed, or after one added to end a torn last line. The file
// is never parsed, so deep or wide content costs nothing.
TEST_F(JsonLinesAnalyticsTest, WhateverTheFileHoldsIsKeptAndTheNextLineStandsAlone) {
    const std::string line = R"({"time":"2026-12-23T02:28:40.123Z","event":"one","parameters":[]})";
    std::string binary;
    // 37 is odd, so 512 steps modulo 256 visit each byte value twice, zero bytes and line feeds
    // included. The last one is (511 * 37 + 1) % 256 = 220, not a line feed, which is why this row
    // counts as torn.
    for (int byte = 0; byte < 512; ++byte) {
        binary.push_back(static_cast<char>((byte * 37 + 1) % 256));
    }
    std::string manyKeys = "{";
    for (int i = 0; i < 100'000; ++i) {
        manyKeys += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":1";
    }
    manyKeys += "}\n";
    // torn says that the content lacks a final line feed, so one more is expected before the new
    // line. An empty file is not torn: it must not begin with a blank line.
    const struct {
        const char* name;
        std::string before;
        bool torn;
    } table[] = {
        {"empty", "", false},
        {"a whole line", line + "\n", false},
        {"cut after one byte", line.substr(0, 1), true},
        {"cut in the middle", line + "\n" + line.substr(0, line.size() / 2), true},
        {"cut before its line feed", line + "\n" + line, true},
        {"binary", binary, true},
        {"nested 100k deep", std::string(100'000, '[') + "\n", false},
        {"nested 100k deep and torn", std::string(100'000, '{'), true},
        {"many keys", manyKeys, false},
        {"another kind of line", "[1, \"two\", null]\n\n", false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / "analytics_beacon.jsonl";
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the writer opens the file.
        std::ofstream(file, std::ios::binary) << row.before;
        {
            // Two events, so that the second shows no line feed is added when the file already
            // ends in one.
            JsonLinesBeaconAnalytics beacon(folder, fixedClock());
            beacon.logEvent("one", {});
            beacon.logEvent("one", {});
        }
        std::ifstream in(file, std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(in)), {});
        // Raw bytes, since the final line feed matters. For "cut after one byte" the file held "{"
        // and must now hold "{", a line feed, and then the line twice, each with its own line
        // feed.
        EXPECT_EQ(after, row.before + (row.torn ? "\n" : "") + line + "\n" + line + "\n");
    }
}

// A file of 50 MB ending in a torn line: only its last byte is looked at.
TEST_F(JsonLinesAnalyticsTest, ALargeFileIsOnlyAppendedTo) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "analytics_items.jsonl";
    std::ofstream(file, std::ios::binary) << "{";
    const std::uintmax_t size = std::uintmax_t{50} * 1024U * 1024U;
    // Growing the file to 50 * 1024 * 1024 = 52,428,800 bytes fills it with zero bytes after the
    // brace. The last byte is then zero rather than a line feed, so the writer has to end that
    // line first.
    std::filesystem::resize_file(file, size);
    JsonLinesItemAnalytics items(folder, fixedClock());
    items.levelUp("Глава 1");
    const std::string line =
        R"({"time":"2026-12-23T02:28:40.123Z","event":"level_up","level":"Глава 1"})";
    ASSERT_EQ(std::filesystem::file_size(file), size + 1 + line.size() + 1);
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(size));
    const std::string tail((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(tail, "\n" + line + "\n");
}

// Only a regular file is appended to: a pipe is not opened (that would wait for a reader
// forever), /dev/zero not written, a folder not touched; each fails naming the file, and
// every later line fails the same way rather than hanging.
TEST_F(JsonLinesAnalyticsTest, SomethingElseUnderTheNameFailsAtOnceNamingIt) {
    const std::filesystem::path file = folder / "analytics_beacon.jsonl";
    const struct {
        const char* name;
        std::function<void()> make;
    } table[] = {
        {"a FIFO", [&file] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [&file] { std::filesystem::create_symlink("/dev/zero", file); }},
        {"a folder", [&file] { std::filesystem::create_directories(file / "inside"); }},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        row.make();
        // symlink_status looks at the link itself; status would follow it and report the device
        // behind it.
        const std::filesystem::file_type placed = std::filesystem::symlink_status(file).type();
        JsonLinesBeaconAnalytics beacon(folder, fixedClock());
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                beacon.logEvent("app_open", {});
                ADD_FAILURE() << "appended";
            } catch (const GameError& error) {
                EXPECT_STREQ(error.what(), ("Can't append to the analytics file " + file.string() +
                                            ": it is not a regular file")
                                               .c_str());
            }
        }
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), placed) << "left as it was";
    }
}

TEST(JsonLinesFileTest, UtcTextHasMillisecondsAndPadding) {
    struct Case {
        system_clock::time_point instant;
        const char* text;
    };
    // The rows cover the epoch, a leap day at the last millisecond before midnight, and fields
    // that need leading zeros, such as 40 ms as .040. In the last row 1.999999 s must give 01.999;
    // rounding would carry it to 02.000.
    const std::vector<Case> cases = {
        {sys_days{1970y / January / 1}, "1970-01-01T00:00:00.000Z"},
        {sys_days{2024y / February / 29} + 23h + 59min + 59s + 999ms, "2024-02-29T23:59:59.999Z"},
        {sys_days{2026y / December / 3} + 5h + 7min + 9s + 40ms, "2026-12-03T05:07:09.040Z"},
        // Below a millisecond is cut, not rounded.
        {sys_days{2026y / May / 1} + 1s + 999999us, "2026-05-01T00:00:01.999Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonLinesFile::utcText(c.instant), c.text);
    }
}

}  // namespace
}  // namespace inkvale::test
