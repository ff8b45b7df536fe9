/*
 * Checks that AtomicFileWriter replaces a file through a temporary beside it, keeps the previous
 * contents as a backup, and reads back within a size bound. The fixture derives all three paths
 * from one data.json, so a test writes through the class and then looks at which of the three
 * exist and what they hold. In the write tests the contents are read with TempFolder, so a fault
 * in the class's own read can't hide one in its write. Failed writes throw GameError, while
 * refused reads return nullopt and explain themselves through an optional text.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
    // Members initialize in declaration order: the folder must exist before this path is built,
    // and both side paths are derived from it.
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
    // This moves "good" into the backup. A default write next would replace that backup with
    // "damaged" and lose the last good copy, which is what KEEP_EXISTING prevents.
    AtomicFileWriter::write(file, "damaged");
    AtomicFileWriter::write(file, "repaired", Backup::KEEP_EXISTING);
    EXPECT_EQ(TempFolder::read(file), "repaired");
    EXPECT_EQ(TempFolder::read(backup), "good");
}

TEST_F(AtomicFileWriterTest, AStrayTemporaryFromACrashIsReplacedAndTheFileKept) {
    AtomicFileWriter::write(file, "saved");
    // Leaves what a crash between filling the temporary and renaming it would leave: a partial
    // temporary and an untouched file.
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
    // The folder isn't empty, so no rename can quietly put a file in its place.
    fs::create_directories(blocked / "inside");
    try {
        AtomicFileWriter::write(blocked, "new");
        FAIL() << "writing over a folder succeeded";
    } catch (const GameError& failure) {
        EXPECT_THAT(failure.what(), ::testing::HasSubstr(blocked.string()));
    }
    // The temporary was created before the rename failed, so the failing write has to remove it.
    EXPECT_FALSE(fs::exists(AtomicFileWriter::temporaryPath(blocked)));
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));

    // A folder path that runs through a file: the temporary cannot even be created.
    const fs::path impossible = file / "nested.json";
    EXPECT_THROW(AtomicFileWriter::write(impossible, "x"), GameError);
    EXPECT_EQ(TempFolder::read(file), "old");
}

TEST_F(AtomicFileWriterTest, ReadGivesTheContentsOrNothingForAMissingFile) {
    EXPECT_EQ(AtomicFileWriter::read(file), std::nullopt);
    // The length is given because a plain C string would end at the nul after 5 bytes; all 14 must
    // come back.
    AtomicFileWriter::write(file, std::string("bytes\0with nul", 14));
    EXPECT_EQ(AtomicFileWriter::read(file), std::string("bytes\0with nul", 14));
}

// Something other than a regular file under the name is refused without reading: a pipe would
// block the start until a writer came, a device such as /dev/zero would never end.
TEST_F(AtomicFileWriterTest, ReadRefusesWhatIsNotARegularFileNamingIt) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    const fs::path zeros = folder / "zeros";
    // The link itself is harmless; the refusal has to look at what it points to, hence "character
    // device" in the expected text.
    fs::create_symlink("/dev/zero", zeros);
    const fs::path inner = folder / "inner";
    fs::create_directory(inner);
    const struct {
        fs::path path;
        std::string problem;
    } cases[] = {
        {file, file.string() + " is a pipe (FIFO), not a regular file; it is not read"},
        {zeros, zeros.string() + " is a character device, not a regular file; it is not read"},
        {inner, inner.string() + " is a folder, not a regular file; it is not read"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.path.string());
        std::string problem;
        EXPECT_EQ(AtomicFileWriter::read(refused.path, &problem), std::nullopt);
        EXPECT_EQ(problem, refused.problem);
    }
}

TEST_F(AtomicFileWriterTest, ReadRefusesAFileOverTheBoundAndReadsOneAtIt) {
    const std::string large(200'000, 'x');
    TempFolder::write(file, large);
    std::string problem;
    // The bound is inclusive: 200000 bytes pass a bound of 200000 and fail one of 199999.
    EXPECT_EQ(AtomicFileWriter::read(file, &problem, large.size()), large);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(AtomicFileWriter::read(file, &problem, large.size() - 1), std::nullopt);
    EXPECT_EQ(problem, file.string() + " is larger than 199999 bytes; it is not read");
    // Callers that give no bound get 16 MiB (a sparse file: nothing is written to disk).
    const fs::path huge = folder / "huge";
    TempFolder::write(huge, "");
    // 17 << 20 is 17825792 bytes, one MiB over the default bound of 16777216.
    fs::resize_file(huge, std::uintmax_t{17} << 20U);
    EXPECT_EQ(AtomicFileWriter::read(huge, &problem), std::nullopt);
    EXPECT_EQ(problem, huge.string() + " is larger than 16777216 bytes; it is not read");

    // Missing, also below a file where a folder should be, is no problem to report.
    problem.clear();
    EXPECT_EQ(AtomicFileWriter::read(folder / "none", &problem), std::nullopt);
    EXPECT_EQ(AtomicFileWriter::read(file / "below", &problem), std::nullopt);
    EXPECT_EQ(problem, "");
}

}  // namespace
}  // namespace inkvale::test
