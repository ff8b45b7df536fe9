/*
 * Checks the layout pass by comparing resulting rectangles with positions worked out by hand. Each
 * case builds a small tree under a Canvas, sets groups, layout elements, fitters or scroll rects,
 * calls Layout::run and reads rect(). Coordinates grow upwards and the canvas is 1920 high, so
 * distances from the top are written as 1920 minus something. The last part covers the dirty flag:
 * a change to a layout input marks the tree, and a run on a clean tree does nothing and returns
 * false.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/elements/Canvas.h"
#include "platform/elements/ContentSizeFitter.h"
#include "platform/elements/Element.h"
#include "platform/elements/GridLayoutGroup.h"
#include "platform/elements/HorizontalLayoutGroup.h"
#include "platform/elements/Image.h"
#include "platform/elements/Layout.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/VerticalLayoutGroup.h"

namespace inkvale::test {
namespace {

// Compares field by field with float tolerance. The trace puts the label on a failure, which tells
// apart several calls in one case.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what = "") {
    SCOPED_TRACE(what);
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// A canvas with one panel of the given size hanging from its upper-left corner (so the
// panel spans x 0..width and y 1920-height..1920), or from its lower-left corner.
class LayoutFixture : public ::testing::Test {
protected:
    LayoutFixture() { root.add<Canvas>(); }

    // Anchors and pivot share one corner, so with no offset the size delta is the panel's size.
    // That corner also stays in place when a fitter changes the height, so a panel hung from the
    // top grows downwards.
    Element& panel(Vec2 size, bool fromTop = true) {
        Element& p = root.addChild("Panel");
        RectTransform& t = p.editRectTransform();
        const Vec2 corner = fromTop ? Vec2{0, 1} : Vec2{0, 0};
        t.setAnchors(corner, corner);
        t.setPivot(corner);
        t.setAnchoredPosition({0, 0});
        t.setSizeDelta(size);
        return p;
    }

    // Adds the child with a LayoutElement and lets the callback set just the sizes the case needs;
    // sizes left alone keep their defaults. Children stack in the order of these calls.
    static Element& childWith(Element& parent, const std::string& name,
                              const std::function<void(LayoutElement&)>& sizes) {
        Element& c = parent.addChild(name);
        sizes(c.add<LayoutElement>());
        return c;
    }

    Element root{"Canvas"};
};

// Padding left 10, right 20, top 30, bottom 40; spacing 5; A prefers 100 high, B needs 50
// and prefers 200, C prefers 60 (and 300 wide, which force-expanded width overrides).
class VerticalGroupTest : public LayoutFixture {
protected:
    // The base class has already built the canvas when panel() runs in the initializer list. The
    // height is a parameter so that a derived fixture can squeeze the same column.
    explicit VerticalGroupTest(float height = 1000) : column(panel({500, height})) {
        group = &column.add<VerticalLayoutGroup>();
        group->setPadding({10, 20, 30, 40});
        group->setSpacing(5);
        // The group sets both child sizes, but expands only the width. Heights therefore stay at
        // the preferred values when there is room, and spare height is left to the alignment.
        group->setChildControlSize(true, true);
        group->setChildForceExpand(true, false);
        a = &childWith(column, "A", [](LayoutElement& e) { e.setPreferredHeight(100); });
        b = &childWith(column, "B", [](LayoutElement& e) {
            e.setMinHeight(50);
            e.setPreferredHeight(200);
        });
        c = &childWith(column, "C", [](LayoutElement& e) {
            e.setPreferredHeight(60);
            e.setPreferredWidth(300);
        });
    }

    Element& column;
    VerticalLayoutGroup* group;
    Element* a;
    Element* b;
    Element* c;
};

// The width is 500 less the side paddings of 10 and 20, so 470 for all three, also for C with its
// preferred 300. The lower edges follow from the tops: A at 1920 - 30 - 100 = 1790, B at 1920 -
// 135 - 200 = 1585, C at 1920 - 340 - 60 = 1520.
TEST_F(VerticalGroupTest, StacksPreferredHeightsBelowThePadding) {
    Layout::run(root);
    // Tops at 30, 30 + 100 + 5 = 135, 135 + 200 + 5 = 340 below the panel's top (1920).
    expectRect(a->rect(), {10, 1790, 470, 100}, "A");
    expectRect(b->rect(), {10, 1585, 470, 200}, "B");
    expectRect(c->rect(), {10, 1520, 470, 60}, "C");
}

// The spare height moves the whole stack: none of it goes above for Upper, half for Middle (30 +
// 280 = 310) and all of it for Lower (30 + 560 = 590).
TEST_F(VerticalGroupTest, ChildAlignmentPlacesTheStackWhenNothingIsFlexible) {
    // The stack needs 440 of 1000 with its padding: 560 to spare.
    const std::vector<std::pair<Alignment, float>> cases = {
        {Alignment::UpperLeft, 30}, {Alignment::MiddleLeft, 310}, {Alignment::LowerLeft, 590}};
    for (const auto& [alignment, topOfA] : cases) {
        group->setChildAlignment(alignment);
        Layout::run(root);
        EXPECT_FLOAT_EQ(a->rect().yMax(), 1920 - topOfA) << static_cast<int>(alignment);
    }
}

// Without B, C starts at 30 + 100 + 5 = 135 and D at 135 + 60 + 5 = 200. A skipped child also
// takes no spacing, or the positions would be 5 lower for each one.
TEST_F(VerticalGroupTest, InactiveAndIgnoredChildrenAreSkipped) {
    b->setActive(false);
    Element& loose = column.addChild("Loose");
    loose.add<LayoutElement>().setIgnoreLayout(true);
    loose.editRectTransform().setAnchoredPosition({7, 8});
    Element& extra = childWith(column, "D", [](LayoutElement& e) { e.setPreferredHeight(10); });
    Layout::run(root);
    expectRect(c->rect(), {10, 1920 - 135 - 60, 470, 60}, "C moves up into B's place");
    expectRect(extra.rect(), {10, 1920 - 200 - 10, 470, 10}, "D follows C");
    // The ignored element keeps its own placement (centred anchors, 100 x 100).
    expectRect(loose.rect(), {250 - 50 + 7, 1420 - 50 + 8, 100, 100}, "Loose");
}

// A marked child is left out of the stack although childCount still includes it, so the picture is
// right before any flush.
TEST_F(VerticalGroupTest, DestroyedChildLeavesTheStackBeforeItIsFreed) {
    b->destroy();
    Layout::run(root);
    EXPECT_FLOAT_EQ(c->rect().yMax(), 1920 - 135);
    EXPECT_EQ(column.childCount(), 3U);
}

// C goes first with its 60, so A starts at 30 + 60 + 5 = 95.
TEST_F(VerticalGroupTest, SiblingOrderIsTheStackOrder) {
    c->setSiblingIndex(0);
    Layout::run(root);
    EXPECT_FLOAT_EQ(c->rect().yMax(), 1920 - 30);
    EXPECT_FLOAT_EQ(a->rect().yMax(), 1920 - 95);
}

// The fitter sets the column's own height from what the group reports, and the children are then
// placed inside that height. A and C have no minimum, so MinSize counts only B's 50. With
// PreferredSize the stack fits exactly, and C ends at the bottom padding of 40.
TEST_F(VerticalGroupTest, FitterTakesTheMinOrPreferredHeightOfTheStack) {
    auto& fitter = column.add<ContentSizeFitter>();
    fitter.setVerticalFit(ContentSizeFitter::FitMode::MinSize);
    Layout::run(root);
    // Min: padding 70 + B's 50 + two gaps of 5; the column hangs from its top.
    expectRect(column.rect(), {0, 1920 - 130, 500, 130}, "min");
    EXPECT_FLOAT_EQ(b->rect().height, 50);
    fitter.setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Layout::run(root);
    expectRect(column.rect(), {0, 1920 - 440, 500, 440}, "preferred");
    EXPECT_FLOAT_EQ(c->rect().y, 1920 - 440 + 40);
}

// With A at 150, B starts at 30 + 150 + 5 = 185. Running on the column alone places its children
// correctly but leaves the root dirty, and the later full run must give the same rectangles.
TEST_F(VerticalGroupTest, SubtreeRunMatchesAWholeRun) {
    Layout::run(root);
    a->get<LayoutElement>()->setPreferredHeight(150);
    ASSERT_TRUE(Layout::run(column));
    EXPECT_FLOAT_EQ(b->rect().yMax(), 1920 - 185);
    EXPECT_TRUE(root.isLayoutDirty()) << "the ancestors still ask for a pass";
    const Rect afterSubtree = c->rect();
    ASSERT_TRUE(Layout::run(root));
    EXPECT_EQ(c->rect(), afterSubtree);
}

// The same column at a height of 300, which lies between its minimum total of 130 and its
// preferred total of 440.
class ShortVerticalGroupTest : public VerticalGroupTest {
protected:
    ShortVerticalGroupTest() : VerticalGroupTest(300) {}
};

// The share is (300 - 130) / (440 - 130). A gets about 54.8, B 132.3 and C 32.9; together they
// make 220, which is 300 less the padding of 70 and the two gaps. The last check allows more
// rounding because it adds up all the heights.
TEST_F(ShortVerticalGroupTest, ChildrenShrinkFromPreferredTowardsMin) {
    // Min total 130, preferred total 440: at 300 every child sits 170/310 of the way.
    Layout::run(root);
    const float t = 170.0F / 310.0F;
    EXPECT_FLOAT_EQ(a->rect().height, 100 * t);
    EXPECT_FLOAT_EQ(b->rect().height, 50 + 150 * t);
    EXPECT_FLOAT_EQ(c->rect().height, 60 * t);
    EXPECT_NEAR(c->rect().y, 1920 - 300 + 40, 1e-3);
}

// Preferred is 20 padding + 100 + 200 + 0 + 40 spacing = 360. Force-expand is on by default and
// gives X and Z a flexible share of 1, while Y brings its own 2. The 240 left over become 60, 120
// and 60, so the widths are 160, 320 and 60.
TEST_F(LayoutFixture, HorizontalGroupForceExpandSharesTheSurplusByFlexibleSize) {
    Element& row = panel({600, 100}, false);
    auto& group = row.add<HorizontalLayoutGroup>();
    group.setPadding({10, 10, 5, 5});
    group.setSpacing(20);
    Element& x = childWith(row, "X", [](LayoutElement& e) { e.setPreferredWidth(100); });
    Element& y = childWith(row, "Y", [](LayoutElement& e) {
        e.setPreferredWidth(200);
        e.setFlexibleWidth(2);
    });
    Element& z = row.addChild("Z");
    Layout::run(root);
    // Preferred 360 of 600: 240 shared 1 : 2 : 1.
    expectRect(x.rect(), {10, 5, 160, 90}, "X");
    expectRect(y.rect(), {190, 5, 320, 90}, "Y");
    expectRect(z.rect(), {530, 5, 60, 90}, "Z");
}

// The children take 100 + 10 + 50 = 160 of 600, so 220 stay free on each side and Y starts at 220
// + 100 + 10 = 330. Vertically (100 - 40) / 2 gives 30. Without size control the size delta set by
// hand is what counts.
TEST_F(LayoutFixture, HorizontalGroupWithoutSizeControlCentresChildrenOfTheirOwnSize) {
    Element& row = panel({600, 100}, false);
    auto& group = row.add<HorizontalLayoutGroup>();
    group.setSpacing(10);
    group.setChildControlSize(false, false);
    group.setChildForceExpand(false, false);
    group.setChildAlignment(Alignment::MiddleCenter);
    Element& x = row.addChild("X");
    x.editRectTransform().setSizeDelta({100, 40});
    Element& y = row.addChild("Y");
    y.editRectTransform().setSizeDelta({50, 40});
    Layout::run(root);
    expectRect(x.rect(), {220, 30, 100, 40}, "X");
    expectRect(y.rect(), {330, 30, 50, 40}, "Y");
    // The group drove the anchors to its upper-left corner.
    EXPECT_EQ(x.rectTransform().anchorMin(), (Vec2{0, 1}));
    EXPECT_EQ(x.rectTransform().anchorMax(), (Vec2{0, 1}));
}

// Three columns of 100 x 50 cells with gaps of 10 across and 20 down, inside a left padding of 5
// and a top padding of 7. Seven cells leave the last row with a single one.
class GridTest : public LayoutFixture {
protected:
    GridTest() : area(panel({400, 500})) {
        grid = &area.add<GridLayoutGroup>();
        grid->setColumnCount(3);
        grid->setCellSize({100, 50});
        grid->setSpacing({10, 20});
        grid->setPadding({5, 0, 7, 0});
        for (int i = 0; i < 7; ++i) {
            cells.push_back(&area.addChild("Cell" + std::to_string(i)));
        }
    }

    Element& area;
    GridLayoutGroup* grid;
    std::vector<Element*> cells;
};

// A column is 100 + 10 wide, so x goes 5, 115, 225. A row is 50 + 20 high, and the first lower
// edge is 1920 - 7 - 50 = 1863, followed by 1793 and 1723.
TEST_F(GridTest, SevenChildrenFillThreeColumnsRowByRow) {
    Layout::run(root);
    const std::vector<Vec2> lowerLeft = {{5, 1863},   {115, 1863}, {225, 1863}, {5, 1793},
                                         {115, 1793}, {225, 1793}, {5, 1723}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        expectRect(cells[i]->rect(), {lowerLeft[i].x, lowerLeft[i].y, 100, 50},
                   "cell " + std::to_string(i));
    }
}

// The left edge is the padding of 5 plus half of 75, so 42.5. Cell 6 stands in the third row, two
// steps of 70 below the top padding.
TEST_F(GridTest, PreferredSizeCountsColumnsAndRowsAndAlignmentCentresTheCells) {
    area.add<ContentSizeFitter>().setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    grid->setChildAlignment(Alignment::UpperCenter);
    Layout::run(root);
    // 7 + 3 rows of 50 + 2 gaps of 20; the panel hangs from the top, so it grows down.
    expectRect(area.rect(), {0, 1920 - 197, 400, 197}, "area");
    // The three columns need 320 + padding 5 of 400: 75 to spare, half of it on the left.
    EXPECT_FLOAT_EQ(cells[0]->rect().x, 42.5F);
    EXPECT_FLOAT_EQ(cells[6]->rect().y, 1920 - 7 - 140 - 50);
}

// Cells are placed by their position among the active ones, not by sibling index. With cell 1 off,
// cell 2 moves to the second column, cell 4 starts the second row, and cell 6 fills its last
// column.
TEST_F(GridTest, InactiveCellsGiveUpTheirPlace) {
    cells[1]->setActive(false);
    Layout::run(root);
    EXPECT_FLOAT_EQ(cells[2]->rect().x, 115);
    EXPECT_FLOAT_EQ(cells[4]->rect().x, 5);
    EXPECT_FLOAT_EQ(cells[4]->rect().y, 1793);
    EXPECT_FLOAT_EQ(cells[6]->rect().x, 225);
    EXPECT_FLOAT_EQ(cells[6]->rect().y, 1793);
}

// Columns divide the children into rows, so zero is refused, and the default of 2 stays in place.
TEST(GridSettingsTest, ColumnCountBelowOneFails) {
    Element e("Grid");
    auto& grid = e.add<GridLayoutGroup>();
    EXPECT_THROW(grid.setColumnCount(0), GameError);
    EXPECT_EQ(grid.columnCount(), 2);
}

// A 500 x 400 scroll view at the canvas origin; its content hangs from the view's top,
// stretched across it, and grows with its rows (each 100 high, 10 apart, 20 padding).
class ScrollContentTest : public LayoutFixture {
protected:
    // The view is declared before the content because the content is created as its child. Anchors
    // along the top edge with zero offsets give full width and no height of its own; the height
    // comes from the fitter. The pivot at the top keeps the upper edge fixed while rows are added.
    ScrollContentTest() : view(panel({500, 400}, false)), content(view.addChild("Content")) {
        RectTransform& t = content.editRectTransform();
        t.setAnchors({0, 1}, {1, 1});
        t.setPivot({0.5F, 1});
        t.setOffsetMin({0, 0});
        t.setOffsetMax({0, 0});
        auto& group = content.add<VerticalLayoutGroup>();
        group.setPadding({0, 0, 20, 20});
        group.setSpacing(10);
        group.setChildForceExpand(true, false);
        content.add<ContentSizeFitter>().setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        scroll = &view.add<ScrollRect>();
        scroll->setContent(&content);
    }

    Element& addRow() {
        Element& row = content.addChild("Row");
        row.add<LayoutElement>().setPreferredHeight(100);
        return row;
    }

    Element& view;
    Element& content;
    ScrollRect* scroll;
};

// Two rows need 20 + 100 + 10 + 100 + 20 = 250, so the content spans y 150 to 400. Five rows need
// 580, which is 180 more than the view shows, so the lower edge is at -180 and hiddenHeight is
// 180. No position was set, so the scroll starts at the top.
TEST_F(ScrollContentTest, ContentGrowsWithItsRows) {
    addRow();
    addRow();
    Layout::run(root);
    // Shorter than the view: it sits at the top whatever the position.
    expectRect(content.rect(), {0, 150, 500, 250}, "two rows");
    EXPECT_FLOAT_EQ(scroll->hiddenHeight(), 0);
    for (int i = 0; i < 3; ++i) {
        addRow();
    }
    Layout::run(root);
    expectRect(content.rect(), {0, -180, 500, 580}, "five rows at the top");
    EXPECT_FLOAT_EQ(scroll->hiddenHeight(), 180);
}

// Position 1 is the top and 0 the bottom, so the content's y is -180 times the position. The first
// row must move along: its lower edge is the content's top less 20 padding and 100 height.
TEST_F(ScrollContentTest, NormalizedPositionMovesTheContentAndItsRows) {
    Element& first = addRow();
    for (int i = 0; i < 4; ++i) {
        addRow();
    }
    const std::vector<std::pair<float, float>> cases = {{1.0F, -180}, {0.5F, -90}, {0.0F, 0}};
    for (const auto& [position, contentY] : cases) {
        // A new position takes effect in the next run, not in the setter, so each step needs its
        // own Layout::run before reading rects.
        scroll->setVerticalNormalizedPosition(position);
        ASSERT_TRUE(Layout::run(root));
        EXPECT_FLOAT_EQ(content.rect().y, contentY) << position;
        EXPECT_FLOAT_EQ(first.rect().y, contentY + 580 - 120) << position;
    }
    scroll->scrollToTop();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    Layout::run(root);
    EXPECT_FLOAT_EQ(content.rect().y, -180);
    // Values outside 0..1 are clamped, so -3 becomes 0.
    scroll->setVerticalNormalizedPosition(-3);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

// The viewport ends at 400 - 50 = 350. Only one row is there, so the content is shorter than the
// viewport and sits at its top.
TEST_F(ScrollContentTest, ViewportOtherThanTheScrollElement) {
    // A viewport inset 50 from the top: the content's top follows the viewport's.
    Element& viewport = view.addChild("Viewport");
    viewport.editRectTransform().setStretch();
    viewport.editRectTransform().setOffsetMax({0, -50});
    content.setParent(viewport);
    scroll->setViewport(&viewport);
    addRow();
    Layout::run(root);
    EXPECT_FLOAT_EQ(content.rect().yMax(), 350);
}

// One button asks for 120, so the minimum of 576 decides. Six buttons ask for 720, which is more,
// and the fitter follows them: the minimum is a floor, not a fixed height.
TEST_F(LayoutFixture, LayoutElementOverridesTheGroupsOwnSizes) {
    // A minimum height on an answer area (as the reader gives "ButtonsParent") wins over
    // what its rows ask for, and the fitter then uses it.
    Element& area = panel({500, 10});
    area.add<VerticalLayoutGroup>();
    area.add<LayoutElement>().setMinHeight(576);
    area.add<ContentSizeFitter>().setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    childWith(area, "Button", [](LayoutElement& e) { e.setMinHeight(120); });
    Layout::run(root);
    EXPECT_FLOAT_EQ(area.localRect().height, 576);
    for (int i = 0; i < 5; ++i) {
        childWith(area, "Button", [](LayoutElement& e) { e.setMinHeight(120); });
    }
    Layout::run(root);
    EXPECT_FLOAT_EQ(area.localRect().height, 720);
}

// The row's preferred height is its tallest child plus padding, 70 + 30 = 100, so Below starts at
// 100 + 10 = 110. The width of 400 is split evenly by force-expand, while heights are not
// expanded, so Tall and Short keep 70 and 30 and align at the top.
TEST_F(LayoutFixture, NestedGroupsUseTheChildGroupsPreferredSize) {
    Element& column = panel({400, 1000});
    auto& outer = column.add<VerticalLayoutGroup>();
    outer.setChildForceExpand(true, false);
    outer.setSpacing(10);
    Element& row = column.addChild("Row");
    auto& inner = row.add<HorizontalLayoutGroup>();
    inner.setPadding({0, 0, 15, 15});
    inner.setChildForceExpand(true, false);
    childWith(row, "Tall", [](LayoutElement& e) { e.setPreferredHeight(70); });
    childWith(row, "Short", [](LayoutElement& e) { e.setPreferredHeight(30); });
    Element& below = childWith(column, "Below", [](LayoutElement& e) { e.setPreferredHeight(5); });
    Layout::run(root);
    EXPECT_FLOAT_EQ(row.rect().height, 100);
    EXPECT_FLOAT_EQ(below.rect().yMax(), 1920 - 110);
    // Inside the row each child takes its preferred height below the top padding.
    expectRect(row.child(0).rect(), {0, 1920 - 15 - 70, 200, 70}, "Tall");
    expectRect(row.child(1).rect(), {200, 1920 - 15 - 30, 200, 30}, "Short");
}

// --- The dirty flag ---------------------------------------------------------------------

struct Change {
    // Describes the change and, with its spaces replaced, also gives the test name, so it must be
    // unique in the table.
    const char* what;
    // Makes a single change to the tree from the test. The change must be a real one, because
    // setting an equal value may leave the tree clean.
    std::function<void(Element& root, Element& column, Element& row)> apply;
};

// Takes one layout input per run, so a setter that forgets to mark the tree fails under its own
// name.
class DirtyFlagTest : public ::testing::TestWithParam<Change> {};

// The column carries a group, a fitter and a scroll rect at once so that each table row finds its
// target. The two runs before the change prove that the tree was clean, so the dirty state
// afterwards can only come from apply.
TEST_P(DirtyFlagTest, ChangeMakesTheNextRunWork) {
    Element root("Canvas");
    root.add<Canvas>();
    Element& column = root.addChild("Column");
    column.add<VerticalLayoutGroup>();
    column.add<ContentSizeFitter>();
    column.add<ScrollRect>().setContent(&column);
    Element& row = column.addChild("Row");
    row.add<LayoutElement>();
    row.addChild("Leaf");
    ASSERT_TRUE(Layout::run(root));
    ASSERT_FALSE(Layout::run(root)) << "an unchanged tree is not laid out again";
    GetParam().apply(root, column, row);
    EXPECT_TRUE(root.isLayoutDirty());
    EXPECT_TRUE(Layout::run(root));
    // The row may be marked as destroyed or moved by now, but it is not freed, so the reference
    // still holds. Its flag must be cleared too, or the tree would keep asking for runs.
    EXPECT_FALSE(row.isLayoutDirty());
    EXPECT_FALSE(Layout::run(root));
}

// To cover a new layout input, add a row with one change to it. The rows reach from a leaf's
// transform up to the canvas, so the mark has to travel from any depth to the root.
INSTANTIATE_TEST_SUITE_P(
    EveryLayoutInput, DirtyFlagTest,
    ::testing::Values(
        Change{"transform of a leaf",
               [](Element&, Element&, Element& row) {
                   // The leaf has no layout component at all, yet its transform still has to dirty
                   // the root two levels above its parent row's column.
                   row.child(0).editRectTransform().setScale({2, 2});
               }},
        Change{"activation", [](Element&, Element&, Element& row) { row.setActive(false); }},
        Change{"new child", [](Element&, Element& column, Element&) { column.addChild("New"); }},
        Change{"destroy", [](Element&, Element&, Element& row) { row.destroy(); }},
        Change{
            "move to another parent",
            [](Element& root, Element&, Element& row) { root.adoptChild(row.detachFromParent()); }},
        Change{"layout element",
               [](Element&, Element&, Element& row) {
                   row.get<LayoutElement>()->setPreferredHeight(3);
               }},
        Change{"group setting", [](Element&, Element& column,
                                   Element&) { column.get<VerticalLayoutGroup>()->setSpacing(4); }},
        Change{"group disabled",
               [](Element&, Element& column, Element&) {
                   column.get<VerticalLayoutGroup>()->setEnabled(false);
               }},
        Change{"fitter",
               [](Element&, Element& column, Element&) {
                   column.get<ContentSizeFitter>()->setHorizontalFit(
                       ContentSizeFitter::FitMode::MinSize);
               }},
        Change{"scroll position",
               [](Element&, Element& column, Element&) {
                   column.get<ScrollRect>()->setVerticalNormalizedPosition(0.5F);
               }},
        Change{"canvas resolution",
               [](Element& root, Element&, Element&) {
                   // The change happens on the root itself, so there is no ancestor to inform; its
                   // own flag must be set.
                   root.get<Canvas>()->setReferenceResolution({100, 100});
               }},
        Change{"new layout component",
               [](Element&, Element&, Element& row) { row.add<HorizontalLayoutGroup>(); }},
        Change{"removed layout component",
               [](Element&, Element&, Element& row) { row.remove<LayoutElement>(); }}),
    [](const ::testing::TestParamInfo<Change>& param) {
        // GoogleTest does not accept spaces in test names, so "new child" becomes "new_child".
        std::string name = param.param.what;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

// An image's enabled state, its sprite and an element's name do not affect any rectangle, so they
// must not cost a layout pass. Activating an element that is already active counts as no change
// either.
TEST(DirtyFlagTest, ChangesOutsideTheLayoutLeaveTheTreeClean) {
    Element root("Canvas");
    root.add<Canvas>();
    Element& icon = root.addChild("Icon");
    auto& image = icon.add<Image>();
    Layout::run(root);
    image.setEnabled(false);
    image.sprite = "Images/Interface/Shop/Money";
    icon.setName("Renamed");
    icon.setActive(true);  // already active
    EXPECT_FALSE(Layout::run(root));
}

// The leaf's height reaches the list in steps: the row's group reports it as its preferred height,
// the list's group passes it on, and the fitter applies it, 40 at first and then 90. A stale size
// kept at any of these levels would leave the list at 40.
TEST(DirtyFlagTest, DeepChangeReachesTheResultAtTheTop) {
    Element root("Canvas");
    root.add<Canvas>();
    Element& list = root.addChild("List");
    list.add<VerticalLayoutGroup>();
    list.add<ContentSizeFitter>().setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Element& row = list.addChild("Row");
    row.add<HorizontalLayoutGroup>();
    auto& leaf = row.addChild("Leaf").add<LayoutElement>();
    leaf.setPreferredHeight(40);
    Layout::run(root);
    EXPECT_FLOAT_EQ(list.localRect().height, 40);
    leaf.setPreferredHeight(90);
    EXPECT_TRUE(Layout::run(root));
    EXPECT_FLOAT_EQ(list.localRect().height, 90);
}

}  // namespace
}  // namespace inkvale::test
