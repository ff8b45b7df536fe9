#include "ParticleScaler.h"

#include "catalogue/GameControl.h"
#include "platform/elements/Element.h"
#include "ui/SceneControl.h"

namespace inkvale {

void ParticleScaler::fixedUpdate() {
    if (GameControl::isLoading() || SceneControl::getActiveSceneCanvas(true) == nullptr) {
        return;
    }
    // Canvas-space rects are the canvas' own pixels, whatever the window's size.
    const Rect area = element().rect();
    const Vec2 scale{area.width / DESIGN_SIZE, area.height / DESIGN_SIZE};
    element().forEachChild([&scale](Element& child) {
        if (child.rectTransform().scale() != scale) {
            child.editRectTransform().setScale(scale);
        }
    });
}

}  // namespace inkvale
