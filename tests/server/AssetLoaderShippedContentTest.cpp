/*
 * Runs the asset loader against the content folder named by INKVALE_CONTENT_DIR and against small
 * faulty quest files held in memory. In the catalogue tests a Binding makes the loader the current
 * QuestFileSource, and the MiniQuestCatalog singleton then pulls its quest text through it: quest
 * name to owning scenario, scenario to file name, file to parsed quest. Failures are read back
 * from the recorded log and error reports. The process has to exist before the bindings and
 * services built on it.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalogue/PathProvider.h"
#include "platform/Binding.h"
#include "platform/DiskContentFiles.h"
#include "platform/GameError.h"
#include "platform/MemoryContentFiles.h"
#include "platform/Process.h"
#include "quest_engine/IMiniQuest.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/MiniStep.h"
#include "server/AssetLoader.h"
#include "support/FakeQuestServices.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr std::string_view SCENARIO = "ТЕСТОВЫЕ КВЕСТЫ";

// Reads the file without going through the loader, so the tests have something independent to
// compare with. Binary mode keeps line endings as they are on disk. A file that can't be opened
// gives an empty string, not an error.
std::string shippedBytes(std::string_view relative) {
    std::ifstream in(std::filesystem::path(INKVALE_CONTENT_DIR) / relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The shipped test quests read from content/ by the loader and built by the real catalogue;
// every other quest engine service is a fake.
class AssetLoaderShippedContentTest : public GameProcessTest {
protected:
    AssetLoaderShippedContentTest() {
        // The catalogue is asked for quests by name, and this table tells it which scenario's file
        // to load. The third quest belongs to a scenario whose file name resolves but has no file
        // behind it.
        services.lookup.owners["test1"] = std::string(SCENARIO);
        services.lookup.owners["test2"] = std::string(SCENARIO);
        services.lookup.owners["сирота"] = "БЕЗ ФАЙЛА";
    }

    FakeQuestServices services;
    // Declaration order matters from here on: the loader uses the content and the binding uses the
    // loader, so reverse destruction ends the binding first and the content last.
    DiskContentFiles content{INKVALE_CONTENT_DIR};
    AssetLoader loader{content, [](std::string_view scenario) -> std::string {
                           if (scenario == SCENARIO) {
                               return "TEST_QUESTS";
                           }
                           if (scenario == "БЕЗ ФАЙЛА") {
                               return "NO_SUCH_FILE";
                           }
                           // Any other scenario fails here, so a wrong owner in the lookup can't
                           // pass as a missing file.
                           throw GameError("No scenario named " + std::string(scenario));
                       }};
    // Over the fake quest files.
    Binding<QuestFileSource> loaderBinding{loader};
};

TEST_F(AssetLoaderShippedContentTest, LoadsTheShippedFileByteForByte) {
    const std::string expected = shippedBytes("AssetBundles/quests/TEST_QUESTS.xml");
    // An unreadable file would have come back empty, so the test stops here instead of comparing
    // with nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(loader.loadQuest(SCENARIO), expected);
}

TEST_F(AssetLoaderShippedContentTest, TheCatalogueBuildsTheTestQuestsFromTheBundle) {
    MiniQuestCatalog& catalog = MiniQuestCatalog::instance();
    std::vector<std::string> names;
    for (const auto& quest : catalog.getQuests(SCENARIO)) {
        names.push_back(quest->name());
    }
    EXPECT_THAT(names, ElementsAre("test1", "test2"));
    EXPECT_EQ(catalog.getQuest("test2").getStartStep().id, 0);
    EXPECT_TRUE(catalog.getSuccessfulEndsOfQuest("test1").has_value());
    // An empty read list proves the loader's binding took the place of the fake quest files from
    // FakeQuestServices.
    EXPECT_TRUE(services.files.reads.empty()) << "the fake file source was asked";
    EXPECT_TRUE(reports().reports().empty());
}

TEST_F(AssetLoaderShippedContentTest, AMissingQuestFileIsTheCataloguesCriticalError) {
    try {
        (void)MiniQuestCatalog::instance().getQuest("сирота");
        ADD_FAILURE() << "built a quest from a missing file";
    } catch (const GameError& failure) {
        // The caller gets only the catalogue's general message; the detail about the missing
        // resource goes to the error report checked below.
        EXPECT_EQ(std::string(failure.what()), MiniQuestCatalog::LOAD_FAILED);
    }
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports()[0].eventName, "critical_error");
    EXPECT_THAT(reports().reports()[0].parameters.at("error_message"),
                HasSubstr("resource \"NO_SUCH_FILE.xml\" not found in asset bundle \"quests\""));
}

// A quest file with a fault, read through the loader as the game reads it: the logged error
// and its report name the file under the content folder and the line, as questlint does.
TEST(AssetLoaderQuestFaultTest, TheGamesLogNamesTheFileAndLineOfAFault) {
    struct Case {
        const char* name;
        std::string xml;
        std::string where;
    };
    const Case cases[] = {
        {"malformed XML", "<quests>\n  <quest name=\"Сирота\">\n</quests>\n",
         "AssetBundles/quests/BROKEN.xml:3: Malformed XML: "},
        {"goto to a missing step",
         "<quests>\n  <quest name=\"Сирота\"><screens>\n    <step id=\"0\">\n"
         "      <answer id=\"1\"><text>Туда</text>\n        <goto>7</goto></answer>\n"
         "    </step>\n  </screens></quest>\n</quests>\n",
         "AssetBundles/quests/BROKEN.xml:5: Trying to find 7 element in step 0 in quest Сирота"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own process, so the catalogue loads afresh and the counts of exactly
        // one error line and one report hold for the second case too.
        const Process process;
        RecordingLogSink log;
        const Binding<LogSink> logBinding(log);
        FakeQuestServices services;
        services.lookup.owners["Сирота"] = "СЛОМАННЫЙ";
        MemoryContentFiles files;
        files.addFile("AssetBundles/quests/BROKEN.xml", c.xml);
        AssetLoader loader(files, [](std::string_view) { return std::string("BROKEN"); });
        const Binding<QuestFileSource> loaderBinding(loader);

        EXPECT_THROW((void)MiniQuestCatalog::instance().getQuest("Сирота"), GameError);
        ASSERT_EQ(log.errorLines().size(), 1U);
        EXPECT_THAT(log.errorLines()[0], HasSubstr("Ошибка загрузки квестов " + c.where));
        const RecordingErrorReports& reports = SimpleLogger::defaultErrorReports();
        ASSERT_EQ(reports.reports().size(), 1U);
        EXPECT_THAT(reports.reports()[0].parameters.at("error_message"), HasSubstr(c.where));
    }
}

// The loader as app/ makes it: file names from the real catalogue tables.
TEST(AssetLoaderCatalogueNamesTest, FindsTheTestQuestsThroughTheCatalogue) {
    const Process process;
    // The path must be set before the content files are made, because they take their root from it
    // on the next line.
    PathProvider::setStreamingAssetsPath(INKVALE_CONTENT_DIR);
    const DiskContentFiles content(PathProvider::streamingAssetsPath());
    AssetLoader loader(content);
    EXPECT_EQ(loader.loadQuest(SCENARIO), shippedBytes("AssetBundles/quests/TEST_QUESTS.xml"));
    EXPECT_THROW((void)loader.loadQuest("НЕТ ТАКОГО СЦЕНАРИЯ"), GameError);
}

}  // namespace
}  // namespace inkvale::test
