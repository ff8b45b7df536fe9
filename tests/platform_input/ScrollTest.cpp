#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InputScreenTest.h"
#include "platform/elements/ScrollRect.h"

namespace inkvale::test {
namespace {

using Strings = std::vector<std::string>;

// A list 800 x 1000 at (100, 200) (viewport y 200..1200) over a content 3000 tall, so 2000
// pixels are hidden. Items are 200 tall from the content's top: Item0 takes content y
// 2800..3000, Item1 2600..2800, and so on. At position 1 the content's top meets the
// viewport's top (1200), so the content spans canvas y -1800..1200 and Item0 1000..1200.
class ScrollTest : public InputScreenTest {
protected:
    ScrollTest() {
        Element& screen = addRoot("Screen");
        list = &box(screen, "List", 100.0F, 200.0F, 800.0F, 1000.0F);
        scroll = &list->add<ScrollRect>();
        Element& content = box(*list, "Content", 0.0F, 0.0F, 800.0F, 3000.0F);
        scroll->setContent(&content);
        for (int i = 0; i < 15; ++i) {
            button(content, "Item" + std::to_string(i), 0.0F,
                   3000.0F - 200.0F * static_cast<float>(i + 1), 800.0F, 200.0F, clicks);
        }
        button(screen, "Outside", 100.0F, 1300.0F, 800.0F, 200.0F, clicks);
        layout();
    }

    void drag(std::vector<Vec2> path) {
        layout();
        input.pointerDown(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) {
            input.pointerMove(path[i]);
        }
        input.pointerUp(path.back());
    }

    Strings clicks;
    Element* list = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, ItemsSitWhereThePositionPutsThem) {
    EXPECT_FLOAT_EQ(scroll->hiddenHeight(), 2000.0F);
    tap(500.0F, 1100.0F);
    EXPECT_EQ(clicks, Strings{"Item0"});
}

struct ThresholdCase {
    float dx;
    float dy;
    bool clicks;
    float position;
};

class ScrollThresholdTest : public ScrollTest,
                            public ::testing::WithParamInterface<ThresholdCase> {};

// Density 2: the threshold is 10 dp x 2 = 20 reference pixels, measured as a distance.
TEST_P(ScrollThresholdTest, ShortMovesClickAndLongOnesScroll) {
    const ThresholdCase& c = GetParam();
    scroll->setVerticalNormalizedPosition(0.5F);
    layout();  // content spans -800..2200; Item7 (content 1400..1600) is at 600..800
    input.setDensity(2.0F);
    EXPECT_FLOAT_EQ(input.dragThreshold(), 20.0F);

    drag({{500.0F, 700.0F},
          {500.0F + c.dx / 2.0F, 700.0F + c.dy / 2.0F},
          {500.0F + c.dx, 700.0F + c.dy}});
    EXPECT_EQ(clicks, c.clicks ? Strings{"Item7"} : Strings{});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), c.position);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollThresholdTest,
                         ::testing::Values(ThresholdCase{0.0F, 19.0F, true, 0.5F},
                                           ThresholdCase{0.0F, -19.0F, true, 0.5F},
                                           ThresholdCase{12.0F, 15.0F, true, 0.5F},
                                           // 0.5 - 20 / 2000
                                           ThresholdCase{0.0F, 20.0F, false, 0.49F},
                                           // sqrt(12^2 + 16^2) = 20; only y scrolls
                                           ThresholdCase{12.0F, 16.0F, false, 0.492F},
                                           // 0.5 + 100 / 2000
                                           ThresholdCase{0.0F, -100.0F, false, 0.55F},
                                           // a drag sideways cancels the click too
                                           ThresholdCase{30.0F, 0.0F, false, 0.5F}));

TEST_F(ScrollTest, DragMovesTheContentWithThePointerAndClipsWhatLeftTheViewport) {
    // Up by 400 in steps: 1 - 400 / 2000.
    drag({{500.0F, 1100.0F}, {500.0F, 1105.0F}, {500.0F, 1300.0F}, {500.0F, 1500.0F}});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.8F);
    EXPECT_TRUE(clicks.empty());

    // The content now spans -1400..1600: canvas 1100 is content 2500, inside Item2.
    tap(500.0F, 1100.0F);
    EXPECT_EQ(clicks, Strings{"Item2"});
    // Canvas 1250 is content 2650 (Item1), but above the viewport: clipped, so nothing of
    // the list is hit there.
    EXPECT_EQ(input.elementAt({500.0F, 1250.0F}), nullptr);
    EXPECT_EQ(input.elementAt({500.0F, 1350.0F})->name(), "Outside");
}

TEST_F(ScrollTest, DragStopsAtTheEndsAndTurnsBackAtOnce) {
    // Down by 300 from the top: held at 1; then up by 200: 1 - 200 / 2000.
    drag({{500.0F, 900.0F}, {500.0F, 600.0F}, {500.0F, 800.0F}});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.9F);
}

TEST_F(ScrollTest, DragOfAButtonOutsideAnyScrollRectKeepsItsClick) {
    drag({{500.0F, 1400.0F}, {560.0F, 1440.0F}, {500.0F, 1400.0F}});
    EXPECT_EQ(clicks, Strings{"Outside"});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0F);
}

TEST_F(ScrollTest, WheelScrollsTheListUnderThePointerByASteadyStep) {
    scroll->setVerticalNormalizedPosition(0.5F);
    layout();
    input.setWheelStep(200.0F);

    input.wheel({500.0F, 700.0F}, 1.0F);  // 0.5 + 200 / 2000
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.6F);
    input.wheel({500.0F, 700.0F}, -3.0F);  // 0.6 - 600 / 2000
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.3F);
    input.wheel({500.0F, 1400.0F}, 1.0F);  // over "Outside": no list there
    input.wheel({50.0F, 700.0F}, 1.0F);    // beside the list
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.3F);
    input.wheel({500.0F, 700.0F}, 10.0F);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0F);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollTest, ContentThatFitsDoesNotMove) {
    scroll->content()->editRectTransform().setOffsetMax({800.0F, 900.0F});
    layout();
    EXPECT_FLOAT_EQ(scroll->hiddenHeight(), 0.0F);
    drag({{500.0F, 700.0F}, {500.0F, 900.0F}});
    input.wheel({500.0F, 700.0F}, -1.0F);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0F);
}

TEST_F(ScrollTest, ReleasedDragFlingsOnAndSlowsDown) {
    layout();
    input.pointerDown({500.0F, 600.0F});
    input.pointerMove({500.0F, 700.0F});
    // 100 pixels in a 0.1 s frame: 1000 px/s, taken whole as dt x 10 = 1.
    input.update(0.1);
    EXPECT_FLOAT_EQ(input.scrollVelocity(), 1000.0F);
    input.pointerUp({500.0F, 700.0F});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.95F);

    input.update(0.1);
    const float speed = 1000.0F * std::pow(0.135F, 0.1F);
    EXPECT_FLOAT_EQ(input.scrollVelocity(), speed);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.95F - speed * 0.1F / 2000.0F);

    float last = scroll->verticalNormalizedPosition();
    for (int i = 0; i < 200; ++i) {
        input.update(0.1);
        EXPECT_LE(scroll->verticalNormalizedPosition(), last);
        last = scroll->verticalNormalizedPosition();
    }
    EXPECT_FLOAT_EQ(input.scrollVelocity(), 0.0F);
    // The speed halves about every 0.35 s; all of it adds up to well under the hidden height.
    EXPECT_GT(last, 0.0F);
    EXPECT_LT(last, 0.95F - speed * 0.1F / 2000.0F);
}

TEST_F(ScrollTest, PressStopsAFling) {
    layout();
    input.pointerDown({500.0F, 600.0F});
    input.pointerMove({500.0F, 700.0F});
    input.update(0.1);
    input.pointerUp({500.0F, 700.0F});
    input.pointerDown({500.0F, 700.0F});
    EXPECT_FLOAT_EQ(input.scrollVelocity(), 0.0F);
    input.update(0.1);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.95F);
}

TEST_F(ScrollTest, FlingStopsAtTheEnd) {
    scroll->setVerticalNormalizedPosition(0.02F);
    layout();
    input.pointerDown({500.0F, 600.0F});
    input.pointerMove({500.0F, 700.0F});  // 0.02 - 0.05: held at 0
    input.update(0.1);
    input.pointerUp({500.0F, 700.0F});
    input.update(0.1);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0F);
    EXPECT_FLOAT_EQ(input.scrollVelocity(), 0.0F);
}

TEST_F(ScrollTest, ListRemovedDuringAFlingEndsIt) {
    layout();
    input.pointerDown({500.0F, 600.0F});
    input.pointerMove({500.0F, 700.0F});
    input.update(0.1);
    input.pointerUp({500.0F, 700.0F});
    list->destroy();
    input.update(0.1);
    EXPECT_FLOAT_EQ(input.scrollVelocity(), 0.0F);
}

}  // namespace
}  // namespace inkvale::test
