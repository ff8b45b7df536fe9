/*
 * Times layout passes over one large element tree, once with a change to absorb before each pass
 * and once with none. `Screen` builds the tree and lays it out in its constructor, so both
 * benchmarks start from a finished layout and their timed loops leave the construction out. They
 * differ in a single call: the cold one marks a button deep in the scroll list dirty before each
 * `Layout::run`, the other runs again on an untouched tree. Each benchmark owns its own `Screen`,
 * so they share no state.
 */
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/elements/Canvas.h"
#include "platform/elements/ContentSizeFitter.h"
#include "platform/elements/Element.h"
#include "platform/elements/GridLayoutGroup.h"
#include "platform/elements/HorizontalLayoutGroup.h"
#include "platform/elements/Image.h"
#include "platform/elements/Layout.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Text.h"
#include "platform/elements/VerticalLayoutGroup.h"

namespace {

using namespace inkvale;

// Adds the image and the layout element itself, which is why callers can use
// `get<LayoutElement>()` on the result without a null check. The returned reference belongs to
// `parent`, which owns the child.
Element& leaf(Element& parent, const std::string& name, float height) {
    Element& e = parent.addChild(name);
    e.add<Image>();
    e.add<LayoutElement>().setPreferredHeight(height);
    return e;
}

// A screen like the main menu: a header row, a grid of tiles, a scroll list of 50 rows
// (each a horizontal group of an icon, a title, a counter and a button with a label) and
// a footer, about 300 elements in all.
struct Screen {
    Screen() : root(std::make_unique<Element>("CanvasMain")) {
        root->add<Canvas>();
        Element& column = root->addChild("Column");
        column.editRectTransform().setStretch();
        auto& columnGroup = column.add<VerticalLayoutGroup>();
        columnGroup.setPadding({20, 20, 40, 40});
        columnGroup.setSpacing(10);
        columnGroup.setChildForceExpand(true, false);

        Element& header = column.addChild("Header");
        header.add<HorizontalLayoutGroup>().setSpacing(8);
        for (int i = 0; i < 5; ++i) {
            leaf(header, "Stat" + std::to_string(i), 90).add<Text>().text = "12";
        }

        Element& tiles = column.addChild("Tiles");
        auto& grid = tiles.add<GridLayoutGroup>();
        // Twelve tiles in four columns make three rows: 4 * 240 + 3 * 10 = 990 wide and 3 * 160 +
        // 2 * 10 = 500 high.
        grid.setColumnCount(4);
        grid.setCellSize({240, 160});
        grid.setSpacing({10, 10});
        for (int i = 0; i < 12; ++i) {
            Element& tile = tiles.addChild("Tile" + std::to_string(i));
            tile.add<Image>();
            tile.addChild("Label").add<Text>().text = "Tile";
        }

        Element& scrollView = column.addChild("ScrollView");
        // The only one of the column's four children with a flexible height, so it takes what the
        // header, tiles and footer leave over.
        scrollView.add<LayoutElement>().setFlexibleHeight(1);
        auto& scroll = scrollView.add<ScrollRect>();
        Element& viewport = scrollView.addChild("Viewport");
        viewport.editRectTransform().setStretch();
        Element& content = viewport.addChild("Content");
        // Anchored along the viewport's top edge with the pivot at the top, so the height that the
        // fitter below sets from the rows extends downwards.
        content.editRectTransform().setAnchors({0, 1}, {1, 1});
        content.editRectTransform().setPivot({0.5F, 1});
        content.editRectTransform().setOffsetMin({0, 0});
        content.editRectTransform().setOffsetMax({0, 0});
        auto& list = content.add<VerticalLayoutGroup>();
        list.setSpacing(6);
        list.setChildForceExpand(true, false);
        content.add<ContentSizeFitter>().setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        scroll.setContent(&content);
        scroll.setViewport(&viewport);
        for (int i = 0; i < 50; ++i) {
            Element& row = content.addChild("Row" + std::to_string(i));
            auto& rowGroup = row.add<HorizontalLayoutGroup>();
            rowGroup.setPadding({10, 10, 5, 5});
            rowGroup.setSpacing(12);
            rowGroup.setChildForceExpand(false, true);
            // Icon, counter and button have fixed widths, 100 + 80 + 160 = 340, plus three gaps of
            // 12 and the padding; the title has the flexible width and gets the rest of the row.
            leaf(row, "Icon", 100).get<LayoutElement>()->setPreferredWidth(100);
            leaf(row, "Title", 100).get<LayoutElement>()->setFlexibleWidth(1);
            leaf(row, "Counter", 100).get<LayoutElement>()->setPreferredWidth(80);
            Element& button = leaf(row, "Button", 100);
            button.get<LayoutElement>()->setPreferredWidth(160);
            button.addChild("Text").editRectTransform().setStretch();
        }
        // Children are indexed in the order they were added: row 49 is the last of the 50 and
        // child 3 is its button. A change to the row count or to the order of the leaves must be
        // matched here.
        last = &content.child(49).child(3);

        Element& footer = column.addChild("Footer");
        footer.add<HorizontalLayoutGroup>();
        for (int i = 0; i < 4; ++i) {
            leaf(footer, "Tab" + std::to_string(i), 140);
        }
        // The first pass is done here, outside the timing, so that later runs start with a laid
        // out tree.
        Layout::run(*root);
    }

    std::unique_ptr<Element> root;
    // Points into the tree that `root` owns, so it is valid only as long as `root` is.
    Element* last = nullptr;
};

// Counts `e` itself and then its descendants by recursion. For `Screen` that gives 341: 300 in the
// rows (50 * 6), 25 for the tiles, 6 for the header, 5 for the footer and 5 containers.
int countElements(const Element& e) {
    int count = 1;
    e.forEachChild([&count](const Element& child) { count += countElements(child); });
    return count;
}

void BM_RelayoutCold(benchmark::State& state) {
    Screen screen;
    state.counters["elements"] = countElements(*screen.root);
    for (auto _ : state) {
        // A change deep in the scroll list: the whole screen is laid out again.
        screen.last->markLayoutDirty();
        benchmark::DoNotOptimize(Layout::run(*screen.root));
    }
}
BENCHMARK(BM_RelayoutCold);

// Nothing is marked dirty between runs, so this is the price of calling the layout on a frame
// where nothing changed.
void BM_RelayoutUnchanged(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Layout::run(*screen.root));
    }
}
BENCHMARK(BM_RelayoutUnchanged);

}  // namespace

BENCHMARK_MAIN();
