#pragma once

#include <string>

namespace inkvale {

class Element;

// Something attached to an element: an image, a text, a layout group, a game controller.
// The element owns its components (one of each type) and sets itself as their owner when
// it adds them; a component never outlives its element.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The element this component is attached to.
    [[nodiscard]] Element& element() const { return *element_; }

    // A disabled layout component takes no part in the layout pass; other components
    // keep their state and leave the meaning of the flag to their users.
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool value);

    // Whether the layout pass reads this component, so that switching it on or off needs
    // a relayout.
    [[nodiscard]] virtual bool affectsLayout() const { return false; }

protected:
    // Called when the element's active-in-hierarchy state flips through setActive on it or
    // an ancestor, or setParent on it or an ancestor (for every component of the element and of its
    // active descendants, parent first). Behaviours turn it into onEnable/onDisable; plain
    // components ignore it. A call may change the tree.
    virtual void onActiveInHierarchyChanged(bool active) { (void)active; }

    // Asks for a relayout of the owner's tree before the next frame is drawn.
    void markLayoutDirty() const;
    // For error messages: the owner's name.
    [[nodiscard]] const std::string& elementName() const;

private:
    friend class Element;
    Element* element_ = nullptr;
    bool enabled_ = true;
};

}  // namespace inkvale
