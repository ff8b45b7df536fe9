/*
 * Tests how scenes are loaded, searched, unloaded and filled from templates. The fixture binds the
 * content but loads no scene, so each test chooses its own scenes and their order. Two kinds of
 * lookup are set against each other: find searches the loaded scenes by name and passes over
 * inactive elements, while findPath follows exact steps down from a given start and ignores the
 * active state. Refused operations are expected to throw GameError.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/DiskContentFiles.h"
#include "platform/GameError.h"
#include "platform/elements/Text.h"

namespace inkvale::test {
namespace {

class SceneManagerTest : public SceneTest {
protected:
    SceneManagerTest() { use(fixtures); }

    // A missing element, or one without a Text, becomes "(none)", so a failed lookup shows up as a
    // plain mismatch instead of a null dereference. The null test must stay first for that.
    static std::string textOf(const Element* element) {
        return element != nullptr && element->get<Text>() != nullptr ? element->get<Text>()->text
                                                                     : "(none)";
    }

    DiskContentFiles fixtures{INKVALE_SCENES_FIXTURES};
};

TEST_F(SceneManagerTest, FindTakesTheFirstActiveMatchInLoadOrder) {
    scenes().loadScene("MainTest");
    scenes().loadScene("OverlayTest");
    EXPECT_EQ(scenes().loadedSceneNames(), (std::vector<std::string>{"MainTest", "OverlayTest"}));
    // "Shared" is in both scenes and also, inactive, under Settings.
    EXPECT_EQ(textOf(scenes().find("Shared")), "main");
    EXPECT_NE(scenes().find("OnlyHere"), nullptr);
    // A top-level element is found by its own name.
    EXPECT_EQ(scenes().find("CanvasOverlay"), &scenes().scene("OverlayTest")->root(0));
    // Inactive elements and those below them are skipped.
    EXPECT_EQ(scenes().find("Settings"), nullptr);
    // Volume sits below Settings, so the inactive ancestor hides it.
    EXPECT_EQ(scenes().find("Volume"), nullptr);
    EXPECT_EQ(scenes().find("NoSuchThing"), nullptr);

    scenes().unloadScene("MainTest");
    EXPECT_FALSE(scenes().isLoaded("MainTest"));
    // The same name now resolves to the other scene, since unloading took the first match out of
    // the search.
    EXPECT_EQ(textOf(scenes().find("Shared")), "overlay");
    EXPECT_EQ(scenes().find("Title"), nullptr);

    // Loaded again, the main scene now comes second.
    scenes().loadScene("MainTest");
    EXPECT_EQ(scenes().loadedSceneNames(), (std::vector<std::string>{"OverlayTest", "MainTest"}));
    EXPECT_EQ(textOf(scenes().find("Shared")), "overlay");
}

TEST_F(SceneManagerTest, FindPathWalksChildrenActiveOrNot) {
    Scene& scene = scenes().loadScene("MainTest");
    Element& canvas = *scene.findPath("CanvasMain");
    // The path starts with a child of the given element, so it leaves out CanvasMain; the scene's
    // own findPath takes the root's name as its first step.
    Element* volume = SceneManager::findPath(canvas, "Panel/Settings/Volume");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->name(), "Volume");
    // Several elements are called Shared. The path must reach the one under the inactive Settings,
    // not the active one that find returns.
    EXPECT_EQ(SceneManager::findPath(canvas, "Panel/Settings/Shared"),
              scene.findIncludingInactive("Settings")->findChild("Shared"));
    EXPECT_EQ(SceneManager::findPath(canvas, "Panel/Nope/Volume"), nullptr);
    // An empty step is not skipped; if it were, this path would lead to Settings.
    EXPECT_EQ(SceneManager::findPath(canvas, "Panel//Settings"), nullptr);
    EXPECT_EQ(scene.findPath("CanvasMain/Panel/List/Viewport/Content/Quest1/Badge")->name(),
              "Badge");
}

TEST_F(SceneManagerTest, SceneNamesAreMatchedWithoutCaseAndLoadedOnce) {
    Scene& scene = scenes().loadScene("maintest");
    // The name and file take the content's spelling, not the one passed in.
    EXPECT_EQ(scene.name(), "MainTest");
    EXPECT_EQ(scene.file(), "scenes/MainTest.xml");
    EXPECT_TRUE(scenes().isLoaded("MainTest"));
    // Loading a scene again throws instead of returning the loaded one, whichever spelling is
    // used, and the count below shows that no second entry is left behind.
    EXPECT_THROW(scenes().loadScene("MainTest"), GameError);
    EXPECT_THROW(scenes().loadScene("maintest"), GameError);
    EXPECT_EQ(scenes().loadedSceneNames().size(), 1U);
}

TEST_F(SceneManagerTest, MissingScenesAndUnknownUnloadsFailNamingThem) {
    try {
        scenes().loadScene("QuestScene");
        FAIL() << "a missing scene loaded";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(),
                     "Scene 'QuestScene' not found: no scenes/QuestScene.xml in the content");
    }
    try {
        scenes().unloadScene("ShopScene");
        FAIL() << "a scene that is not loaded was unloaded";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Scene 'ShopScene' cannot be unloaded: it is not loaded");
    }
    EXPECT_THROW(scenes().loadScene("../MainTest"), GameError);
    // Comes last because nothing can be loaded once the content is unbound, not even a scene that
    // exists.
    SceneManager::current().unbind();
    EXPECT_THROW(scenes().loadScene("MainTest"), GameError);
}

TEST_F(SceneManagerTest, InstantiateKeepsTheTemplatesOwnTransform) {
    Scene& scene = scenes().loadScene("OverlayTest");
    Element& canvas = scene.root(0);
    Element& overlay = scenes().instantiate("Prefabs/Overlay", canvas);
    EXPECT_EQ(overlay.parent(), &canvas);
    // The new element goes after its existing siblings.
    EXPECT_EQ(&canvas.child(canvas.childCount() - 1), &overlay);
    // Unlike ObjectCreateUtil::simplePrefabInstantiate, which resets the position to (0, 0) and
    // the scale to 1, this call leaves the template's values alone.
    EXPECT_EQ(overlay.rectTransform().anchoredPosition(), (Vec2{15.0F, 25.0F}));
    EXPECT_EQ(overlay.rectTransform().scale(), (Vec2{2.0F, 2.0F}));
    EXPECT_EQ(textOf(overlay.findChild("titleText")), "Загрузка");
    // Instantiated elements can be found through the manager at once, without waiting for a frame.
    EXPECT_EQ(scenes().find("descrText"), overlay.findChild("descrText"));
    EXPECT_THROW(scenes().instantiate("Prefabs/Nothing", canvas), GameError);
    // A failed call must not leave a half-made child under the parent.
    EXPECT_EQ(canvas.findChild("Nothing"), nullptr);
}

}  // namespace
}  // namespace inkvale::test
