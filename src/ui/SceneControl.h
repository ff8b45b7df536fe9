#pragma once

#include <functional>

#include "TScenes.h"
#include "platform/HookBinding.h"

namespace inkvale {

class Element;

// Which scene is open over the main scene, opening and closing it, and which canvas is the
// active one. The main scene (ScenarioScene) stays loaded for the whole run; every other
// screen is loaded on top of it and unloaded again. State belongs to the current Process.
//
// Scenes are loaded and unloaded through SceneManager::current().
class SceneControl {
public:
    // Opens a scene over the main scene: tells the ink timer its display goes away, records
    // the scene as the pausing one, loads it additively (by its member name) and stops the
    // main screen's particle effects. The opened scene builds its own toast and dialog box
    // when it starts. A load failure propagates (GameError naming the scene file).
    static void pauseGameWithScene(TScenes scene);

    // Closes the open scene and returns to the main scene: activates the main camera,
    // unloads the scene recorded as pausing, records ScenarioScene, tells the ink timer its
    // display is back, rebuilds the toast and dialog box for the main scene and restarts
    // the main screen's particle effects.
    static void resumeMainScene();

    // The open scene; ScenarioScene when nothing is open over the main scene.
    [[nodiscard]] static TScenes pausingScene();

    // The active canvas of the open scene ("CanvasMiniQuest", "CanvasMain", "Shop",
    // "CanvasRating"; "CanvasMain" while the start quest is open), or null. When it is
    // missing and `ignoreError` is false, logs the error with report "Not found main scene
    // object, with pausing scene: " + the scene's name.
    [[nodiscard]] static Element* getActiveSceneCanvas(bool ignoreError = false);

    // The name of the active canvas element for a scene (see above).
    [[nodiscard]] static std::string_view activeCanvasName(TScenes scene);

    // "Main Camera" of the main scene, found on first use and kept; fails through the null
    // guard with "Object is null, message: Main camera object not found!" when missing.
    [[nodiscard]] static Element& mainCamera();

    // --- Hooks of the screens that are built later ------------------------------------
    // Each is bound in the current Process with its HookBinding; with none bound (or an
    // empty callback) there is nothing to tell.
    // The ink timer's display switch: false when its display goes away, true when it is
    // back (app/ binds GameControl::handleTimerOnDisplayChange).
    struct TimerDisplay {
        std::function<void(bool)> onDisplayChange;
    };
    using TimerDisplayBinding = HookBinding<TimerDisplay>;
    // The main screen's particle effects: stopped when a scene opens over the main scene,
    // restarted when it closes.
    struct MainScreenEffects {
        std::function<void()> stopEmitting;
        std::function<void()> startEmitting;
    };
    using MainScreenEffectsBinding = HookBinding<MainScreenEffects>;
};

}  // namespace inkvale
