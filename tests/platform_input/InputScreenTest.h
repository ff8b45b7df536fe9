#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Process.h"
#include "platform/elements/Button.h"
#include "platform/elements/Canvas.h"
#include "platform/elements/Element.h"
#include "platform/elements/Layout.h"
#include "platform/input/InputSystem.h"

namespace inkvale::test {

// A fresh process with an input system over a list of canvases the test builds. Boxes are
// placed by their lower-left corner and size in their parent's rect, so every rect the
// tests use is plain addition.
class InputScreenTest : public ::testing::Test {
protected:
    // A canvas root covering 1080 x 1920, on top of the ones made before it.
    Element& addRoot(const std::string& name) {
        roots_.push_back(std::make_unique<Element>(name));
        roots_.back()->add<Canvas>();
        return *roots_.back();
    }

    static Element& box(Element& parent, const std::string& name, float x, float y, float width,
                        float height) {
        Element& element = parent.addChild(name);
        RectTransform& t = element.editRectTransform();
        t.setAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
        t.setOffsetMin({x, y});
        t.setOffsetMax({x + width, y + height});
        return element;
    }

    // A box with a button that counts its clicks into `clicks`.
    static Element& button(Element& parent, const std::string& name, float x, float y, float width,
                           float height, std::vector<std::string>& clicks) {
        Element& element = box(parent, name, x, y, width, height);
        element.add<Button>().addClickHandler([&clicks, name] { clicks.push_back(name); });
        return element;
    }

    void layout() {
        for (const auto& root : roots_) {
            Layout::run(*root);
        }
    }

    void tap(float x, float y) {
        layout();
        input.pointerDown({x, y});
        input.pointerUp({x, y});
    }

    Process process;
    std::vector<std::unique_ptr<Element>> roots_;
    InputSystem input{[this] {
        std::vector<Element*> list;
        for (const auto& root : roots_) {
            list.push_back(root.get());
        }
        return list;
    }};
};

}  // namespace inkvale::test
