/*
 * Checks how AppInfo reads version texts, picks the data, cloud and content folders, and is
 * reached through the current Process. Folder choices come from command-line arguments first and
 * then from an environment passed in as a function, so the real environment plays no part. Picking
 * a data folder leaves the disk alone; asking for it with dataFolder() creates it. Refusals are
 * GameErrors whose text names the bad version, option or folder.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/loop/AppInfo.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// The returned function owns its copy of the map, so it stays usable after the argument is gone.
// An absent name gives nullopt, which keeps it apart from a name that is set but empty.
AppInfo::Environment fakeEnvironment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        const auto it = values.find(name);
        if (it == values.end()) {
            return std::nullopt;
        }
        return it->second;
    };
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TemporaryFolder {
public:
    // The path depends only on the seed and the test name, so a second run can meet the leftovers
    // of an earlier one; they are removed before the folder is made. It needs a running test,
    // because current_test_info() is null outside one.
    TemporaryFolder()
        : path_(fs::temp_directory_path() /
                ("inkvale-appinfo-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TemporaryFolder() { fs::remove_all(path_); }
    // A copy would delete the folder while the other object still used it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    [[nodiscard]] const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Saves compare versions as numbers: the running one must read above every version that
// an older save's migration or update step keys on (the last of them is 3.05).
TEST(AppInfoTest, TheRunningVersionIsMajorDotTwoDigitMinorAndAboveEveryOlderSave) {
    const std::string text(AppInfo::versionText());
    EXPECT_THAT(text, ::testing::MatchesRegex("[1-9][0-9]*\\.[0-9][0-9]"));
    // The minor part has two digits, so major times 100 plus minor equals the text without its
    // point: "3.05" gives 3 * 100 + 5 = 305.
    EXPECT_EQ(AppInfo::versionNumber(), std::stoi(text.substr(0, text.find('.'))) * 100 +
                                            std::stoi(text.substr(text.find('.') + 1)));
    EXPECT_GT(AppInfo::versionNumber(), 305);
}

struct VersionCase {
    const char* text;
    int number;
};

class VersionNumberTest : public ::testing::TestWithParam<VersionCase> {};

// Dropping the points gives no place value to the parts: "0.1.0" becomes "010" and reads as 10,
// the same as plain "10". Only texts of one shape, such as major and two-digit minor, compare
// sensibly.
TEST_P(VersionNumberTest, RemovesThePointsAndReadsTheDigits) {
    EXPECT_EQ(AppInfo::versionNumber(GetParam().text), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Table, VersionNumberTest,
                         ::testing::Values(VersionCase{"3.05", 305}, VersionCase{"2.13", 213},
                                           VersionCase{"4.00", 400}, VersionCase{"4.01", 401},
                                           VersionCase{"0.1.0", 10}, VersionCase{"1.2.3", 123},
                                           VersionCase{"10", 10}, VersionCase{"0.0.7", 7}));

// "..." has no digits left once the points are gone, "1.-2" would leave a sign between digits, and
// "99999999999" is beyond a 32-bit int. Each must end as a GameError; any other exception type
// would escape the catch and fail the test.
TEST(AppInfoTest, VersionTextThatIsNotANumberIsRefused) {
    for (const char* text : {"", "...", "3.0a", "v1.2", "1.-2", "99999999999"}) {
        SCOPED_TRACE(text);
        try {
            AppInfo::versionNumber(text);
            // A non-fatal failure, so the remaining texts are still tried.
            ADD_FAILURE() << "no failure for \"" << text << "\"";
        } catch (const GameError& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::string("\"") + text + "\""));
        }
    }
}

// One environment with the two folders it must lead to; name becomes the suffix of the test's
// name.
struct DataFolderCase {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* expected;
    // The local cloud, beside the data folder.
    const char* cloud;
};

class DataFolderChoiceTest : public ::testing::TestWithParam<DataFolderCase> {};

// Both folders are derived from the same environment, so the cloud folder stays a sibling of the
// data folder and is not placed inside it.
TEST_P(DataFolderChoiceTest, FollowsTheUsersDataDirectory) {
    EXPECT_EQ(AppInfo::defaultDataFolder(fakeEnvironment(GetParam().environment)),
              fs::path(GetParam().expected));
    EXPECT_EQ(AppInfo::defaultCloudFolder(fakeEnvironment(GetParam().environment)),
              fs::path(GetParam().cloud));
}

// An absolute XDG_DATA_HOME wins over HOME. The relative "data" is passed over, since it would
// depend on the working directory, and the choice falls back to .local/share under HOME.
INSTANTIATE_TEST_SUITE_P(
    Environments, DataFolderChoiceTest,
    ::testing::Values(DataFolderCase{"XdgFirst",
                                     {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
                                     "/xdg/inkvale",
                                     "/xdg/inkvale-cloud"},
                      DataFolderCase{"HomeWithoutXdg",
                                     {{"HOME", "/home/p"}},
                                     "/home/p/.local/share/inkvale",
                                     "/home/p/.local/share/inkvale-cloud"},
                      DataFolderCase{"EmptyXdgIgnored",
                                     {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
                                     "/home/p/.local/share/inkvale",
                                     "/home/p/.local/share/inkvale-cloud"},
                      DataFolderCase{"RelativeXdgIgnored",
                                     {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}},
                                     "/home/p/.local/share/inkvale",
                                     "/home/p/.local/share/inkvale-cloud"}),
    [](const ::testing::TestParamInfo<DataFolderCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in these suffixes and needs them
        // to be unique.
        return std::string(param.param.name);
    });

// A relative XDG_DATA_HOME without HOME leaves nothing to choose from. Each function then names
// its own option, so the user learns which argument settles it.
TEST(AppInfoTest, NoUsableEnvironmentAsksForDataDir) {
    try {
        AppInfo::defaultDataFolder(fakeEnvironment({{"XDG_DATA_HOME", "rel"}}));
        FAIL() << "no failure";
    } catch (const GameError& e) {
        EXPECT_THAT(e.what(), HasSubstr("--data-dir"));
    }
    try {
        AppInfo::defaultCloudFolder(fakeEnvironment({{"XDG_DATA_HOME", "rel"}}));
        FAIL() << "no failure";
    } catch (const GameError& e) {
        EXPECT_THAT(e.what(), HasSubstr("--cloud-dir"));
    }
}

// The folder may follow its option as the next argument or after an equals sign. Arguments that
// are not about folders, such as --headless and --script with its value, are passed over without
// an error.
TEST(AppInfoTest, ArgumentsChooseTheFoldersAndTheRestDefaults) {
    const auto environment = fakeEnvironment({{"HOME", "/home/p"}});
    const AppInfo given =
        AppInfo::fromArguments({"inkvale", "--headless", "--data-dir", "/tmp/save",
                                "--content=/authors/content", "--script", "s.txt"},
                               environment);
    EXPECT_EQ(given.dataFolderPath(), fs::path("/tmp/save"));
    EXPECT_EQ(given.contentFolder(), fs::path("/authors/content"));

    const AppInfo defaults = AppInfo::fromArguments({"inkvale", "--data-dir=/d"}, environment);
    EXPECT_EQ(defaults.dataFolderPath(), fs::path("/d"));
    // Without --content the folder is the build's INKVALE_CONTENT_DIR; HOME has no part in it.
    EXPECT_EQ(defaults.contentFolder(), fs::path(INKVALE_CONTENT_DIR));

    // With no option given, the data folder follows the same HOME rule as defaultDataFolder.
    const AppInfo none = AppInfo::fromArguments({"inkvale"}, environment);
    EXPECT_EQ(none.dataFolderPath(), fs::path("/home/p/.local/share/inkvale"));
}

TEST(AppInfoTest, AnOptionWithoutItsFolderIsRefused) {
    const auto environment = fakeEnvironment({{"HOME", "/home/p"}});
    // Covers an option that ends the list and one with nothing after its equals sign; neither may
    // fall back quietly to the default folder.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"inkvale", "--data-dir"},
          std::vector<std::string>{"inkvale", "--content="},
          std::vector<std::string>{"inkvale", "--data-dir", ""}}) {
        try {
            AppInfo::fromArguments(arguments, environment);
            ADD_FAILURE() << "no failure for " << arguments.back();
        } catch (const GameError& e) {
            EXPECT_THAT(e.what(), HasSubstr("needs a folder"));
        }
    }
}

TEST(AppInfoTest, TheDataFolderIsCreatedOnFirstUse) {
    TemporaryFolder temporary;
    // The parent "deep" does not exist either, so creating the folder has to make the whole chain.
    const fs::path folder = temporary.path() / "deep" / "inkvale";
    AppInfo info(folder, std::nullopt);
    EXPECT_FALSE(fs::exists(folder));  // choosing it creates nothing
    // This call creates the folder; dataFolderPath() serves callers that only want the path.
    EXPECT_EQ(info.dataFolder(), folder);
    EXPECT_TRUE(fs::is_directory(folder));
}

// A regular file stands where a parent folder is needed, so creation fails whatever the user's
// permissions are.
TEST(AppInfoTest, AFolderThatCannotBeCreatedIsNamedInTheError) {
    TemporaryFolder temporary;
    const fs::path file = temporary.path() / "taken";
    // The temporary stream closes at the end of this statement, so the file is on disk before
    // dataFolder() runs.
    std::ofstream(file) << "not a folder";
    AppInfo info(file / "inkvale", std::nullopt);
    try {
        info.dataFolder();
        FAIL() << "no failure";
    } catch (const GameError& e) {
        EXPECT_THAT(e.what(), HasSubstr((file / "inkvale").string()));
    }
}

// Each process holds its own installed AppInfo. A nested process starts without one and does not
// see the outer one, which is current again after the block.
TEST(AppInfoTest, InstalledInfoIsReachedThroughTheProcess) {
    Process process;
    EXPECT_THROW(AppInfo::current(), GameError);
    AppInfo::install(AppInfo(fs::path("/save"), fs::path("/content")));
    EXPECT_EQ(AppInfo::current().contentFolder(), fs::path("/content"));
    {
        Process other;
        EXPECT_THROW(AppInfo::current(), GameError);
    }
    EXPECT_EQ(AppInfo::current().dataFolderPath(), fs::path("/save"));
}

}  // namespace
}  // namespace inkvale::test
