/*
 * Drives a bundle cache over an in-memory data folder, checking what a store keeps, what a lookup
 * accepts and what is cleaned up. A copy is found by address and version together, and its text
 * starts with a fixed heading and the address, which lookup compares before it trusts the bytes. A
 * failed lookup gives nullopt, while a refused store throws GameError. The cache works through the
 * folder of the same fixture, so tests plant files there directly to imitate leftovers and damage.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/MemoryDataFolder.h"
#include "server/BundleCache.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

constexpr const char* ADDRESS = "http://assets.test/music?uuid=a";
// Small enough to build by hand: 16 bytes are still kept and 17 are refused.
constexpr std::size_t BOUND = 16;

// The name of a copy inside the cache folder.
std::string nameOf(const std::string& file) {
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole text comes back.
    return file.substr(file.rfind('/') + 1);
}

class BundleCacheTest : public ::testing::Test {
protected:
    MemoryDataFolder data{"/data"};
    BundleCache cache{data, BOUND};
};

TEST_F(BundleCacheTest, CopiesUpToTheBoundAreKeptAndReadBack) {
    const std::string atBound(BOUND, 'b');
    cache.store(ADDRESS, 23, atBound);
    EXPECT_EQ(cache.lookup(ADDRESS, 23), atBound);
    // The version is part of the key, so a copy stored as 23 does not answer for 22.
    EXPECT_EQ(cache.lookup(ADDRESS, 22), std::nullopt);

    try {
        cache.store(ADDRESS, 23, atBound + "b");
        ADD_FAILURE() << "stored a bundle over the bound";
    } catch (const GameError& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("17 bytes is over the bound of 16 bytes"));
        EXPECT_THAT(failure.what(), HasSubstr(ADDRESS));
    }
    EXPECT_EQ(cache.lookup(ADDRESS, 23), atBound) << "the refused store left the copy alone";
    // The address is the copy's first line, so it cannot hold a line break.
    EXPECT_THROW(cache.store("http://a.test/\nx", 23, "bytes"), GameError);
}

TEST_F(BundleCacheTest, ACopyThatIsNotThisAddresssOrIsOverTheBoundIsNoCopy) {
    const std::string file = cache.fileOf(ADDRESS, 23);
    EXPECT_THAT(file, ::testing::StartsWith("AssetBundleCache/"));
    // Another address's head under this address's name, as a hash collision would leave it.
    data.addFile(file, "inkvale bundle cache\nhttp://other.test/\nbytes");
    EXPECT_EQ(cache.lookup(ADDRESS, 23), std::nullopt);
    // A copy grown past the bound on disk is not read.
    data.addFile(
        file, "inkvale bundle cache\n" + std::string(ADDRESS) + "\n" + std::string(BOUND + 1, 'b'));
    // The heading and address are right this time, so the 17 bytes after them are what makes this
    // a miss.
    EXPECT_EQ(cache.lookup(ADDRESS, 23), std::nullopt);
}

TEST_F(BundleCacheTest, StoringDropsOtherVersionsOfTheAddressOnlyAndForgetDropsTheBackup) {
    cache.store(ADDRESS, 21, "old");
    cache.store("http://assets.test/music?uuid=b", 21, "other player");
    data.addFile(cache.fileOf(ADDRESS, 22) + ".tmp", "left by a crash");
    data.addFile("AssetBundleCache/notes.txt", "not a copy");
    // Storing 23 removes version 21 and the .tmp left for version 22, but neither the copy for
    // uuid=b nor the unrelated notes.txt.
    cache.store(ADDRESS, 23, "new");
    EXPECT_THAT(data.listFolder(BundleCache::FOLDER),
                UnorderedElementsAre(nameOf(cache.fileOf("http://assets.test/music?uuid=b", 21)),
                                     nameOf(cache.fileOf(ADDRESS, 23)), "notes.txt"));

    data.addFile(cache.fileOf(ADDRESS, 23) + ".bak", "an older build's backup");
    cache.forget(ADDRESS, 23);
    EXPECT_EQ(data.file(cache.fileOf(ADDRESS, 23)), nullptr);
    EXPECT_EQ(data.file(cache.fileOf(ADDRESS, 23) + ".bak"), nullptr);
}

TEST_F(BundleCacheTest, AFolderThatCannotBeMadeCachesNothing) {
    // A plain file already holds the folder's name, so ready() is false and store must throw
    // rather than lose the bytes silently.
    data.addFile("AssetBundleCache", "a file where the folder should be");
    EXPECT_FALSE(cache.ready());
    try {
        cache.store(ADDRESS, 23, "bytes");
        ADD_FAILURE() << "stored without a folder";
    } catch (const GameError& failure) {
        EXPECT_STREQ(failure.what(), "Bundle cache: cannot make the folder /data/AssetBundleCache");
    }
}

}  // namespace
}  // namespace inkvale::test
