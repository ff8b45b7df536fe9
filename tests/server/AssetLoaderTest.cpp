/*
 * Checks how the asset loader turns a scenario or image name into a file of a bundle, which is a
 * folder under AssetBundles. The first group runs each test twice, over content in memory and over
 * a temporary folder on disk, and compares results and exact error messages. The second group uses
 * in-memory files that count directory checks, listings and reads, to pin down what the loader
 * remembers between calls. The loader refers to the content rather than copying it, so tests can
 * add files after it is built.
 */
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempContentFolder.h"
#include "platform/DiskContentFiles.h"
#include "platform/GameError.h"
#include "platform/MemoryContentFiles.h"
#include "server/AssetLoader.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

// A bundle's name in the error messages is the last part of its folder path, here "quests".
constexpr std::string_view QUESTS = "AssetBundles/quests";
constexpr std::string_view IMAGES = "AssetBundles/scenariobackgroundimages";

std::string under(std::string_view folder, std::string_view name) {
    return std::string(folder) + "/" + std::string(name);
}

// Scenario display names to file names; an unknown scenario fails as the catalogue would.
AssetLoader::FileNameResolver resolverOf(std::map<std::string, std::string, std::less<>> names) {
    // The map moves into the closure, so the resolver owns its names and can outlive this call.
    // The transparent std::less<> lets find take the string_view without building a std::string.
    return [names = std::move(names)](std::string_view scenario) {
        const auto it = names.find(scenario);
        if (it == names.end()) {
            throw GameError("No scenario named " + std::string(scenario));
        }
        return it->second;
    };
}

// Runs the body and returns the message of the GameError it throws. If nothing is thrown, the test
// is marked failed and the empty result also fails the caller's comparison. Other exception types
// are not caught here.
template <class Body>
std::string failureMessage(Body&& body) {
    try {
        body();
    } catch (const GameError& failure) {
        return failure.what();
    }
    ADD_FAILURE() << "no GameError";
    return {};
}

// The content the loader reads, in memory or in a temporary folder on disk.
class ContentBackend {
public:
    // Virtual because the fixture deletes the backend through a pointer to this base.
    virtual ~ContentBackend() = default;
    virtual void addFile(std::string_view path, std::string_view bytes) = 0;
    virtual void addDirectory(std::string_view path) = 0;
    [[nodiscard]] virtual const ContentFiles& files() const = 0;
};

class MemoryBackend final : public ContentBackend {
public:
    void addFile(std::string_view path, std::string_view bytes) override {
        memory.addFile(path, std::string(bytes));
    }
    void addDirectory(std::string_view path) override { memory.addDirectory(path); }
    [[nodiscard]] const ContentFiles& files() const override { return memory; }
    MemoryContentFiles memory;
};

class DiskBackend final : public ContentBackend {
public:
    // Bytes are passed on unchanged, so both backends hold the same content for the same calls.
    void addFile(std::string_view path, std::string_view bytes) override {
        folder.addFile(path, bytes);
    }
    void addDirectory(std::string_view path) override { folder.addDirectory(path); }
    [[nodiscard]] const ContentFiles& files() const override { return disk; }
    // Has to be declared before disk, whose initialiser asks it for the root folder.
    TempContentFolder folder;
    DiskContentFiles disk{folder.root()};
};

// Holds a factory instead of a ready backend, so each test starts with empty content and files
// added by one can't reach another.
struct Backend {
    std::string name;
    std::function<std::unique_ptr<ContentBackend>()> make;
};

// Names the backend in a failing case instead of dumping its bytes.
void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

class AssetLoaderTest : public ::testing::TestWithParam<Backend> {
protected:
    // Must come before loader, which is built from content->files() and keeps using it.
    std::unique_ptr<ContentBackend> content = GetParam().make();
    // In the second file name the bytes D0 A1 are the UTF-8 form of Cyrillic С, which looks like
    // the Latin C in the third. The H after them is not a hex digit, so the escape ends at A1.
    // "../secret" and "LOST" are names that resolve without a matching file in the bundle.
    AssetLoader loader{content->files(), resolverOf({
                                             {"ТЕСТОВЫЕ КВЕСТЫ", "TEST_QUESTS"},
                                             {"ДАНВЕН. НАЧАЛО", "DANVEN_NA\xD0\xA1HALO"},
                                             {"ЛАТИНСКИЙ ДВОЙНИК", "DANVEN_NACHALO"},
                                             {"БЕГЛЕЦ", "../secret"},
                                             {"ПРОПАВШИЙ", "LOST"},
                                         })};
};

TEST_P(AssetLoaderTest, LoadsTheScenarioQuestFileText) {
    content->addFile(under(QUESTS, "TEST_QUESTS.xml"), "<quests>тест</quests>");
    // A second file in the bundle shows that the name decides which one is returned.
    content->addFile(under(QUESTS, "OTHER.xml"), "<quests/>");
    EXPECT_EQ(loader.loadQuest("ТЕСТОВЫЕ КВЕСТЫ"), "<quests>тест</quests>");
    EXPECT_EQ(loader.questFileText("ТЕСТОВЫЕ КВЕСТЫ"), "<quests>тест</quests>");
}

TEST_P(AssetLoaderTest, TellsCyrillicFromLatinLettersInFileNames) {
    // Both files exist at once, so a lookup that confused the two letters would return the wrong
    // text rather than fail.
    content->addFile(under(QUESTS, "DANVEN_NA\xD0\xA1HALO.xml"), "cyrillic");
    content->addFile(under(QUESTS, "DANVEN_NACHALO.xml"), "latin");
    EXPECT_EQ(loader.loadQuest("ДАНВЕН. НАЧАЛО"), "cyrillic");
    EXPECT_EQ(loader.loadQuest("ЛАТИНСКИЙ ДВОЙНИК"), "latin");
}

TEST_P(AssetLoaderTest, MissingBundleFailsAndIsTriedAgainOnTheNextCall) {
    // Only the parent folder exists, so the failure comes from opening the bundle and not from
    // looking up a file in it.
    content->addDirectory("AssetBundles");
    EXPECT_EQ(failureMessage([&] { (void)loader.loadQuest("ТЕСТОВЫЕ КВЕСТЫ"); }),
              "Can't load quest file \"TEST_QUESTS.xml\" of scenario \"ТЕСТОВЫЕ КВЕСТЫ\": "
              "asset bundle \"quests\" can't be opened: folder \"AssetBundles/quests\" not found");
    EXPECT_EQ(failureMessage([&] { (void)loader.loadScenarioBackgroundAsset("sea"); }),
              "Can't load scenario background image \"sea\": asset bundle "
              "\"scenariobackgroundimages\" can't be opened: folder "
              "\"AssetBundles/scenariobackgroundimages\" not found");

    // Adding a file also creates its bundle folder. The same loader then succeeds, which shows
    // that it kept no memory of the failed opening.
    content->addFile(under(QUESTS, "TEST_QUESTS.xml"), "<quests/>");
    content->addFile(under(IMAGES, "sea.png"), "png");
    EXPECT_EQ(loader.loadQuest("ТЕСТОВЫЕ КВЕСТЫ"), "<quests/>");
    EXPECT_EQ(loader.loadScenarioBackgroundAsset("sea").bytes, "png");
}

TEST_P(AssetLoaderTest, MissingResourceFailsNamingItAndTheBundle) {
    content->addFile(under(QUESTS, "TEST_QUESTS.xml"), "<quests/>");
    // The scenario is known and resolves to "LOST"; the loader appends ".xml" and only then finds
    // that the bundle has no such file. The message carries the scenario, the file, the bundle and
    // its folder.
    EXPECT_EQ(failureMessage([&] { (void)loader.loadQuest("ПРОПАВШИЙ"); }),
              "Can't load quest file \"LOST.xml\" of scenario \"ПРОПАВШИЙ\": resource "
              "\"LOST.xml\" not found in asset bundle \"quests\" (folder \"AssetBundles/quests\")");
    // The open bundle still serves what it has.
    EXPECT_EQ(loader.loadQuest("ТЕСТОВЫЕ КВЕСТЫ"), "<quests/>");
}

// A file name from data is looked up in the bundle's own listing, so it cannot name a file
// elsewhere in the content, even one that exists.
TEST_P(AssetLoaderTest, NamesThatLeaveTheBundleAreNotFound) {
    // Joined to the bundle folder as a plain path, "../secret.xml" would lead to exactly this
    // file, so the lookup has to fail because of the name and not because nothing is there.
    content->addFile("AssetBundles/secret.xml", "secret");
    content->addFile(under(QUESTS, "TEST_QUESTS.xml"), "<quests/>");
    content->addFile(under(QUESTS, "x.svg"), "<svg/>");
    // Gives the images bundle a folder to open, so the second failure is about the name
    // "../quests/x". As a path that name would reach the x.svg added above.
    content->addFile(under(IMAGES, "sky.svg"), "<svg/>");
    EXPECT_THAT(failureMessage([&] { (void)loader.loadQuest("БЕГЛЕЦ"); }),
                HasSubstr("resource \"../secret.xml\" not found in asset bundle \"quests\""));
    EXPECT_THAT(failureMessage([&] { (void)loader.loadScenarioBackgroundAsset("../quests/x"); }),
                HasSubstr("not found in asset bundle \"scenariobackgroundimages\""));
}

TEST_P(AssetLoaderTest, UnknownScenarioFailsInTheNameLookup) {
    content->addFile(under(QUESTS, "TEST_QUESTS.xml"), "<quests/>");
    // The message is the resolver's own, with no "Can't load quest file" in front: the loader lets
    // this error through unwrapped.
    EXPECT_EQ(failureMessage([&] { (void)loader.loadQuest("НЕТ ТАКОГО"); }),
              "No scenario named НЕТ ТАКОГО");
}

TEST_P(AssetLoaderTest, BackgroundImagePrefersSvgThenPng) {
    // sea has both formats and must come back as svg. forest has no svg, so png is next, and its
    // jpg is not considered.
    content->addFile(under(IMAGES, "sea.svg"), "<svg/>");
    content->addFile(under(IMAGES, "sea.png"), "png-sea");
    content->addFile(under(IMAGES, "forest.png"), "png-forest");
    content->addFile(under(IMAGES, "forest.jpg"), "jpg-forest");

    const AssetLoader::ImageAsset sea = loader.loadScenarioBackgroundAsset("sea");
    EXPECT_EQ(sea.path, "AssetBundles/scenariobackgroundimages/sea.svg");
    EXPECT_EQ(sea.bytes, "<svg/>");
    const AssetLoader::ImageAsset forest = loader.loadScenarioBackgroundAsset("forest");
    EXPECT_EQ(forest.path, "AssetBundles/scenariobackgroundimages/forest.png");
    EXPECT_EQ(forest.bytes, "png-forest");
    // The same bytes read back through the path the drawing layer gets.
    EXPECT_EQ(content->files().readFile(forest.path), "png-forest");

    // With neither format present, the message lists both names in the order they are tried.
    EXPECT_EQ(failureMessage([&] { (void)loader.loadScenarioBackgroundAsset("desert"); }),
              "Can't load scenario background image \"desert\": resource \"desert.svg\" or "
              "\"desert.png\" not found in asset bundle \"scenariobackgroundimages\" (folder "
              "\"AssetBundles/scenariobackgroundimages\")");
}

// The screens ask before they offer a scenario's quests; a story whose file is not shipped
// is no error, only a story not there yet.
TEST_P(AssetLoaderTest, TellsWhetherAScenariosQuestFileIsShippedWithoutReadingIt) {
    // loadQuest throws in this state, while the question is simply answered with false. The answer
    // isn't kept either: once the folder exists, the next call finds the file.
    EXPECT_FALSE(loader.hasQuestFile("ТЕСТОВЫЕ КВЕСТЫ")) << "no bundle folder: no quest file";
    // The files are all added before the next question, because a bundle is listed once when it
    // opens and later lookups use that listing.
    content->addFile(under(QUESTS, "TEST_QUESTS.xml"), "<quests/>");
    content->addFile(under(QUESTS, "DANVEN_NACHALO.xml"), "latin");
    content->addFile("AssetBundles/secret.xml", "secret");

    EXPECT_TRUE(loader.hasQuestFile("ТЕСТОВЫЕ КВЕСТЫ"));
    EXPECT_FALSE(loader.hasQuestFile("ПРОПАВШИЙ"));
    EXPECT_FALSE(loader.hasQuestFile("ДАНВЕН. НАЧАЛО")) << "a Cyrillic С is not a Latin C";
    EXPECT_TRUE(loader.hasQuestFile("ЛАТИНСКИЙ ДВОЙНИК"));
    EXPECT_FALSE(loader.hasQuestFile("БЕГЛЕЦ")) << "only the bundle's own files count";
    // A missing file means false, but an unknown scenario is still an error.
    EXPECT_EQ(failureMessage([&] { (void)loader.hasQuestFile("НЕТ ТАКОГО"); }),
              "No scenario named НЕТ ТАКОГО");
}

// Runs each TEST_P above once per backend. The last argument supplies the suffix of the test
// names, which must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Backends, AssetLoaderTest,
    ::testing::Values(Backend{"Memory", [] { return std::make_unique<MemoryBackend>(); }},
                      Backend{"Disk", [] { return std::make_unique<DiskBackend>(); }}),
    [](const ::testing::TestParamInfo<Backend>& backend) { return backend.param.name; });

// Counting what the loader asks of the content files.
class AssetLoaderBundleTest : public ::testing::Test {
protected:
    // Kept as the concrete type, because the tests read its counters. It stands before loader,
    // which refers to it.
    MemoryContentFiles files;
    // The scenario names are Cyrillic letters and the file names Latin ones, so a loader that
    // skipped the resolver would find nothing.
    AssetLoader loader{files, resolverOf({{"А", "A"}, {"Б", "B"}})};
};

TEST_F(AssetLoaderBundleTest, OpensEachBundleOnceAndReadsEachRequest) {
    files.addFile(under(QUESTS, "A.xml"), "a");
    files.addFile(under(QUESTS, "B.xml"), "b");
    files.addFile(under(IMAGES, "sky.svg"), "sky");

    EXPECT_EQ(loader.loadQuest("А"), "a");
    EXPECT_EQ(loader.loadQuest("Б"), "b");
    EXPECT_EQ(loader.loadQuest("А"), "a");
    // Three loads cost one directory check and one listing. Reads follow the requests instead, two
    // for A.xml and one for B.xml, so file contents are not cached.
    EXPECT_EQ(files.directoryChecks(QUESTS), 1);
    EXPECT_EQ(files.listings(QUESTS), 1);
    EXPECT_EQ(files.reads(under(QUESTS, "A.xml")), 2);
    EXPECT_EQ(files.reads(under(QUESTS, "B.xml")), 1);
    // The images bundle is its own, opened when first asked for.
    EXPECT_EQ(files.listings(IMAGES), 0);

    (void)loader.loadScenarioBackgroundAsset("sky");
    (void)loader.loadScenarioBackgroundAsset("sky");
    EXPECT_EQ(files.directoryChecks(IMAGES), 1);
    EXPECT_EQ(files.listings(IMAGES), 1);
    EXPECT_EQ(files.reads(under(IMAGES, "sky.svg")), 2);
    // Opening the images bundle and loading from it leaves the quests bundle as it was, still
    // listed once.
    EXPECT_EQ(files.listings(QUESTS), 1);
}

TEST_F(AssetLoaderBundleTest, MissingResourceDoesNotReopenTheBundleOrReadAnything) {
    files.addFile(under(QUESTS, "A.xml"), "a");
    EXPECT_THROW((void)loader.loadQuest("Б"), GameError);
    // The repeated failure is answered from the listing already held, hence one listing for two
    // calls and no attempt to read B.xml.
    EXPECT_THROW((void)loader.loadQuest("Б"), GameError);
    EXPECT_EQ(files.listings(QUESTS), 1);
    EXPECT_EQ(files.reads(under(QUESTS, "B.xml")), 0);
}

TEST_F(AssetLoaderBundleTest, FailedOpenKeepsNothingAndRetries) {
    EXPECT_THROW((void)loader.loadQuest("А"), GameError);
    EXPECT_THROW((void)loader.loadQuest("А"), GameError);
    // Each failed call checks for the folder again, giving two checks, and stops before listing
    // it.
    EXPECT_EQ(files.directoryChecks(QUESTS), 2);
    EXPECT_EQ(files.listings(QUESTS), 0);

    files.addFile(under(QUESTS, "A.xml"), "a");
    EXPECT_EQ(loader.loadQuest("А"), "a");
    EXPECT_EQ(loader.loadQuest("А"), "a");
    // The third call makes the third check, finds the folder and lists it. The fourth works from
    // the open bundle and adds to neither count.
    EXPECT_EQ(files.directoryChecks(QUESTS), 3);
    EXPECT_EQ(files.listings(QUESTS), 1);
}

TEST_F(AssetLoaderBundleTest, AskingForAQuestFileListsTheBundleOnceAndReadsNothing) {
    files.addFile(under(QUESTS, "A.xml"), "a");
    // This first question opens the bundle; the second question and the load after it share that
    // one listing.
    EXPECT_TRUE(loader.hasQuestFile("А"));
    EXPECT_FALSE(loader.hasQuestFile("Б"));
    EXPECT_EQ(loader.loadQuest("А"), "a");
    EXPECT_EQ(files.listings(QUESTS), 1);
    EXPECT_EQ(files.reads(under(QUESTS, "A.xml")), 1) << "only the load reads the file";
}

// A file that is listed but cannot be read fails naming the resource, with the content
// files' own failure as its cause.
TEST(AssetLoaderReadFailureTest, UnreadableListedFileFailsWithItsCause) {
    TempContentFolder folder;
    // The directory's name appears in the bundle's listing, so the lookup succeeds and the failure
    // comes only when its bytes are read.
    folder.addDirectory(under(QUESTS, "A.xml"));  // a folder where the file should be
    const DiskContentFiles files(folder.root());
    AssetLoader loader(files, resolverOf({{"А", "A"}}));
    try {
        (void)loader.loadQuest("А");
        ADD_FAILURE() << "read a folder as a quest file";
    } catch (const GameError& failure) {
        // Matched as a part of the message up to the final colon, since the text after it comes
        // from the content files' own failure.
        EXPECT_THAT(failure.what(),
                    HasSubstr("Can't load quest file \"A.xml\" of scenario \"А\": resource "
                              "\"A.xml\" of asset bundle \"quests\" can't be read: "));
        EXPECT_TRUE(failure.cause());
    }
}

}  // namespace
}  // namespace inkvale::test
