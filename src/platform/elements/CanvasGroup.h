#pragma once

#include "platform/elements/Component.h"

namespace inkvale {

// Fades and locks a whole subtree: its alpha multiplies the alpha of everything below,
// and interactable or blocksRaycasts false turns that off for everything below. With
// ignoreParentGroups the groups above it no longer count.
class CanvasGroup final : public Component {
public:
    [[nodiscard]] float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void setAlpha(float value);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Every enabled group on the element and its ancestors (up to one that ignores its
    // parents) allows interaction. True when there are none.
    [[nodiscard]] static bool isInteractableInHierarchy(const Element& element);
    // The same for pointer hits.
    [[nodiscard]] static bool blocksRaycastsInHierarchy(const Element& element);
    // The product of the alphas of those groups (1 when there are none).
    [[nodiscard]] static float alphaInHierarchy(const Element& element);

private:
    float alpha_ = 1.0F;
};

}  // namespace inkvale
