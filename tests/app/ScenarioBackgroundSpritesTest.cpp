/*
 * Checks which scenario picture the main screen shows, both by the sprite path set on the
 * BackgroundImage element and by the colour of a pixel in the rendered frame. The fixture
 * publishes two scenarios and loads the scene, while picture lookups run through
 * ScenarioBackgroundSprites and AssetLoader to an in-memory bundle that holds one green picture.
 * Each fixture test then calls GameControl::showScenario, and the bundle's read count tells a kept
 * picture from one loaded again. The last test runs outside the fixture, with GameServices over
 * the shipped content. Content path and scenario list are shared static state, set before the
 * scene loads.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameServices.h"
#include "HeadlessGame.h"
#include "ScenarioBackgroundSprites.h"
#include "catalogue/GameControl.h"
#include "catalogue/PathProvider.h"
#include "catalogue/Scenario.h"
#include "catalogue/ScenarioBackgrounds.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/MemoryContentFiles.h"
#include "platform/RecordingLogSink.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/log/RecordingErrorReports.h"
#include "platform/log/SimpleLogger.h"
#include "platform/resources/Resources.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "server/AssetLoader.h"
#include "server/TempContentFolder.h"
#include "support/FakeQuestServices.h"
#include "ui/MessageControl.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

constexpr std::string_view MALUTA = "МАЛЮТА";          // image "maluta"
constexpr std::string_view ONE_OF_US = "ОДИН ИЗ НАС";  // image "odin_iz_nas"
// Serves twice: as the bundle's key for the green picture and as the sprite path expected on the
// image once that picture is shown.
constexpr std::string_view MALUTA_FILE = "AssetBundles/scenariobackgroundimages/maluta.svg";

// A picture of one flat green, so the drawn frame tells it from any other.
constexpr std::string_view GREEN_PICTURE =
    R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="880" height="1100">)"
    R"(<rect width="880" height="1100" fill="#10C040"/></svg>)";

struct Rgb {
    int r;
    int g;
    int b;
};

// The shipped main scene over the shipped catalogue, headless with the real fonts and the
// real renderer, its scenario pictures bound as app/ binds them, to a bundle of one picture.
class ScenarioBackgroundSpritesTest : public ::testing::Test {
protected:
    // The members, and with them the picture source binding, already exist when this body runs, so
    // the scene loaded here finds its pictures through the test's bundle. The content path and the
    // scenario list are in place before the load.
    ScenarioBackgroundSpritesTest() {
        PathProvider::setStreamingAssetsPath(HeadlessGame::shippedContent());
        bundle.addFile(MALUTA_FILE, std::string(GREEN_PICTURE));
        game.host().useFontMetrics(metrics);
        capture.attach(game.host().loop());
        quests.files.texts[std::string(MALUTA)] = "<quests/>";
        quests.files.texts[std::string(ONE_OF_US)] = "<quests/>";
        LiveScenarios list;
        list.push_back(std::make_unique<Scenario>(std::string(MALUTA), 0));
        list.push_back(std::make_unique<Scenario>(std::string(ONE_OF_US), 0));
        GameControl::updateScenarios(std::move(list));
        PrefsControl::setPrefsLoaded(true);
        game.load("ScenarioScene");
        MessageControl::startMainScene();
        game.frames(1);
    }
    // Detaching here happens before any member is destroyed, while the game and the loop that the
    // capture was attached to still exist.
    ~ScenarioBackgroundSpritesTest() override { capture.detach(); }

    [[nodiscard]] Element& background() const {
        return game.host().require("BackgroundImage", true);
    }
    // The middle of the scenario picture as drawn.
    [[nodiscard]] Rgb drawnPicture() {
        game.frames(1);
        capture.render();
        const Rect rect = background().rect();
        // The rectangle counts y upwards and the capture counts rows downwards, so y is flipped
        // within 1920 rows: a centre at y 1200 is read from row 719.
        const std::uint32_t argb =
            capture.pixel(static_cast<int>(rect.x + rect.width / 2.0F),
                          1919 - static_cast<int>(rect.y + rect.height / 2.0F));
        // The pixel is packed as ARGB, eight bits each: 0xFF10C040 splits into red 16, green 192
        // and blue 64.
        return {static_cast<int>((argb >> 16U) & 0xFFU), static_cast<int>((argb >> 8U) & 0xFFU),
                static_cast<int>(argb & 0xFFU)};
    }
    // The bounds leave room around the picture's own 16, 192, 64, so small rendering differences
    // still count as green.
    static bool isGreen(Rgb c) { return c.g > 150 && c.r < 60 && c.b < 100; }

    // Declaration order matters: the capture is built from the game's scenes, the metrics and the
    // decoder, and the sprites from the loader over the bundle. Destruction runs in reverse, so
    // the source binding, whose lambda uses sprites, ends first.
    HeadlessGame game;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    TtfFontMetrics metrics;
    SdlImageDecoder decoder;
    SoftwareFrameCapture capture{game.host().scenes(), metrics, decoder};
    MemoryContentFiles bundle;
    AssetLoader assets{bundle};
    ScenarioBackgroundSprites sprites{assets};
    ScenarioBackgrounds::SourceBinding source{
        [this](std::string_view image) { return sprites.spritePath(image); }};
    // Both scenarios have their quest files, so neither is tinted as coming soon.
    FakeQuestServices quests;
};

TEST_F(ScenarioBackgroundSpritesTest, TheMainScreenDrawsTheBundlesPictureOrElseThePlaceholder) {
    GameControl::showScenario(MALUTA);
    EXPECT_EQ(background().get<Image>()->sprite, MALUTA_FILE);
    EXPECT_TRUE(isGreen(drawnPicture())) << "the bundle's picture is drawn";

    GameControl::showScenario(ONE_OF_US);
    EXPECT_EQ(background().get<Image>()->sprite, ScenarioBackgrounds::PLACEHOLDER_SPRITE);
    EXPECT_FALSE(isGreen(drawnPicture())) << "the previous scenario's picture is gone";
    const auto& reports = SimpleLogger::defaultErrorReports().reports();
    // Exactly one report: the picture that was found adds none, and the missing one is reported
    // once although a frame was drawn since.
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_THAT(reports[0].parameters.at("message"),
                HasSubstr("\"odin_iz_nas\" of scenario ОДИН ИЗ НАС"));
    ASSERT_FALSE(log.errorLines().empty());
    EXPECT_THAT(log.errorLines().back(),
                HasSubstr("\"odin_iz_nas.svg\" or \"odin_iz_nas.png\" not found "
                          "in asset bundle \"scenariobackgroundimages\""))
        << "the log says where the picture was looked for";

    GameControl::showScenario(MALUTA);
    EXPECT_TRUE(isGreen(drawnPicture()));
    EXPECT_EQ(bundle.reads(MALUTA_FILE), 1) << "a picture is read once";
}

// Binding the resources again forgets what they were given: the picture is read and given
// again rather than asked for under a path nothing serves.
TEST_F(ScenarioBackgroundSpritesTest, APictureIsGivenAgainAfterTheResourcesAreBoundAgain) {
    GameControl::showScenario(MALUTA);
    // This bind comes after the first read, so the two reads expected below are one before it and
    // one after it.
    Resources::current().bind(game.host().contentFiles());
    // Showing the other scenario in between makes the next call a real change of scenario.
    GameControl::showScenario(ONE_OF_US);
    GameControl::showScenario(MALUTA);

    EXPECT_TRUE(Resources::current().hasProvidedSprite(MALUTA_FILE));
    EXPECT_TRUE(isGreen(drawnPicture()));
    EXPECT_EQ(bundle.reads(MALUTA_FILE), 2);
}

// The game's own services bind the shipped bundle: "КАПИТАН КЛАРК" shows its own picture.
TEST(ScenarioBackgroundsOfTheGame, TheServicesShowTheShippedBundlesPictures) {
    HeadlessGame game;
    RecordingLogSink log;
    const Binding<LogSink> logBinding{log};
    PathProvider::setStreamingAssetsPath(HeadlessGame::shippedContent());
    const TempContentFolder data;
    const GameServices services(game.host(), data.root(), {});
    LiveScenarios list;
    list.push_back(std::make_unique<Scenario>("КАПИТАН КЛАРК", 0));
    GameControl::updateScenarios(std::move(list));
    game.load("ScenarioScene");
    // Picks the scenario by its index; the list holds just one.
    GameControl::showScenario(0);

    const std::string& sprite = game.host().require("BackgroundImage").get<Image>()->sprite;
    EXPECT_EQ(sprite, "AssetBundles/scenariobackgroundimages/capitan_clark.svg");
    // Looks at the bytes behind the path as well, since a right name alone would not prove that
    // the picture was provided.
    EXPECT_THAT(Resources::current().sprite(sprite).bytes, HasSubstr("<svg"));
    EXPECT_TRUE(SimpleLogger::defaultErrorReports().reports().empty());
}

}  // namespace
}  // namespace inkvale::test
