/*
 * Checks two sources of content files, one on disk under a root folder and one in memory, for the
 * same contract: exact bytes, sorted listings, folders told apart from files, and GameError for a
 * path that cannot be read or listed. The disk tests build a real temporary folder and then read
 * it through DiskContentFiles. A parameterised suite feeds that class paths that would leave the
 * root, and the in-memory class also has its counters checked.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempContentFolder.h"
#include "platform/DiskContentFiles.h"
#include "platform/GameError.h"
#include "platform/MemoryContentFiles.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// "DANVEN_NAСHALO" with the Cyrillic С (U+0421) where a Latin C would be: a file name the
// catalogue really ships.
constexpr std::string_view CYRILLIC_NAME = "DANVEN_NA\xD0\xA1HALO.xml";

// The folder is declared before files because files is built from its root.
class DiskContentFilesTest : public ::testing::Test {
protected:
    TempContentFolder folder;
    DiskContentFiles files{folder.root()};
};

TEST_F(DiskContentFilesTest, ReadsBytesListsSortedAndSeesFolders) {
    // The explicit length of 3 keeps the zero byte and the 0xFF after it; without it the string
    // would stop at the zero and hold just "b". B is added before A so that the sorted listing
    // differs from the order of adding.
    folder.addFile("AssetBundles/quests/B.xml", std::string("b\0\xFF", 3));
    folder.addFile("AssetBundles/quests/A.xml", "a");
    folder.addDirectory("AssetBundles/quests/sub");

    EXPECT_EQ(files.readFile("AssetBundles/quests/B.xml"), std::string("b\0\xFF", 3));
    EXPECT_THAT(files.listDirectory("AssetBundles/quests"), ElementsAre("A.xml", "B.xml", "sub"));
    // An empty path stands for the root itself.
    EXPECT_THAT(files.listDirectory(""), ElementsAre("AssetBundles"));
    EXPECT_TRUE(files.directoryExists("AssetBundles/quests"));
    EXPECT_TRUE(files.directoryExists("AssetBundles/quests/sub"));
    EXPECT_FALSE(files.directoryExists("AssetBundles/quests/A.xml"));
    EXPECT_FALSE(files.directoryExists("AssetBundles/music"));
}

TEST_F(DiskContentFilesTest, FindsCyrillicNamesByTheirBytes) {
    folder.addFile("AssetBundles/quests/" + std::string(CYRILLIC_NAME), "<quests/>");
    EXPECT_EQ(files.readFile("AssetBundles/quests/" + std::string(CYRILLIC_NAME)), "<quests/>");
    // The listing gives the name back byte for byte, so a listed name can be passed straight to
    // readFile.
    EXPECT_THAT(files.listDirectory("AssetBundles/quests"), ElementsAre(CYRILLIC_NAME));
    // The Latin spelling is another file.
    EXPECT_THROW((void)files.readFile("AssetBundles/quests/DANVEN_NACHALO.xml"), GameError);
}

TEST_F(DiskContentFilesTest, MissingFileAndFolderFailNamingThePath) {
    folder.addDirectory("AssetBundles");
    try {
        (void)files.readFile("AssetBundles/none.xml");
        ADD_FAILURE() << "read a missing file";
    } catch (const GameError& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("\"AssetBundles/none.xml\" not found"));
    }
    // A folder is not a file.
    EXPECT_THROW((void)files.readFile("AssetBundles"), GameError);
    // An absent folder is an error and not an empty listing, so a mistyped folder name does not
    // pass for a folder without files.
    try {
        (void)files.listDirectory("AssetBundles/quests");
        ADD_FAILURE() << "listed a missing folder";
    } catch (const GameError& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("\"AssetBundles/quests\" in"));
        EXPECT_THAT(failure.what(), HasSubstr("cannot be listed"));
    }
}

class DiskContentFilesEscapeTest : public ::testing::TestWithParam<std::string_view> {};

// A name from data must not reach outside the content folder, even when the target exists.
TEST_P(DiskContentFilesEscapeTest, RefusesPathsLeavingTheRoot) {
    // The root handed to files is the inner folder, so "../x" points at a file that does exist. A
    // refusal therefore comes from the path check and not from a missing file.
    TempContentFolder outer;
    outer.addFile("x", "secret");
    outer.addFile("inner/a/keep.txt", "inside");
    const DiskContentFiles files(outer.pathOf("inner"));
    // Shows that the root works for an ordinary path before the refusals below are counted.
    ASSERT_EQ(files.readFile("a/keep.txt"), "inside");

    const std::string_view path = GetParam();
    EXPECT_FALSE(DiskContentFiles::isSafeRelativePath(path));
    try {
        (void)files.readFile(path);
        ADD_FAILURE() << "read " << path;
    } catch (const GameError& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("is refused"));
        EXPECT_THAT(failure.what(), HasSubstr(std::string(path)));
    }
    EXPECT_THROW((void)files.listDirectory(path), GameError);
    // Unlike reading and listing, the folder check answers false for a refused path and does not
    // throw.
    EXPECT_FALSE(files.directoryExists(path));
}

// Both separators count, whatever the platform. "a/.." is refused although it only leads back to
// the root, because a ".." part is not resolved first; "C:x" stands for names with a drive prefix.
INSTANTIATE_TEST_SUITE_P(Escapes, DiskContentFilesEscapeTest,
                         ::testing::Values("../x", "a/../../x", "..", "a/..", "/etc/passwd", "/tmp",
                                           "a\\..\\..\\x", "\\x", "C:x", "..\\x"));

TEST(DiskContentFilesSafePathTest, AllowsOrdinaryRelativeNames) {
    // Dots are refused only when they make up a whole ".." part: "..a", "b.." and "..." are
    // ordinary names, and a single "." is allowed.
    for (const std::string_view path :
         {"", "a", "AssetBundles/quests/TEST_QUESTS.xml", "a/./b", "..a/b..", "a/...",
          "AssetBundles/quests/DANVEN_NA\xD0\xA1HALO.xml"}) {
        EXPECT_TRUE(DiskContentFiles::isSafeRelativePath(path)) << path;
    }
}

TEST(MemoryContentFilesTest, FilesMakeTheirFoldersAndListingsAreSorted) {
    MemoryContentFiles files;
    files.addFile("AssetBundles/quests/B.xml", "b");
    files.addFile("AssetBundles/quests/A.xml", "a");
    // Shares the prefix "AssetBundles/quests" with the other folder, so a prefix match that forgot
    // the slash would put C.xml or "more" into the wrong listing.
    files.addFile("AssetBundles/questsmore/C.xml", "c");
    files.addDirectory("AssetBundles/scenariobackgroundimages/empty");

    EXPECT_TRUE(files.directoryExists("AssetBundles"));
    EXPECT_TRUE(files.directoryExists("AssetBundles/quests"));
    EXPECT_FALSE(files.directoryExists("AssetBundles/quests/A.xml"));
    // A prefix of a folder's name is not itself a folder.
    EXPECT_FALSE(files.directoryExists("AssetBundles/q"));
    EXPECT_THAT(files.listDirectory("AssetBundles/quests"), ElementsAre("A.xml", "B.xml"));
    EXPECT_THAT(files.listDirectory("AssetBundles"),
                ElementsAre("quests", "questsmore", "scenariobackgroundimages"));
    EXPECT_THAT(files.listDirectory("AssetBundles/scenariobackgroundimages/empty"), IsEmpty());
    EXPECT_THAT(files.listDirectory(""), ElementsAre("AssetBundles"));
    EXPECT_EQ(files.readFile("AssetBundles/quests/A.xml"), "a");
    EXPECT_THROW((void)files.readFile("AssetBundles/quests"), GameError);
    EXPECT_THROW((void)files.listDirectory("AssetBundles/music"), GameError);

    files.removeFile("AssetBundles/quests/A.xml");
    EXPECT_THROW((void)files.readFile("AssetBundles/quests/A.xml"), GameError);
    // Failed reads count too: one read succeeded before the removal and one threw after it, which
    // makes 2. The counters are kept per path, so the failed read of the folder is not among them.
    EXPECT_EQ(files.reads("AssetBundles/quests/A.xml"), 2);
    EXPECT_EQ(files.listings("AssetBundles/quests"), 1);
    EXPECT_EQ(files.directoryChecks("AssetBundles/quests"), 1);
}

}  // namespace
}  // namespace inkvale::test
