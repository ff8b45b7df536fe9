/*
 * Brings up the main scene for a test and opens others over it. A scene's messages come from a
 * behaviour attached by code after its elements exist, followed by one frame to let it start.
 */
#include "UiSceneTest.h"

#include "platform/GameError.h"
#include "platform/scenes/SceneManager.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"
#include "ui/UiBehaviours.h"

namespace inkvale::test {

UiSceneTest::UiSceneTest() {
    // Registration comes first, because attach() creates a behaviour from its type name.
    registerUiBehaviours(game.host().behaviours());
    game.load("ScenarioScene");
    attach("MessageControl", "CanvasMain");
    game.frames(1);
}

void UiSceneTest::open(TScenes scene) {
    SceneControl::pauseGameWithScene(scene);
    // The canvas belongs to the scene just loaded, so this cannot go before the line above.
    attach("SceneMessages", MessageControl::mainCanvasName(scene));
    game.frames(1);
}

void UiSceneTest::attach(std::string_view type, std::string_view elementName) {
    Element& target = element(elementName);
    (void)game.host().behaviours().create(type, target);
    game.host().scenes().wake(target);
}

// The tests also use this for elements that are switched off, such as the plate of a finished
// toast.
Element& UiSceneTest::element(std::string_view nameOrPath) const {
    return game.host().require(nameOrPath, true);
}

const Camera& UiSceneTest::camera(std::string_view name) const {
    const Camera* found = element(name).get<Camera>();
    if (found == nullptr) {
        throw GameError("'" + std::string(name) + "' has no camera");
    }
    return *found;
}

}  // namespace inkvale::test
