/*
 * Finds the loaded scene that holds the element and builds the messages for it. start() goes from
 * the element to its root, to the scene's name, to a TScenes value, and hands that to
 * MessageControl.
 */
#include "SceneMessages.h"

#include <exception>
#include <optional>
#include <string>

#include "MessageControl.h"
#include "TScenes.h"
#include "platform/GameError.h"
#include "platform/elements/Element.h"
#include "platform/log/SimpleLogger.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale {

namespace {

// The name of the loaded scene whose tree holds the element, or empty.
std::string sceneNameOf(const Element& element) {
    const Element* root = &element;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    std::string found;
    SceneManager::current().forEachScene([&](Scene& scene) {
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            // Compared by address, so equally named roots in different scenes are not confused.
            if (&scene.root(i) == root) {
                found = scene.name();
            }
        }
    });
    return found;
}

}  // namespace

void SceneMessages::start() {
    // Declared outside the try block so that the handler can name the scene too.
    const std::string name = sceneNameOf(element());
    try {
        const std::optional<TScenes> scene = scenesFromString(name);
        if (!scene) {
            // Thrown to reach the handler below, which logs an unknown name the same way as a
            // failed build.
            throw GameError("Undefined scene name: " + name);
        }
        MessageControl::instantiateForNewScene(*scene);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Can't build the messages of the scene " + name, failure);
    }
}

}  // namespace inkvale
