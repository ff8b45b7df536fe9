/*
 * Loads small scenes, drives them through a game loop on virtual time and compares the exact order
 * of behaviour callbacks with expected lists. Recorder behaviours write to the shared
 * lifecycleEvents() list, and taken() empties it, so an expectation covers just what happened
 * since the previous call. Other behaviours look into the scene while it is being enabled, count
 * ticks in a routine or throw from update. The fixture registers them before a layout names them
 * and attaches the scene manager to the loop, so that loop.frame() runs their callbacks.
 */
#include <chrono>
#include <exception>

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/GameError.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/RoutineWait.h"
#include "platform/loop/VirtualTimeSource.h"

namespace inkvale::test {
namespace {

using Events = std::vector<std::string>;

// On enable, notes whether the last element of the scene and its behaviour exist yet.
class TreeProbe : public Recorder {
public:
    void onEnable() override {
        // The base call comes first, so "Root.onEnable" stands in the list before the probe's own
        // note.
        Recorder::onEnable();
        const Scene* scene = SceneManager::current().scene("Life");
        // B is inactive in the layout, so the lookup has to include inactive elements.
        const Element* last = scene != nullptr ? scene->findIncludingInactive("B") : nullptr;
        lifecycleEvents().emplace_back(
            last != nullptr && last->get<Recorder>() != nullptr ? "Root sees B" : "Root misses B");
    }
};

// Counts frames in a routine it starts at start.
struct Ticks {
    int count = 0;
};
class Ticker : public Behaviour {
public:
    void start() override { routines().start(count()); }

private:
    // Never returns by itself: it adds one, then sleeps until the next frame, so three frames give
    // a count of 3.
    static Routine count() {
        while (true) {
            // The counter lives in the process state and not in the behaviour, so it can still be
            // read after the scene is unloaded.
            ++Process::current().state<Ticks>().count;
            co_await nextFrame();
        }
    }
};

class Thrower : public Behaviour {
public:
    void update() override { throw GameError("update failed in " + element().name()); }
};

class BehaviourLifecycleTest : public SceneTest {
protected:
    BehaviourLifecycleTest() {
        BehaviourRegistry::current().add<TreeProbe>("TreeProbe");
        BehaviourRegistry::current().add<Ticker>("Ticker");
        BehaviourRegistry::current().add<Thrower>("Thrower");
        scenes().attach(loop);
    }
    // The destructor body runs before the members are destroyed, so the scenes let go of the loop
    // while it still exists.
    ~BehaviourLifecycleTest() override { scenes().detach(); }

    // One fixed tick, then the frame.
    void frame() {
        // Time moves before the loop runs, so the frame owes exactly one fixedUpdate.
        time.advance(std::chrono::nanoseconds(GameLoop::FIXED_STEP));
        loop.frame();
    }

    // The events since the last call.
    static Events taken() {
        Events events = lifecycleEvents();
        lifecycleEvents().clear();
        return events;
    }

    // Declared before the loop, which is initialised from it; members are initialised in
    // declaration order.
    VirtualTimeSource time;
    GameLoop loop{time};
};

TEST_F(BehaviourLifecycleTest, CallbacksRunInEngineOrder) {
    files.addFile("scenes/Life.xml", R"(<scene name="Life">
  <element name="Root">
    <behaviour type="TreeProbe"/>
    <element name="A">
      <behaviour type="Recorder"/>
      <element name="A1"><behaviour type="Recorder"/></element>
    </element>
    <element name="B" active="false"><behaviour type="Recorder"/></element>
  </element>
</scene>)");

    scenes().loadScene("Life");
    // Everything exists before the first onEnable; the inactive B is not enabled.
    EXPECT_EQ(taken(), (Events{"Root.onEnable", "Root sees B", "A.onEnable", "A1.onEnable"}));

    frame();
    // A phase goes through the whole tree, parents first, before the next phase begins: all
    // starts, then all fixed updates, then all updates.
    EXPECT_EQ(taken(),
              (Events{"Root.start", "A.start", "A1.start", "Root.fixedUpdate", "A.fixedUpdate",
                      "A1.fixedUpdate", "Root.update", "A.update", "A1.update"}));

    Element& a = *scenes().scene("Life")->findPath("Root/A");
    Element& b = *scenes().scene("Life")->findPath("Root/B");
    a.setActive(false);
    // Deactivating A also disables A1, whose own active flag is untouched.
    EXPECT_EQ(taken(), (Events{"A.onDisable", "A1.onDisable"}));
    b.setActive(true);
    EXPECT_EQ(taken(), (Events{"B.onEnable"}));

    frame();
    // B starts before its first tick; the inactive A and A1 do nothing.
    EXPECT_EQ(taken(),
              (Events{"B.start", "Root.fixedUpdate", "B.fixedUpdate", "Root.update", "B.update"}));

    // Activating again enables without a second start.
    a.setActive(true);
    EXPECT_EQ(taken(), (Events{"A.onEnable", "A1.onEnable"}));
    // Deactivating an element below an inactive one changes nothing.
    b.setActive(false);
    taken();
    // Destroying records nothing at once; the callbacks of A1 follow at the end of the next frame.
    scenes().scene("Life")->findPath("Root/A/A1")->destroy();
    EXPECT_EQ(taken(), Events{});

    // Two fixed ticks owed in one frame; the destroyed A1 is gone at the end of the frame.
    time.advance(std::chrono::nanoseconds(2 * GameLoop::FIXED_STEP));
    loop.frame();
    // Two steps give two rounds of fixedUpdate but a single update. A1 takes part in neither, and
    // its onDisable and onDestroy come after the updates.
    EXPECT_EQ(taken(),
              (Events{"Root.fixedUpdate", "A.fixedUpdate", "Root.fixedUpdate", "A.fixedUpdate",
                      "Root.update", "A.update", "A1.onDisable", "A1.onDestroy"}));
    EXPECT_EQ(a.childCount(), 0U);

    scenes().unloadScene("Life");
    // B was disabled earlier, so it gets onDestroy without another onDisable.
    EXPECT_EQ(taken(), (Events{"Root.onDisable", "Root.onDestroy", "A.onDisable", "A.onDestroy",
                               "B.onDestroy"}));
    frame();
    EXPECT_EQ(taken(), Events{});
}

TEST_F(BehaviourLifecycleTest, InstantiatedTemplatesEnableAtOnceAndStartNextTick) {
    files.addFile("scenes/Host.xml", R"(<scene name="Host">
  <element name="Host"><behaviour type="Recorder"/></element>
</scene>)");
    files.addFile("prefabs/Row.xml", R"(<template>
  <element name="Row"><behaviour type="Recorder"/>
    <element name="Cell"><behaviour type="Recorder"/></element>
    <element name="Off" active="false"><behaviour type="Recorder"/></element>
  </element>
</template>)");
    Element& host = scenes().loadScene("Host").root(0);
    frame();
    // Host's own enabling and start are dropped here, so the lists below begin with the template's
    // events.
    taken();
    scenes().instantiate("Prefabs/Row", host);
    EXPECT_EQ(taken(), (Events{"Row.onEnable", "Cell.onEnable"}));
    frame();
    // The new elements start before the tick reaches Host, which had its start in the earlier
    // frame. Off stays silent throughout.
    EXPECT_EQ(taken(), (Events{"Row.start", "Cell.start", "Host.fixedUpdate", "Row.fixedUpdate",
                               "Cell.fixedUpdate", "Host.update", "Row.update", "Cell.update"}));

    // Under an inactive parent nothing is enabled until the parent shows.
    host.setActive(false);
    taken();
    Element& hidden = scenes().instantiate("Prefabs/Row", host);
    EXPECT_EQ(taken(), Events{});
    // The name is read when an event is recorded, so renaming now tells the two rows apart in the
    // list below; both cells keep the same name.
    hidden.setName("Row2");
    host.setActive(true);
    EXPECT_EQ(taken(), (Events{"Host.onEnable", "Row.onEnable", "Cell.onEnable", "Row2.onEnable",
                               "Cell.onEnable"}));
}

TEST_F(BehaviourLifecycleTest, ReparentingAcrossAnInactiveParentEnablesAndDisables) {
    files.addFile("scenes/Move.xml", R"(<scene name="Move">
  <element name="Shown">
    <element name="Item"><behaviour type="Recorder"/>
      <element name="Inner"><behaviour type="Recorder"/></element>
      <element name="Off" active="false"><behaviour type="Recorder"/></element>
    </element>
    <element name="AlsoShown"/>
  </element>
  <element name="Hidden" active="false"/>
</scene>)");
    Scene& scene = scenes().loadScene("Move");
    taken();
    Element& item = *scene.findPath("Shown/Item");
    item.setParent(*scene.findPath("Hidden"));
    // Off is missing from the list because it was inactive before the move.
    EXPECT_EQ(taken(), (Events{"Item.onDisable", "Inner.onDisable"}));
    // Between two inactive places, and between two active ones, nothing flips.
    item.setActive(false);
    item.setParent(*scene.findPath("Shown"));
    item.setActive(true);
    // The list holds one enable per element, so the move made while Item was inactive added
    // nothing.
    EXPECT_EQ(taken(), (Events{"Item.onEnable", "Inner.onEnable"}));
    item.setParent(*scene.findPath("Shown/AlsoShown"));
    EXPECT_EQ(taken(), Events{});
    // The same object answers under the new path: it was moved, not copied.
    EXPECT_EQ(scene.findPath("Shown/AlsoShown/Item"), &item);
}

TEST_F(BehaviourLifecycleTest, RoutinesStopWithTheirBehaviour) {
    files.addFile("scenes/Tick.xml", R"(<scene name="Tick">
  <element name="T"><behaviour type="Ticker"/></element>
</scene>)");
    scenes().loadScene("Tick");
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    const int counted = Process::current().state<Ticks>().count;
    EXPECT_EQ(counted, 3);
    scenes().unloadScene("Tick");
    frame();
    frame();
    EXPECT_EQ(Process::current().state<Ticks>().count, counted);
}

TEST_F(BehaviourLifecycleTest, AFailingBehaviourIsReportedAndTheOthersGoOn) {
    files.addFile("scenes/Faulty.xml", R"(<scene name="Faulty">
  <element name="F"><behaviour type="Thrower"/></element>
  <element name="G"><behaviour type="Recorder"/></element>
</scene>)");
    std::vector<std::string> failures;
    // The handler holds a reference to the local list, so it must not be called after this test
    // body has ended.
    loop.setErrorHandler([&failures](const std::exception_ptr& error) {
        try {
            // An exception_ptr cannot be inspected directly; rethrowing it gives access to the
            // message.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            failures.emplace_back(e.what());
        }
    });
    scenes().loadScene("Faulty");
    frame();
    EXPECT_EQ(failures, (std::vector<std::string>{"update failed in F"}));
    // G still gets its update in the frame in which F, placed before it, threw.
    EXPECT_EQ(taken(), (Events{"G.onEnable", "G.start", "G.fixedUpdate", "G.update"}));
}

}  // namespace
}  // namespace inkvale::test
