#pragma once

#include <vector>

#include "platform/elements/Vec2.h"

namespace inkvale {

class Element;

// Finds what the pointer touches. Works on the rects of the last layout pass, in canvas
// space (reference pixels, y up); rotation is not taken into account.
//
// Stacking is drawing order: later roots above earlier ones, later siblings above earlier
// ones, children above their parent. An element takes hits when it has an enabled Button,
// Toggle, Slider, InputField or ScrollRect, or an enabled Image or Text with raycastTarget
// set. Passed over, so the element below gets the hit: inactive and destroyed elements,
// elements whose canvas groups block raycasts or forbid interaction, and elements whose
// click handler (see clickHandler) is a Button, Toggle or InputField that is not
// interactable. The content of a scroll rect is hit only inside its viewport.
class Raycaster {
public:
    // The topmost element under the point, or null. Roots are in drawing order.
    [[nodiscard]] static Element* hit(const std::vector<Element*>& roots, Vec2 point);

    // Whether the element has a component that takes hits (ignoring the element's state).
    [[nodiscard]] static bool isTarget(const Element& element);

    // The element that answers a click on `hit`: the nearest of it and its ancestors with an
    // enabled Button, Toggle, InputField or Slider, or null.
    [[nodiscard]] static Element* clickHandler(Element& hit);

    // The element whose vertical ScrollRect a drag or the wheel on `hit` moves: the nearest
    // of it and its ancestors with an enabled vertical ScrollRect that has a content, or null.
    [[nodiscard]] static Element* scrollHandler(Element& hit);

    // Whether a click handler may act now: its Button, Toggle or InputField interactable and
    // no canvas group above forbidding interaction.
    [[nodiscard]] static bool isInteractable(const Element& handler);
};

}  // namespace inkvale
