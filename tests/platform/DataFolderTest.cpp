/*
 * Holds the disk data folder and its in-memory fake to one contract, so code tested against the
 * fake meets the same results and error texts on disk. The contract fixture builds one of the two
 * from the test parameter, and its tests go through the DataFolder interface, with paths relative
 * to the root. Expected problems are often phrased as outcomes (a Read result or a false return),
 * while refused paths and failed writes, lists and renames throw GameError. Separate tests cover
 * the fake's read-only mode and what only a real disk has: large files, pipes, devices and links.
 */
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempFolder.h"
#include "platform/DiskDataFolder.h"
#include "platform/GameError.h"
#include "platform/MemoryDataFolder.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Outcome = DataFolder::Read::Outcome;
using Backup = AtomicFileWriter::Backup;

// Names the outcome so that a failed comparison shows a word instead of a number.
std::string outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::READ:
            return "READ";
        case Outcome::MISSING:
            return "MISSING";
        case Outcome::TOO_LARGE:
            return "TOO_LARGE";
        case Outcome::UNREADABLE:
            return "UNREADABLE";
    }
    // Reached only for a value outside the enumerators. With no default in the switch, compilers
    // can warn when a new outcome isn't handled.
    return "?";
}

// What a read found, in one comparable text: "READ abc", "MISSING", "TOO_LARGE <problem>".
std::string described(const DataFolder::Read& read) {
    std::string text = outcomeName(read.outcome);
    if (read.outcome == Outcome::READ) {
        // The space is added even when there are no bytes, so an empty file reads as "READ " and
        // can't be confused with a missing one.
        text += " " + read.bytes;
    } else if (!read.problem.empty()) {
        text += " " + read.problem;
    }
    return text;
}

// Every case runs against the disk folder and the memory fake. The fake shows its root as
// the disk folder's path, so both give the very same texts; a file beside the root stands for
// the rest of the disk.
class DataFolderContractTest : public ::testing::TestWithParam<std::string_view> {
protected:
    // The root folder is made before the DiskDataFolder that works in it. The file outside.txt
    // lies one level above the root, within reach of "../outside.txt", so a path that escapes
    // would find something real to read or overwrite.
    DataFolderContractTest() {
        std::filesystem::create_directories(root);
        TempFolder::write(temp / "outside.txt", "not the game's");
        if (GetParam() == "disk") {
            folder = std::make_unique<DiskDataFolder>(root);
        } else {
            folder = std::make_unique<MemoryDataFolder>(root.string());
        }
    }

    // The full path as the error texts show it, built the same way for both implementations.
    [[nodiscard]] std::string shown(std::string_view relativePath) const {
        return (root / relativePath).string();
    }
    // The default of 1024 bytes is far above any contents these tests write, so only tests that
    // pass a bound depend on it.
    [[nodiscard]] std::string readText(std::string_view relativePath,
                                       std::size_t maxBytes = 1024) const {
        return described(folder->readFile(relativePath, maxBytes));
    }

    // Order matters: root is computed from temp, and folder, declared last, is destroyed first,
    // while the directory it works in still stands.
    TempFolder temp;
    const std::filesystem::path root = temp / "data";
    std::unique_ptr<DataFolder> folder;
};

TEST_P(DataFolderContractTest, ReadsRegularFilesWithinTheBound) {
    // Writing doesn't create parent folders, so this must succeed before the write into cache;
    // ASSERT stops the test here otherwise.
    ASSERT_TRUE(folder->makeFolder("cache"));
    folder->writeFile("cache/a", "abc", Backup::KEEP_CURRENT);
    folder->writeFile("empty", "", Backup::KEEP_CURRENT);

    // The bound is inclusive: 3 bytes pass a bound of 3, and the same file is TOO_LARGE at 2.
    EXPECT_EQ(readText("cache/a", 3), "READ abc");
    EXPECT_EQ(readText("cache//a", 3), "READ abc") << "an empty component names the same file";
    EXPECT_EQ(readText("cache/a", 2), "TOO_LARGE " + shown("cache/a") + " is larger than 2 bytes");
    // A bound of 0 still admits an empty file.
    EXPECT_EQ(readText("empty", 0), "READ ");
    EXPECT_EQ(readText("cache/none"), "MISSING");
    // A missing parent folder counts as a missing file for reading, though writing there throws.
    EXPECT_EQ(readText("none/a"), "MISSING");
    EXPECT_EQ(readText("cache"), "UNREADABLE " + shown("cache") + " is not a regular file");
}

TEST_P(DataFolderContractTest, KeepsTheBackupAsAsked) {
    folder->writeFile("q.dat", "one", Backup::KEEP_CURRENT);
    EXPECT_EQ(readText("q.dat.bak"), "MISSING") << "a first write has nothing to keep";
    folder->writeFile("q.dat", "two", Backup::KEEP_CURRENT);
    EXPECT_EQ(readText("q.dat.bak"), "READ one");
    // The current file is known to be damaged: the good backup must stay.
    folder->writeFile("q.dat", "three", Backup::KEEP_EXISTING);
    EXPECT_EQ(readText("q.dat"), "READ three");
    EXPECT_EQ(readText("q.dat.bak"), "READ one");
    // KEEP_CURRENT moves "three" into the backup, and "one" is gone: there is a single backup, not
    // a history.
    folder->writeFile("q.dat", "four", Backup::KEEP_CURRENT);
    EXPECT_EQ(readText("q.dat.bak"), "READ three");
    EXPECT_EQ(DataFolder::backupPath("q.dat"), "q.dat.bak");
}

TEST_P(DataFolderContractTest, WritesOnlyIntoFoldersThatExist) {
    EXPECT_THROW(folder->writeFile("missing/a", "x", Backup::KEEP_CURRENT), GameError);
    // The failed write must not have created the folder or left a file behind.
    EXPECT_EQ(readText("missing/a"), "MISSING");
    try {
        (void)folder->listFolder("missing");
        ADD_FAILURE() << "listed a missing folder";
    } catch (const GameError& failure) {
        EXPECT_THAT(failure.what(), HasSubstr(shown("missing") + " cannot be listed"));
    }

    // Creates "a" on the way to "a/b".
    EXPECT_TRUE(folder->makeFolder("a/b"));
    EXPECT_TRUE(folder->makeFolder("a/b")) << "a folder that is there is ready";
    EXPECT_THAT(folder->listFolder(""), ElementsAre("a"));
    EXPECT_THROW(folder->writeFile("a/b", "x", Backup::KEEP_CURRENT), GameError)
        << "a folder has that name";

    folder->writeFile("f", "x", Backup::KEEP_CURRENT);
    EXPECT_FALSE(folder->makeFolder("f/g")) << "a file is in the way";
    // makeFolder reports an obstacle by returning false, unlike writeFile and listFolder, which
    // throw for one.
    EXPECT_FALSE(folder->makeFolder("f"));
    EXPECT_THROW((void)folder->listFolder("f"), GameError);
}

TEST_P(DataFolderContractTest, ListsSortedAndRemovesFilesOnly) {
    ASSERT_TRUE(folder->makeFolder("c/sub"));
    folder->writeFile("c/b.bundle", "b", Backup::KEEP_CURRENT);
    folder->writeFile("c/a.bundle", "a", Backup::KEEP_CURRENT);
    // The second write to this name makes a.bundle.bak, which is listed like any other file.
    folder->writeFile("c/a.bundle", "a2", Backup::KEEP_CURRENT);
    EXPECT_THAT(folder->listFolder("c"),
                ElementsAre("a.bundle", "a.bundle.bak", "b.bundle", "sub"));

    EXPECT_TRUE(folder->removeFile("c/a.bundle"));
    EXPECT_EQ(readText("c/a.bundle"), "MISSING");
    // The result says whether the name is free afterwards, not whether something was removed.
    EXPECT_TRUE(folder->removeFile("c/a.bundle")) << "nothing is left under the name";
    EXPECT_FALSE(folder->removeFile("c/sub")) << "a folder is not removed as a file";
    // The backup outlives its file: removing a.bundle leaves a.bundle.bak for the caller to deal
    // with.
    EXPECT_THAT(folder->listFolder("c"), ElementsAre("a.bundle.bak", "b.bundle", "sub"));
}

TEST_P(DataFolderContractTest, RenamesFilesAndFoldersWithoutReplacingAnything) {
    folder->writeFile("a", "one", Backup::KEEP_CURRENT);
    // The second write gives "a" a backup, to show below that a rename moves only the name it was
    // asked to move.
    folder->writeFile("a", "two", Backup::KEEP_CURRENT);
    folder->rename("a", "b");
    EXPECT_EQ(readText("a"), "MISSING");
    EXPECT_EQ(readText("b"), "READ two");
    EXPECT_EQ(readText("a.bak"), "READ one") << "side files keep their names";

    folder->writeFile("c", "three", Backup::KEEP_CURRENT);
    // Returns the error text, or "renamed" when nothing was thrown, so an unexpected success shows
    // up as a plain text mismatch.
    const auto failure = [this](std::string_view from, std::string_view to) {
        try {
            folder->rename(from, to);
        } catch (const GameError& error) {
            return std::string(error.what());
        }
        return std::string("renamed");
    };
    const std::string renameCToB = "Can't rename " + shown("c") + " to " + shown("b") + ": ";
    EXPECT_EQ(failure("c", "b"), renameCToB + "that name is taken");
    // Both files must be whole after the refusal. A plain POSIX rename would have replaced "b"
    // without a word, so the name has to be checked first.
    EXPECT_EQ(readText("b"), "READ two");
    EXPECT_EQ(readText("c"), "READ three");
    EXPECT_EQ(failure("none", "d"),
              "Can't rename " + shown("none") + " to " + shown("d") + ": nothing has that name");
    // The target's parent isn't created, just as in writeFile, and the text names the missing
    // folder rather than the file.
    EXPECT_EQ(failure("c", "none/d"), "Can't rename " + shown("c") + " to " + shown("none/d") +
                                          ": there is no folder " + shown("none"));

    // A folder in a file's place moves with what is in it.
    ASSERT_TRUE(folder->makeFolder("f/g"));
    folder->writeFile("f/g/h", "inside", Backup::KEEP_CURRENT);
    folder->rename("f", "moved");
    EXPECT_EQ(readText("moved/g/h"), "READ inside");
    EXPECT_THAT(folder->listFolder(""), ElementsAre("a.bak", "b", "c", "moved"));
    // Only the start of the message is compared here.
    EXPECT_EQ(failure("moved", "moved/g/inner").rfind("Can't rename", 0), 0U)
        << "a folder cannot move into itself";

    // Both ends of a rename are checked: the first would overwrite a file outside the root, the
    // second would take one from there.
    EXPECT_THROW(folder->rename("c", "../outside.txt"), GameError);
    EXPECT_THROW(folder->rename("../outside.txt", "stolen"), GameError);
    EXPECT_EQ(TempFolder::read(temp / "outside.txt"), "not the game's");
}

TEST_P(DataFolderContractTest, SetsADamagedFileAsideUnderTheFirstFreeName) {
    ASSERT_TRUE(folder->makeFolder("q"));
    folder->writeFile("q/f", "1", Backup::KEEP_CURRENT);
    // The returned name is relative to the folder, so it can be passed straight back to its other
    // methods. The first name has no number and the next one ends in 2.
    EXPECT_EQ(folder->setAside("q/f"), "q/f.damaged");
    folder->writeFile("q/f", "2", Backup::KEEP_CURRENT);
    EXPECT_EQ(folder->setAside("q/f"), "q/f.damaged.2");
    // Occupies the next name. The search must step over it to 4 instead of replacing it, so that
    // no earlier damaged file is lost.
    folder->writeFile("q/f.damaged.3", "in the way", Backup::KEEP_CURRENT);
    folder->writeFile("q/f", "3", Backup::KEEP_CURRENT);
    EXPECT_EQ(folder->setAside("q/f"), "q/f.damaged.4");
    EXPECT_EQ(readText("q/f"), "MISSING");
    EXPECT_EQ(readText("q/f.damaged"), "READ 1");
    EXPECT_EQ(readText("q/f.damaged.2"), "READ 2");
    EXPECT_EQ(readText("q/f.damaged.3"), "READ in the way");
    EXPECT_EQ(readText("q/f.damaged.4"), "READ 3");

    // A name without a parent folder must come back without a leading slash.
    folder->writeFile("top", "t", Backup::KEEP_CURRENT);
    EXPECT_EQ(folder->setAside("top"), "top.damaged");
    EXPECT_THROW((void)folder->setAside("none"), GameError);
    EXPECT_THROW((void)folder->setAside("../outside.txt"), GameError);
}

// Names reach the folder from data (a download address's key): none may leave it, even
// toward a file that exists.
TEST_P(DataFolderContractTest, RefusesPathsThatLeaveTheFolder) {
    // The third path climbs out only after entering "a", so checking the start of a path isn't
    // enough. Backslashes and a drive prefix are refused as well, although POSIX treats them as
    // ordinary characters in a name.
    for (const std::string_view path :
         {"../outside.txt", "a/../../outside.txt", "..", "/etc/passwd", "\\outside.txt",
          "..\\outside.txt", "C:outside.txt"}) {
        SCOPED_TRACE(path);
        try {
            (void)folder->readFile(path, 1024);
            ADD_FAILURE() << "read " << path;
        } catch (const GameError& failure) {
            // The message quotes the path as it was given, not a resolved form, and also names the
            // root.
            EXPECT_THAT(failure.what(), HasSubstr("\"" + std::string(path) + "\" is refused"));
            EXPECT_THAT(failure.what(), HasSubstr(root.string()));
        }
        // The same refusal must hold in every operation, so each one is tried with each path.
        EXPECT_THROW(folder->writeFile(path, "overwritten", Backup::KEEP_CURRENT), GameError);
        EXPECT_THROW((void)folder->removeFile(path), GameError);
        EXPECT_THROW((void)folder->makeFolder(path), GameError);
        EXPECT_THROW((void)folder->listFolder(path), GameError);
    }
    EXPECT_EQ(TempFolder::read(temp / "outside.txt"), "not the game's");
    // An escaped write with KEEP_CURRENT would have left a backup beside the outside file.
    EXPECT_FALSE(std::filesystem::exists(temp / "outside.txt.bak"));

    // A file needs a name; the folder itself is "" for folder operations.
    for (const std::string_view path : {"", "a/", "a/.", "."}) {
        // None of these ends in a file name: they are empty, end in a slash or end in a dot.
        SCOPED_TRACE(path);
        EXPECT_THROW((void)folder->readFile(path, 1024), GameError);
        EXPECT_THROW(folder->writeFile(path, "x", Backup::KEEP_CURRENT), GameError);
        EXPECT_THROW((void)folder->removeFile(path), GameError);
    }
    // The root already exists, so it is ready at once.
    EXPECT_TRUE(folder->makeFolder(""));
    EXPECT_NO_THROW((void)folder->listFolder(""));
}

// The parameter is a string_view, which is fine here because string literals live as long as the
// program. The lambda puts "disk" or "memory" into the test name, so a failure tells which
// implementation broke.
INSTANTIATE_TEST_SUITE_P(DiskAndMemory, DataFolderContractTest, ::testing::Values("disk", "memory"),
                         [](const ::testing::TestParamInfo<std::string_view>& param) {
                             return std::string(param.param);
                         });

// A read-only folder moves nothing.
TEST(MemoryDataFolderTest, ReadOnlyRenamesNothing) {
    MemoryDataFolder folder("/data");
    // The file is added before the folder turns read-only, so there is something to rename.
    folder.addFile("a", "kept");
    folder.setReadOnly(true);
    try {
        folder.rename("a", "b");
        ADD_FAILURE() << "renamed in a read-only folder";
    } catch (const GameError& failure) {
        EXPECT_STREQ(failure.what(),
                     "Can't rename /data/a to /data/b: the data folder is read-only");
    }
    // file gives a pointer, null when the name is absent as the next check shows; a lost file
    // would crash here rather than fail neatly.
    EXPECT_EQ(*folder.file("a"), "kept");
    EXPECT_EQ(folder.file("b"), nullptr);
}

// --- The disk folder's own checks --------------------------------------------------------

class DiskDataFolderTest : public ::testing::Test {
protected:
    // Declared before folder, whose initializer takes its path.
    TempFolder temp;
    DiskDataFolder folder{temp.path()};
};

// Reading stops one byte past the bound, across the pieces it reads in.
TEST_F(DiskDataFolderTest, TheBoundHoldsForLargeFiles) {
    const std::string large(200'000, 'x');
    TempFolder::write(temp / "large", large);
    EXPECT_EQ(folder.readFile("large", large.size()).bytes, large);
    // With the largest size_t, one past the bound would wrap around to 0, so the limit can't be
    // computed by simply adding one.
    EXPECT_EQ(folder.readFile("large", std::numeric_limits<std::size_t>::max()).bytes, large);
    // 199999 is one byte short of the file, the closest miss there is.
    const DataFolder::Read over = folder.readFile("large", large.size() - 1);
    EXPECT_EQ(over.outcome, Outcome::TOO_LARGE);
    EXPECT_TRUE(over.bytes.empty()) << "nothing of a file over the bound is kept";
    EXPECT_EQ(over.problem, (temp / "large").string() + " is larger than 199999 bytes");
}

// A pipe or a device under a data name would block or never end; neither is opened.
TEST_F(DiskDataFolderTest, ReadsOnlyRegularFiles) {
    // ASSERT, because without the pipe the checks below would be about a missing file.
    ASSERT_EQ(::mkfifo((temp / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", temp / "zeros");
    TempFolder::write(temp / "real", "kept");
    std::filesystem::create_symlink(temp / "real", temp / "link");

    // Only the outcome is compared. The link leads to a device that never ends, so the type must
    // be judged on the target.
    EXPECT_EQ(folder.readFile("zeros", 1024).outcome, Outcome::UNREADABLE);
    // Opening the pipe would wait for a writer forever.
    EXPECT_EQ(described(folder.readFile("pipe", 1024)),
              "UNREADABLE " + (temp / "pipe").string() + " is not a regular file");
    EXPECT_EQ(described(folder.readFile("link", 1024)), "READ kept")
        << "a link to a regular file is read as the file";

    // Set aside as they are: renaming opens neither, and the link's target stays.
    folder.rename("pipe", "pipe.damaged");
    folder.rename("zeros", "zeros.damaged");
    folder.rename("link", "link.damaged");
    EXPECT_TRUE(std::filesystem::is_fifo(temp / "pipe.damaged"));
    // read_symlink looks at the link without following it: the link itself moved and still points
    // to the device.
    EXPECT_EQ(std::filesystem::read_symlink(temp / "zeros.damaged"), "/dev/zero");
    EXPECT_EQ(TempFolder::read(temp / "real"), "kept");
    // Checked with exists, which asks for the status and doesn't open the pipe.
    EXPECT_FALSE(std::filesystem::exists(temp / "pipe"));
}

TEST_F(DiskDataFolderTest, ShowsAndResolvesPathsBelowItsRoot) {
    // Nothing has been written here, so showing a path doesn't need the file to exist.
    EXPECT_EQ(folder.shownPath("SUSPENDED_EVENTS.dat"), (temp / "SUSPENDED_EVENTS.dat").string());
    // The root comes back without a trailing slash, which joining an empty name to it would add.
    EXPECT_EQ(folder.shownPath(""), temp.path().string());
    EXPECT_EQ(folder.pathOf("AssetBundleCache/a.bundle", true),
              temp / "AssetBundleCache" / "a.bundle");
    // Resolving a path applies the same rule as the file operations: it can't lead above the root.
    EXPECT_THROW((void)folder.pathOf("../a", false), GameError);
}

}  // namespace
}  // namespace inkvale::test
