/*
 * Switches between the main scene and one opened over it, keeping the open scene's identity and a
 * camera reference in per-process state. pauseGameWithScene() records and loads a scene;
 * resumeMainScene() unloads the recorded one and sets the record back to ScenarioScene, which
 * stands for nothing open. The canvas lookup follows the same record. The timer and the particle
 * effects are reached through optional hooks, skipped when unbound or empty.
 */
#include "SceneControl.h"

#include <string>
#include <utility>

#include "ErrorUtil.h"
#include "MessageControl.h"
#include "platform/Process.h"
#include "platform/elements/Element.h"
#include "platform/input/ElementRef.h"
#include "platform/log/SimpleLogger.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale {

namespace {

constexpr std::string_view MAIN_CAMERA = "Main Camera";

struct SceneState {
    TScenes pausingScene = TScenes::ScenarioScene;
    ElementRef mainCamera;
};

SceneState& state() {
    return Process::current().state<SceneState>();
}

void tellTimer(bool onDisplay) {
    const SceneControl::TimerDisplay* display = SceneControl::TimerDisplayBinding::bound();
    if (display != nullptr && display->onDisplayChange) {
        display->onDisplayChange(onDisplay);
    }
}

// "Main Camera" of the main scene; the reader switches it off, so an inactive one counts.
Element* lookUpMainCamera() {
    SceneManager& scenes = SceneManager::current();
    if (Element* camera = scenes.find(MAIN_CAMERA)) {
        return camera;
    }
    // The fallback searches the main scene alone, so an inactive camera of the same name in
    // another scene is not picked up.
    if (Scene* main = scenes.scene(toString(TScenes::ScenarioScene))) {
        return main->findIncludingInactive(MAIN_CAMERA);
    }
    return nullptr;
}

}  // namespace

Element& SceneControl::mainCamera() {
    SceneState& s = state();
    // A null reference triggers a new lookup, so a search that found nothing is repeated on the
    // next call.
    if (s.mainCamera.get() == nullptr) {
        s.mainCamera.reset(lookUpMainCamera());
    }
    Element* camera = s.mainCamera.get();
    ErrorUtil::isNotNull(camera, "Main camera object not found!");
    return *camera;
}

// The camera is fetched first and its result dropped: this fills the reference, and a missing
// camera fails the call before the timer or the record is touched.
void SceneControl::pauseGameWithScene(TScenes scene) {
    (void)mainCamera();
    tellTimer(false);
    // Recorded ahead of the load, so whatever loadScene() runs already gets the new scene from
    // pausingScene().
    state().pausingScene = scene;
    SceneManager::current().loadScene(toString(scene));
    const MainScreenEffects* effects = MainScreenEffectsBinding::bound();
    if (effects != nullptr && effects->stopEmitting) {
        effects->stopEmitting();
    }
}

void SceneControl::resumeMainScene() {
    mainCamera().setActive(true);
    SceneState& s = state();
    // Read before the record is reset below, since it names the scene to unload.
    const std::string open = toString(s.pausingScene);
    SceneManager& scenes = SceneManager::current();
    // With nothing open over it the main scene itself is "pausing"; it must stay.
    if (s.pausingScene != TScenes::ScenarioScene && scenes.isLoaded(open)) {
        // A second resume in a row skips this, because the first left ScenarioScene in the record.
        scenes.unloadScene(open);
    }
    s.pausingScene = TScenes::ScenarioScene;
    tellTimer(true);
    MessageControl::instantiateForNewScene(TScenes::ScenarioScene);
    const MainScreenEffects* effects = MainScreenEffectsBinding::bound();
    if (effects != nullptr && effects->startEmitting) {
        effects->startEmitting();
    }
}

TScenes SceneControl::pausingScene() {
    return state().pausingScene;
}

std::string_view SceneControl::activeCanvasName(TScenes scene) {
    switch (scene) {
        case TScenes::QuestScene:
            return "CanvasMiniQuest";
        case TScenes::ShopScene:
            return "Shop";
        case TScenes::RatingScene:
            return "CanvasRating";
        case TScenes::ScenarioScene:
        // Both scenes use the name after the switch, as does a value outside the enum's list.
        case TScenes::StartQuestScene:
            break;
    }
    return "CanvasMain";
}

Element* SceneControl::getActiveSceneCanvas(bool ignoreError) {
    const TScenes scene = state().pausingScene;
    Element* canvas = SceneManager::current().find(activeCanvasName(scene));
    // ignoreError silences only the log; the caller receives null either way.
    if (canvas == nullptr && !ignoreError) {
        SimpleLogger::Error("Not found main scene object, with pausing scene: " + toString(scene));
    }
    return canvas;
}

}  // namespace inkvale
