/*
 * Looks up an element by name across the loaded scenes, trying inactive elements as well.
 */
#include "ScreenElements.h"

#include "platform/elements/Element.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale {

Element* ScreenElements::find(std::string_view name) {
    Element* found = nullptr;
    SceneManager::current().forEachScene([&](Scene& scene) {
        // The lambda returns nothing to stop the walk, so this guard keeps later scenes from
        // replacing the first match.
        if (found == nullptr) {
            found = scene.find(name);
        }
        if (found == nullptr) {
            found = scene.findIncludingInactive(name);
        }
    });
    return found;
}

}  // namespace inkvale
