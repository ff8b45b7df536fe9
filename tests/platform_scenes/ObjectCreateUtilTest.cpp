/*
 * Tests for placing a prefab under a parent, clearing a parent's children, and looking an element
 * up by name with optional error logging. The fixture binds the on-disk content and loads one
 * scene, so the tests start from the same canvas. Rectangles are read only after Layout has run,
 * and deletion is complete only after lateFrame, so the tests drive both by hand.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/DiskContentFiles.h"
#include "platform/GameError.h"
#include "platform/elements/Layout.h"
#include "platform/log/RecordingErrorReports.h"
#include "ui/HelpingUtil.h"
#include "ui/ObjectCreateUtil.h"

namespace inkvale::test {
namespace {

class ObjectCreateUtilTest : public SceneTest {
protected:
    ObjectCreateUtilTest() {
        // The base constructor has already bound the in-memory files, so this rebinding must come
        // before loadScene.
        use(fixtures);
        canvas = &scenes().loadScene("OverlayTest").root(0);
    }

    DiskContentFiles fixtures{INKVALE_SCENES_FIXTURES};
    Element* canvas = nullptr;
};

TEST_F(ObjectCreateUtilTest, PlacesTheTemplateAtTheParentsOrigin) {
    // The template itself sits at (15, 25) with scale 2.
    Element& overlay = ObjectCreateUtil::simplePrefabInstantiate("Prefabs/Overlay", canvas, false);
    EXPECT_EQ(overlay.parent(), canvas);
    EXPECT_EQ(overlay.rectTransform().anchoredPosition(), (Vec2{0.0F, 0.0F}));
    EXPECT_EQ(overlay.rectTransform().scale(), (Vec2{1.0F, 1.0F}));
    EXPECT_EQ(overlay.rectTransform().sizeDelta(), (Vec2{300.0F, 200.0F}));
    EXPECT_EQ(overlay.rectTransform().anchorMin(), (Vec2{0.5F, 0.5F}));
    Layout::run(*canvas);
    // The centre is 390 + 300 / 2 = 540 across and 860 + 200 / 2 = 960 along the other axis, the
    // middle of a 1080 by 1920 area that starts at zero.
    EXPECT_EQ(overlay.rect(), (Rect{390.0F, 860.0F, 300.0F, 200.0F}));
}

TEST_F(ObjectCreateUtilTest, StretchCoversTheWholeParent) {
    Element& overlay = ObjectCreateUtil::simplePrefabInstantiate("Prefabs/Overlay", canvas, true);
    EXPECT_EQ(overlay.rectTransform().anchorMin(), (Vec2{0.0F, 0.0F}));
    EXPECT_EQ(overlay.rectTransform().anchorMax(), (Vec2{1.0F, 1.0F}));
    // With the anchors on the parent's corners, zero offsets leave no margin; together with scale
    // 1 this makes the two rectangles below equal.
    EXPECT_EQ(overlay.rectTransform().offsetMin(), (Vec2{0.0F, 0.0F}));
    EXPECT_EQ(overlay.rectTransform().offsetMax(), (Vec2{0.0F, 0.0F}));
    EXPECT_EQ(overlay.rectTransform().scale(), (Vec2{1.0F, 1.0F}));
    Layout::run(*canvas);
    EXPECT_EQ(overlay.rect(), canvas->rect());
}

TEST_F(ObjectCreateUtilTest, NullParentFailsWithTheSharedText) {
    try {
        ObjectCreateUtil::simplePrefabInstantiate("Prefabs/Overlay", nullptr, true);
        // Reached only when nothing was thrown; FAIL records the failure and returns from the
        // test.
        FAIL() << "instantiated without a parent";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Parent for enter nick panel is null");
    }
}

TEST_F(ObjectCreateUtilTest, DeleteChildrenDestroysEveryChildByTheEndOfTheFrame) {
    Element& onlyHere = *canvas->findChild("OnlyHere");
    ObjectCreateUtil::simplePrefabInstantiate("Prefabs/Overlay", &onlyHere, false);
    // One child comes from the scene and one is the overlay just added, so the deletion has both
    // kinds to remove.
    ASSERT_EQ(onlyHere.childCount(), 2U);
    ObjectCreateUtil::deleteChildren(onlyHere);
    // Gone for lookups at once, freed at the end of the frame.
    EXPECT_EQ(scenes().find("Cell"), nullptr);
    // This element came in with the overlay and lies below it, so lookups must skip the whole
    // deleted subtree.
    EXPECT_EQ(scenes().find("titleText"), nullptr);
    scenes().lateFrame();
    EXPECT_EQ(onlyHere.childCount(), 0U);
    EXPECT_TRUE(onlyHere.activeSelf());
    // A second call on the now empty parent must be harmless.
    ObjectCreateUtil::deleteChildren(onlyHere);
    EXPECT_EQ(onlyHere.childCount(), 0U);
}

TEST_F(ObjectCreateUtilTest, FindObjectOrLogErrorLogsOnlyWhenAskedAndMissing) {
    EXPECT_EQ(HelpingUtil::findObjectOrLogError("OnlyHere", true), canvas->findChild("OnlyHere"));
    EXPECT_TRUE(log.errorLines().empty());

    EXPECT_EQ(HelpingUtil::findObjectOrLogError("CanvasRating", false), nullptr);
    EXPECT_TRUE(log.errorLines().empty());
    // A miss with the flag off stays silent in both places, the log and the error reports.
    EXPECT_TRUE(reports().reports().empty());

    EXPECT_EQ(HelpingUtil::findObjectOrLogError("CanvasRating", true), nullptr);
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(log.errorLines().size(), 1U);
    EXPECT_EQ(log.errorLines()[0], "Not found object with name: CanvasRating");
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports()[0].eventName, "error");
    EXPECT_EQ(reports().reports()[0].parameters.at("message"),
              "Not found object with name: CanvasRating");
}

}  // namespace
}  // namespace inkvale::test
