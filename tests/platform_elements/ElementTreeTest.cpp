/*
 * Pins the rules of the Element tree: lookup by name and path, activity, deferred destruction,
 * moving between parents and the one-of-each-type component store. An element handed to a parent
 * is owned by it, and references stay good until it is freed. destroy() only marks an element,
 * which hides it from lookups at once; flushDestroyed() frees it later, outside any walk over the
 * children. Broken rules throw GameError, and the cases check the names inside its message.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/HorizontalLayoutGroup.h"
#include "platform/elements/Image.h"
#include "platform/elements/VerticalLayoutGroup.h"

namespace inkvale::test {
namespace {

// Catches GameError alone, so any other exception still reaches GoogleTest and fails the case. The
// fallback text contains none of the searched phrases, so a call that wrongly succeeds fails the
// check too.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const GameError& e) {
        return e.what();
    }
    return "(no failure)";
}

// Root
//   Dialog (inactive)
//     Panel / Panel / PanelTitle / Text
//   Main
//     Deep / Text
//     Text
class LookupTest : public ::testing::Test {
protected:
    // addChild returns the new child, so chained calls go one level deeper each time. Three
    // elements share the name "Text", which lets a lookup show by its result which branch it
    // visited first.
    LookupTest() {
        Element& dialog = root.addChild("Dialog");
        dialog.setActive(false);
        dialogTitle =
            &dialog.addChild("Panel").addChild("Panel").addChild("PanelTitle").addChild("Text");
        Element& main = root.addChild("Main");
        deepText = &main.addChild("Deep").addChild("Text");
        mainText = &main.addChild("Text");
    }

    Element root{"Root"};
    // These point into the tree that root owns; the constructor sets them, and they end when their
    // element is freed.
    Element* dialogTitle;
    Element* deepText;
    Element* mainText;
};

// Dialog comes first but is inactive, so find skips it and its whole subtree. Under Main it enters
// Deep before looking at the later sibling, so the deeper Text wins over the nearer one. The
// variant for inactive elements goes into Dialog first and finds its Text.
TEST_F(LookupTest, FindIsDepthFirstOverActiveElements) {
    EXPECT_EQ(root.find("Text"), deepText);
    EXPECT_EQ(root.find("PanelTitle"), nullptr);
    EXPECT_EQ(root.findIncludingInactive("Text"), dialogTitle);
    EXPECT_EQ(root.findIncludingInactive("PanelTitle"), dialogTitle->parent());
    EXPECT_EQ(root.find("Missing"), nullptr);
    // The element searched from does not count itself.
    EXPECT_EQ(root.find("Root"), nullptr);
    // Searching from an inactive element looks at its own active descendants.
    EXPECT_EQ(root.findChild("Dialog")->find("PanelTitle"), dialogTitle->parent());
}

TEST_F(LookupTest, FindPathWalksChildByChildActiveOrNot) {
    EXPECT_EQ(root.findPath("Dialog/Panel/Panel/PanelTitle/Text"), dialogTitle);
    EXPECT_EQ(root.findChild("Dialog")->findPath("Panel/Panel/PanelTitle/Text"), dialogTitle);
    EXPECT_EQ(root.findPath("Main/Text"), mainText);
    EXPECT_EQ(root.findPath("Main/Deep/Text"), deepText);
    // Empty segments fail wherever the slash stands. "Text" exists deeper but is not a direct
    // child of Root, and the last path leaves out one of the two nested Panels, so no level is
    // skipped or searched.
    for (const char* bad :
         {"", "Main/", "/Main", "Main//Text", "Main/Missing", "Text", "Dialog/Panel/PanelTitle"}) {
        EXPECT_EQ(root.findPath(bad), nullptr) << bad;
    }
}

// Marking Deep hides its Text too, so find moves on to the Text directly under Main. After the
// flush deepText points to a freed element and must not be used.
TEST_F(LookupTest, DestroyedElementsAreNoLongerFound) {
    deepText->parent()->destroy();
    EXPECT_EQ(root.find("Text"), mainText);
    EXPECT_EQ(root.findPath("Main/Deep/Text"), nullptr);
    // Still there until the flush, so pointers held by handlers stay valid.
    EXPECT_EQ(root.findPath("Main")->childCount(), 2U);
    root.flushDestroyed();
    EXPECT_EQ(root.findPath("Main")->childCount(), 1U);
}

// activeSelf is an element's own switch and keeps its value while a parent is off. The hierarchy
// answer needs the element and all its ancestors on, so B is inactive as soon as either A or Root
// is.
TEST(ActivityTest, ActiveInHierarchyNeedsEveryAncestorActive) {
    Element root("Root");
    Element& a = root.addChild("A");
    Element& b = a.addChild("B");
    EXPECT_TRUE(b.isActiveInHierarchy());
    a.setActive(false);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.isActiveInHierarchy());
    EXPECT_FALSE(a.isActiveInHierarchy());
    EXPECT_TRUE(root.isActiveInHierarchy());
    a.setActive(true);
    root.setActive(false);
    EXPECT_FALSE(b.isActiveInHierarchy());
}

// The second handler still reads the element's name after the first one destroyed it. That works
// because destroy() only marks: the button finishes its click, and the flush afterwards frees it.
TEST(DestroyTest, ClickHandlerDestroysItsOwnButton) {
    Element root("Root");
    Element& buttonElement = root.addChild("ButtonYes");
    auto& button = buttonElement.add<Button>();
    std::vector<std::string> ran;
    button.addClickHandler([&] {
        ran.emplace_back("first");
        buttonElement.destroy();
    });
    button.addClickHandler([&] { ran.push_back("second: " + buttonElement.name()); });
    button.click();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second: ButtonYes"}));
    EXPECT_TRUE(buttonElement.isDestroyed());
    EXPECT_EQ(root.childCount(), 1U);
    root.flushDestroyed();
    EXPECT_EQ(root.childCount(), 0U);
}

// A is not marked itself, but the flush must go down into it to free A2. Comparing the address of
// the remaining child shows that survivors are kept, not rebuilt. The reference c is dead after
// the flush, so only a is used from there on.
TEST(DestroyTest, FlushFreesMarkedElementsAtAnyDepthAndKeepsTheOthersInOrder) {
    Element root("Root");
    Element& a = root.addChild("A");
    root.addChild("B").destroy();
    Element& c = root.addChild("C");
    a.addChild("A1");
    a.addChild("A2").destroy();
    a.addChild("A3");
    c.destroy();
    root.flushDestroyed();
    ASSERT_EQ(root.childCount(), 1U);
    EXPECT_EQ(&root.child(0), &a);
    ASSERT_EQ(a.childCount(), 2U);
    EXPECT_EQ(a.child(0).name(), "A1");
    EXPECT_EQ(a.child(1).name(), "A3");
    // Nothing marked any more: a second flush changes nothing.
    root.flushDestroyed();
    EXPECT_EQ(a.childCount(), 2U);
}

// The mark is set while the subtree has no connection to Root, so adoption must carry over the
// knowledge that something below waits to be freed. Otherwise a flush from Root could pass the
// subtree by.
TEST(DestroyTest, AdoptedSubtreeWithMarksIsFlushedByItsNewAncestor) {
    auto loose = std::make_unique<Element>("Template");
    loose->addChild("Gone").destroy();
    loose->addChild("Kept");
    Element root("Root");
    Element& placed = root.adoptChild(std::move(loose));
    root.flushDestroyed();
    ASSERT_EQ(placed.childCount(), 1U);
    EXPECT_EQ(placed.child(0).name(), "Kept");
}

// Adding, detaching, reordering and freeing are refused inside forEachChild, since each would
// change the list being walked. The refusals leave the walk by an exception, and the edits at the
// end still work, so the guard must be released on that way out as well.
TEST(WalkGuardTest, ChildrenCannotChangeWhileTheyAreWalked) {
    Element root("Root");
    root.addChild("A");
    root.addChild("B");
    const std::string adding =
        messageOf([&] { root.forEachChild([&](Element&) { root.addChild("C"); }); });
    EXPECT_NE(adding.find("'Root' cannot add the child 'C'"), std::string::npos) << adding;
    EXPECT_NE(messageOf([&] {
                  root.forEachChild([&](Element& child) { (void)child.detachFromParent(); });
              }).find("cannot remove the child 'A'"),
              std::string::npos);
    EXPECT_NE(messageOf([&] {
                  root.forEachChild([&](Element& child) { child.setSiblingIndex(5); });
              }).find("cannot reorder"),
              std::string::npos);
    // Marking is allowed; freeing is not.
    root.forEachChild([](Element& child) { child.destroy(); });
    // The walk still visits children that are only marked; without those visits the flush would
    // not be tried here.
    EXPECT_NE(messageOf([&] {
                  root.forEachChild([&](Element&) { root.flushDestroyed(); });
              }).find("cannot free"),
              std::string::npos);
    EXPECT_EQ(root.childCount(), 2U);
    // The guard ends with the walk.
    root.flushDestroyed();
    root.addChild("D");
    EXPECT_EQ(root.childCount(), 1U);
}

// Moving an element takes it out of its old parent's list and appends it to the new one, so
// setting the parent it already has moves it to the end. A move under itself or under its own
// descendant is refused: B sits below Other, which sits below Root. Detaching an element without a
// parent gives null.
TEST(TreeTest, ReparentingKeepsTheElementAndRefusesCycles) {
    Element root("Root");
    Element& a = root.addChild("A");
    Element& b = a.addChild("B");
    Element& other = root.addChild("Other");
    b.setParent(other);
    EXPECT_EQ(b.parent(), &other);
    EXPECT_EQ(a.childCount(), 0U);
    EXPECT_NE(messageOf([&] { a.setParent(a); }).find("'A' cannot be moved under 'A'"),
              std::string::npos);
    other.setParent(root);  // to the end among its siblings
    EXPECT_EQ(other.siblingIndex(), 1U);
    EXPECT_THROW(root.setParent(b), GameError);
    EXPECT_EQ(root.detachFromParent(), nullptr);
}

// Index 1 is the first one past the end with a single child, and the message gives element, count
// and index.
TEST(TreeTest, ChildIndexOutOfRangeNamesTheElement) {
    Element root("Root");
    root.addChild("Only");
    EXPECT_EQ(messageOf([&] { (void)root.child(1); }),
              "Element 'Root' has 1 children; there is no child at index 1");
}

// A null pointer is refused, and a child made by addChild has its parent set and starts in the
// layer "UI".
TEST(TreeTest, AdoptingRequiresAParentlessElement) {
    Element root("Root");
    EXPECT_THROW(root.adoptChild(nullptr), GameError);
    Element& child = root.addChild("Child");
    EXPECT_EQ(child.parent(), &root);
    EXPECT_EQ(child.layer(), "UI");
}

// The component's type is its key: a second Image throws, while a Button fits beside it. remove()
// returns false when there is nothing left to remove. The image reference ends with the first
// remove and is not used after it.
TEST(ComponentStoreTest, OneComponentOfEachType) {
    Element e("Icon");
    EXPECT_EQ(e.get<Image>(), nullptr);
    auto& image = e.add<Image>();
    image.sprite = "Images/Interface/Shop/Money";
    EXPECT_EQ(e.get<Image>(), &image);
    EXPECT_EQ(&image.element(), &e);
    EXPECT_EQ(e.get<Button>(), nullptr);
    EXPECT_NE(messageOf([&] { e.add<Image>(); }).find("'Icon' already has a component"),
              std::string::npos);
    e.add<Button>();
    int count = 0;
    e.forEachComponent([&count](Component&) { ++count; });
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(e.remove<Image>());
    EXPECT_FALSE(e.remove<Image>());
    EXPECT_EQ(e.get<Image>(), nullptr);
    EXPECT_NE(e.get<Button>(), nullptr);
}

// Horizontal and vertical groups are different types but share one place, because two groups would
// both position the same children. The refused add leaves no vertical group behind, and removing
// the horizontal one frees the place.
TEST(ComponentStoreTest, OneLayoutGroupPerElement) {
    Element e("Row");
    e.add<HorizontalLayoutGroup>();
    EXPECT_NE(messageOf([&] { e.add<VerticalLayoutGroup>(); }).find("already has a layout group"),
              std::string::npos);
    EXPECT_EQ(e.get<VerticalLayoutGroup>(), nullptr);
    EXPECT_TRUE(e.remove<HorizontalLayoutGroup>());
    e.add<VerticalLayoutGroup>();
    EXPECT_NE(e.get<VerticalLayoutGroup>(), nullptr);
}

}  // namespace
}  // namespace inkvale::test
