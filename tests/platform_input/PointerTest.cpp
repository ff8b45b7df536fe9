/*
 * Drives the input system with taps and raw down, move and up events, and checks which element
 * gets the click. Screens are built from boxes with known rects, and button clicks are logged by
 * name, so the log shows both the target and the order. The tests go from plain hit testing and
 * stacking, through elements that are passed over, to presses whose button changes or is freed
 * midway, and end with toggles, sliders and hit queries. Layout has to run after building and
 * before raw pointer events; tap() does that by itself.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InputScreenTest.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/Image.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Text.h"
#include "platform/elements/Toggle.h"

namespace inkvale::test {
namespace {

using Strings = std::vector<std::string>;

// Adds nothing to the base; it gives these tests a suite name of their own.
class PointerTest : public InputScreenTest {};

TEST_F(PointerTest, ButtonUnderPointerIsClickedAndEdgesFollowTheRect) {
    Strings clicks;
    Element& screen = addRoot("Screen");
    button(screen, "Play", 100.0F, 100.0F, 200.0F, 100.0F, clicks);

    tap(150.0F, 150.0F);
    EXPECT_EQ(clicks, Strings{"Play"});
    // The lower-left edges belong to the rect, the upper-right ones do not.
    tap(100.0F, 100.0F);
    // The rect spans x 100..300 and y 100..200, so 300 and 200 are already outside, as is 99 on
    // the left.
    tap(300.0F, 150.0F);
    tap(150.0F, 200.0F);
    tap(99.0F, 150.0F);
    EXPECT_EQ(clicks, (Strings{"Play", "Play"}));
}

TEST_F(PointerTest, HitOnAChildClicksTheButtonAboveIt) {
    Strings clicks;
    Element& screen = addRoot("Screen");
    Element& play = button(screen, "Play", 100.0F, 100.0F, 400.0F, 200.0F, clicks);
    // The label has no button of its own, so the click has to climb to its parent.
    box(play, "Label", 10.0F, 10.0F, 100.0F, 50.0F).add<Text>();

    tap(150.0F, 130.0F);  // on the label: canvas (110..210, 110..160)
    EXPECT_EQ(clicks, Strings{"Play"});
}

TEST_F(PointerTest, LaterSiblingIsOnTop) {
    Strings clicks;
    Element& screen = addRoot("Screen");
    button(screen, "Under", 100.0F, 100.0F, 400.0F, 400.0F, clicks);
    button(screen, "Over", 300.0F, 300.0F, 400.0F, 400.0F, clicks);

    tap(350.0F, 350.0F);  // both
    tap(150.0F, 150.0F);  // only Under
    tap(600.0F, 600.0F);  // only Over
    EXPECT_EQ(clicks, (Strings{"Over", "Under", "Over"}));
}

TEST_F(PointerTest, ChildOfAnEarlierSiblingIsBelowTheLaterSibling) {
    Strings clicks;
    Element& screen = addRoot("Screen");
    Element& panel = box(screen, "Panel", 0.0F, 0.0F, 500.0F, 500.0F);
    button(panel, "Inner", 100.0F, 100.0F, 100.0F, 100.0F, clicks);
    // Inner covers 100..200 and Cover 50..250, so both contain the tap. Their branches decide:
    // Cover comes after Panel among the screen's children, and Inner being nested deeper does not
    // lift it.
    button(screen, "Cover", 50.0F, 50.0F, 200.0F, 200.0F, clicks);

    tap(150.0F, 150.0F);
    EXPECT_EQ(clicks, Strings{"Cover"});
}

TEST_F(PointerTest, LaterRootIsOnTopAndItsPicturesBlockTheOnesBelow) {
    Strings clicks;
    Element& game = addRoot("Game");
    button(game, "Answer", 0.0F, 0.0F, 1080.0F, 1920.0F, clicks);
    Element& dialog = addRoot("Dialog");
    button(dialog, "Ok", 400.0F, 800.0F, 200.0F, 100.0F, clicks);

    tap(450.0F, 850.0F);
    // Nothing in the dialog covers this point, and its bare root does not block, so the tap falls
    // through to the game.
    tap(100.0F, 100.0F);
    EXPECT_EQ(clicks, (Strings{"Ok", "Answer"}));

    // A dimmer picture over the whole dialog screen takes the pointer...
    Element& dimmer = box(dialog, "Dimmer", 0.0F, 0.0F, 1080.0F, 1920.0F);
    // First among its siblings, the dimmer lies under Ok but still above the whole Game root. That
    // is why (450, 850) keeps reaching Ok while (100, 100) stops at the dimmer.
    dimmer.setSiblingIndex(0);
    Image& picture = dimmer.add<Image>();
    tap(100.0F, 100.0F);
    tap(450.0F, 850.0F);
    EXPECT_EQ(clicks, (Strings{"Ok", "Answer", "Ok"}));
    // ...unless it is not a raycast target.
    picture.raycastTarget = false;
    tap(100.0F, 100.0F);
    EXPECT_EQ(clicks, (Strings{"Ok", "Answer", "Ok", "Answer"}));
}

// One change made to the upper button or its holder, and the name of the button that must get the
// click afterwards.
struct SkipCase {
    const char* what;
    std::function<void(Element& top, Element& holder)> change;
    const char* clicked;
};

class PointerSkipTest : public InputScreenTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(PointerSkipTest, PassedOverElementsLeaveTheHitToTheOneBelow) {
    Strings clicks;
    Element& screen = addRoot("Screen");
    button(screen, "Below", 0.0F, 0.0F, 600.0F, 600.0F, clicks);
    Element& holder = box(screen, "Holder", 0.0F, 0.0F, 600.0F, 600.0F);
    Element& top = button(holder, "Top", 100.0F, 100.0F, 200.0F, 200.0F, clicks);
    // The icon covers Top completely, canvas 100..300 both ways, so the tap meets the icon first.
    // Each change therefore has to count for a child of the button as well, or the icon would keep
    // the tap from Below.
    box(top, "Icon", 0.0F, 0.0F, 200.0F, 200.0F).add<Image>();
    GetParam().change(top, holder);

    tap(150.0F, 150.0F);
    EXPECT_EQ(clicks, Strings{GetParam().clicked}) << GetParam().what;
}

// The first case is the control: without a change Top gets the click, so "Below" in the other
// cases is the effect of their change.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerSkipTest,
    ::testing::Values(
        SkipCase{"nothing changed", [](Element&, Element&) {}, "Top"},
        SkipCase{"inactive", [](Element& top, Element&) { top.setActive(false); }, "Below"},
        SkipCase{"parent inactive", [](Element&, Element& holder) { holder.setActive(false); },
                 "Below"},
        SkipCase{"destroyed, not yet freed", [](Element& top, Element&) { top.destroy(); },
                 "Below"},
        SkipCase{"button not interactable",
                 [](Element& top, Element&) { top.get<Button>()->interactable = false; }, "Below"},
        SkipCase{
            "group blocks raycasts",
            [](Element&, Element& holder) { holder.add<CanvasGroup>().blocksRaycasts = false; },
            "Below"},
        SkipCase{"group not interactable",
                 [](Element&, Element& holder) { holder.add<CanvasGroup>().interactable = false; },
                 "Below"},
        SkipCase{"group disabled",
                 [](Element&, Element& holder) {
                     CanvasGroup& group = holder.add<CanvasGroup>();
                     group.interactable = false;
                     // A disabled group counts for nothing, so its interactable = false does not
                     // reach Top.
                     group.setEnabled(false);
                 },
                 "Top"},
        SkipCase{"inner group ignores the blocking outer one",
                 [](Element& top, Element& holder) {
                     holder.add<CanvasGroup>().interactable = false;
                     // Top's own group cuts it off from the holder's setting, and that group is
                     // interactable itself.
                     top.add<CanvasGroup>().ignoreParentGroups = true;
                 },
                 "Top"}));

TEST_F(PointerTest, DownOnOneButtonAndUpOnAnotherClicksNothing) {
    Strings clicks;
    Element& screen = addRoot("Screen");
    button(screen, "Left", 0.0F, 0.0F, 300.0F, 300.0F, clicks);
    button(screen, "Right", 500.0F, 0.0F, 300.0F, 300.0F, clicks);
    // Pointer events use the rects of the last layout, and unlike tap() they do not run one.
    layout();

    input.pointerDown({100.0F, 100.0F});
    // The press belongs to the button under the down, so a release over Right clicks neither of
    // the two.
    input.pointerMove({600.0F, 100.0F});
    input.pointerUp({600.0F, 100.0F});
    EXPECT_TRUE(clicks.empty());

    // Wandering off and coming back is still a click: no scroll rect took the drag.
    input.pointerDown({100.0F, 100.0F});
    input.pointerMove({600.0F, 100.0F});
    input.pointerMove({150.0F, 120.0F});
    input.pointerUp({150.0F, 120.0F});
    EXPECT_EQ(clicks, Strings{"Left"});
}

TEST_F(PointerTest, ButtonMadeNotInteractableWhilePressedDoesNotClick) {
    Strings clicks;
    Element& screen = addRoot("Screen");
    Element& ok = button(screen, "Ok", 0.0F, 0.0F, 300.0F, 300.0F, clicks);
    // Covers the whole screen but lies beneath Ok, so it is what a fresh hit at the release point
    // could find once Ok is out. The press did not start on it, so it must not be clicked either.
    button(screen, "Back", 0.0F, 0.0F, 1080.0F, 1920.0F, clicks).setSiblingIndex(0);
    layout();

    input.pointerDown({100.0F, 100.0F});
    ok.get<Button>()->interactable = false;
    input.pointerUp({100.0F, 100.0F});
    EXPECT_TRUE(clicks.empty());
}

// A press held on a button with a long-press handler: what it does, by how the press
// went. Frames of 0.1 s of update time pass between the down and the up.
TEST_F(PointerTest, AHeldPressLongPressesOnlyWhenHeldStillLongEnoughOverItsButton) {
    struct Case {
        const char* what;
        int tenths;        // update time held, in tenths of a second
        bool moveAway;     // the pointer leaves the button before the time is up
        bool withHandler;  // the button has a long-press handler
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"a short press clicks", 3, false, true, {"Size"}},
        {"held long enough, long-presses and the release clicks nothing",
         7,
         false,
         true,
         {"Size long"}},
        {"held far longer, long-presses once", 30, false, true, {"Size long"}},
        {"held off the button, nothing", 7, true, true, {}},
        {"no long-press handler, held long, clicks", 30, false, false, {"Size"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The buttons of the previous case refer to that case's own click list, which is gone by
        // now. Clearing the roots drops them before any new press and leaves one screen to hit.
        roots_.clear();
        Strings clicks;
        Element& screen = addRoot("Screen");
        Element& size = button(screen, "Size", 0.0F, 0.0F, 300.0F, 300.0F, clicks);
        if (c.withHandler) {
            size.get<Button>()->addLongPressHandler(
                [&clicks] { clicks.emplace_back("Size long"); });
        }
        layout();
        input.pointerDown({100.0F, 100.0F});
        // The counts lie on both sides of the long-press delay: 3 steps of 0.1 s fall short of it
        // and 7 reach it.
        for (int i = 0; i < c.tenths; ++i) {
            // Leaves after two updates, 0.2 s into the press. That is before the long press is
            // due, since even the 0.3 s case does not reach it.
            if (c.moveAway && i == 2) {
                input.pointerMove({700.0F, 700.0F});
            }
            input.update(0.1);
        }
        // The release happens where the pointer last was, so a case that moved away also ends off
        // the button.
        const Vec2 up = c.moveAway ? Vec2{700.0F, 700.0F} : Vec2{100.0F, 100.0F};
        input.pointerUp(up);
        EXPECT_EQ(clicks, c.expected);
    }
}

TEST_F(PointerTest, ClickHandlerMayDestroyItsOwnButton) {
    Strings clicks;
    Element& screen = addRoot("Screen");
    button(screen, "Below", 0.0F, 0.0F, 600.0F, 600.0F, clicks);
    Element& once = box(screen, "Once", 0.0F, 0.0F, 600.0F, 600.0F);
    once.add<Button>().addClickHandler([&] {
        clicks.push_back("Once");
        // destroy() only marks the element, so the button still exists while its handler finishes;
        // flushDestroyed() below frees it, and the second tap reaches Below.
        once.destroy();
    });

    tap(100.0F, 100.0F);
    screen.flushDestroyed();
    tap(100.0F, 100.0F);
    EXPECT_EQ(clicks, (Strings{"Once", "Below"}));
}

TEST_F(PointerTest, PressedElementFreedBeforeTheUpClicksNothing) {
    Strings clicks;
    Element& screen = addRoot("Screen");
    button(screen, "Gone", 0.0F, 0.0F, 600.0F, 600.0F, clicks);
    layout();

    input.pointerDown({100.0F, 100.0F});
    screen.child(0).destroy();
    screen.flushDestroyed();
    // Takes the exact place of the freed button, so the release lands on a live button. It still
    // must not click, because the press began on the old one.
    button(screen, "New", 0.0F, 0.0F, 600.0F, 600.0F, clicks);
    layout();
    input.pointerUp({100.0F, 100.0F});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(input.isPressed());
}

// A click that frees its own button at once (the reader's error button ends the run and its
// scene is unloaded) is the click's last use of the button: nothing reads it afterwards.
TEST_F(PointerTest, AButtonFreedByItsOwnClickIsLeftAlone) {
    Strings clicks;
    Element& screen = addRoot("Screen");
    Element& closing = button(screen, "Close", 0.0F, 0.0F, 600.0F, 600.0F, clicks);
    // A second component that reacts to clicks on the same element: turning to it after the
    // button's handlers would touch freed memory.
    closing.add<Toggle>();
    std::unique_ptr<Element> freed;
    // Added after the handler that logs "Close", so the log entry is made and the element is then
    // freed in the same click.
    closing.get<Button>()->addClickHandler([&closing, &freed] {
        // Detaching hands over ownership, and the reset frees the element right here, with no
        // flush in between as there would be after destroy().
        freed = closing.detachFromParent();
        freed.reset();
    });
    tap(100.0F, 100.0F);
    EXPECT_EQ(clicks, (Strings{"Close"}));
    EXPECT_EQ(screen.childCount(), 0U);
    EXPECT_FALSE(input.isPressed());
}

TEST_F(PointerTest, ToggleFlipsOnEachClickUnlessNotInteractable) {
    Element& screen = addRoot("Screen");
    Element& sound = box(screen, "Sound", 100.0F, 100.0F, 100.0F, 100.0F);
    Toggle& toggle = sound.add<Toggle>();
    std::vector<bool> heard;
    toggle.addValueChangedHandler([&heard](bool on) { heard.push_back(on); });

    tap(150.0F, 150.0F);
    EXPECT_TRUE(toggle.isOn());
    tap(150.0F, 150.0F);
    EXPECT_FALSE(toggle.isOn());
    // From here a tap neither flips the value nor calls the handler, so two changes are heard for
    // three taps.
    toggle.interactable = false;
    tap(150.0F, 150.0F);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(PointerTest, SliderTakesTheValueFromThePointerX) {
    Element& screen = addRoot("Screen");
    // Spans x 100..900, so a pointer at x gives (x - 100) / 800 of the range, held between its
    // ends: 500 gives 5, 700 gives 7.5, and 1000 is held at 10.
    Element& volume = box(screen, "Volume", 100.0F, 500.0F, 800.0F, 50.0F);
    Slider& slider = volume.add<Slider>();
    slider.setRange(0.0F, 10.0F);

    tap(300.0F, 520.0F);  // (300 - 100) / 800 of 0..10
    EXPECT_FLOAT_EQ(slider.value(), 2.5F);

    // The value follows at the down already, without waiting for the release.
    input.pointerDown({500.0F, 520.0F});
    EXPECT_FLOAT_EQ(slider.value(), 5.0F);
    input.pointerMove({700.0F, 900.0F});  // off the slider vertically: x still counts
    EXPECT_FLOAT_EQ(slider.value(), 7.5F);
    input.pointerMove({1000.0F, 520.0F});  // past the right end
    EXPECT_FLOAT_EQ(slider.value(), 10.0F);
    // No move led here, so the release applies its own position too.
    input.pointerUp({0.0F, 520.0F});  // past the left end
    EXPECT_FLOAT_EQ(slider.value(), 0.0F);
}

TEST_F(PointerTest, ElementAtReportsTheHitWithoutPressing) {
    Strings clicks;
    Element& screen = addRoot("Screen");
    Element& play = button(screen, "Play", 100.0F, 100.0F, 200.0F, 100.0F, clicks);
    // elementAt() is asked without a tap before it, so the layout has to be run by hand.
    layout();
    EXPECT_EQ(input.elementAt({150.0F, 150.0F}), &play);
    EXPECT_EQ(input.elementAt({50.0F, 50.0F}), nullptr);
    EXPECT_FALSE(input.isPressed());
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace inkvale::test
