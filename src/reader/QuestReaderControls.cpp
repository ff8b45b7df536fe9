#include "QuestReaderControls.h"

#include "platform/elements/Element.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale {

namespace {

// The first component of the subtree, depth first, that is a reader; destroyed elements
// are left out, since their reader is going away with them.
QuestReaderControls* findIn(const Element& element) {
    if (element.isDestroyed()) {
        return nullptr;
    }
    QuestReaderControls* found = nullptr;
    element.forEachComponent([&](Component& component) {
        if (found == nullptr) {
            found = dynamic_cast<QuestReaderControls*>(&component);
        }
    });
    for (std::size_t i = 0; found == nullptr && i < element.childCount(); ++i) {
        found = findIn(element.child(i));
    }
    return found;
}

}  // namespace

QuestReaderControls* QuestReaderControls::find() {
    QuestReaderControls* found = nullptr;
    SceneManager::current().forEachScene([&](Scene& scene) {
        for (std::size_t i = 0; found == nullptr && i < scene.rootCount(); ++i) {
            found = findIn(scene.root(i));
        }
    });
    return found;
}

}  // namespace inkvale
