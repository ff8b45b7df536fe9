/*
 * Loads and unloads scenes and calls their behaviours. Work on behaviours follows one pattern: a
 * walk over the element trees collects entries into a list, and the callbacks are then run from
 * that list, so a callback may change the trees without upsetting the walk. Each entry pairs a raw
 * pointer with a weak life token, which must be tested before the pointer is used. walking_ counts
 * the walks in progress, and together with the loop's frame state it decides whether an unloaded
 * scene is freed at once or parked in unloaded_ until lateFrame.
 */
#include "platform/scenes/SceneManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/TextUtil.h"
#include "platform/elements/Canvas.h"
#include "platform/elements/Layout.h"
#include "platform/scenes/Behaviour.h"
#include "platform/scenes/LayoutLoader.h"

namespace inkvale {
namespace {

constexpr std::string_view SCENES_FOLDER = "scenes";

// Runs one behaviour callback; its failure goes to the loop's handler so the walk goes on.
template <class F>
void guarded(F&& f) {
    try {
        f();
    } catch (...) {
        // Without a loop there is no handler to take the error, so the original exception is
        // rethrown and the rest of the walk is abandoned.
        if (!GameLoop::exists()) {
            throw;
        }
        GameLoop::current().reportError(std::current_exception());
    }
}

// Counts a walk for as long as the scope lives. The destructor does the decrement, so the count is
// right even when guarded lets an exception through. It is a depth and not a flag, because walks
// can nest.
class WalkScope {
public:
    explicit WalkScope(int& depth) : depth_(depth) { ++depth_; }
    ~WalkScope() { --depth_; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    int& depth_;
};

}  // namespace

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::current() {
    return Process::current().state<SceneManager>();
}

// Returns the path as the folder spells it, not as the caller did. An exact match wins at once,
// even when variants were seen before it. Asked for "main", a folder with Main.xml alone gives
// scenes/Main.xml, while Main.xml beside MAIN.xml is refused as ambiguous.
std::string SceneManager::sceneFile(std::string_view name) const {
    const std::string shown(name);
    if (files_ == nullptr) {
        throw GameError("Scene '" + shown + "' cannot be loaded: no content files are bound");
    }
    // A separator would let the name point somewhere other than an entry directly in the scenes
    // folder.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos) {
        throw GameError("Scene name '" + shown + "' is not a plain name");
    }
    if (!files_->directoryExists(SCENES_FOLDER)) {
        throw GameError("Scene '" + shown + "' not found: the content has no scenes folder");
    }
    const std::string wanted = shown + ".xml";
    std::vector<std::string> matches;
    for (const std::string& entry : files_->listDirectory(SCENES_FOLDER)) {
        if (entry == wanted) {
            return std::string(SCENES_FOLDER) + "/" + entry;
        }
        if (TextUtil::equalsIgnoreAsciiCase(entry, wanted)) {
            matches.push_back(entry);
        }
    }
    if (matches.size() == 1) {
        return std::string(SCENES_FOLDER) + "/" + matches.front();
    }
    if (matches.empty()) {
        throw GameError("Scene '" + shown + "' not found: no " + std::string(SCENES_FOLDER) + "/" +
                        wanted + " in the content");
    }
    throw GameError("Scene '" + shown + "' is ambiguous: " + matches[0] + " and " + matches[1] +
                    " differ only in letter case");
}

// Anything that fails before the scene joins scenes_ leaves the list of loaded scenes as it was.
// Behaviours are woken last, when the scene is laid out and can be found by name.
Scene& SceneManager::loadScene(std::string_view name) {
    if (isLoaded(name)) {
        throw GameError("Scene '" + std::string(name) + "' is loaded already");
    }
    const std::string file = sceneFile(name);
    // Cuts the folder, the slash and the four characters of ".xml" from the path. For
    // scenes/Main.xml that is 4 characters from position 7, "Main". The stem has the file's own
    // spelling, so a request for "main" still meets the name written in the file.
    const std::string stem =
        file.substr(SCENES_FOLDER.size() + 1, file.size() - 4 - SCENES_FOLDER.size() - 1);
    LayoutLoader::SceneLayout layout = LayoutLoader::readScene(file, files_->readFile(file), stem);
    // The first check used the caller's spelling. This one uses the scene's real name, and so
    // catches a request for "main" when "Main" is loaded.
    if (isLoaded(layout.name)) {
        throw GameError("Scene '" + layout.name + "' is loaded already");
    }
    auto scene = std::make_unique<Scene>(layout.name, file, std::move(layout.roots));
    Scene& result = *scene;
    for (const auto& root : result.roots_) {
        Layout::run(*root);
    }
    // The list moves the owning pointer and not the Scene, so result stays valid. The scene has to
    // be listed before wakeAll so that an onEnable can look it up.
    scenes_.push_back(std::move(scene));
    std::vector<Entry> entries;
    for (const auto& root : result.roots_) {
        collect(*root, entries, false);
    }
    wakeAll(entries);
    return result;
}

void SceneManager::unloadScene(std::string_view name) {
    const auto it = std::find_if(scenes_.begin(), scenes_.end(),
                                 [name](const auto& scene) { return scene->name() == name; });
    if (it == scenes_.end()) {
        throw GameError("Scene '" + std::string(name) + "' cannot be unloaded: it is not loaded");
    }
    // Taken out of the list before the callbacks run, so an onDestroy that asks finds the scene no
    // longer loaded. The local pointer keeps the elements alive meanwhile.
    std::unique_ptr<Scene> scene = std::move(*it);
    scenes_.erase(it);
    std::vector<Entry> entries;
    for (const auto& root : scene->roots_) {
        collect(*root, entries, false);
    }
    destroyAll(entries);
    const bool inFrame = GameLoop::exists() && GameLoop::current().inFrame();
    // A caller further up the stack may still be inside one of this scene's behaviours, so the
    // scene is parked. Otherwise it is freed when the local pointer goes out of scope.
    if (walking_ > 0 || inFrame) {
        unloaded_.push_back(std::move(scene));
    }
}

bool SceneManager::isLoaded(std::string_view name) const {
    return scene(name) != nullptr;
}

Scene* SceneManager::scene(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<std::string> SceneManager::loadedSceneNames() const {
    std::vector<std::string> names;
    names.reserve(scenes_.size());
    for (const auto& scene : scenes_) {
        names.push_back(scene->name());
    }
    return names;
}

Element* SceneManager::topDrawnCanvas() const {
    Element* top = nullptr;
    for (const auto& scene : scenes_) {
        if (!scene->isDrawn()) {
            continue;
        }
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            Element& root = scene->root(i);
            if (root.get<Canvas>() != nullptr && root.isActiveInHierarchy() &&
                !root.isDestroyed()) {
                // No early exit: later canvases overwrite earlier ones, because what is loaded
                // later is drawn on top.
                top = &root;
            }
        }
    }
    return top;
}

void SceneManager::forEachScene(const std::function<void(Scene&)>& f) const {
    // A copy of the list, so f may load or unload scenes.
    std::vector<Scene*> scenes;
    for (const auto& scene : scenes_) {
        scenes.push_back(scene.get());
    }
    for (Scene* scene : scenes) {
        // The copied pointers may be stale after an earlier f, so each is looked up among the
        // loaded scenes before it is dereferenced.
        if (std::any_of(scenes_.begin(), scenes_.end(),
                        [scene](const auto& loaded) { return loaded.get() == scene; })) {
            f(*scene);
        }
    }
}

Element* SceneManager::find(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (Element* found = scene->find(name)) {
            return found;
        }
    }
    return nullptr;
}

Element* SceneManager::findPath(const Element& from, std::string_view path) {
    return from.findPath(path);
}

// The tree is built completely before the parent is touched, so a failing template adds nothing.
// Waking comes after adoption, because whether a behaviour is active depends on its ancestors.
Element& SceneManager::instantiate(std::string_view templatePath, Element& parent) {
    std::unique_ptr<Element> tree = LayoutLoader::instantiate(templatePath);
    Element& result = parent.adoptChild(std::move(tree));
    wake(result);
    return result;
}

void SceneManager::wake(Element& subtree) {
    std::vector<Entry> entries;
    collect(subtree, entries, false);
    wakeAll(entries);
}

void SceneManager::attach(GameLoop& loop) {
    // Drops earlier registrations first, so attaching twice does not run the callbacks twice per
    // frame.
    detach();
    loop_ = &loop;
    callbacks_.push_back(loop.onFixedTick([this] { fixedTick(); }));
    callbacks_.push_back(loop.onFrame([this] { frameUpdate(); }));
    callbacks_.push_back(loop.onLateFrame([this] { lateFrame(); }));
}

void SceneManager::detach() {
    if (loop_ != nullptr) {
        for (const GameLoop::CallbackId id : callbacks_) {
            loop_->remove(id);
        }
    }
    loop_ = nullptr;
    callbacks_.clear();
}

// Starts come first, so a behaviour gets its start before its first fixedUpdate. The list is
// collected after them and therefore includes what they created or enabled.
void SceneManager::fixedTick() {
    const WalkScope scope(walking_);
    runPendingStarts();
    for (const Entry& entry : runningBehaviours()) {
        // Tested again at the moment of the call, since an earlier callback may have freed,
        // disabled or added behaviours. One that has not started yet is left for the next round of
        // pending starts.
        if (!entry.life.expired() && entry.behaviour->hasStarted() &&
            entry.behaviour->isRunning()) {
            guarded([&] { entry.behaviour->fixedUpdate(); });
        }
    }
}

void SceneManager::frameUpdate() {
    const WalkScope scope(walking_);
    // Repeated here and not left to the fixed tick, because behaviours may have become active
    // since then.
    runPendingStarts();
    for (const Entry& entry : runningBehaviours()) {
        if (!entry.life.expired() && entry.behaviour->hasStarted() &&
            entry.behaviour->isRunning()) {
            guarded([&] { entry.behaviour->update(); });
        }
    }
}

// The order matters: destroy callbacks run while the elements still exist, then the destroyed
// elements are freed, and layout runs on what remains.
void SceneManager::lateFrame() {
    {
        // The inner block ends this scope before the last step, which needs walking_ to be back at
        // zero.
        const WalkScope scope(walking_);
        // onDestroy may destroy more, so look again until nothing new turns up.
        while (true) {
            std::vector<Entry> entries;
            for (const auto& scene : scenes_) {
                for (const auto& root : scene->roots_) {
                    collectDestroyed(*root, false, entries);
                }
            }
            if (entries.empty()) {
                break;
            }
            destroyAll(entries);
        }
    }
    for (const auto& scene : scenes_) {
        auto& roots = scene->roots_;
        // Destroyed roots are removed here because the scene owns them; destroyed elements further
        // down are left to flushDestroyed on each remaining root.
        roots.erase(std::remove_if(roots.begin(), roots.end(),
                                   [](const auto& root) { return root->isDestroyed(); }),
                    roots.end());
        for (const auto& root : roots) {
            root->flushDestroyed();
            Layout::run(*root);
        }
    }
    // Still above zero when this runs from within another walk. The parked scenes then wait for a
    // later call, since that walk may be inside one of their behaviours.
    if (walking_ == 0) {
        unloaded_.clear();
    }
}

std::vector<SceneManager::Entry> SceneManager::runningBehaviours() const {
    std::vector<Entry> entries;
    for (const auto& scene : scenes_) {
        for (const auto& root : scene->roots_) {
            collect(*root, entries, true);
        }
    }
    return entries;
}

void SceneManager::runPendingStarts() {
    // Works from one snapshot, so a behaviour created by a start here gets its own start on the
    // next call.
    for (const Entry& entry : runningBehaviours()) {
        if (!entry.life.expired() && !entry.behaviour->hasStarted() &&
            entry.behaviour->isRunning()) {
            guarded([&] { entry.behaviour->runStart(); });
        }
    }
}

// Adds an element's own behaviours before going down to its children, which gives the
// parents-first order. Returning early drops the whole subtree, so with activeOnly a child below
// an inactive parent is left out even if it is switched on itself.
void SceneManager::collect(Element& element, std::vector<Entry>& into, bool activeOnly) {
    if (element.isDestroyed() || (activeOnly && !element.activeSelf())) {
        return;
    }
    element.forEachComponent([&into](Component& component) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
            into.push_back({behaviour, behaviour->lifeToken()});
        }
    });
    for (std::size_t i = 0; i < element.childCount(); ++i) {
        collect(element.child(i), into, activeOnly);
    }
}

// Unlike collect, this goes through the whole tree and passes the destroyed state downwards, so a
// live child of a destroyed element counts as destroyed too.
void SceneManager::collectDestroyed(Element& element, bool inDestroyed, std::vector<Entry>& into) {
    const bool destroyed = inDestroyed || element.isDestroyed();
    if (destroyed) {
        element.forEachComponent([&into](Component& component) {
            auto* behaviour = dynamic_cast<Behaviour*>(&component);
            // Behaviours already marked destroyed are left out, which is what lets the repeated
            // search in lateFrame come up empty.
            if (behaviour != nullptr && !behaviour->isBehaviourDestroyed()) {
                into.push_back({behaviour, behaviour->lifeToken()});
            }
        });
    }
    for (std::size_t i = 0; i < element.childCount(); ++i) {
        collectDestroyed(element.child(i), destroyed, into);
    }
}

void SceneManager::destroyAll(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        // An earlier runDestroy in the list may have ended this behaviour's life, so the token is
        // tested just before the call.
        if (!entry.life.expired()) {
            guarded([&] { entry.behaviour->runDestroy(); });
        }
    }
}

void SceneManager::wakeAll(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        if (entry.life.expired()) {
            continue;
        }
        Behaviour& behaviour = *entry.behaviour;
        // Read now, not when collected: an earlier onEnable may have switched elements.
        bool active = true;
        // One ancestor that is switched off or destroyed makes the result false. wake is called
        // even then, with false, so the behaviour is still told its state.
        for (const Element* e = &behaviour.element(); e != nullptr; e = e->parent()) {
            active = active && e->activeSelf() && !e->isDestroyed();
        }
        guarded([&] { behaviour.wake(active); });
    }
}

}  // namespace inkvale
