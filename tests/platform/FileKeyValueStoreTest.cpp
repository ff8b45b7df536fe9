/*
 * Checks FileKeyValueStore against real files in a temporary folder: values survive a restart, and
 * after a crash or damage the store falls back to its backup. A test sets values through one
 * store, may then change the files behind its back, and opens another store to see what a new
 * start finds. Every set writes the main file at once and leaves the state before it as the
 * backup, so the number and order of sets decide what a fallback returns. Reports gather in
 * `problems` across stores, so it is cleared before a quiet start is expected.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/AtomicFileWriter.h"
#include "platform/DiskDataFolder.h"
#include "platform/FileKeyValueStore.h"
#include "platform/GameError.h"
#include "platform/Process.h"

namespace inkvale::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

class FileKeyValueStoreTest : public ::testing::Test {
protected:
    // A store on the test's file, as a fresh start of the app opens it.
    std::unique_ptr<FileKeyValueStore> open() {
        // The store reports through a callback that holds `this`, so it must not outlive the
        // fixture.
        return std::make_unique<FileKeyValueStore>(
            data, "prefs_local.json",
            [this](const std::string& problem) { problems.push_back(problem); });
    }

    // Declared first because the data folder and all paths below are built from it.
    TempFolder folder;
    DiskDataFolder data{folder.path()};
    fs::path file = folder / "prefs_local.json";
    fs::path damaged = folder / "prefs_local.json.damaged";
    fs::path backup = AtomicFileWriter::backupPath(file);
    std::vector<std::string> problems;
};

// Having neither file is the normal first start, so it is not reported, and opening or reading
// alone creates no file.
TEST_F(FileKeyValueStoreTest, ANewStoreOnAnEmptyFolderIsEmptyAndQuiet) {
    const auto store = open();
    EXPECT_FALSE(store->hasKey("USER_AUTHORIZED"));
    EXPECT_EQ(store->getString("USER_AUTHORIZED", "false"), "false");
    EXPECT_THAT(problems, IsEmpty());
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(FileKeyValueStoreTest, ValuesSurviveARestartInAFreshProcess) {
    {
        // The block destroys the store and then its Process, so the values below can come from
        // nowhere but the file.
        Process first;
        const auto store = open();
        store->setString("LAST_PARTNER_PROMO_NAME", "осень \"2026\"");
        store->setString("USER_AUTHORIZED", "True");
        store->setInt("LAST_DAY_PROMO_SHOWN", 31);
        // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an
        // int and so cannot be negated as one.
        store->setInt("NEGATIVE", -2147483647 - 1);
        store->setFloat("VOLUME", 0.3F);
        // Below the smallest normal float, about 1.18e-38, so its text form must also carry a
        // subnormal value.
        store->setFloat("TINY", 1.0e-38F);
        store->setString("GONE", "x");
        store->deleteKey("GONE");
    }
    Process second;
    const auto store = open();
    EXPECT_EQ(store->getString("LAST_PARTNER_PROMO_NAME", ""), "осень \"2026\"");
    EXPECT_EQ(store->getString("USER_AUTHORIZED", ""), "True");
    EXPECT_EQ(store->getInt("LAST_DAY_PROMO_SHOWN", 0), 31);
    EXPECT_EQ(store->getInt("NEGATIVE", 0), -2147483647 - 1);
    // Compared exactly and not nearly: the text in the file has to give back the same float.
    EXPECT_EQ(store->getFloat("VOLUME", 0), 0.3F);
    EXPECT_EQ(store->getFloat("TINY", 0), 1.0e-38F);
    EXPECT_FALSE(store->hasKey("GONE"));
    // Kinds survive too: the flag stays a text, not an integer.
    EXPECT_EQ(store->getInt("USER_AUTHORIZED", -5), -5);
    EXPECT_THAT(problems, IsEmpty());
}

TEST_F(FileKeyValueStoreTest, TheFileHoldsInvariantTexts) {
    // Each open() here is a separate temporary store. The second must load VOLUME before it writes
    // DAY, or the float would be gone from the file.
    open()->setFloat("VOLUME", 0.3F);
    open()->setInt("DAY", 7);
    const std::string text = TempFolder::read(file);
    EXPECT_THAT(text, HasSubstr(R"("float": "0.3")"));
    EXPECT_THAT(text, HasSubstr(R"("int": "7")"));
}

TEST_F(FileKeyValueStoreTest, DeleteAllIsWrittenToo) {
    open()->setInt("DAY", 7);
    // Deleting has to reach the disk just as a set does, since the next line looks through a new
    // store.
    open()->deleteAll();
    EXPECT_FALSE(open()->hasKey("DAY"));
}

TEST_F(FileKeyValueStoreTest, ACrashBeforeTheRenameLosesNothing) {
    {
        const auto store = open();
        store->setInt("A", 1);
        store->setInt("B", 2);
    }
    // What a crash between writing the temporary file and renaming it leaves behind.
    TempFolder::write(AtomicFileWriter::temporaryPath(file), R"({"format": 1, "values": {"A")");

    // The main file is still whole, so the torn temporary file is neither read nor reported.
    const auto store = open();
    EXPECT_EQ(store->getInt("A", 0), 1);
    EXPECT_EQ(store->getInt("B", 0), 2);
    EXPECT_THAT(problems, IsEmpty());
    // A normal write goes through the same temporary name, so it replaces the leftover and renames
    // it away, which the last check confirms.
    store->setInt("C", 3);

    const auto reopened = open();
    EXPECT_EQ(reopened->getInt("A", 0), 1);
    EXPECT_EQ(reopened->getInt("C", 0), 3);
    EXPECT_FALSE(fs::exists(AtomicFileWriter::temporaryPath(file)));
}

// A main file that is no store file as a whole: the backup (the state before the last write)
// is read and the damage reported, naming the file; the damaged file is set aside, never
// written over, and the main file written again from the backup's values.
class DamagedMainFileTest : public FileKeyValueStoreTest,
                            public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedMainFileTest, FallsBackToTheBackupAndSetsTheFileAside) {
    {
        const auto store = open();
        store->setString("NAME", "first");
        // The second set pushes "first" into the backup, so reading "first" later proves that the
        // backup was used.
        store->setString("NAME", "second");
    }
    const std::string goodBackup = TempFolder::read(backup);
    // Written directly and not through the store, so the backup stays as the store left it.
    TempFolder::write(file, GetParam());

    const auto store = open();
    EXPECT_EQ(store->getString("NAME", ""), "first");
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_THAT(problems[0],
                AllOf(HasSubstr(file.string() + " is unreadable"), HasSubstr(backup.string()),
                      HasSubstr("aside as " + damaged.string())));
    EXPECT_EQ(TempFolder::read(damaged), GetParam()) << "the damaged file is kept as it was";
    // Checked before the next set, because an ordinary write replaces the backup.
    EXPECT_EQ(TempFolder::read(backup), goodBackup);

    store->setString("OTHER", "x");
    problems.clear();
    const auto reopened = open();
    EXPECT_EQ(reopened->getString("NAME", ""), "first");
    EXPECT_EQ(reopened->getString("OTHER", ""), "x");
    EXPECT_THAT(problems, IsEmpty());
}

// The second string needs its length, 3 + 7 = 10, because it starts with a zero byte where a plain
// C string would end. The last three are well-formed JSON and are still refused: an array at the
// top, another format number, and values that are not an object.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedMainFileTest,
    ::testing::Values(std::string(), std::string("{\"format\": 1, \"values\": {\"NAME\""),
                      std::string("\x00\x01\x02garbage", 10), std::string("[1, 2, 3]"),
                      std::string(R"({"format": 2, "values": {}})"),
                      std::string(R"({"format": 1, "values": [{"N": {"int": "1"}}]})")));

TEST_F(FileKeyValueStoreTest, AMissingMainFileWithABackupReadsTheBackupAndReportsIt) {
    {
        const auto store = open();
        store->setInt("A", 1);
        // Leaves A = 2 in the main file and A = 1 in the backup, so the value read below tells the
        // two apart.
        store->setInt("A", 2);
    }
    fs::remove(file);
    const auto store = open();
    EXPECT_EQ(store->getInt("A", 0), 1);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_THAT(problems[0], AllOf(HasSubstr("missing"), HasSubstr(backup.string())));
}

// With nothing to read, the store starts empty and does not fail, and a single report names both
// files.
TEST_F(FileKeyValueStoreTest, BothFilesUnreadableGiveAnEmptyStoreAndAReport) {
    TempFolder::write(file, "not json");
    TempFolder::write(backup, "{\"format\": 1");
    const auto store = open();
    EXPECT_FALSE(store->hasKey("A"));
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_THAT(problems[0], AllOf(HasSubstr(file.string()), HasSubstr(backup.string()),
                                   HasSubstr("no stored values")));
    // Both are kept for a look, neither is written over.
    EXPECT_EQ(TempFolder::read(damaged), "not json");
    EXPECT_EQ(TempFolder::read(folder / "prefs_local.json.bak.damaged"), "{\"format\": 1");

    // The store still works and writes a good file.
    store->setInt("A", 4);
    // Drops the report of the damaged pair, so that the next start is judged alone.
    problems.clear();
    EXPECT_EQ(open()->getInt("A", 0), 4);
    EXPECT_THAT(problems, IsEmpty());
}

TEST_F(FileKeyValueStoreTest, AnUnreadableMainFileWithoutBackupIsReported) {
    TempFolder::write(file, "not json");
    const auto store = open();
    EXPECT_FALSE(store->hasKey("A"));
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_THAT(problems[0], AllOf(HasSubstr("unreadable"), HasSubstr("is missing")));
}

TEST_F(FileKeyValueStoreTest, AFailingWriteRaisesNamingTheFileAndKeepsTheValueInMemory) {
    // A plain file where a folder is expected makes every path below it invalid, so the write
    // fails whatever the user's permissions are.
    TempFolder::write(folder / "not_a_folder", "");
    DiskDataFolder blocked(folder / "not_a_folder");
    // The store takes a null callback here; a failed write is raised as a GameError and does not
    // depend on it.
    FileKeyValueStore store(blocked, "prefs.json", nullptr);
    try {
        store.setInt("A", 1);
        FAIL() << "a write into a file's path succeeded";
    } catch (const GameError& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("not_a_folder"));
    }
    // The value is set in memory before the write is tried, so it outlasts the exception.
    EXPECT_EQ(store.getInt("A", 0), 1);
}

// The damaged file is moved out of the way, but writing the kept values again fails (a folder
// holds the temporary file's name): the report says so, and the values wait in memory for the
// next write.
TEST_F(FileKeyValueStoreTest, ARepairThatCannotBeWrittenIsReportedAndTheValuesStay) {
    // The bad key "B" is what makes opening start a repair at all.
    TempFolder::write(file, R"({"format": 1, "values": {"A": {"int": "1"}, "B": {"int": "x"}}})");
    const fs::path temporary = AtomicFileWriter::temporaryPath(file);
    // The folder inside keeps the temporary path from being empty, so a plain remove cannot clear
    // it out of the way.
    fs::create_directories(temporary / "blocker");
    const auto store = open();
    EXPECT_EQ(store->getInt("A", 0), 1);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_THAT(problems[0], AllOf(HasSubstr("aside as " + damaged.string()),
                                   HasSubstr("could not write " + file.string() + " again"),
                                   HasSubstr("Is a directory")));
    // The damaged file has left this name and the new one was never finished, so for now "A" lives
    // in memory and in the copy set aside.
    EXPECT_FALSE(fs::exists(file));

    fs::remove_all(temporary);
    // Writes all values in memory and not just "C", which brings "A" back to disk.
    store->setInt("C", 3);
    problems.clear();
    const auto reopened = open();
    EXPECT_EQ(reopened->getInt("A", 0), 1);
    EXPECT_EQ(reopened->getInt("C", 0), 3);
    EXPECT_THAT(problems, IsEmpty());
}

TEST(FileKeyValueStoreTextTest, TextRoundTripsEveryKind) {
    // One entry of each kind. The text holds a line break and quotes, which need escaping in JSON,
    // and 2.5 is exact in binary.
    const MemoryKeyValueStore::Entries entries{
        {"T", std::string("текст\n\"в кавычках\"")}, {"I", std::int32_t{-12}}, {"F", 2.5F}};
    const FileKeyValueStore::Contents read =
        FileKeyValueStore::fromText(FileKeyValueStore::toText(entries), "prefs");
    // Compares kinds as well as values, so an integer read back as a float would fail.
    EXPECT_EQ(read.entries, entries);
    EXPECT_THAT(read.badKeys, IsEmpty());
    EXPECT_THAT(FileKeyValueStore::fromText(R"({"format": 1, "values": {}})", "prefs").entries,
                IsEmpty());
}

}  // namespace
}  // namespace inkvale::test
