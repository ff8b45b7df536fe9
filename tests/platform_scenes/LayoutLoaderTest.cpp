/*
 * Loads layouts and compares the resulting elements and components with what the XML says. Label
 * texts are tried with small templates held in memory, the rest with a folder of fixture layouts
 * that the FixtureLayoutTest fixture hands to the scene manager. One test loads every layout in
 * that folder, one follows attributes of the MainTest scene into component fields, and the last
 * checks a rectangle computed from them. The expected values repeat the fixture files, so the two
 * have to change together.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/DiskContentFiles.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Camera.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/ContentSizeFitter.h"
#include "platform/elements/GridLayoutGroup.h"
#include "platform/elements/Image.h"
#include "platform/elements/InputField.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/ParticleEmitter.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Text.h"
#include "platform/elements/Toggle.h"
#include "platform/elements/VerticalLayoutGroup.h"

namespace inkvale::test {
namespace {

class FixtureLayoutTest : public SceneTest {
protected:
    // Members are initialised before the constructor body runs, so the fixture folder is ready
    // when use() receives it.
    FixtureLayoutTest() { use(fixtures); }
    DiskContentFiles fixtures{INKVALE_SCENES_FIXTURES};
};

// The white space around a label's text is the file's indentation and goes; what a CDATA
// section holds is the author's and stays, tabs and line breaks included.
TEST(LabelTextTest, WhiteSpaceOutsideCdataGoesAndCdataIsKeptAsWritten) {
    struct Case {
        const char* body;
        const char* text;
    };
    // In the fourth case the outer blanks go, but those between the words and the CDATA section
    // stay, because trimming works on the ends of the text. In the third, the blank before the
    // section's end is the author's and is kept. A body of white space alone gives an empty text.
    const Case cases[] = {
        {"\n      Глава первая\n    ", "Глава первая"},
        {"<![CDATA[\tПервый абзац.\n\tВторой.]]>", "\tПервый абзац.\n\tВторой."},
        {"\n  <![CDATA[\tС отступом ]]>\n  ", "\tС отступом "},
        {"  до <![CDATA[<b>жирно</b>]]> после  ", "до <b>жирно</b> после"},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        // All cases use the same template path with another text, so each gets its own process and
        // its own files.
        const Process process;
        MemoryContentFiles files;
        files.addFile("prefabs/Label.xml", std::string("<template><element name=\"Label\"><text>") +
                                               c.body + "</text></element></template>");
        Resources::current().bind(files);
        SceneManager::current().bind(files);
        const auto label = LayoutLoader::instantiate("Prefabs/Label");
        EXPECT_EQ(label->get<Text>()->text, c.text) << c.body;
    }
}

TEST_F(FixtureLayoutTest, EveryFixtureLayoutLoads) {
    // The list is exact and in order, scenes before templates; a layout added to the fixture
    // folder has to be added here as well.
    EXPECT_EQ(loadEveryLayout(fixtures),
              (std::vector<std::string>{"scenes/MainTest", "scenes/OverlayTest", "Prefabs/Overlay",
                                        "Prefabs/Parts/Badge", "Prefabs/Quest"}));
}

TEST_F(FixtureLayoutTest, AttributesLandOnTheComponentsFields) {
    Scene& scene = scenes().loadScene("MainTest");
    Element* camera = scene.findPath("Main Camera");
    // ASSERT ends the test here, since the lines below would otherwise dereference a null pointer.
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->get<Camera>(), nullptr);
    EXPECT_TRUE(camera->get<Camera>()->isActive());
    EXPECT_TRUE(camera->get<Camera>()->hasLayer("MessageLayer"));
    EXPECT_EQ(camera->get<Camera>()->layerMask().size(), 2U);

    Element* title = scene.findPath("CanvasMain/Panel/Title");
    ASSERT_NE(title, nullptr);
    const RectTransform& t = title->rectTransform();
    EXPECT_EQ(t.anchorMin(), (Vec2{0.0F, 1.0F}));
    EXPECT_EQ(t.anchorMax(), (Vec2{1.0F, 1.0F}));
    EXPECT_EQ(t.pivot(), (Vec2{0.5F, 1.0F}));
    // Both vertical anchors lie on the parent's top edge, so the offsets count from there: the box
    // runs from 120 below it to 20 below it and is 100 tall.
    EXPECT_EQ(t.offsetMin(), (Vec2{20.0F, -120.0F}));
    EXPECT_EQ(t.offsetMax(), (Vec2{-20.0F, -20.0F}));
    const Text* text = title->get<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Чернильная долина");
    EXPECT_EQ(text->font, Text::FontFamily::Serif);
    EXPECT_EQ(text->fontSize, 45);
    EXPECT_TRUE(text->bestFit);
    EXPECT_EQ(text->bestFitMaxSize, 52);
    EXPECT_EQ(text->alignment, Alignment::MiddleCenter);
    EXPECT_TRUE(text->bold);
    EXPECT_FALSE(text->pageMode);
    // A colour byte becomes a fraction of 255: 0x2B is 43, so red is about 0.169.
    EXPECT_FLOAT_EQ(text->color.r, 0x2B / 255.0F);
    EXPECT_FLOAT_EQ(text->color.b, 0x12 / 255.0F);
    EXPECT_FLOAT_EQ(text->color.a, 1.0F);

    Element* button = scene.findPath("CanvasMain/Panel/StartButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->rectTransform().sizeDelta(), (Vec2{600.0F, 140.0F}));
    EXPECT_EQ(button->rectTransform().anchoredPosition(), (Vec2{0.0F, 80.0F}));
    // 0xCC is 204, and 204 / 255 gives an alpha of 0.8.
    EXPECT_FLOAT_EQ(button->get<Image>()->color.a, 0xCC / 255.0F);
    EXPECT_TRUE(button->get<Button>()->interactable);
    const Animator* animator = button->get<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->transitionOf("isShowing"), "slideIn");
    // The two parameters begin with different values, which shows that a starting value is kept
    // per parameter.
    EXPECT_FALSE(animator->getBool("isShowing"));
    EXPECT_TRUE(animator->getBool("isPressed"));
    EXPECT_NE(button->get<Recorder>(), nullptr);

    Element* panel = scene.findPath("CanvasMain/Panel");
    EXPECT_EQ(panel->rectTransform().anchorMax(), (Vec2{1.0F, 1.0F}));
    EXPECT_EQ(panel->rectTransform().offsetMin(), (Vec2{0.0F, 0.0F}));
    EXPECT_TRUE(panel->get<Image>()->sliced);
    EXPECT_EQ(panel->get<Image>()->sprite, "Images/Interface/Panel");

    Element* list = scene.findPath("CanvasMain/Panel/List");
    const ScrollRect* scroll = list->get<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The scroll rect holds the very elements found below the list, so its paths were resolved
    // while loading.
    EXPECT_EQ(scroll->content(), list->findPath("Viewport/Content"));
    EXPECT_EQ(scroll->viewport(), list->findPath("Viewport"));
    Element* content = list->findPath("Viewport/Content");
    const auto* column = content->get<VerticalLayoutGroup>();
    ASSERT_NE(column, nullptr);
    EXPECT_FLOAT_EQ(column->spacing(), 10.0F);
    EXPECT_EQ(column->padding(), (Padding{20.0F, 20.0F, 10.0F, 10.0F}));
    EXPECT_EQ(column->childAlignment(), Alignment::UpperCenter);
    EXPECT_FALSE(column->childForceExpandHeight());
    EXPECT_TRUE(column->childForceExpandWidth());
    EXPECT_EQ(content->get<ContentSizeFitter>()->verticalFit(),
              ContentSizeFitter::FitMode::PreferredSize);

    // Instances take their name from the layout; the template's nested instance is there.
    Element* quest = content->findPath("Quest2");
    ASSERT_NE(quest, nullptr);
    // The rich-text tags arrive as plain characters of the text; they are not read as layout
    // elements.
    EXPECT_EQ(quest->findPath("Name")->get<Text>()->text, "<b>Квест</b>");
    EXPECT_EQ(quest->get<LayoutElement>()->preferredHeight(), 160.0F);
    // Badge comes from a template nested in the quest template, so this path crosses two levels of
    // instances.
    EXPECT_EQ(quest->findPath("Badge")->get<Image>()->sprite, "Images/Interface/Badge");

    const auto* grid = scene.findPath("CanvasMain/Panel/Grid")->get<GridLayoutGroup>();
    EXPECT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->cellSize(), (Vec2{200.0F, 120.0F}));
    EXPECT_EQ(grid->padding(), (Padding{5.0F, 5.0F, 5.0F, 5.0F}));

    Element* settings = scene.findPath("CanvasMain/Panel/Settings");
    // The settings panel is inactive, yet findPath() still reaches it and its children.
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_FLOAT_EQ(settings->get<CanvasGroup>()->alpha(), 0.5F);
    EXPECT_FALSE(settings->get<CanvasGroup>()->interactable);
    // The value lies inside the slider's range, whose upper end is 10.
    EXPECT_FLOAT_EQ(settings->findPath("Volume")->get<Slider>()->value(), 7.0F);
    EXPECT_FLOAT_EQ(settings->findPath("Volume")->get<Slider>()->maxValue(), 10.0F);
    EXPECT_TRUE(settings->findPath("Sound")->get<Toggle>()->isOn());
    EXPECT_EQ(settings->findPath("Nick")->get<InputField>()->placeholder, "Имя");

    Element* sparkle = scene.findPath("CanvasMain/Panel/Sparkle");
    EXPECT_EQ(sparkle->layer(), "Effects");
    // The emitter exists but stands still after loading.
    EXPECT_FALSE(sparkle->get<ParticleEmitter>()->isPlaying());
}

TEST_F(FixtureLayoutTest, LoadedSceneIsLaidOutOnTheCanvas) {
    // The rectangle below fits a canvas of 1080 by 1920 measured from the bottom left: 20 + 1040 +
    // 20 fills the width, and 1800 + 100 + 20 reaches the top. The left and bottom edges are the
    // anchor plus offsetMin, so 1920 - 120 gives 1800.
    Scene& scene = scenes().loadScene("MainTest");
    // The title hangs 20 px below the canvas top with 20 px margins, 100 px tall.
    EXPECT_EQ(scene.findPath("CanvasMain/Panel/Title")->rect(),
              (Rect{20.0F, 1800.0F, 1040.0F, 100.0F}));
}

}  // namespace
}  // namespace inkvale::test
