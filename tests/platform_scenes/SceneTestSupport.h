#pragma once

#include <string>
#include <vector>

#include "platform/ContentFiles.h"
#include "platform/MemoryContentFiles.h"
#include "platform/Process.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/Behaviour.h"
#include "platform/scenes/BehaviourRegistry.h"
#include "platform/scenes/LayoutLoader.h"
#include "platform/scenes/SceneManager.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {

// What the recording behaviours saw, in order: "Element.callback".
struct LifecycleLog {
    std::vector<std::string> events;
};

inline std::vector<std::string>& lifecycleEvents() {
    return Process::current().state<LifecycleLog>().events;
}

// Notes every lifecycle callback under its element's name.
class Recorder : public Behaviour {
public:
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* what) { lifecycleEvents().push_back(element().name() + "." + what); }
};

// A fresh process whose resources and scenes read `files`, with the recorder registered
// as "Recorder".
class SceneTest : public GameProcessTest {
protected:
    SceneTest() {
        BehaviourRegistry::current().add<Recorder>("Recorder");
        use(files);
    }

    void use(const ContentFiles& content) {
        Resources::current().bind(content);
        SceneManager::current().bind(content);
    }

    static SceneManager& scenes() { return SceneManager::current(); }

    MemoryContentFiles files;
};

// Loads every scene (then unloads it) and instantiates every template of a content folder;
// returns "scenes/Name" and "Prefabs/Path" for each. The first failure propagates.
std::vector<std::string> loadEveryLayout(const ContentFiles& content);

// What checking every layout of a content folder went through.
struct LayoutSurvey {
    // "scenes/Name" and "Prefabs/Path", in the order checked.
    std::vector<std::string> layouts;
    // With TypeCheck::Unchecked, the behaviour types they name, sorted, each once.
    std::vector<std::string> uncheckedTypes;
};

// Checks every scene and template of a content folder without building any (so no
// behaviour runs); Resources::current() must be bound to the folder. The first failure
// propagates, naming the file and line.
LayoutSurvey checkEveryLayout(const ContentFiles& content, LayoutLoader::TypeCheck types);

}  // namespace inkvale::test
