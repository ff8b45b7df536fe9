#pragma once

#include <vector>

#include "platform/elements/Component.h"

namespace inkvale {

class ElementRef;

// The component an ElementRef leaves on its element: it lists the references to the
// element and clears them when the element (and so this component) goes.
class ElementRefAnchor final : public Component {
public:
    ElementRefAnchor() = default;
    ~ElementRefAnchor() override;
    ElementRefAnchor(const ElementRefAnchor&) = delete;
    ElementRefAnchor& operator=(const ElementRefAnchor&) = delete;

    void attach(ElementRef& ref);
    void detach(ElementRef& ref);

private:
    std::vector<ElementRef*> refs_;
};

}  // namespace inkvale
