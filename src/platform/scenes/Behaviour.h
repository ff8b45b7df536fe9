#pragma once

#include <memory>

#include "platform/elements/Component.h"
#include "platform/scenes/BehaviourSettings.h"

namespace inkvale {

class RoutineRunner;
class SceneManager;

// A game controller attached to an element by a layout file (`<behaviour type="MQR"/>`)
// or by code. The scene manager drives its lifecycle in the order engines use:
//   - when a scene loads or a template is instantiated, every element and behaviour of it
//     exists before any callback runs; then onEnable for the behaviours that are active in
//     the hierarchy, in tree order;
//   - start() once, before the behaviour's first fixedUpdate or update;
//   - fixedUpdate() each fixed tick (0.02 s) and update() each frame while the behaviour is
//     enabled and its element active in the hierarchy;
//   - onDisable/onEnable at once when setActive on its element or an ancestor flips that;
//   - onDisable (when enabled) and onDestroy when its element is destroyed (at the end of the
//     frame) or its scene is unloaded. Its routines stop then.
// A behaviour looks up the elements it needs once, at start, and attaches its handlers
// there. Settings its layout file gave it (`<set name="..." value="..."/>`) are in
// settings() before the first callback.
class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // What the layout file set for this behaviour (empty for one made by code).
    [[nodiscard]] const BehaviourSettings& settings() const { return settings_; }

    // The routines of this behaviour, on the current loop; made on first use. They are
    // stopped when the behaviour is destroyed. GameError when there is no loop.
    RoutineRunner& routines();

    [[nodiscard]] bool hasStarted() const { return started_; }
    // onEnable ran and onDisable has not since.
    [[nodiscard]] bool isEnabledNow() const { return enabledNow_; }
    [[nodiscard]] bool isBehaviourDestroyed() const { return destroyed_; }
    // Whether fixedUpdate and update run now: enabled, not destroyed, its element active in
    // the hierarchy and not inside a destroyed subtree.
    [[nodiscard]] bool isRunning() const;

    // Expires when this behaviour is freed, so a list of behaviours can tell which of its
    // entries are still alive after running game code.
    [[nodiscard]] std::weak_ptr<const int> lifeToken() const { return life_; }

protected:
    void onActiveInHierarchyChanged(bool active) override;

private:
    friend class SceneManager;
    friend class BehaviourType;

    // Called by the scene manager once the subtree this behaviour arrived with is built.
    void wake(bool activeInHierarchy);
    void runStart();
    void runDestroy();

    BehaviourSettings settings_;
    std::unique_ptr<RoutineRunner> routines_;
    std::shared_ptr<const int> life_;
    bool awake_ = false;
    bool enabledNow_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace inkvale
