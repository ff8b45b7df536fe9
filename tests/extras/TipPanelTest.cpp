/*
 * Checks the tutorial tip panel from its parts upwards: the sprite chosen for a face, the element
 * a tip finds and clicks, and then the built panel with its blinking frame. A tip refers to its
 * target by name or as an element, and the two kinds behave differently when tapped or when the
 * target is gone. Presenting a tip puts its text and face on the card and lays the frame over the
 * marked element. The sprite tests need only content and no scene, while the rest run on the main
 * scene, where frames must pass before positions and removals can be read.
 */
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MainScreenGame.h"
#include "extras/ObjectHighlightingImage.h"
#include "extras/SmileEnum.h"
#include "extras/SmileProvider.h"
#include "extras/TipObject.h"
#include "extras/TipsPanel.h"
#include "platform/GameError.h"
#include "platform/MemoryContentFiles.h"
#include "platform/Process.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "platform/loop/GameLoop.h"
#include "platform/resources/Resources.h"

// The tip panel both tutorials share: the tip record, the mascot's faces, the blinking
// frame and the shipped "Prefabs/TipsPanel" on the shipped main scene.

namespace inkvale::test {
namespace {

// The sprite is given without folder or extension; the test joins it to SmileProvider::FOLDER.
struct FaceCase {
    SmileEnum smile;
    const char* sprite;
};

TEST(SmileProviderTest, EachFaceIsDrawnWithItsSpriteFromTheShippedFolder) {
    // The sprite numbers do not follow a simple order, so each pair is written out. The last three
    // values are cast from bare numbers and must get the same sprite as defaultValue, not an
    // error.
    const std::vector<FaceCase> cases{
        {SmileEnum::wide_smile, "LearningSmileSprites_0"},
        {SmileEnum::smile, "LearningSmileSprites_1"},
        {SmileEnum::smile_blink, "LearningSmileSprites_2"},
        {SmileEnum::full_smile, "LearningSmileSprites_13"},
        {SmileEnum::shock, "LearningSmileSprites_4"},
        {SmileEnum::pokerFace, "LearningSmileSprites_3"},
        {SmileEnum::upset, "LearningSmileSprites_5"},
        {SmileEnum::dontKnow, "LearningSmileSprites_6"},
        {SmileEnum::disgusting, "LearningSmileSprites_7"},
        {SmileEnum::boring, "LearningSmileSprites_8"},
        {SmileEnum::bigEyes, "LearningSmileSprites_12"},
        {SmileEnum::teethSmile, "LearningSmileSprites_14"},
        {SmileEnum::mad, "LearningSmileSprites_15"},
        {SmileEnum::defaultValue, "LearningSmileSprites_13"},
        {static_cast<SmileEnum>(14), "LearningSmileSprites_13"},
        {static_cast<SmileEnum>(99), "LearningSmileSprites_13"},
        {static_cast<SmileEnum>(-1), "LearningSmileSprites_13"},
    };
    // No scene is loaded; the game is here because its host puts the shipped content behind
    // Resources::current().
    const HeadlessGame game;
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.smile));
        const std::string path = SmileProvider::getSmileSprite(c.smile);
        EXPECT_EQ(path, std::string(SmileProvider::FOLDER) + "/" + c.sprite);
        // A correct path alone does not show that the image exists, so the sprite is also loaded.
        EXPECT_NO_THROW(static_cast<void>(Resources::current().sprite(path)))
            << "every face the tutorials ask for is shipped";
    }
}

TEST(SmileProviderTest, AFaceMissingFromTheFolderIsTheFoldersSecondSprite) {
    const Process process;
    MemoryContentFiles files;
    const std::string folder = "images/Interface/MainScreen/LearningSmileSprites/";
    for (const char* name :
         {"LearningSmileSprites_7", "LearningSmileSprites_0", "LearningSmileSprites_12"}) {
        files.addFile(folder + name + ".svg", "<svg/>");
    }
    Resources::current().bind(files);
    EXPECT_EQ(SmileProvider::getSmileSprite(SmileEnum::disgusting),
              std::string(SmileProvider::FOLDER) + "/LearningSmileSprites_7");
    EXPECT_EQ(SmileProvider::getSmileSprite(SmileEnum::mad),
              std::string(SmileProvider::FOLDER) + "/LearningSmileSprites_12")
        << "in name order _0, _12, _7: the second is _12";
    EXPECT_EQ(files.listings("images/Interface/MainScreen/LearningSmileSprites"), 1)
        << "the folder is listed once";

    MemoryContentFiles lonely;
    lonely.addFile(folder + "LearningSmileSprites_0.svg", "<svg/>");
    // A new Process starts with fresh resources, so the listing of three sprites kept from above
    // does not answer for this folder.
    const Process another;
    Resources::current().bind(lonely);
    try {
        static_cast<void>(SmileProvider::getSmileSprite(SmileEnum::mad));
        ADD_FAILURE() << "a folder with one sprite has no second one to stand in";
    } catch (const GameError& failure) {
        EXPECT_NE(std::string(failure.what()).find("LearningSmileSprites_15"), std::string::npos)
            << failure.what();
    }
}

class TipPanelTest : public MainScreenGame {
protected:
    [[nodiscard]] int clicksOf(std::string_view name) {
        // Looks the name up without operator[], so reading a count never adds an entry; a button
        // that was not clicked gives 0.
        auto it = clicks.find(std::string(name));
        if (it == clicks.end()) {
            return 0;
        }
        return it->second;
    }
    void countClicks(std::string_view name) {
        // The handler keeps its own copy of the name, because the string_view need not outlive
        // this call. Call this once per button, since a second handler would count every click
        // twice.
        element(name).get<Button>()->addClickHandler(
            [this, key = std::string(name)] { ++clicks[key]; });
    }
    std::map<std::string, int> clicks;
};

TEST_F(TipPanelTest, ATipPassesTheTapToItsTargetOnlyWhenTheTipIsTappable) {
    countClicks("ImageRight");
    countClicks("Settings");
    // The two tips differ in the tappable flag, the fifth argument, which decides whether click()
    // reaches a target given by name.
    const TipObject tappable("", std::string("ImageRight"), "", 0.0F, true, SmileEnum::bigEyes);
    const TipObject shown("", std::string("Settings"), "", 0.0F, false, SmileEnum::boring);
    tappable.click();
    shown.click();
    EXPECT_EQ(clicksOf("ImageRight"), 1);
    EXPECT_EQ(clicksOf("Settings"), 0) << "a tip that is not tappable only shows the element";
    EXPECT_EQ(tappable.getHighlightingObject(), &element("ImageRight"))
        << "without a highlight name the target is marked";
    EXPECT_EQ(shown.getTargetObject(), &element("Settings"));
    element("ImageRight").get<Button>()->interactable = false;
    tappable.click();
    EXPECT_EQ(clicksOf("ImageRight"), 1) << "a button that takes no taps ignores the passed tap";

    // Building the tip with an unknown name does not throw; the name is looked up when the tap is
    // passed on, and only then does the failure appear.
    const TipObject missing("", std::string("NoSuchButton"), "", 0.0F, true, SmileEnum::smile);
    try {
        missing.click();
        ADD_FAILURE() << "a tap passed to nothing is a failure";
    } catch (const GameError& failure) {
        EXPECT_NE(std::string(failure.what()).find("NoSuchButton"), std::string::npos);
    }
}

TEST_F(TipPanelTest, ATipGivenItsTargetAsAnElementAlwaysClicksItAndMarksWhatItIsTold) {
    countClicks("ScoreImage");
    // Both tips pass false as the tappable flag and still click: for a target given as an element
    // the flag does not hold the tap back.
    const TipObject marksItself("", element("ScoreImage"), "", 0.0F, false, SmileEnum::smile);
    const TipObject marksNext("", element("ScoreImage"), "Settings", 0.0F, false, SmileEnum::smile);
    marksItself.click();
    marksNext.click();
    EXPECT_EQ(clicksOf("ScoreImage"), 2);
    EXPECT_EQ(marksItself.getHighlightingObject(), &element("ScoreImage"));
    EXPECT_EQ(marksNext.getHighlightingObject(), &element("Settings"));

    // After the frame the element is gone. The tip must answer null and ignore the tap, unlike a
    // tip with an unknown name, whose click throws.
    element("ScoreImage").destroy();
    game.frames(1);
    EXPECT_EQ(marksItself.getTargetObject(), nullptr) << "a freed target is not reached";
    EXPECT_NO_THROW(marksItself.click());
}

TEST_F(TipPanelTest, ThePanelShowsATipWithItsFaceTextAndAFrameOverTheMarkedElement) {
    int skips = 0;
    // The returned object is the panel's controller, while its elements hang under the canvas.
    // That is why the panel is removed by destroy() and a frame below, with the controller still
    // there to be asked.
    std::unique_ptr<TipsPanel> panel =
        TipsPanel::build(element("CanvasMain"), [&skips] { ++skips; });
    game.frames(1);
    Element& root = *panel->learnPanel();
    EXPECT_EQ(root.parent(), &element("CanvasMain"));
    // The largest font size is a tenth of the text's height, rounded down: a height of 257 would
    // give 25.
    const Element& text = *root.findPath("Card/Text");
    EXPECT_EQ(text.get<Text>()->bestFitMaxSize,
              static_cast<int>(std::floor(text.localRect().height * 0.1F)));

    const TipObject tip("Стрелка", std::string("ImageRight"), "", 0.0F, true, SmileEnum::bigEyes);
    // present() returns the marked element itself, so addresses are compared. The frame that
    // follows lets the layout settle before the rectangles are read.
    EXPECT_EQ(&panel->present(tip, false), &element("ImageRight"));
    game.frames(1);
    EXPECT_EQ(root.findPath("ButtonTip")->rect(), element("ImageRight").rect());
    EXPECT_TRUE(game.shows("TipsPanel/Card/Text", "Стрелка"));
    EXPECT_EQ(root.findPath("Card/Image")->get<Image>()->sprite,
              std::string(SmileProvider::FOLDER) + "/LearningSmileSprites_12");
    EXPECT_FALSE(game.isActive("ButtonNextTip")) << "a tappable tip hides the next button";

    // This tip marks the very button that the previous tip hid, so present() has to show it again
    // before the frame can lie over it.
    const TipObject next("Дальше", std::string("ButtonNextTip"), "", 0.0F, false, SmileEnum::smile);
    panel->present(next, false);
    game.frames(1);
    EXPECT_TRUE(game.isActive("ButtonNextTip"));
    EXPECT_EQ(root.findPath("ButtonTip")->rect(), element("ButtonNextTip").rect());

    // A mark that cannot be found is refused with an error. The skip button must still work
    // afterwards, as the tap below shows.
    const TipObject lost("Нет", std::string("NoSuchElement"), "", 0.0F, false, SmileEnum::smile);
    EXPECT_THROW(panel->present(lost, false), GameError);

    game.tap("SkipLearningButton");
    EXPECT_EQ(skips, 1);
    panel->destroy();
    game.frames(1);
    EXPECT_FALSE(panel->isAlive());
    EXPECT_NO_THROW(panel->clearTapHandlers()) << "a gone panel is left alone";
}

TEST_F(TipPanelTest, TheFrameBlinksEveryHalfSecondBetweenSeeThroughAndItsColour) {
    std::unique_ptr<TipsPanel> panel = TipsPanel::build(element("CanvasMain"), [] {});
    Element& frameElement = *panel->learnPanel()->findPath("ButtonTip");
    const Image& frame = *frameElement.get<Image>();
    // The alpha after each fixed tick, and the ticks at which it changed.
    std::vector<float> alphas;
    std::vector<std::size_t> changes;
    GameLoop::current().onFixedTick([&] {
        // The first sample always counts as a change, at index 0. The size is taken before the
        // push, so it is the index of the sample about to be stored.
        if (alphas.empty() || alphas.back() != frame.color.a) {
            changes.push_back(alphas.size());
        }
        alphas.push_back(frame.color.a);
    });
    // 2.5 s hold 125 ticks of 0.02 s. Even at 27 ticks a blink the changes fall at 0, 27, 54, 81
    // and 108, which gives the five asked for below.
    game.wait(2.5);
    ASSERT_GE(changes.size(), 5U);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        const float alpha = alphas[changes[i]];
        EXPECT_TRUE(alpha == 0.0F || std::fabs(alpha - 0.8F) < 1e-6F) << alpha;
        // The stretch before the second change is left out: it begins where sampling began, which
        // need not be the start of a blink.
        if (i >= 2) {
            const std::size_t ticks = changes[i] - changes[i - 1];
            EXPECT_GE(ticks, 25U) << "half a second of 0.02 s ticks";
            EXPECT_LE(ticks, 27U);
        }
    }

    auto* blink = frameElement.get<ObjectHighlightingImage>();
    ASSERT_NE(blink, nullptr);
    blink->setHighlighting(false);
    const float held = frame.color.a;
    // Long enough for at least two more blinks at the pace measured above.
    game.wait(1.5);
    EXPECT_FLOAT_EQ(frame.color.a, held) << "switched off, the frame keeps its colour";
}

}  // namespace
}  // namespace inkvale::test
