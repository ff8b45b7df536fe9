#include <memory>

#include <gtest/gtest.h>

#include "platform/elements/Element.h"
#include "platform/input/ElementRef.h"

namespace inkvale::test {
namespace {

TEST(ElementRefTest, ReadsNullOnceTheElementIsFreed) {
    Element root("Root");
    Element& a = root.addChild("A");
    ElementRef first;
    ElementRef second;
    first.reset(&a);
    second.reset(&a);

    a.destroy();
    EXPECT_EQ(first.get(), &a);  // marked only: still there until the flush
    root.flushDestroyed();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), nullptr);
}

TEST(ElementRefTest, MovingOnOrEndingFirstLeavesTheElementUntouched) {
    auto owner = std::make_unique<Element>("Owner");
    Element& b = owner->addChild("B");
    {
        ElementRef gone;
        gone.reset(owner.get());
    }
    ElementRef ref;
    ref.reset(owner.get());
    ref.reset(&b);
    EXPECT_EQ(ref.get(), &b);
    // Freeing the owner must not touch the references that moved away or ended.
    owner.reset();
    EXPECT_EQ(ref.get(), nullptr);
}

}  // namespace
}  // namespace inkvale::test
