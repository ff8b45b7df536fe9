/*
 * Exercises the components an Element can carry: buttons, canvas groups, animators, sliders,
 * toggles, cameras and particle emitters. Each case adds the component to an element, drives it
 * through its setters and checks both its state and what its handlers saw. A common rule runs
 * through the cases with values: setting the value already held is no change and is not reported.
 * Canvas groups and cameras also depend on the tree, because enabled and active states around them
 * decide the result.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Camera.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/Element.h"
#include "platform/elements/ParticleEmitter.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Toggle.h"

namespace inkvale::test {
namespace {

class ButtonTest : public ::testing::Test {
protected:
    // The label is copied into the handler, so it stays valid after the argument is gone. Each run
    // appends it to ran, which turns the order of calls into a list that can be compared.
    std::function<void()> record(const std::string& what) {
        return [this, what] { ran.push_back(what); };
    }

    Element element{"ButtonYes"};
    // The element must be declared first, since the button is added to it and stays a part of it;
    // the reference holds while the button is not removed.
    Button& button = element.add<Button>();
    std::vector<std::string> ran;
};

// The first click adds a, b, c and the second a, c, which makes the 5 entries that a click without
// handlers leaves unchanged. Removal goes by the id from addClickHandler, and an id already used
// up gives false.
TEST_F(ButtonTest, HandlersRunInOrderAndAreRemovedOneByOneOrAll) {
    button.addClickHandler(record("a"));
    const auto b = button.addClickHandler(record("b"));
    button.addClickHandler(record("c"));
    button.click();
    EXPECT_TRUE(button.removeClickHandler(b));
    EXPECT_FALSE(button.removeClickHandler(b));
    button.click();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "a", "c"}));
    button.removeAllClickHandlers();
    EXPECT_EQ(button.clickHandlerCount(), 0U);
    button.click();
    EXPECT_EQ(ran.size(), 5U);
    EXPECT_THROW(button.addClickHandler(nullptr), GameError);
}

TEST_F(ButtonTest, HandlerReplacingAllHandlersDuringAClick) {
    // A dialog's yes action that opens another dialog resets the yes button's handlers
    // while the click runs: the new ones wait for the next click, the removed ones stop.
    button.addClickHandler(record("hide"));
    button.addClickHandler([this] {
        ran.emplace_back("action");
        // This removes the running handler as well, which still uses its captured this on the next
        // lines. The button therefore has to keep a handler alive until it returns, even after it
        // was taken off the list.
        button.removeAllClickHandlers();
        button.addClickHandler(record("hide 2"));
        button.addClickHandler(record("action 2"));
    });
    button.addClickHandler(record("removed before it ran"));
    button.click();
    EXPECT_EQ(ran, (std::vector<std::string>{"hide", "action"}));
    button.click();
    EXPECT_EQ(ran, (std::vector<std::string>{"hide", "action", "hide 2", "action 2"}));
}

// The answer is the button's own flag combined with the enabled groups on the way up, where one
// locked group is enough to lock it. ignoreParentGroups ends the climb at the panel, so the lock
// at the root no longer counts.
TEST_F(ButtonTest, InteractableCombinesCanvasGroupsUpTheTree) {
    Element root("Root");
    Element& panel = root.addChild("Panel");
    Button& inner = panel.addChild("Button").add<Button>();
    EXPECT_TRUE(inner.isInteractable());
    auto& rootGroup = root.add<CanvasGroup>();
    rootGroup.interactable = false;
    EXPECT_FALSE(inner.isInteractable());
    auto& panelGroup = panel.add<CanvasGroup>();
    EXPECT_FALSE(inner.isInteractable()) << "a permissive group below does not lift a lock";
    panelGroup.ignoreParentGroups = true;
    EXPECT_TRUE(inner.isInteractable());
    panelGroup.ignoreParentGroups = false;
    rootGroup.setEnabled(false);
    EXPECT_TRUE(inner.isInteractable()) << "a disabled group does not count";
    inner.interactable = false;
    EXPECT_FALSE(inner.isInteractable());
}

// Alpha is a product: 0.5 at the root times 0.8 at the panel gives 0.4 for the leaf, and 1 where
// no group exists. A value of 3 is clamped to 1. Turning off blocksRaycasts at the root affects
// raycasts alone; the leaf stays interactable.
TEST(CanvasGroupTest, AlphaMultipliesAndRaycastsCombineUpTheTree) {
    Element root("Root");
    Element& panel = root.addChild("Panel");
    Element& leaf = panel.addChild("Leaf");
    EXPECT_FLOAT_EQ(CanvasGroup::alphaInHierarchy(leaf), 1);
    root.add<CanvasGroup>().setAlpha(0.5F);
    auto& panelGroup = panel.add<CanvasGroup>();
    panelGroup.setAlpha(0.8F);
    EXPECT_FLOAT_EQ(CanvasGroup::alphaInHierarchy(leaf), 0.4F);
    panelGroup.setAlpha(3);
    EXPECT_FLOAT_EQ(panelGroup.alpha(), 1);
    EXPECT_TRUE(CanvasGroup::blocksRaycastsInHierarchy(leaf));
    root.get<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::blocksRaycastsInHierarchy(leaf));
    EXPECT_TRUE(CanvasGroup::isInteractableInHierarchy(leaf));
}

// A parameter starts false unless a third argument says otherwise, and that starting value is not
// counted as a change. Unknown names and a second parameter of the same name throw, and the
// refused add leaves the two parameters as they were.
TEST(AnimatorTest, BooleanParametersWithTheirTransitions) {
    Element e("BookmarkImage");
    auto& animator = e.add<Animator>();
    animator.addParameter("isOpen", "Open");
    animator.addParameter("Shine", "GoldShine", true);
    EXPECT_FALSE(animator.getBool("isOpen"));
    EXPECT_TRUE(animator.getBool("Shine"));
    animator.setBool("isOpen", true);
    animator.setBool("isOpen", true);
    EXPECT_TRUE(animator.getBool("isOpen"));
    EXPECT_EQ(animator.changeCount(), 1U) << "setting the same value is no change";
    EXPECT_EQ(animator.transitionOf("Shine"), "GoldShine");
    // The whole message is compared because the element and parameter names in it are what lead a
    // reader to the wrong call.
    try {
        animator.setBool("isClosed", true);
        FAIL() << "unknown parameter accepted";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(),
                     "Animator on element 'BookmarkImage' has no parameter 'isClosed'");
    }
    EXPECT_THROW((void)animator.getBool("isClosed"), GameError);
    EXPECT_THROW(animator.addParameter("Shine", "Other"), GameError);
    EXPECT_EQ(animator.parameters().size(), 2U);
}

// With the starting range, 4 is clamped to 1, and after setRange(0, 10) the -1 becomes 0; the
// repeated 0.25 is not reported, which leaves three entries. Later 2.5 of 0..10 normalizes to
// 0.25, and the new range 5..6 pulls the value up to 5.
TEST(SliderTest, ValueIsClampedAndChangesAreReported) {
    Element e("Volume");
    auto& slider = e.add<Slider>();
    std::vector<float> seen;
    slider.addValueChangedHandler([&seen](float v) { seen.push_back(v); });
    slider.setValue(0.25F);
    slider.setValue(0.25F);
    slider.setValue(4);
    slider.setRange(0, 10);
    slider.setValue(-1);
    EXPECT_EQ(seen, (std::vector<float>{0.25F, 1.0F, 0.0F}));
    slider.setValue(2.5F);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25F);
    slider.setRange(5, 6);
    EXPECT_FLOAT_EQ(slider.value(), 5);
    EXPECT_THROW(slider.setRange(2, 1), GameError);
}

// The toggle starts off, so the flips report true, then false; setIsOn(true) between them changes
// nothing and stays silent. After the handler is removed the state still flips, but seen keeps its
// 2 entries.
TEST(ToggleTest, FlipsAndReportsTheNewState) {
    Element e("Music");
    auto& toggle = e.add<Toggle>();
    std::vector<bool> seen;
    const auto id = toggle.addValueChangedHandler([&seen](bool on) { seen.push_back(on); });
    toggle.toggle();
    toggle.setIsOn(true);
    toggle.toggle();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle.removeValueChangedHandler(id));
    toggle.toggle();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(seen.size(), 2U);
}

// A camera draws an element when the element's layer is in its mask, which starts with "UI" here.
// The toast stands outside the scene's tree, so the layer alone decides. Activity needs both an
// active element and an enabled component, and each is switched off in turn.
TEST(CameraTest, LayerMaskAndActivity) {
    Element scene("QuestScene");
    Element& cameraElement = scene.addChild("Quest Camera");
    auto& camera = cameraElement.add<Camera>();
    Element toast("CanvasMessage");
    toast.setLayer("MessageLayer");
    EXPECT_TRUE(camera.isActive());
    EXPECT_FALSE(camera.draws(toast));
    camera.addLayer("MessageLayer");
    EXPECT_TRUE(camera.draws(toast));
    EXPECT_TRUE(camera.removeLayer("MessageLayer"));
    EXPECT_FALSE(camera.removeLayer("MessageLayer"));
    EXPECT_FALSE(camera.hasLayer("MessageLayer"));
    EXPECT_TRUE(camera.hasLayer("UI"));
    cameraElement.setActive(false);
    EXPECT_FALSE(camera.isActive());
    cameraElement.setActive(true);
    camera.setEnabled(false);
    EXPECT_FALSE(camera.isActive());
}

// Playing and emitting are separate states: stopEmitting() ends only the emission, while stop()
// ends the playing as well.
TEST(ParticleEmitterTest, StopEmittingLetsItPlayOn) {
    Element e("GoldInk");
    auto& emitter = e.add<ParticleEmitter>();
    EXPECT_FALSE(emitter.isPlaying());
    emitter.play();
    EXPECT_TRUE(emitter.isEmitting());
    emitter.stopEmitting();
    EXPECT_TRUE(emitter.isPlaying());
    EXPECT_FALSE(emitter.isEmitting());
    emitter.stop();
    EXPECT_FALSE(emitter.isPlaying());
}

}  // namespace
}  // namespace inkvale::test
