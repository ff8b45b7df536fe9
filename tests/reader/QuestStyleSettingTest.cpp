/*
 * Checks that the reader's screen takes on the look of the stored style, that the style button
 * moves through the styles, and that a broken scene ends the run in order. The stored QUEST_STYLE
 * preference links the steps: a test writes it before the reader opens, then reads it back after a
 * press beside the colours and sprites on screen. Expected looks are constant tables compared
 * element by element. The failure tests hand openReader a callback that damages the scene, then
 * follow the reported error through the dialog to the run's end.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReaderSettingsTest.h"
#include "persistence/PrefsControl.h"
#include "platform/Color.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "platform/scenes/Scene.h"
#include "reader/QuestStyleSetting.h"
#include "reader/ReaderStyle.h"
#include "reader/ReaderTexts.h"
#include "ui/LoadingScreen.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

Color hex(std::string_view text) {
    // The result is dereferenced without a check, so the text must be a colour that fromHex can
    // parse, as the entries of the look tables are.
    return *Color::fromHex(text);
}

// What one style looks like on the fixture screen, written out from the style table.
struct Look {
    const char* textPanel;
    const char* textPanelSprite;
    const char* text;
    const char* answers;
    const char* scrollBar;
    const char* handle;
    // The button shows the style the next press brings, not the one in use: the default look
    // carries night_style_img, and the day look, whose press leads back to the default, carries
    // normal_style_img.
    const char* styleButtonSprite;
    const char* icons;
    const char* items;
    // One colour stands for four buttons, which expectLook checks in a loop.
    const char* buttons;
};

const Look DEFAULT_LOOK{
    "#FFFFFF", "Images/Interface/QuestScreen/main_text_bkgr",  "#000000", "#C18C57", "#E4BB82",
    "#8B4F2F", "Images/Interface/QuestScreen/night_style_img", "#412E15", "#FFC479", "#BF8339"};
const Look NIGHT_LOOK{
    "#000000", "Images/Interface/QuestScreen/quest_bckgr",   "#FFFFFF", "#313131", "#3C3938",
    "#B4B4B4", "Images/Interface/QuestScreen/sun_style_img", "#000000", "#000000", "#7A7A7A"};
// Night and day share the quest_bckgr panel sprite, so the panel's colour has to tell them apart:
// #000000 against #FEFFF0.
const Look DAY_LOOK{
    "#FEFFF0", "Images/Interface/QuestScreen/quest_bckgr",      "#000000", "#BCBFB7", "#B4B4B4",
    "#707070", "Images/Interface/QuestScreen/normal_style_img", "#FFEDD2", "#CACACA", "#1E1E1EA0"};

class QuestStyleSettingTest : public ReaderSettingsTest {
protected:
    // Needs a scene in which the named element exists and carries an Image, because the result of
    // get is dereferenced directly.
    [[nodiscard]] const Image& image(std::string_view name) const {
        return *element(name).get<Image>();
    }

    // The failures reported as the style set-up's.
    [[nodiscard]] static std::vector<std::string> styleFailures() {
        std::vector<std::string> failures;
        // The two lists run in parallel: entry i of the details belongs to entry i of the
        // messages. The loop is bounded by the messages, so there must be at least as many
        // details.
        const std::vector<std::string> messages = reportedMessages();
        const std::vector<std::string> details = reportedFailures();
        for (std::size_t i = 0; i < messages.size(); ++i) {
            // The message is compared as a whole, so errors reported by other parts of the reader
            // are left out and cannot disturb the exact count the tests ask for.
            if (messages[i] == "Error during initialize quest style objects.") {
                failures.push_back(details[i]);
            }
        }
        return failures;
    }

    // Uses EXPECT throughout, so one run reports every element that differs instead of stopping at
    // the first.
    void expectLook(const Look& look) const {
        EXPECT_EQ(image("TextWindow").color, hex(look.textPanel));
        EXPECT_EQ(image("TextWindow").sprite, look.textPanelSprite);
        EXPECT_EQ(element("Description Text").get<Text>()->color, hex(look.text));
        EXPECT_EQ(image("ButtonsParent").color, hex(look.answers));
        EXPECT_EQ(image("ScrollbarButtons").color, hex(look.scrollBar));
        EXPECT_EQ(image("Handle").color, hex(look.handle));
        EXPECT_EQ(image("ChangeStyleBut").sprite, look.styleButtonSprite);
        EXPECT_EQ(image("VisibleIconsParent").color, hex(look.icons));
        EXPECT_EQ(image("PanelItemsParent").color, hex(look.items));
        for (const char* button : {"PrevPage", "NextPage", "ItemsButton", "SettingsButton"}) {
            // The name is added to the failure because all four buttons are checked on this same
            // line.
            EXPECT_EQ(image(button).color, hex(look.buttons)) << button;
        }
    }
};

// The looks are held by pointer to the constants above, which live as long as the program, so
// copying a case is cheap and leaves nothing dangling.
struct StoredStyleCase {
    int stored;
    const Look* opened;
    int afterPress;
    const Look* pressed;

    // GoogleTest finds this overload by argument type and uses it to print the parameter; without
    // it a failing case would be shown as raw bytes.
    friend void PrintTo(const StoredStyleCase& c, std::ostream* out) {
        *out << "stored " << c.stored;
    }
};

class StoredStyleTest : public QuestStyleSettingTest,
                        public ::testing::WithParamInterface<StoredStyleCase> {};

// The reader opens in the stored style and the style button moves on to the next one,
// storing it; each time the reader rebuilds its buttons with the style's templates.
TEST_P(StoredStyleTest, TheReaderOpensInTheStoredStyleAndThePressMovesOn) {
    const StoredStyleCase& c = GetParam();
    // Has to come before openReader, since the reader picks its style from the preference while it
    // is being set up.
    PrefsControl::savePlayerPref(PrefsEnum::QUEST_STYLE, c.stored);
    openReader();
    expectLook(*c.opened);
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::QUEST_STYLE), c.stored);
    EXPECT_EQ(QuestStyleSetting::currentStyle(), c.stored);
    // Opening accounts for one rebuild and the press for one more, so a count of 2 below also
    // shows that a press does not rebuild twice.
    EXPECT_EQ(reader().graphicsRebuilds, 1);

    game.tap("ChangeStyleBut");
    expectLook(*c.pressed);
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::QUEST_STYLE), c.afterPress);
    EXPECT_EQ(reader().graphicsRebuilds, 2);
    // The streamed part is evaluated only when the check fails, and then the list is not empty, so
    // calling front is valid.
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// The three cases form a ring: 0 leads to 1, 1 to 2, and 2 wraps round to 0. Each look is
// therefore checked twice, once as the opening style and once as the result of a press.
INSTANTIATE_TEST_SUITE_P(Styles, StoredStyleTest,
                         ::testing::Values(StoredStyleCase{0, &DEFAULT_LOOK, 1, &NIGHT_LOOK},
                                           StoredStyleCase{1, &NIGHT_LOOK, 2, &DAY_LOOK},
                                           StoredStyleCase{2, &DAY_LOOK, 0, &DEFAULT_LOOK}));

TEST_F(QuestStyleSettingTest, StylesCycleDefaultNightDayDefault) {
    openReader();
    // The first entry is read before any press, and the test stores no style itself, so it also
    // pins the starting value to 0. Four presses add 1, 2, 0 and 1, going one step past the wrap.
    std::vector<int> stored{PrefsControl::getPlayerPrefInt(PrefsEnum::QUEST_STYLE)};
    for (int press = 0; press < 4; ++press) {
        game.tap("ChangeStyleBut");
        stored.push_back(PrefsControl::getPlayerPrefInt(PrefsEnum::QUEST_STYLE));
    }
    EXPECT_THAT(stored, ElementsAre(0, 1, 2, 0, 1));
}

struct MissingCase {
    const char* element;
    // Only the part after "Object is null, message: "; the test puts that prefix in front.
    const char* failure;

    friend void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.element; }
};

class MissingStyleElementTest : public QuestStyleSettingTest,
                                public ::testing::WithParamInterface<MissingCase> {};

// A reader scene without one of the styled elements cannot be set up: the failure is
// reported naming the element, the player is told, the loading overlay goes, and
// confirming ends the run with ERROR.
TEST_P(MissingStyleElementTest, TheSetUpFailsAndConfirmingEndsTheRunWithError) {
    const MissingCase& c = GetParam();
    openReader([&](Scene& scene) {
        // The overlay is raised on purpose inside the callback. Otherwise the null check after
        // opening would hold even if the failure path never removed it.
        LoadingScreen::show(LoadingScreen::LOADING_TRANSPARENT_PREFAB);
        // Renaming leaves the object in the scene but makes a search by its old name come up
        // empty. The search covers inactive objects too, so an element that is hidden at this
        // point can still be renamed.
        scene.findIncludingInactive(c.element)->setName("Renamed");
    });
    EXPECT_EQ(LoadingScreen::instance(), nullptr);
    // ElementsAre with one matcher demands exactly one style failure, so a set-up that went on and
    // reported further ones would fail here.
    EXPECT_THAT(styleFailures(),
                ElementsAre(HasSubstr(std::string("Object is null, message: ") + c.failure)));

    // An ASSERT, because the rest of the test reads this dialog and taps its button.
    ASSERT_TRUE(game.isActive("CanvasMiniQuest/CanvasDialogBox"));
    EXPECT_TRUE(
        game.shows("CanvasMiniQuest/CanvasDialogBox/Panel/Panel/PanelTitle/Text", "Ошибка"));
    EXPECT_TRUE(game.shows("CanvasMiniQuest/CanvasDialogBox/Panel/Panel/PanelText/Text",
                           ReaderTexts::STYLE_ERROR_TEXT));
    // The run must still be open while the dialog waits; only the tap on Ok may add the ending.
    EXPECT_TRUE(reader().endings.empty());
    game.tapText("Ok");
    EXPECT_THAT(reader().endings, ElementsAre(QuestEndState::ERROR));
}

// Each failure text names its own element, which proves that the set-up noticed the right one and
// not merely that something was absent.
INSTANTIATE_TEST_SUITE_P(
    Elements, MissingStyleElementTest,
    ::testing::Values(MissingCase{"TextWindow", "Text window not found"},
                      MissingCase{"Description Text", "Description Text not found"},
                      MissingCase{"PanelItemsParent", "PanelItemsParent not found"},
                      MissingCase{"ButtonsParent", "ButtonsParent not found"},
                      MissingCase{"ScrollbarButtons", "ScrollbarButtons not found"},
                      MissingCase{"ChangeStyleBut", "ChangeStyleBut not found"},
                      MissingCase{"PrevPage", "PrevPage not found"},
                      MissingCase{"NextPage", "NextPage not found"},
                      MissingCase{"ItemsButton", "ItemsButton not found"},
                      MissingCase{"SettingsButton", "SettingsButton not found"},
                      MissingCase{"VisibleIconsParent", "VisibleIconsParent not found"}));

// Without a reader on the screen the run is ended through the hand-over itself, which
// takes the game back to the main scene.
TEST_F(QuestStyleSettingTest, WithoutAReaderTheHandOverEndsTheRun) {
    // Here the styled elements stay in place and the reader object itself goes, so the failure
    // reads differently from the cases above.
    openReader([](Scene& scene) { scene.findIncludingInactive("Reader")->destroy(); });
    EXPECT_THAT(styleFailures(), ElementsAre(HasSubstr("MQR object not found")));
    // Fixes the starting point: only if the quest scene is the pausing one now does the change to
    // ScenarioScene below show that Ok did the work.
    ASSERT_EQ(SceneControl::pausingScene(), TScenes::QuestScene);
    game.tapText("Ok");
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    EXPECT_FALSE(game.host().scenes().isLoaded("QuestScene"));
}

}  // namespace
}  // namespace inkvale::test
