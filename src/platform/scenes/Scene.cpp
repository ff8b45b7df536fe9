/*
 * Looks up elements in one scene and decides whether the scene is drawn. The lookups go through
 * the roots in order, test the root itself and then hand the search on to the Element method of
 * the same name. Destroyed roots stay in the list for a while, so the lookups step over them.
 */
#include "platform/scenes/Scene.h"

#include "platform/elements/Camera.h"

namespace inkvale {

Element* Scene::find(std::string_view name) const {
    for (const auto& root : roots_) {
        // An inactive root is skipped together with its whole subtree.
        if (root->isDestroyed() || !root->activeSelf()) {
            continue;
        }
        if (root->name() == name) {
            return root.get();
        }
        if (Element* found = root->find(name)) {
            return found;
        }
    }
    return nullptr;
}

Element* Scene::findIncludingInactive(std::string_view name) const {
    for (const auto& root : roots_) {
        if (root->isDestroyed()) {
            continue;
        }
        if (root->name() == name) {
            return root.get();
        }
        if (Element* found = root->findIncludingInactive(name)) {
            return found;
        }
    }
    return nullptr;
}

// For "CanvasMain/Panel/Title" the slash is at 10, so "CanvasMain" picks the root and
// "Panel/Title" goes to Element::findPath. A path that is empty or begins with a slash has no
// first step and gives null.
Element* Scene::findPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    if (first.empty()) {
        return nullptr;
    }
    for (const auto& root : roots_) {
        if (root->isDestroyed() || root->name() != first) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root.get();
        }
        // The first live root with the name settles the result; a later root of the same name is
        // not tried.
        return root->findPath(path.substr(slash + 1));
    }
    return nullptr;
}

bool Scene::isDrawn() const {
    bool hasCamera = false;
    for (const std::unique_ptr<Element>& root : roots_) {
        if (const Camera* camera = root->get<Camera>(); camera != nullptr) {
            if (camera->isActive()) {
                return true;
            }
            // Remembers a camera that is off, since that separates "has cameras, none active" (not
            // drawn) from "has no camera" (drawn).
            hasCamera = true;
        }
    }
    return !hasCamera;
}

}  // namespace inkvale
