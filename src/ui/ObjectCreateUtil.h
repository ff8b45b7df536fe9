#pragma once

#include <string_view>

namespace inkvale {

class Element;

// Creating interface elements from templates and clearing them away.
class ObjectCreateUtil {
public:
    // A new element from the template at `path` ("Prefabs/LoadingScreen") under `parent`,
    // through SceneManager::instantiate, placed at the parent's origin: anchored position
    // zero, scale one, and with `stretch` anchored over the whole parent. The element lives
    // in the parent's tree. Fails with a GameError "Parent for enter nick panel is null"
    // when `parent` is null (every caller shares that text), and with the loader's
    // GameError when the template cannot be made.
    static Element& simplePrefabInstantiate(std::string_view path, Element* parent, bool stretch);

    // Destroys every child of the parent (freed at the end of the frame).
    static void deleteChildren(Element& parent);
};

}  // namespace inkvale
