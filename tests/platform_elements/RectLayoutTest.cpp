/*
 * Checks how anchors, pivot, offsets and scale turn into rectangles, with x growing to the right
 * and y growing upward from the lower left corner. The layout tests build small Element trees,
 * edit the transforms, run Layout and compare canvas-space rects with numbers worked out by hand.
 * The RectTransform tests need no tree: they set one quantity and check which others survive.
 * Edits come before Layout::run, since the rects compared are those it leaves behind.
 */
#include <gtest/gtest.h>

#include "platform/elements/Canvas.h"
#include "platform/elements/Element.h"
#include "platform/elements/Layout.h"

namespace inkvale::test {
namespace {

// Compares field by field within gtest's float tolerance. The checks are non-fatal, so one run
// reports every field that is off.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// One row of input and result. Unscaled, the lower left corner is anchorMin * canvas +
// anchoredPosition - pivot * sizeDelta, and the size is the anchor span plus sizeDelta. Scale then
// grows or shrinks the rect around its pivot point.
struct PlacementCase {
    // Becomes part of the test name, so it must be unique among the rows and hold just letters,
    // digits and spaces.
    const char* what;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
    Vec2 scale;
    Rect expected;  // in the 1080 x 1920 canvas
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, RectInCanvas) {
    const PlacementCase& c = GetParam();
    Element root("Canvas");
    root.add<Canvas>();
    Element& child = root.addChild("Child");
    RectTransform& t = child.editRectTransform();
    t.setAnchors(c.anchorMin, c.anchorMax);
    t.setPivot(c.pivot);
    t.setAnchoredPosition(c.anchoredPosition);
    t.setSizeDelta(c.sizeDelta);
    t.setScale(c.scale);
    // Fatal, so no rect is compared when the layout run does not report success.
    ASSERT_TRUE(Layout::run(root));
    expectRect(child.rect(), c.expected);
}

// Upper right corner: the pivot point lies at (1080 - 10, 1920 - 20) = (1070, 1900), and pivot (1,
// 1) puts the whole 200 x 100 size below and left of it, giving (870, 1800). Stretched across the
// top: the anchors span 1080, so sizeDelta -40 leaves a width of 1040 and the centred pivot splits
// the margin into 20 on each side; y is 1920 - 10 - 120 = 1790. Scaled around its centre: 100 x 50
// doubles to 200 x 100 about (540, 960), giving (440, 910).
INSTANTIATE_TEST_SUITE_P(
    AnchorsOffsetsPivotScale, PlacementTest,
    ::testing::Values(
        PlacementCase{"centre",
                      {0.5F, 0.5F},
                      {0.5F, 0.5F},
                      {0.5F, 0.5F},
                      {0, 0},
                      {300, 200},
                      {1, 1},
                      {390, 860, 300, 200}},
        PlacementCase{"upper right corner",
                      {1, 1},
                      {1, 1},
                      {1, 1},
                      {-10, -20},
                      {200, 100},
                      {1, 1},
                      {870, 1800, 200, 100}},
        PlacementCase{
            "lower left corner", {0, 0}, {0, 0}, {0, 0}, {5, 7}, {50, 60}, {1, 1}, {5, 7, 50, 60}},
        PlacementCase{"pivot upper left at the centre",
                      {0.5F, 0.5F},
                      {0.5F, 0.5F},
                      {0, 1},
                      {100, -50},
                      {200, 80},
                      {1, 1},
                      {640, 830, 200, 80}},
        PlacementCase{"stretched across the top",
                      {0, 1},
                      {1, 1},
                      {0.5F, 1},
                      {0, -10},
                      {-40, 120},
                      {1, 1},
                      {20, 1790, 1040, 120}},
        PlacementCase{"scaled around its centre",
                      {0.5F, 0.5F},
                      {0.5F, 0.5F},
                      {0.5F, 0.5F},
                      {0, 0},
                      {100, 50},
                      {2, 2},
                      {440, 910, 200, 100}},
        PlacementCase{"scaled around its lower left",
                      {0, 0},
                      {0, 0},
                      {0, 0},
                      {100, 100},
                      {200, 200},
                      {0.5F, 0.5F},
                      {100, 100, 100, 100}}),
    [](const ::testing::TestParamInfo<PlacementCase>& param) {
        std::string name = param.param.what;
        for (char& ch : name) {
            // gtest accepts only letters, digits and underscores in a parameter name, so spaces
            // have to go.
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

// With full stretch the offsets are plain margins: the width is 1080 - 10 - 30 = 1040 and the
// height 1920 - 20 - 40 = 1860. Without scale, the local height equals the one in the canvas.
TEST(RectLayoutTest, StretchWithMarginsFollowsTheOffsets) {
    Element root("Canvas");
    root.add<Canvas>();
    Element& child = root.addChild("Panel");
    child.editRectTransform().setStretch();
    child.editRectTransform().setOffsetMin({10, 20});
    child.editRectTransform().setOffsetMax({-30, -40});
    Layout::run(root);
    expectRect(child.rect(), {10, 20, 1040, 1860});
    EXPECT_FLOAT_EQ(child.localRect().height, 1860);
}

// A parent's scale applies to its descendants' sizes and margins alike. The panel's centre is (540
// + 100, 960), and 400 x 300 doubled around it starts at (240, 660). The inner margins of 10 count
// as 20 in the canvas. The corner hangs on the inner rect's lower right, x = 260 + 760 = 1020, and
// its doubled width of 100 brings it to 920.
TEST(RectLayoutTest, NestedScalesCompose) {
    Element root("Canvas");
    root.add<Canvas>();
    Element& panel = root.addChild("Panel");
    panel.editRectTransform().setAnchoredPosition({100, 0});
    panel.editRectTransform().setSizeDelta({400, 300});
    panel.editRectTransform().setScale({2, 2});
    Element& inner = panel.addChild("Inner");
    inner.editRectTransform().setStretch();
    inner.editRectTransform().setOffsetMin({10, 10});
    inner.editRectTransform().setOffsetMax({-10, -10});
    Element& corner = inner.addChild("Corner");
    corner.editRectTransform().setAnchors({1, 0}, {1, 0});
    corner.editRectTransform().setPivot({1, 0});
    corner.editRectTransform().setAnchoredPosition({0, 0});
    corner.editRectTransform().setSizeDelta({50, 40});

    Layout::run(root);
    expectRect(panel.rect(), {240, 660, 800, 600});
    expectRect(inner.rect(), {260, 680, 760, 560});
    expectRect(corner.rect(), {920, 680, 100, 80});
    // The size the game reads is the unscaled one.
    EXPECT_FLOAT_EQ(inner.localRect().width, 380);
    EXPECT_FLOAT_EQ(corner.localRect().height, 40);
}

// A root with a Canvas takes its rect from the reference resolution alone: neither the size of 10
// x 10 nor the scale of 3 shows in it, and the scale does not reach the stretched child either.
TEST(RectLayoutTest, RootCanvasCoversItsReferenceResolutionWhateverItsTransform) {
    Element root("Canvas");
    root.add<Canvas>().setReferenceResolution({720, 1280});
    root.editRectTransform().setSizeDelta({10, 10});
    root.editRectTransform().setScale({3, 3});
    Element& child = root.addChild("Full");
    child.editRectTransform().setStretch();
    Layout::run(root);
    expectRect(root.rect(), {0, 0, 720, 1280});
    expectRect(child.rect(), {0, 0, 720, 1280});
}

// Without a Canvas the root is placed like a child of a 1080 x 1920 area: 540 - 50 = 490 and 960 -
// 50 = 910.
TEST(RectLayoutTest, RootWithoutCanvasSitsInTheReferenceCanvas) {
    Element root("Loose");
    Layout::run(root);
    // The default transform: centred, 100 x 100.
    expectRect(root.rect(), {490, 910, 100, 100});
}

TEST(RectLayoutTest, CanvasRejectsEmptyResolution) {
    Element root("Canvas");
    auto& canvas = root.add<Canvas>();
    try {
        // One zero side is enough for the resolution to be refused.
        canvas.setReferenceResolution({1080, 0});
        FAIL() << "no failure";
    } catch (const GameError& e) {
        // The message has to carry the quoted name, so that the failure can be traced to its
        // element.
        EXPECT_NE(std::string(e.what()).find("'Canvas'"), std::string::npos) << e.what();
    }
}

// The offsets follow from position, size and pivot: offsetMin = (10 - 0.25 * 100, 20 - 0.75 * 40)
// = (-15, -10), and offsetMax adds the size. Setting the position moves both offsets and keeps the
// size. These values are exact in binary, so EXPECT_EQ is enough.
TEST(RectTransformTest, SizeDeltaAndAnchoredPositionKeepEachOther) {
    RectTransform t;
    t.setPivot({0.25F, 0.75F});
    t.setAnchoredPosition({10, 20});
    t.setSizeDelta({100, 40});
    EXPECT_EQ(t.offsetMin(), (Vec2{-15, -10}));
    EXPECT_EQ(t.offsetMax(), (Vec2{85, 30}));
    EXPECT_EQ(t.anchoredPosition(), (Vec2{10, 20}));

    t.setAnchoredPosition({0, 0});
    EXPECT_EQ(t.sizeDelta(), (Vec2{100, 40}));
    EXPECT_EQ(t.offsetMin(), (Vec2{-25, -30}));
}

// Position and size are held while the offsets are recomputed, so the rect shifts under the new
// pivot: with pivot (0, 0) offsetMin equals the anchored position, where it was (-15, -10) before.
TEST(RectTransformTest, PivotChangeKeepsPositionAndSizeAndMovesTheRect) {
    RectTransform t;
    t.setPivot({0.25F, 0.75F});
    t.setAnchoredPosition({10, 20});
    t.setSizeDelta({100, 40});
    t.setPivot({0, 0});
    EXPECT_EQ(t.anchoredPosition(), (Vec2{10, 20}));
    EXPECT_EQ(t.sizeDelta(), (Vec2{100, 40}));
    EXPECT_EQ(t.offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(t.offsetMax(), (Vec2{110, 60}));
}

// Here the offsets are held instead, so the rect moves with its anchors. In a 1000 x 100 parent, x
// = 200 + 1 = 201, the width is 600 + 3 - 1 = 602 and the height 70 + 4 - 2 = 72. setStretch
// resets the offsets to zero as well, so the rect then fills the parent.
TEST(RectTransformTest, AnchorChangeKeepsOffsetsAndStretchClearsThem) {
    RectTransform t;
    t.setOffsetMin({1, 2});
    t.setOffsetMax({3, 4});
    t.setAnchors({0.2F, 0.2F}, {0.8F, 0.9F});
    EXPECT_EQ(t.offsetMin(), (Vec2{1, 2}));
    EXPECT_EQ(t.offsetMax(), (Vec2{3, 4}));
    const Rect r = t.rectIn({1000, 100});
    EXPECT_FLOAT_EQ(r.x, 201);
    EXPECT_FLOAT_EQ(r.width, 602);
    EXPECT_FLOAT_EQ(r.height, 72);

    t.setStretch();
    EXPECT_EQ(t.anchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(t.anchorMax(), (Vec2{1, 1}));
    EXPECT_EQ(t.sizeDelta(), (Vec2{0, 0}));
    EXPECT_EQ(t.rectIn({1000, 100}), (Rect{0, 0, 1000, 100}));
}

// Axis 0 is the horizontal one. The anchors already span 0.5 * 1000 = 500, so a width of 300 needs
// a sizeDelta of 300 - 500 = -200. The parent size passed in must match the one used for rectIn,
// or the width comes out different.
TEST(RectTransformTest, SizeWithCurrentAnchorsAccountsForTheAnchorSpan) {
    RectTransform t;
    t.setAnchors({0, 0}, {0.5F, 1});
    t.setSizeWithCurrentAnchors(0, 300, {1000, 800});
    EXPECT_FLOAT_EQ(t.sizeDelta().x, -200);
    EXPECT_FLOAT_EQ(t.rectIn({1000, 800}).width, 300);
}

}  // namespace
}  // namespace inkvale::test
