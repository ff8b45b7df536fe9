#pragma once

namespace inkvale {

class Element;
class ElementRefAnchor;

// A weak reference to an element: it reads null once the element is freed, so input can
// hold on to a pressed button across events while click handlers and scene changes free
// elements, and never mistakes a new element at the same address for the old one.
//
// Pointing it at an element attaches an ElementRefAnchor component there (once; it stays),
// whose destruction with the element clears every reference to it.
class ElementRef {
public:
    ElementRef() = default;
    ~ElementRef() { reset(); }
    ElementRef(const ElementRef&) = delete;
    ElementRef& operator=(const ElementRef&) = delete;

    // Points at the element (null: at nothing).
    void reset(Element* element = nullptr);
    // The element, or null when none was set or it has been freed. A destroyed element that
    // is not freed yet is still returned.
    [[nodiscard]] Element* get() const { return element_; }

private:
    friend class ElementRefAnchor;
    Element* element_ = nullptr;
};

}  // namespace inkvale
