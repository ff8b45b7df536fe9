// Hostile queue files: whatever lies under "SUSPENDED_EVENTS.dat" when the game starts, the
// client reports it once, keeps it under another name instead of writing over it, and goes on
// with the backup's events; a queue file that cannot be set aside is left alone with nothing
// queued. Nothing crashes or hangs (a pipe or /dev/zero is never opened, a deep or wide
// document never parsed).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "AnalyticsTestRun.h"
#include "platform/AtomicFileWriter.h"
#include "platform/analytics/EventEnum.h"
#include "server/AnalyticData.h"

namespace inkvale::test {
namespace {

using Names = std::vector<std::string>;

// What the game wrote earlier: two events of the player.
AnalyticData goodQueue() {
    AnalyticData data;
    data.unsendedEventList.push_back(AnalyticsEvent{
        "quest_started", EventParameters{{"questName", "Пропавший караван"}}, "b-guid"});
    data.unsendedEventList.push_back(AnalyticsEvent{"quest_bought", {{"money", "15"}}, "b-guid"});
    return data;
}

std::string goodText() {
    return goodQueue().toFileText();
}

std::string cutAt(double share) {
    const std::string text = goodText();
    return text.substr(0, static_cast<std::size_t>(static_cast<double>(text.size()) * share));
}

std::string binary() {
    std::string bytes;
    for (int round = 0; round < 8; ++round) {
        for (int byte = 0; byte < 256; ++byte) {
            bytes.push_back(static_cast<char>((byte * 37 + round) % 256));
        }
    }
    return bytes;
}

std::string nestedDeep(std::size_t depth) {
    return R"({"unsendedEventList":[{"eventName":"a","parameters":{"k":)" +
           std::string(depth, '[') + std::string(depth, ']') + "}}]}";
}

// One event whose parameters hold `keys` distinct keys: under the size bound, so only the
// keys bound stops it.
std::string manyKeys(std::size_t keys) {
    std::string text = R"({"unsendedEventList":[{"eventName":"a","parameters":{)";
    for (std::size_t i = 0; i < keys; ++i) {
        text += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":\"\"";
    }
    return text + "}}]}";
}

// How a case puts its thing under the queue file's name.
using Make = std::function<void(const std::filesystem::path& file)>;

Make bytes(std::string text) {
    return [text = std::move(text)](const std::filesystem::path& file) {
        std::ofstream out(file, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    };
}

struct HostileQueueFile {
    std::string name;
    Make make;
    // Part of the reported error, naming what is wrong.
    std::string reason;
};

void PrintTo(const HostileQueueFile& row, std::ostream* out) {
    *out << row.name;
}

std::vector<HostileQueueFile> hostileQueueFiles() {
    return {
        {"Empty", bytes(""), "not JSON"},
        {"CutAfterOneByte", bytes(cutAt(0.0) + "{"), "not JSON"},
        {"CutAtAThird", bytes(cutAt(1.0 / 3)), "not JSON"},
        {"CutInTheMiddle", bytes(cutAt(0.5)), "not JSON"},
        {"CutBeforeTheLastByte", bytes(goodText().substr(0, goodText().size() - 1)), "not JSON"},
        {"Binary", bytes(binary()), "not JSON"},
        {"Nested100kDeep", bytes(nestedDeep(100'000)), "nested deeper than 8"},
        {"FiftyMegabytes",
         [](const std::filesystem::path& file) {
             bytes("")(file);
             std::filesystem::resize_file(file, std::uintmax_t{50} * 1024U * 1024U);
         },
         "is larger than 16777216 bytes"},
        {"AMillionKeysInOneObject", bytes(manyKeys(1'000'000)), "an object with more than 64 keys"},
        {"AListOfTheWrongKind", bytes(R"({"unsendedEventList":{"eventName":"a"}})"),
         "unsendedEventList is not a list"},
        {"AParameterOfTheWrongKind",
         bytes(R"({"unsendedEventList":[{"eventName":"a","parameters":{"score":40}}]})"),
         "unsendedEventList[0].parameters.score is not a text"},
        {"AFlagOfTheWrongKind", bytes(R"({"unsendedEventList":[],"isUserRegistered":"yes"})"),
         "isUserRegistered is not a flag"},
        {"AFifo",
         [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "is not a regular file"},
        {"ALinkToDevZero",
         [](const std::filesystem::path& file) {
             std::filesystem::create_symlink("/dev/zero", file);
         },
         "is not a regular file"},
        {"AFolder",
         [](const std::filesystem::path& file) {
             std::filesystem::create_directories(file / "inside");
         },
         "is not a regular file"},
    };
}

class HostileQueueFileTest : public AnalyticsTest,
                             public ::testing::WithParamInterface<HostileQueueFile> {
protected:
    [[nodiscard]] std::filesystem::path damagedFile() const {
        return data.root() / std::string(AnalyticsClient::DAMAGED_FILE_NAME);
    }
    [[nodiscard]] std::filesystem::path backupFile() const {
        return AtomicFileWriter::backupPath(queueFile());
    }
    [[nodiscard]] static Names namesIn(const std::filesystem::path& file) {
        const std::optional<std::string> text = AtomicFileWriter::read(file);
        Names names;
        if (text) {
            for (const AnalyticsEvent& event :
                 AnalyticData::fromFileText(*text).unsendedEventList) {
                names.push_back(event.eventName);
            }
        }
        return names;
    }
    [[nodiscard]] const std::string& reportedError() const {
        static const std::string none = "(no error reported)";
        const auto& all = reports().reports();
        return all.empty() ? none : all.front().parameters.at("error_message");
    }
};

// With a good backup beside it: the backup's events are the queue, the hostile thing (a folder
// too) is kept as it was under the damaged name, and the queue is written anew with the backup left
// alone.
TEST_P(HostileQueueFileTest, IsReportedKeptAsideAndTheBackupServes) {
    const HostileQueueFile& row = GetParam();
    data.addFile(std::string(AnalyticsClient::FILE_NAME) + ".bak", goodText());
    row.make(queueFile());
    const std::filesystem::file_type placedType =
        std::filesystem::symlink_status(queueFile()).type();
    const std::uintmax_t placedSize =
        std::filesystem::is_regular_file(queueFile()) ? std::filesystem::file_size(queueFile()) : 0;
    loadPrefs(UUID, true);
    startClient();

    ASSERT_EQ(reports().reports().size(), 1U) << "one error report at start";
    EXPECT_TRUE(reportedError().starts_with(
        "Error during load serialized file: " + queueFile().string() + ";"))
        << reportedError();
    EXPECT_NE(reportedError().find(row.reason), std::string::npos) << reportedError();
    EXPECT_LT(reportedError().size(), 1000U) << "the error quotes nothing of the file";

    networkOff();
    AnalyticsClient::sendEvent(EventEnum::rate_us, {}, true);
    settle();

    EXPECT_TRUE(logged("The unreadable event queue file is kept as " + damagedFile().string()));
    EXPECT_TRUE(logged("Analytic events read from the backup " + backupFile().string()));
    EXPECT_TRUE(AnalyticsClient::loaded());
    EXPECT_EQ(std::filesystem::symlink_status(damagedFile()).type(), placedType)
        << "kept as it was, not opened";
    if (placedType == std::filesystem::file_type::regular) {
        EXPECT_EQ(std::filesystem::file_size(damagedFile()), placedSize);
    }
    EXPECT_EQ(namesIn(queueFile()), (Names{"quest_started", "quest_bought", "rate_us"}));
    EXPECT_EQ(namesIn(backupFile()), (Names{"quest_started", "quest_bought"}))
        << "the good copy stays the backup";
}

INSTANTIATE_TEST_SUITE_P(QueueFile, HostileQueueFileTest, ::testing::ValuesIn(hostileQueueFiles()),
                         [](const ::testing::TestParamInfo<HostileQueueFile>& param) {
                             return param.param.name;
                         });

// Without a backup the queue starts empty, and the next start reads what this run wrote.
TEST_F(AnalyticsTest, ADamagedQueueFileWithoutABackupIsKeptAsideAndTheQueueStartsEmpty) {
    data.addFile(std::string(AnalyticsClient::FILE_NAME), nestedDeep(100'000));
    loadPrefs(UUID, true);
    startClient();
    EXPECT_TRUE(logged("The event queue starts empty: there is no backup " +
                       AtomicFileWriter::backupPath(queueFile()).string()));
    EXPECT_TRUE(AnalyticsClient::loaded());
    EXPECT_EQ(queuedNames(), Names{});

    networkOff();
    AnalyticsClient::sendEvent(EventEnum::rate_us, {}, true);
    settle();
    restart();
    loadPrefs(UUID, true);
    startClient();
    EXPECT_EQ(queuedNames(), Names{"rate_us"});
    EXPECT_EQ(reports().reports().size(), 0U) << "the new file reads";
    EXPECT_EQ(AtomicFileWriter::read(data.root() / std::string(AnalyticsClient::DAMAGED_FILE_NAME)),
              nestedDeep(100'000));
}

// An unreadable backup is not written over in the run either: it stays as it was.
TEST_F(AnalyticsTest, ADamagedQueueFileAndADamagedBackupLeaveTheBackupAlone) {
    const std::string damagedBackup = "{\"unsendedEventList\":[{";
    data.addFile(std::string(AnalyticsClient::FILE_NAME) + ".bak", damagedBackup);
    data.addFile(std::string(AnalyticsClient::FILE_NAME), "\x01\x02");
    loadPrefs(UUID, true);
    startClient();
    EXPECT_TRUE(loggedStartingWith(
        "The backup of the event queue is unreadable too, the queue starts empty: "));
    EXPECT_EQ(queuedNames(), Names{});

    networkOff();
    for (int pass = 0; pass < 2; ++pass) {
        AnalyticsClient::sendEvent(EventEnum::rate_us, {}, true);
        settle();
    }
    EXPECT_EQ(AtomicFileWriter::read(AtomicFileWriter::backupPath(queueFile())), damagedBackup);
    EXPECT_EQ(queuedNames(), (Names{"rate_us", "rate_us"}));
}

// A queue file within its bounds may still hold many events with long names: the line that
// lists the queue when it is saved names the first hundred, each by its start.
TEST_F(AnalyticsTest, TheSavingLineListsALargeQueueShortly) {
    AnalyticData large;
    for (int i = 0; i < 300; ++i) {
        large.unsendedEventList.push_back(
            AnalyticsEvent{std::to_string(i) + std::string(10'000, 'x'), {}, "g"});
    }
    data.addFile(std::string(AnalyticsClient::FILE_NAME), large.toFileText());
    loadPrefs(UUID, true);
    startClient();
    networkOff();
    AnalyticsClient::sendEvent(EventEnum::rate_us, {}, true);
    settle();
    const std::vector<std::string>& lines = log().infoLines();
    const auto saving = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("Saving analytic events:\n");
    });
    ASSERT_NE(saving, lines.end());
    EXPECT_TRUE(
        saving->starts_with("Saving analytic events:\n\"0" + std::string(58, 'x') + "...; \"1"))
        << saving->substr(0, 200);
    EXPECT_TRUE(saving->ends_with("; and 201 more")) << "300 from the file and rate_us";
    EXPECT_LT(saving->size(), 100U * 70U);
}

// A disk that refuses the rename (read-only) keeps the damaged file where it is.
TEST_F(AnalyticsTest, AQueueFileThatCannotBeSetAsideIsLeftAndNothingIsQueued) {
    memoryFolder.addFile(std::string(AnalyticsClient::FILE_NAME), "{");
    memoryFolder.setReadOnly(true);
    loadPrefs(UUID, true);
    startClientOn(memoryFolder);
    EXPECT_TRUE(logged(
        "The unreadable event queue file is left in place and no event is queued in this run: "
        "Can't rename /data/SUSPENDED_EVENTS.dat to /data/SUSPENDED_EVENTS.dat.damaged: the data "
        "folder is read-only"));
    EXPECT_FALSE(AnalyticsClient::loaded());
    ASSERT_NE(memoryFolder.file(AnalyticsClient::FILE_NAME), nullptr);
    EXPECT_EQ(*memoryFolder.file(AnalyticsClient::FILE_NAME), "{");
}

}  // namespace
}  // namespace inkvale::test
