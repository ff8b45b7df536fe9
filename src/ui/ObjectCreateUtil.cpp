/*
 * Instantiates templates under a parent with a reset position and scale, and empties a parent of
 * its children.
 */
#include "ObjectCreateUtil.h"

#include "platform/GameError.h"
#include "platform/elements/Element.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale {

Element& ObjectCreateUtil::simplePrefabInstantiate(std::string_view path, Element* parent,
                                                   bool stretch) {
    // Checked ahead of the dereference below, so a null parent fails before anything is
    // instantiated.
    if (parent == nullptr) {
        throw GameError("Parent for enter nick panel is null");
    }
    Element& created = SceneManager::current().instantiate(path, *parent);
    RectTransform& transform = created.editRectTransform();
    // Replaces whatever position and scale the new element came with.
    transform.setAnchoredPosition({0.0F, 0.0F});
    transform.setScale({1.0F, 1.0F});
    if (stretch) {
        transform.setStretch();
    }
    return created;
}

void ObjectCreateUtil::deleteChildren(Element& parent) {
    parent.forEachChild([](Element& child) { child.destroy(); });
}

}  // namespace inkvale
