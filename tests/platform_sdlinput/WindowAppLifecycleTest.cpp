#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/AppLifecycle.h"
#include "platform/Binding.h"
#include "platform/Process.h"
#include "platform/RecordingAppLifecycle.h"
#include "platform/engine/EngineHost.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/MinimizableWindow.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/WindowAppLifecycle.h"
#include "platform/text/FakeFontMetrics.h"

namespace inkvale::test {
namespace {

// Counts the minimising SDL's dummy and offscreen drivers do not record.
class FakeWindow final : public MinimizableWindow {
public:
    void minimize() override { ++minimized; }
    int minimized = 0;
};

// The game moves its task to the back through whatever lifecycle is bound: the window's
// while it is open, the recorder before and after.
TEST(WindowAppLifecycleTest, MovingTheTaskToTheBackMinimisesTheWindowWhileItIsBound) {
    const Process process;
    FakeWindow window;
    {
        WindowAppLifecycle lifecycle(window);
        const Binding<AppLifecycle> binding(lifecycle);
        AppLifecycle::current().moveTaskToBack();
        AppLifecycle::current().moveTaskToBack();
        EXPECT_EQ(window.minimized, 2) << "each request minimises again (the player restored it)";
        EXPECT_EQ(AppLifecycle::unboundRecorder().moveTaskToBackCalls, 0);
    }
    AppLifecycle::current().moveTaskToBack();
    EXPECT_EQ(window.minimized, 2);
    EXPECT_EQ(AppLifecycle::unboundRecorder().moveTaskToBackCalls, 1);
}

// The real window on SDL's dummy driver: moving the task to the back keeps the game going,
// as an Android task moved to the back does. The window stays open and the loop runs on.
TEST(WindowAppLifecycleTest, TheGameWindowStaysOpenAndTheLoopRunsOnAfterMinimising) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    const Process process;
    EngineHost host(INKVALE_CONTENT_DIR);
    FakeFontMetrics metrics;
    SdlImageDecoder decoder;
    GameWindow window(host.scenes(), metrics, decoder, GameWindow::Options{});
    window.attach(host.loop());
    WindowAppLifecycle lifecycle(window);
    const Binding<AppLifecycle> binding(lifecycle);

    AppLifecycle::current().moveTaskToBack();
    const auto framesBefore = host.loop().frameCount();
    host.frames(3);
    EXPECT_EQ(host.loop().frameCount(), framesBefore + 3);
    EXPECT_FALSE(window.closed());
    EXPECT_FALSE(host.loop().quitRequested());
    EXPECT_NE(window.window(), nullptr);
    EXPECT_EQ(AppLifecycle::unboundRecorder().moveTaskToBackCalls, 0);
    window.detach();
}

}  // namespace
}  // namespace inkvale::test
