#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/AtomicFileWriter.h"
#include "platform/GameError.h"

namespace inkvale::test {
namespace {

using Backup = AtomicFileWriter::Backup;
namespace fs = std::filesystem;

class AtomicFileWriterTest : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path file = folder / "data.json";
    fs::path backup = AtomicFileWriter::backupPath(file);
    fs::path temporary = AtomicFileWriter::temporaryPath(file);
};

TEST_F(AtomicFileWriterTest, SideFilesSitBesideTheFileInTheSameFolder) {
    EXPECT_EQ(backup, folder / "data.json.bak");
    EXPECT_EQ(temporary, folder / "data.json.tmp");
}

TEST_F(AtomicFileWriterTest, FirstWriteCreatesTheFileWithoutBackupOrTemporary) {
    AtomicFileWriter::write(file, "one");
    EXPECT_EQ(TempFolder::read(file), "one");
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(AtomicFileWriterTest, EachWriteKeepsThePreviousContentsAsTheBackup) {
    AtomicFileWriter::write(file, "one");
    AtomicFileWriter::write(file, "two");
    EXPECT_EQ(TempFolder::read(file), "two");
    EXPECT_EQ(TempFolder::read(backup), "one");

    AtomicFileWriter::write(file, "three");
    EXPECT_EQ(TempFolder::read(file), "three");
    EXPECT_EQ(TempFolder::read(backup), "two");
    EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(AtomicFileWriterTest, KeepExistingLeavesTheGoodBackupInPlaceOfADamagedFile) {
    AtomicFileWriter::write(file, "good");
    AtomicFileWriter::write(file, "damaged");
    AtomicFileWriter::write(file, "repaired", Backup::KEEP_EXISTING);
    EXPECT_EQ(TempFolder::read(file), "repaired");
    EXPECT_EQ(TempFolder::read(backup), "good");
}

TEST_F(AtomicFileWriterTest, AStrayTemporaryFromACrashIsReplacedAndTheFileKept) {
    AtomicFileWriter::write(file, "saved");
    TempFolder::write(temporary, "half writ");
    EXPECT_EQ(TempFolder::read(file), "saved");

    AtomicFileWriter::write(file, "next");
    EXPECT_EQ(TempFolder::read(file), "next");
    EXPECT_EQ(TempFolder::read(backup), "saved");
    EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(AtomicFileWriterTest, AFailingWriteNamesTheFileAndLeavesOldFilesAlone) {
    // A folder where the file should be: the final rename must fail.
    AtomicFileWriter::write(file, "old");
    const fs::path blocked = folder / "blocked";
    fs::create_directories(blocked / "inside");
    try {
        AtomicFileWriter::write(blocked, "new");
        FAIL() << "writing over a folder succeeded";
    } catch (const GameError& failure) {
        EXPECT_THAT(failure.what(), ::testing::HasSubstr(blocked.string()));
    }
    EXPECT_FALSE(fs::exists(AtomicFileWriter::temporaryPath(blocked)));
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));

    // A folder path that runs through a file: the temporary cannot even be created.
    const fs::path impossible = file / "nested.json";
    EXPECT_THROW(AtomicFileWriter::write(impossible, "x"), GameError);
    EXPECT_EQ(TempFolder::read(file), "old");
}

TEST_F(AtomicFileWriterTest, ReadGivesTheContentsOrNothingForAMissingFile) {
    EXPECT_EQ(AtomicFileWriter::read(file), std::nullopt);
    AtomicFileWriter::write(file, std::string("bytes\0with nul", 14));
    EXPECT_EQ(AtomicFileWriter::read(file), std::string("bytes\0with nul", 14));
}

}  // namespace
}  // namespace inkvale::test
