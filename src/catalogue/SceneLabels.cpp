/*
 * Writes one text into same-named labels across the loaded scenes, at most one per scene, and
 * counts the writes.
 */
#include "SceneLabels.h"

#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale {

int SceneLabels::setText(std::string_view name, std::string_view text) {
    int written = 0;
    SceneManager::current().forEachScene([&](Scene& scene) {
        Element* element = scene.find(name);
        if (element == nullptr) {
            return;
        }
        // A found element without a Text is skipped and not counted, and its scene is not searched
        // further.
        if (Text* label = element->get<Text>()) {
            label->text = std::string(text);
            ++written;
        }
    });
    return written;
}

}  // namespace inkvale
