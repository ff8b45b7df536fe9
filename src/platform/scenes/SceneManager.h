#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ContentFiles.h"
#include "platform/elements/Element.h"
#include "platform/loop/GameLoop.h"
#include "platform/scenes/Scene.h"

namespace inkvale {

class Behaviour;

// The loaded scenes of the process, in load order, and the lifecycle of their behaviours.
// One per Process (SceneManager::current()). Scenes are read from scenes/<Name>.xml of the
// bound content files (the name matched without regard to ASCII case when no file is
// spelled exactly so); templates come from Resources::current().
//
// The loop drives it once attached: each fixed tick runs pending starts and fixedUpdate;
// each frame runs pending starts and update; the late frame calls onDisable/onDestroy for
// destroyed elements, frees them and the unloaded scenes, and lays the scenes out. Scenes
// and behaviours are visited in load order, each tree depth first, parents first.
//
// A failure escaping a behaviour's callback goes to the current loop's error handler (see
// GameLoop::reportError), so one faulty behaviour does not stop the others; with no loop it
// propagates.
class SceneManager {
public:
    SceneManager() = default;
    // Frees the scenes without callbacks: the process is ending.
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& current();

    // Where scenes/ is read from; `files` must outlive the binding.
    void bind(const ContentFiles& files) { files_ = &files; }
    void unbind() { files_ = nullptr; }

    // Loads scenes/<name>.xml on top of the scenes already loaded: builds all of it, lays
    // it out, then runs onEnable of its active behaviours. GameError when nothing is bound,
    // the file is missing, the scene is loaded already, the file's `name` differs, or the
    // layout is invalid (then nothing of it is loaded).
    Scene& loadScene(std::string_view name);
    // Runs onDisable (for enabled ones) and onDestroy of every behaviour of the scene and
    // removes it from the loaded scenes at once; its elements are freed at the end of the
    // frame (at once outside a frame). GameError when the scene is not loaded.
    void unloadScene(std::string_view name);
    [[nodiscard]] bool isLoaded(std::string_view name) const;
    // The loaded scene with that name, or null.
    [[nodiscard]] Scene* scene(std::string_view name) const;
    // Names in load order (the order scenes are drawn in).
    [[nodiscard]] std::vector<std::string> loadedSceneNames() const;
    // Calls f(Scene&) for each loaded scene in load order.
    void forEachScene(const std::function<void(Scene&)>& f) const;
    // The canvas drawn on top: the last active top-level canvas of the last drawn scene
    // (Scene::isDrawn); null when none. Overlays of the platform (house ads, the store's
    // sheet) go there.
    [[nodiscard]] Element* topDrawnCanvas() const;

    // The first active element with the name over all loaded scenes, in load order; null
    // when none.
    [[nodiscard]] Element* find(std::string_view name) const;
    // "Panel/Panel/PanelTitle/Text" below an element (see Element::findPath).
    [[nodiscard]] static Element* findPath(const Element& from, std::string_view path);

    // A new element from the template at a resource path ("Prefabs/Quest"), appended to
    // `parent` with the template's own transform. Its behaviours get onEnable when the new
    // element is active in the hierarchy, and start before their first update. The
    // reference lives as long as the element. GameError naming the path on failure (then
    // nothing is added).
    Element& instantiate(std::string_view templatePath, Element& parent);

    // Wakes the behaviours of a subtree built by code (onEnable for the active ones). The
    // loader's trees are woken by loadScene and instantiate already.
    void wake(Element& subtree);

    // --- Driving ----------------------------------------------------------------------
    // Registers fixedTick, frameUpdate and lateFrame with the loop; detach() before the
    // loop goes if the manager outlives it.
    void attach(GameLoop& loop);
    void detach();
    void fixedTick();
    void frameUpdate();
    void lateFrame();

private:
    struct Entry {
        Behaviour* behaviour;
        std::weak_ptr<const int> life;
    };

    [[nodiscard]] std::string sceneFile(std::string_view name) const;
    std::vector<Entry> runningBehaviours() const;
    void runPendingStarts();
    static void collect(Element& element, std::vector<Entry>& into, bool activeOnly);
    static void collectDestroyed(Element& element, bool inDestroyed, std::vector<Entry>& into);
    static void destroyAll(const std::vector<Entry>& entries);
    static void wakeAll(const std::vector<Entry>& entries);

    const ContentFiles* files_ = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes_;
    // Unloaded during a frame, freed at its end so the behaviours being walked stay valid.
    std::vector<std::unique_ptr<Scene>> unloaded_;
    GameLoop* loop_ = nullptr;
    std::vector<GameLoop::CallbackId> callbacks_;
    // Above zero while behaviours are being called from a walk of the scenes.
    int walking_ = 0;
};

}  // namespace inkvale
