#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/AtomicFileWriter.h"
#include "platform/GameError.h"
#include "platform/cloud/CloudAccounts.h"
#include "server/TempContentFolder.h"

namespace inkvale::test {
namespace {

std::string readFile(const std::filesystem::path& file) {
    return AtomicFileWriter::read(file, nullptr, AtomicFileWriter::NO_READ_BOUND).value_or("");
}

class CloudAccountsTest : public ::testing::Test {
protected:
    [[nodiscard]] std::filesystem::path file() const {
        return cloud.root() / std::string(CloudAccounts::FILE_NAME);
    }
    [[nodiscard]] std::filesystem::path backup() const {
        return AtomicFileWriter::backupPath(file());
    }

    TempContentFolder cloud;
    CloudAccounts accounts{cloud.root()};
};

// Another CloudAccounts over the folder is another install of the game.
TEST_F(CloudAccountsTest, AnAccountKeepsItsIdAcrossInstallsAndNamesGetTheirOwn) {
    const std::string olga = accounts.playerIdFor("Ольга");
    EXPECT_TRUE(CloudAccounts::isPlayerId(olga)) << olga;
    EXPECT_EQ(CloudAccounts(cloud.root()).playerIdFor("Ольга"), olga);
    const std::string peter = CloudAccounts(cloud.root()).playerIdFor("Пётр");
    EXPECT_NE(peter, olga);
    EXPECT_NE(accounts.playerIdFor("ольга"), olga) << "names are compared exactly";
    EXPECT_EQ(accounts.playerIdFor("Пётр"), peter);
    EXPECT_NE(readFile(file()).find("Ольга"), std::string::npos) << readFile(file());
}

// The second write keeps the first list as the backup; a damaged main copy is read from it,
// and the next write leaves that good backup alone.
TEST_F(CloudAccountsTest, ADamagedFileIsReadFromItsBackupWhichStaysAsItWas) {
    const std::string olga = accounts.playerIdFor("Ольга");
    const std::string peter = accounts.playerIdFor("Пётр");
    const std::string goodBackup = readFile(backup());
    ASSERT_NE(goodBackup.find("Ольга"), std::string::npos) << goodBackup;
    cloud.addFile(std::string(CloudAccounts::FILE_NAME), "{\"accounts\": [");
    EXPECT_EQ(accounts.playerIdFor("Ольга"), olga);
    const std::string anna = accounts.playerIdFor("Анна");
    EXPECT_EQ(readFile(backup()), goodBackup);
    EXPECT_EQ(CloudAccounts(cloud.root()).playerIdFor("Анна"), anna);
    EXPECT_EQ(accounts.playerIdFor("Ольга"), olga);
    // Пётр was only in the damaged copy's newer state: the backup never knew him.
    EXPECT_NE(accounts.playerIdFor("Пётр"), peter);
}

struct UnusableCase {
    const char* name;
    const char* main;    // null: no main file
    const char* backup;  // null: no backup
};

void PrintTo(const UnusableCase& c, std::ostream* out) {
    *out << c.name;
}

class CloudAccountsUnusableTest : public CloudAccountsTest,
                                  public ::testing::WithParamInterface<UnusableCase> {};

// Ids already given out could be lost by writing a fresh list: nothing is written and the
// sign-in fails, naming the file.
TEST_P(CloudAccountsUnusableTest, RefusesWithoutWritingAnything) {
    const UnusableCase& c = GetParam();
    if (c.main != nullptr) {
        cloud.addFile(std::string(CloudAccounts::FILE_NAME), c.main);
    }
    if (c.backup != nullptr) {
        cloud.addFile(std::string(CloudAccounts::FILE_NAME) + ".bak", c.backup);
    }
    try {
        (void)accounts.playerIdFor("Ольга");
        FAIL() << "an unusable accounts file gave an id";
    } catch (const GameError& failure) {
        EXPECT_NE(std::string(failure.what()).find("accounts.json"), std::string::npos)
            << failure.what();
    }
    EXPECT_EQ(readFile(file()), c.main != nullptr ? c.main : "");
    EXPECT_EQ(readFile(backup()), c.backup != nullptr ? c.backup : "");
}

constexpr const char* HOSTILE_ID =
    R"({"accounts": [{"name": "Ольга", "playerId": "../../home/someone"}]})";
constexpr const char* GOOD =
    R"({"accounts": [{"name": "Ольга", "playerId": "0123456789abcdef0123456789abcdef"}]})";

INSTANTIATE_TEST_SUITE_P(
    Files, CloudAccountsUnusableTest,
    ::testing::Values(UnusableCase{"NotJsonWithoutBackup", "not json", nullptr},
                      UnusableCase{"BothDamaged", "[1, 2]", "{\"accounts\": 3}"},
                      UnusableCase{"AnIdThatWouldLeaveTheFolder", HOSTILE_ID, nullptr},
                      UnusableCase{"MainGoneBackupDamaged", nullptr, "{\"accounts\": [{}]}"},
                      UnusableCase{"NestedPastTheBound",
                                   "{\"accounts\": [[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]}", nullptr}),
    [](const ::testing::TestParamInfo<UnusableCase>& param) {
        return std::string(param.param.name);
    });

// The input system gives only UTF-8; a name that is not is refused rather than written down
// changed (it would then never match itself and get a new id at each sign-in).
TEST_F(CloudAccountsTest, ANameThatIsNotUtf8IsRefusedAndNothingIsWritten) {
    const std::string olga = accounts.playerIdFor("Ольга");
    const std::string before = readFile(file());
    EXPECT_THROW((void)accounts.playerIdFor("\xFF\xFE"), GameError);
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(accounts.playerIdFor("Ольга"), olga);
}

TEST_F(CloudAccountsTest, AMainCopyGoneIsReadFromItsBackup) {
    cloud.addFile(std::string(CloudAccounts::FILE_NAME) + ".bak", GOOD);
    EXPECT_EQ(accounts.playerIdFor("Ольга"), "0123456789abcdef0123456789abcdef");
}

TEST_F(CloudAccountsTest, AMissingOrWrongCloudFolderIsNamed) {
    const std::filesystem::path missing = cloud.root() / "nowhere";
    EXPECT_THROW(
        {
            try {
                (void)CloudAccounts(missing).playerIdFor("Ольга");
            } catch (const GameError& failure) {
                EXPECT_NE(std::string(failure.what()).find(missing.string() + " does not exist"),
                          std::string::npos)
                    << failure.what();
                throw;
            }
        },
        GameError);
    cloud.addFile("plain", "x");
    EXPECT_THROW((void)CloudAccounts(cloud.root() / "plain").playerIdFor("Ольга"), GameError);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// Games on one computer signing in a new name at the same moment agree on one id: the list
// is changed under the folder's lock.
TEST_F(CloudAccountsTest, InstallsSigningInTogetherAgreeOnOneId) {
    constexpr int INSTALLS = 8;
    std::vector<pid_t> children;
    for (int i = 0; i < INSTALLS; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                const std::string id = CloudAccounts(cloud.root()).playerIdFor("Ольга");
                AtomicFileWriter::write(cloud.root() / ("id-" + std::to_string(i)), id);
                ::_exit(0);
            } catch (...) {
                ::_exit(1);
            }
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> ids;
    for (int i = 0; i < INSTALLS; ++i) {
        ids.insert(readFile(cloud.root() / ("id-" + std::to_string(i))));
    }
    EXPECT_EQ(ids.size(), 1U);
    EXPECT_EQ(*ids.begin(), accounts.playerIdFor("Ольга"));
}

}  // namespace
}  // namespace inkvale::test
