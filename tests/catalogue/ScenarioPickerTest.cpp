/*
 * Builds the scenario picker inside a headless game and checks what it holds, how it reacts to
 * taps and the wheel, and how it is drawn. In the fixture-based tests a scenario list goes to
 * GameControl first, the picker is then built from that list, and only after that is it opened,
 * scrolled or tapped through the input system. The picker's regions are reached through static
 * calls, so the lookup helpers search whatever the latest build left there. The broken-template
 * tests set up a small scene of their own, and the render tests add a software renderer whose
 * pixels are compared with colour thresholds.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "ScenarioBackgroundSprites.h"
#include "catalogue/GameControl.h"
#include "catalogue/GameStaticData.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/PathProvider.h"
#include "catalogue/Scenario.h"
#include "catalogue/ScenarioBackgrounds.h"
#include "catalogue/ScenarioElement.h"
#include "catalogue/ScenarioPickerControl.h"
#include "catalogue/ScenarioRegion.h"
#include "catalogue/ScenarioStageEnum.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/Color.h"
#include "platform/GameError.h"
#include "platform/RecordingLogSink.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "platform/log/RecordingErrorReports.h"
#include "platform/log/RecordingMessageBoxes.h"
#include "platform/log/SimpleLogger.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "quest_engine/QuestFileSource.h"
#include "server/AssetLoader.h"
#include "server/TempContentFolder.h"
#include "support/FakeQuestServices.h"
#include "ui/MessageControl.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The fixture catalogue's scenarios (tests/catalogue/fixtures), in list order.
constexpr std::string_view DARK_TIMES = "ТЕМНЫЕ ВРЕМЕНА";     // FANTASY, free, released
constexpr std::string_view ESCAPE = "ПРАВО НА ПОБЕГ 2";       // DRAMA, not released
constexpr std::string_view BLACK_SAND = "ЧЕРНЫИ ПЕСОК";       // FANTASTIC, a pass for 250
constexpr std::string_view FRONTIER = "КОСМИЧЕСКИЙ ФРОНТИР";  // FANTASTIC, free

// The picture colours of a playable scenario and of one that is coming soon. The second takes more
// from green and blue than from red, which is what the pixel test at the end measures.
const Color WHITE{1.0F, 1.0F, 1.0F, 1.0F};
const Color COMING_SOON{0.882F, 0.6745F, 0.6745F, 1.0F};

// The quest file of КОСМИЧЕСКИЙ ФРОНТИР, whose one chapter ends at its first step; the
// picker never reads the others', it only asks whether they are there.
constexpr std::string_view FRONTIER_QUEST = "Старт";
// The same text serves for each scenario. Its quest name has to equal FRONTIER_QUEST, the chapter
// that useScenarios adds, or the chapter and the file would not belong together.
std::string questFile() {
    return "<quests><quest name=\"Старт\"><description>Глава</description><screens>"
           "<step id=\"0\" end=\"true\"><text>Конец.</text><success>true</success></step>"
           "</screens></quest></quests>";
}

// The shipped main scene, headless with the real fonts and templates: the picker is built
// in its "ScenarioPickerPlaceholder", which the main screen's controller opens, closes and
// lets take taps only while open.
class ScenarioPickerTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the log binding and the fake quest
    // services exist by the time the scene loads. The content path, font metrics and loaded prefs
    // are likewise in place before the load.
    ScenarioPickerTest() {
        PathProvider::setStreamingAssetsPath(std::string(INKVALE_CATALOGUE_FIXTURES) + "/content");
        game.host().useFontMetrics(metrics);
        PrefsControl::setPrefsLoaded(true);
        game.load("ScenarioScene");
        MessageControl::startMainScene();
        game.frames(1);
    }

    // GameControl's list of these scenarios, each with a quest file unless left out (only
    // КОСМИЧЕСКИЙ ФРОНТИР has its chapter, for the one list a test opens).
    void useScenarios(const std::vector<std::string_view>& names,
                      const std::vector<std::string_view>& withoutQuestFile = {}) {
        // The order of the names matters: a scenario's place here is the index that
        // getCurrentScenarioIdx reports later. With four names, BLACK_SAND as the third gives 2.
        LiveScenarios list;
        for (const std::string_view name : names) {
            if (std::find(withoutQuestFile.begin(), withoutQuestFile.end(), name) ==
                withoutQuestFile.end()) {
                // Files are only added here, not removed. A second call in the same test keeps the
                // files of the first, so leaving a name out has an effect only if no earlier call
                // gave it a file.
                services.files.texts[std::string(name)] = questFile();
            }
            auto scenario = std::make_unique<Scenario>(std::string(name), 0);
            if (name == FRONTIER) {
                scenario->addQuest(1, std::string(FRONTIER_QUEST), 0, false, {}, "", std::nullopt,
                                   std::nullopt, std::nullopt);
            }
            list.push_back(std::move(scenario));
        }
        // The list is moved into GameControl, which owns the scenarios from here on; get them back
        // through getScenarios.
        GameControl::updateScenarios(std::move(list));
    }

    void buildPicker() {
        // Needs useScenarios first, since the picker is filled from the list GameControl holds at
        // this moment. A later change of the list calls for another build. The frame afterwards
        // runs before any test reads positions or children.
        ScenarioPickerControl::init(placeholder(), *GameControl::getScenarios());
        game.frames(1);
    }

    [[nodiscard]] Element& placeholder() const {
        return game.host().require(InterfaceControl::SCENARIO_PICKER_PLACEHOLDER, true);
    }
    [[nodiscard]] bool pickerOpen() const { return InterfaceControl::isScenarioPickerOpened(); }
    // As the player opens it: the main screen's picker button.
    void openPicker() {
        game.tap(InterfaceControl::BUTTON_SCENARIO_PICKER);
        // A failed ASSERT in a helper leaves the helper, not the test that called it, so the
        // test's later steps still run and may fail in turn.
        ASSERT_TRUE(pickerOpen());
    }

    // The picker's element of that scenario.
    static ScenarioElement& thumbnail(std::string_view scenario) {
        // Searches the regions of the latest build, so a returned reference must not be kept
        // across another buildPicker. A scenario without a thumbnail throws instead of giving
        // null, which the rebuild test uses to show that old thumbnails are gone.
        for (const auto& region : ScenarioPickerControl::regions()) {
            for (const auto& element : region->elements()) {
                if (element->scenarioName() == scenario) {
                    return *element;
                }
            }
        }
        throw GameError("No thumbnail of " + std::string(scenario) + " in the picker");
    }
    static Element& part(std::string_view scenario, std::string_view path) {
        // The path is relative to the thumbnail's own root element, for example
        // ScenarioElement::IMAGE, so equal part names in other thumbnails do not get mixed up.
        Element* found = thumbnail(scenario).instance()->findPath(path);
        if (found == nullptr) {
            throw GameError("The thumbnail of " + std::string(scenario) + " has no " +
                            std::string(path));
        }
        return *found;
    }

    // A tap on the element through the input system (see EngineHost::tap).
    void tap(Element& element) { game.host().tap(element); }
    void tap(std::string_view nameOrPath) { tap(game.host().require(nameOrPath)); }
    // Turns the wheel over the picker's list until the element is all in view.
    void scrollTo(const Element& element) {
        const Rect view = game.host().require(PICKER_PATH + "/ScrollView").rect();
        // Canvas y grows upward, so the element is still cut off below while its bottom edge is
        // lower than the view's. The rectangle is read again after each notch. The loop only
        // scrolls down, so an element above the view stays there, and it gives up after 100
        // notches without a failure, so a list that does not move cannot hang the test.
        for (int notch = 0; notch < 100 && element.rect().y < view.y; ++notch) {
            game.host().scroll(PICKER_PATH + "/ScrollView", -1.0F);
        }
    }
    // A player's tap at the element's centre, whatever is there to take it.
    void tapAt(const Element& element) {
        const Rect& rect = element.rect();
        // The centre is worked out once, before any frame runs, so press and release hit the same
        // point even if the layout moves in between. A rectangle at x 100 with width 40 is tapped
        // at x 120.
        const Vec2 centre{rect.x + rect.width / 2.0F, rect.y + rect.height / 2.0F};
        game.host().input().pointerDown(centre);
        game.frames(1);
        // The frame between press and release lets the game handle them as two separate events.
        game.host().input().pointerUp(centre);
        game.frames(1);
    }

    inline static const std::string PICKER_PATH =
        "CanvasMain/ScenarioPickerPlaceholder/ScenarioPicker";

    HeadlessGame game;
    RecordingLogSink log;
    // Refers to log, so it is declared after it and is destroyed before it.
    Binding<LogSink> logBinding{log};
    TtfFontMetrics metrics;
    // Its files are what useScenarios fills, and its record of reads shows whether a quest file's
    // text was fetched.
    FakeQuestServices services;
};

// --- The regions ------------------------------------------------------------------------

TEST_F(ScenarioPickerTest, OneRegionPerGenreInTheCataloguesOrderEmptyOnesIncluded) {
    useScenarios({DARK_TIMES, ESCAPE, BLACK_SAND, FRONTIER});
    buildPicker();

    const auto& regions = ScenarioPickerControl::regions();
    // Fatal on purpose: the loop below uses the region index to look into SCENARIO_GENRE, so the
    // sizes must agree first.
    ASSERT_EQ(regions.size(), GameStaticData::SCENARIO_GENRE.size());
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> contents;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const ScenarioRegion& region = *regions[i];
        EXPECT_EQ(region.genre(), GameStaticData::SCENARIO_GENRE.at(i).first);
        headers.push_back(
            region.instance()->findPath(ScenarioRegion::HEADER_TEXT)->get<Text>()->text);
        std::vector<std::string> names;
        for (const auto& element : region.elements()) {
            names.push_back(element->scenarioName());
            // Thumbnails hang directly under the region's body, not under a row or another element
            // in between.
            EXPECT_EQ(element->instance()->parent(),
                      region.instance()->findPath(ScenarioRegion::BODY));
        }
        // The region's element is named after its genre, so the genre's text serves as one step of
        // the path.
        EXPECT_EQ(game.isActive(PICKER_PATH + "/ScrollView/Viewport/Scroll/" +
                                std::string(toString(region.genre())) + "/TextEmpty"),
                  names.empty())
            << "an empty region says it is empty, one with scenarios does not";
        contents.push_back(names);
    }
    EXPECT_THAT(headers, ElementsAre("Приключения", "Боевик, Детектив", "Исторические", "Фэнтези",
                                     "Фантастика", "Ужасы, Мистика", "Другое"));
    // One inner list for each genre, in the order of the headers above. The drama is second, the
    // fantasy fourth, and the two FANTASTIC scenarios share the fifth in their list order; the
    // other four are empty.
    EXPECT_THAT(contents, ElementsAre(ElementsAre(), ElementsAre(std::string(ESCAPE)),
                                      ElementsAre(), ElementsAre(std::string(DARK_TIMES)),
                                      ElementsAre(std::string(BLACK_SAND), std::string(FRONTIER)),
                                      ElementsAre(), ElementsAre()));

    // On screen the regions follow each other down the list in the same order.
    for (std::size_t i = 1; i < regions.size(); ++i) {
        // The top of a region may reach at most one unit above the bottom of the region before it,
        // which allows for rounding. If that bottom is at 1000, a top of 1001 still passes.
        EXPECT_LE(regions[i]->instance()->rect().yMax(), regions[i - 1]->instance()->rect().y + 1)
            << toString(regions[i]->genre()) << " lies below " << toString(regions[i - 1]->genre());
    }
}

// The shipped catalogue's released scenarios, as the save loader lists them: many per
// genre, so the grid shows its rows.
TEST_F(ScenarioPickerTest, ThumbnailsSitThreeToARowLargeEnoughToTapAndTheListScrolls) {
    // Replaces the fixture catalogue set by the constructor, so it must come before the static
    // data is read.
    PathProvider::setStreamingAssetsPath(HeadlessGame::shippedContent());
    std::vector<std::string> names;
    for (const auto& scenario :
         GameStaticData::getGameStaticDataCopy(ScenarioStageEnum::PRODUCTION)) {
        // The name is copied because the scenarios come from a temporary list that is gone when
        // the loop ends.
        names.push_back(scenario->name);
    }
    // The views point into names, which must stay alive and unchanged for as long as they are
    // used.
    useScenarios(std::vector<std::string_view>(names.begin(), names.end()));
    buildPicker();
    openPicker();

    std::size_t shown = 0;
    for (const auto& region : ScenarioPickerControl::regions()) {
        shown += region->elements().size();
    }
    EXPECT_EQ(shown, names.size()) << "every scenario has its thumbnail";

    const ScenarioRegion& adventure = *ScenarioPickerControl::regions().front();
    // Four thumbnails are the fewest that show a full row and the start of a second one; the loop
    // below would read past the end with fewer.
    ASSERT_GE(adventure.elements().size(), 4U);
    std::vector<Rect> cells;
    for (std::size_t i = 0; i < 4; ++i) {
        cells.push_back(adventure.elements()[i]->instance()->rect());
    }
    EXPECT_EQ(cells[0].y, cells[1].y);
    EXPECT_EQ(cells[1].y, cells[2].y);
    EXPECT_LT(cells[0].x, cells[1].x);
    EXPECT_LT(cells[1].x, cells[2].x);
    EXPECT_EQ(cells[3].x, cells[0].x) << "the fourth starts the next row";
    // With y growing upward, a lower row means that its top edge is below the bottom edge of the
    // row before, so the cells may not overlap.
    EXPECT_LT(cells[3].yMax(), cells[0].y);
    EXPECT_GT(cells[0].height, cells[0].width) << "portrait";
    EXPECT_GE(cells[0].x, 0.0F);
    // Together with the check on the left edge, this keeps the whole row between 0 and 1080 across
    // the canvas.
    EXPECT_LE(cells[2].xMax(), 1080.0F);
    const Rect picture = adventure.elements()[0]->instance()->findPath("Image")->rect();
    EXPECT_GE(picture.width, 120.0F);
    EXPECT_GE(picture.height, 120.0F);
    EXPECT_GE(game.host().require(PICKER_PATH + "/Header/ButtonClose").rect().height, 120.0F);

    const float before = adventure.instance()->rect().y;
    // A negative turn moves on towards the list's end, so the content rises and its y grows.
    game.host().scroll(PICKER_PATH + "/ScrollView", -3.0F);
    game.frames(1);
    EXPECT_GT(adventure.instance()->rect().y, before) << "the wheel moves the list up";
}

TEST_F(ScenarioPickerTest, BuildingAgainReplacesThePickerAndItsRegions) {
    useScenarios({DARK_TIMES, BLACK_SAND});
    buildPicker();
    // After the second build this pointer serves only for comparing addresses. It must not be
    // dereferenced then, as the element it points to has been replaced.
    Element* first = ScenarioPickerControl::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), &placeholder());
    EXPECT_EQ(first->rect().width, placeholder().rect().width) << "stretched in its place";
    EXPECT_EQ(first->rect().height, placeholder().rect().height);

    useScenarios({FRONTIER});
    buildPicker();

    std::size_t pickers = 0;
    placeholder().forEachChild(
        [&pickers](const Element& child) { pickers += child.isDestroyed() ? 0U : 1U; });
    EXPECT_EQ(pickers, 1U);
    EXPECT_NE(ScenarioPickerControl::instance(), first);
    ASSERT_EQ(ScenarioPickerControl::regions().size(), 7U);
    // Index 4 is the FANTASTIC genre, the fifth region in the catalogue's order.
    EXPECT_EQ(ScenarioPickerControl::regions()[4]->elements().size(), 1U);
    EXPECT_EQ(thumbnail(FRONTIER).instance()->name(), FRONTIER);
    EXPECT_THROW((void)thumbnail(DARK_TIMES), GameError) << "the old thumbnails are gone";
}

// --- Choosing ---------------------------------------------------------------------------

TEST_F(ScenarioPickerTest, ATappedThumbnailShowsItsScenarioAndClosesThePicker) {
    useScenarios({DARK_TIMES, ESCAPE, BLACK_SAND, FRONTIER});
    // Starting from another scenario, at index 0, makes the change to BLACK_SAND visible.
    GameControl::showScenario(DARK_TIMES);
    buildPicker();
    openPicker();

    scrollTo(part(BLACK_SAND, ScenarioElement::IMAGE));
    tap(part(BLACK_SAND, ScenarioElement::IMAGE));

    EXPECT_TRUE(game.shows("ScenarioName", "ЧЕРНЫИ ПЕСОК"));
    // The index counts through the whole scenario list, not through the region, where BLACK_SAND
    // comes first and would give 0.
    EXPECT_EQ(GameControl::getCurrentScenarioIdx(), 2);
    EXPECT_FALSE(pickerOpen());
    // No pass was written for this scenario, which costs 250, so choosing it in the picker must
    // not get round the lock.
    EXPECT_TRUE(game.isActive("ScenarioLockPanel")) << "the main screen shows the price";
}

TEST_F(ScenarioPickerTest, TheCloseButtonClosesThePickerAndKeepsTheScenario) {
    useScenarios({DARK_TIMES, BLACK_SAND});
    GameControl::showScenario(BLACK_SAND);
    buildPicker();
    openPicker();

    tap(PICKER_PATH + "/Header/ButtonClose");

    EXPECT_FALSE(pickerOpen());
    EXPECT_EQ(GameControl::getCurrentScenarioIdx(), 1);
}

// --- The lock mark ----------------------------------------------------------------------

struct LockCase {
    // Also used as the suffix of the generated test's name, so it has to be unique among the cases
    // and made of ASCII letters and digits.
    const char* name;
    std::string_view scenario;
    std::optional<bool> passFlag;  // absent: never written
    bool locked;

    // GoogleTest finds this by argument type and prints the case's name in its messages instead of
    // the raw bytes of the struct.
    friend void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }
};

// WithParamInterface adds the parameter to a fixture that already derives from Test, so the lock
// cases keep all of its helpers.
class PickerLockTest : public ScenarioPickerTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(PickerLockTest, TheLockMarksAPaidScenarioWithoutItsPass) {
    const LockCase& c = GetParam();
    // An absent flag leaves the pref unwritten, which is a different case from writing false. The
    // key is the scenario's own name, and the write comes before the build, which settles the lock
    // mark.
    if (c.passFlag) {
        PrefsControl::savePlayerPref(c.scenario, *c.passFlag);
    }
    useScenarios({DARK_TIMES, BLACK_SAND});
    buildPicker();

    // The picker is not opened here: the mark has to be right as soon as the build is done.
    EXPECT_EQ(part(c.scenario, ScenarioElement::IMAGE_LOCK).isActiveInHierarchy(), c.locked);
}

// The free scenario shows no lock without any pass. For the paid one, a pass that was never
// written and one written as false both leave it locked, and only true takes the lock away.
INSTANTIATE_TEST_SUITE_P(
    Passes, PickerLockTest,
    ::testing::Values(LockCase{"FreeScenario", DARK_TIMES, std::nullopt, false},
                      LockCase{"PaidPassNeverWritten", BLACK_SAND, std::nullopt, true},
                      LockCase{"PaidPassFalse", BLACK_SAND, false, true},
                      LockCase{"PaidPassBought", BLACK_SAND, true, false}),
    [](const ::testing::TestParamInfo<LockCase>& param) { return std::string(param.param.name); });

// --- Pictures ---------------------------------------------------------------------------

TEST_F(ScenarioPickerTest, EachThumbnailShowsItsScenariosPictureOrThePlaceholder) {
    // Stands in for the picture bundle until the test ends, and has to be bound before the build
    // that asks for the pictures. One image fails as a missing resource would, while others get a
    // path made from their key.
    const ScenarioBackgrounds::SourceBinding source([](std::string_view image) -> std::string {
        if (image == "chernyi_pesok") {
            throw GameError("resource \"chernyi_pesok.svg\" not found in the bundle");
        }
        return "Images/Backgrounds/" + std::string(image);
    });
    useScenarios({DARK_TIMES, BLACK_SAND});
    buildPicker();

    EXPECT_EQ(part(DARK_TIMES, ScenarioElement::IMAGE).get<Image>()->sprite,
              "Images/Backgrounds/temnie_vremena");
    // The failed picture must neither stop the build nor spoil the other thumbnail; it falls back
    // to the placeholder sprite.
    EXPECT_EQ(part(BLACK_SAND, ScenarioElement::IMAGE).get<Image>()->sprite,
              ScenarioBackgrounds::PLACEHOLDER_SPRITE);
    EXPECT_TRUE(game.shows(PICKER_PATH + "/ScrollView/Viewport/Scroll/FANTASY/Body/" +
                               std::string(DARK_TIMES) + "/Name",
                           DARK_TIMES));
    const auto& reports = SimpleLogger::defaultErrorReports().reports();
    // Exactly one report: the failure is logged once, and the picture that was found logs nothing.
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_THAT(reports[0].parameters.at("message"), HasSubstr("\"chernyi_pesok\""));
}

// --- Coming soon ------------------------------------------------------------------------

// The catalogue releases ТЕМНЫЕ ВРЕМЕНА, but its quest file is not shipped: it looks like a
// scenario that is not released, in the picker and on the main screen, and a tap on its
// picture reaches nothing, so the quest file's load error never comes up.
TEST_F(ScenarioPickerTest, AReleasedScenarioWithoutItsQuestFileIsComingSoonAndATapOpensNothing) {
    useScenarios({DARK_TIMES, FRONTIER}, {DARK_TIMES});
    Element& picture = game.host().require("BackgroundImage", true);
    // FRONTIER, which has its file, is shown first, so the tinted main screen further down can be
    // traced to the tap in the picker.
    GameControl::showScenario(FRONTIER);
    buildPicker();
    openPicker();

    EXPECT_EQ(part(DARK_TIMES, ScenarioElement::IMAGE).get<Image>()->color, COMING_SOON);
    EXPECT_EQ(part(FRONTIER, ScenarioElement::IMAGE).get<Image>()->color, WHITE);

    scrollTo(part(DARK_TIMES, ScenarioElement::IMAGE));
    tap(part(DARK_TIMES, ScenarioElement::IMAGE));
    // Coming soon does not block the choice: the tap still selects the scenario and closes the
    // picker. What is blocked is opening it from the main screen.
    EXPECT_FALSE(pickerOpen());
    EXPECT_TRUE(game.shows("ScenarioName", "ТЕМНЫЕ ВРЕМЕНА"));
    EXPECT_TRUE(game.isActive("TextComingSoon"));
    EXPECT_EQ(picture.get<Image>()->color, COMING_SOON);
    EXPECT_FALSE(game.isInteractable("BackgroundImage"));
    EXPECT_FALSE(game.isInteractable("ButtonInfo"));

    // Aims at a place on the screen rather than at an element, because the picture takes no taps
    // now and the point is to show that nothing else there reacts either.
    tapAt(picture);

    EXPECT_FALSE(game.isActive("PanelQuest")) << "no quest list opened";
    EXPECT_TRUE(game.isActive("PanelChoose"));
    // Finding out whether the file is there must not count as reading it; an entry here would mean
    // that its text was fetched.
    EXPECT_TRUE(services.files.reads.empty()) << "no quest file was asked for";
    EXPECT_TRUE(SimpleLogger::defaultMessageBoxes().boxes().empty()) << "no critical error";
    EXPECT_TRUE(SimpleLogger::defaultErrorReports().reports().empty());

    // The same tap on a scenario whose file is there opens its list.
    GameControl::showScenario(FRONTIER);
    game.frames(1);
    tapAt(picture);
    // This is the counterpart that gives the checks above their weight: the same point does open
    // the list when the scenario is playable, so the earlier tap did not simply miss.
    EXPECT_TRUE(game.isActive("PanelQuest"));
}

// A quest file source that cannot tell (its folder cannot be listed).
class UnlistableQuestFiles final : public QuestFileSource {
public:
    std::string questFileText(std::string_view scenarioName) override {
        throw GameError("no quest files for " + std::string(scenarioName));
    }
    // Throwing is a third answer beside yes and no. The caller has to treat it as no and go on.
    [[nodiscard]] bool hasQuestFile(std::string_view /*scenarioName*/) override {
        throw GameError("folder \"AssetBundles/quests\" can't be listed");
    }
};

TEST_F(ScenarioPickerTest, AScenarioWhoseQuestFileCannotBeAskedForIsComingSoonAndThatIsLogged) {
    useScenarios({DARK_TIMES});
    UnlistableQuestFiles unlistable;
    // Bound after the fake services, so questions now go to the throwing source although the fake
    // has a file for this scenario. It is declared after unlistable and therefore unbound before
    // that object is destroyed.
    const Binding<QuestFileSource> files(unlistable);
    GameControl::showScenario(DARK_TIMES);
    game.frames(1);

    EXPECT_TRUE(game.isActive("TextComingSoon"));
    EXPECT_FALSE(game.isInteractable("BackgroundImage"));
    const auto& reports = SimpleLogger::defaultErrorReports().reports();
    // The number of reports is left open, since the question may be asked more than once; the
    // first one only has to exist and name the scenario.
    ASSERT_FALSE(reports.empty());
    EXPECT_THAT(reports[0].parameters.at("message"),
                HasSubstr("whether scenario ТЕМНЫЕ ВРЕМЕНА is released"));
}

// --- Broken templates -------------------------------------------------------------------

struct BrokenCase {
    const char* name;
    const char* picker;
    const char* region;
    const char* element;
    // A part of the expected error text, naming both the template and the element it lacks.
    const char* message;

    friend void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }
};

// These three hold the parts that the picker looks for. Each broken case swaps just one of them
// for a faulty version, so the error can be traced to that template.
constexpr const char* GOOD_PICKER = R"(<template><element name="ScenarioPicker">
  <element name="Scroll"><verticalLayout/></element></element></template>)";
constexpr const char* GOOD_REGION = R"(<template><element name="ScenarioRegion">
  <element name="Header"><element name="Text"><text></text></element></element>
  <element name="Body"/></element></template>)";
constexpr const char* GOOD_ELEMENT = R"(<template><element name="PickScenarioElement">
  <element name="Image"><image/><button/></element>
  <element name="ImageLock" active="false"><image/></element></element></template>)";

// Does not build on ScenarioPickerTest, whose constructor loads the shipped scene; these cases
// need a game that reads its templates from a temporary folder.
class BrokenTemplateTest : public ::testing::TestWithParam<BrokenCase> {};

// A picker that cannot be built says which template lacks what, and leaves nothing of
// itself on the screen: no half-filled list under the main screen's picker button.
TEST_P(BrokenTemplateTest, FailsNamingTheTemplateAndLeavesNoPickerBehind) {
    const BrokenCase& c = GetParam();
    // Declared before the game, so the folder outlives it. The scene and templates are written
    // before the game is created on the folder's root.
    TempContentFolder content;
    content.addFile("scenes/PickerHost.xml", R"(<scene name="PickerHost"><element name="CanvasMain">
      <canvas/><element name="ScenarioPickerPlaceholder"><rect stretch="true"/></element>
      </element></scene>)");
    content.addFile("prefabs/ScenarioPicker/ScenarioPicker.xml", c.picker);
    content.addFile("prefabs/ScenarioPicker/ScenarioRegion.xml", c.region);
    content.addFile("prefabs/ScenarioPicker/PickScenarioElement.xml", c.element);
    HeadlessGame game(content.root());
    RecordingLogSink log;
    const Binding<LogSink> logBinding{log};
    PathProvider::setStreamingAssetsPath(std::string(INKVALE_CATALOGUE_FIXTURES) + "/content");
    FakeQuestServices services;
    LiveScenarios list;
    // One scenario gives the build a thumbnail to make, so that the element template is used as
    // well as those of the picker and its regions.
    list.push_back(std::make_unique<Scenario>(std::string(DARK_TIMES), 0));
    game.load("PickerHost");
    Element& place = game.host().require("ScenarioPickerPlaceholder");

    try {
        ScenarioPickerControl::init(place, list);
        // Reached only if init returns normally. FAIL records the failure and leaves the test; it
        // throws nothing that the handler below could catch.
        FAIL() << "a picker was built from a broken template";
    } catch (const GameError& failure) {
        EXPECT_THAT(failure.what(), HasSubstr(c.message));
    }
    // Gives destroyed elements a frame to go away, since childCount below is expected to be
    // exactly zero.
    game.frames(1);

    EXPECT_EQ(ScenarioPickerControl::instance(), nullptr);
    EXPECT_TRUE(ScenarioPickerControl::regions().empty());
    EXPECT_EQ(place.childCount(), 0U) << "the half-built picker is freed";
}

INSTANTIATE_TEST_SUITE_P(
    Templates, BrokenTemplateTest,
    ::testing::Values(
        BrokenCase{"PickerWithoutList", R"(<template><element name="ScenarioPicker"/></template>)",
                   GOOD_REGION, GOOD_ELEMENT,
                   "Template Prefabs/ScenarioPicker/ScenarioPicker has no \"Scroll\""},
        BrokenCase{"RegionWithoutBody", GOOD_PICKER,
                   R"(<template><element name="ScenarioRegion"><element name="Header">
                      <element name="Text"><text></text></element></element></element>
                      </template>)",
                   GOOD_ELEMENT, "Template Prefabs/ScenarioPicker/ScenarioRegion has no \"Body\""},
        BrokenCase{"ElementWithoutLock", GOOD_PICKER, GOOD_REGION,
                   R"(<template><element name="PickScenarioElement">
                      <element name="Image"><image/><button/></element></element></template>)",
                   "Template Prefabs/ScenarioPicker/PickScenarioElement has no \"ImageLock\""}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) {
        return std::string(param.param.name);
    });

// --- On screen --------------------------------------------------------------------------

struct Rgb {
    // Each channel runs from 0 to 255.
    int r;
    int g;
    int b;
};

// The open picker over the shipped catalogue's released scenarios with their pictures from
// the shipped bundle, bound as app/ binds them, drawn by the real renderer; the frames go to
// the build folder (scenario-picker-frames/) for a look.
class ScenarioPickerRenderTest : public ScenarioPickerTest {
protected:
    // Both captures follow the game's loop from here on. The second draws the same scenes at 540
    // by 960, half the canvas size in each direction.
    ScenarioPickerRenderTest()
        : capture(game.host().scenes(), metrics, decoder),
          small(game.host().scenes(), metrics, decoder, 540, 960) {
        capture.attach(game.host().loop());
        small.attach(game.host().loop());
    }
    // Detaches in reverse order while the captures and the game still exist: this body runs before
    // the members are destroyed, and the base fixture with its game goes after them.
    ~ScenarioPickerRenderTest() override {
        small.detach();
        capture.detach();
    }

    // The pixel at a canvas point (y up).
    [[nodiscard]] Rgb at(float x, float y) const {
        // Canvas y grows upward but pixel rows count down from the top, so y 0 is row 1919 and y
        // 1919 is row 0. Fractions are cut off, not rounded.
        const std::uint32_t argb = capture.pixel(static_cast<int>(x), 1919 - static_cast<int>(y));
        // The colour is packed as alpha, red, green, blue from the highest byte down, and alpha is
        // dropped. For example, 0xFFE1ACAC gives 225, 172 and 172.
        return {static_cast<int>((argb >> 16U) & 0xFFU), static_cast<int>((argb >> 8U) & 0xFFU),
                static_cast<int>(argb & 0xFFU)};
    }
    // A point of the parchment band at the foot of the thumbnail's picture, clear of the
    // coming-soon plate.
    [[nodiscard]] Rgb paperOf(std::string_view scenario) const {
        // The rectangle's y is its bottom edge, so 4 percent of the height lies just above the
        // foot. A picture at y 500 with height 300 is read at y 512.
        const Rect picture = part(scenario, ScenarioElement::IMAGE).rect();
        return at(picture.x + picture.width * 0.5F, picture.y + picture.height * 0.04F);
    }

    // The order of these members matters: the sprites use the assets, the source calls the
    // sprites, and both captures use the decoder, so each is built after what it depends on and
    // destroyed before it.
    AssetLoader assets{game.host().contentFiles()};
    ScenarioBackgroundSprites pictures{assets};
    ScenarioBackgrounds::SourceBinding source{
        [this](std::string_view image) { return pictures.spritePath(image); }};
    SdlImageDecoder decoder;
    SoftwareFrameCapture capture;
    // What the default window shows.
    SoftwareFrameCapture small;
};

TEST_F(ScenarioPickerRenderTest, TheOpenPickerCoversTheScreenAndTintsWhatIsComingSoon) {
    PathProvider::setStreamingAssetsPath(HeadlessGame::shippedContent());
    std::vector<std::string> names;
    for (const auto& scenario :
         GameStaticData::getGameStaticDataCopy(ScenarioStageEnum::PRODUCTION)) {
        names.push_back(scenario->name);
    }
    std::vector<std::string_view> all(names.begin(), names.end());
    // As shipped: only КАПИТАН КЛАРК has its quest file.
    std::vector<std::string_view> unwritten;
    // Each name but one goes on the list without a quest file, so one scenario is playable and the
    // rest are coming soon.
    for (const std::string_view name : all) {
        if (name != "КАПИТАН КЛАРК") {
            unwritten.push_back(name);
        }
    }
    useScenarios(all, unwritten);
    GameControl::showScenario(std::string_view("КАПИТАН КЛАРК"));
    buildPicker();
    openPicker();
    game.wait(0.5);
    capture.capture(std::filesystem::path("scenario-picker-frames") / "picker.png");
    small.capture(std::filesystem::path("scenario-picker-frames") / "picker-540.png");

    const Rect sheet = placeholder().rect();
    // A point 120 units in from the left edge and 90 down from the top. For a sheet that reaches
    // up to 1920, this is y 1830, or pixel row 89.
    const Rgb title = at(sheet.x + 120.0F, sheet.yMax() - 90.0F);
    EXPECT_GT(title.r, 220) << "the sheet's paper covers the choose panel under it";
    EXPECT_GT(title.b, 180);

    const std::string_view released = "КАПИТАН КЛАРК";
    const ScenarioRegion& adventure = *ScenarioPickerControl::regions().front();
    std::size_t index = 0;
    while (index < adventure.elements().size() &&
           adventure.elements()[index]->scenarioName() != released) {
        ++index;
    }
    // The thumbnail after the released one is read below, so it must exist. If the scenario was
    // not found, index equals the size and this fails as well.
    ASSERT_LT(index + 1, adventure.elements().size());
    scrollTo(part(released, ScenarioElement::IMAGE));
    game.wait(0.3);
    capture.capture(std::filesystem::path("scenario-picker-frames") / "picker-scrolled.png");
    const Rgb paper = paperOf(released);
    // Full white under the coming-soon tint reaches a blue of only about 172, 255 times 0.6745, so
    // a value above 200 rules the tint out.
    EXPECT_GT(paper.b, 200) << "a released scenario's picture is not tinted";
    const std::string& next = adventure.elements()[index + 1]->scenarioName();
    const Rgb tinted = paperOf(next);
    // The tint keeps more red than blue. Paper of 250 red and 220 blue comes out near 220 and 148,
    // a gap of about 72, well over the 40 asked for here.
    EXPECT_GT(tinted.r, tinted.b + 40) << next << " is coming soon";
}

}  // namespace
}  // namespace inkvale::test
