/*
 * Sends SDL window and application events through the inherited translator and checks what the
 * current AppFocus passes on. The fixture subscribes a handler that adds each change to a list,
 * which the tests compare in order. The other tests call AppFocus directly, for changes to the
 * subscriptions during a notice and for the separate state of each Process.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SdlInputTest.h"
#include "platform/AppFocus.h"
#include "platform/GameError.h"

namespace inkvale::test {
namespace {

using Changes = std::vector<AppFocusChange>;

class AppFocusTest : public SdlInputTest {
protected:
    // The base class has already built its Process, so this subscribes to that process's AppFocus.
    AppFocusTest() {
        AppFocus::current().subscribe([this](AppFocusChange change) { seen.push_back(change); });
    }

    bool app(Uint32 type) {
        const SDL_Event event = of(type);
        return translator.handle(event);
    }

    Changes seen;
};

TEST_F(AppFocusTest, WindowFocusGainedAndLostReachTheGameWithoutRepeats) {
    EXPECT_FALSE(AppFocus::current().hasFocus());
    EXPECT_TRUE(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // A repeated gain still counts as handled, but adds no second notice: four focus events leave
    // three entries in the list.
    EXPECT_TRUE(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(AppFocus::current().hasFocus());
    EXPECT_TRUE(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(window(SDL_WINDOWEVENT_MOVED));
    EXPECT_EQ(seen, (Changes{AppFocusChange::FocusGained, AppFocusChange::FocusLost,
                             AppFocusChange::FocusGained}));
}

TEST_F(AppFocusTest, BackgroundForegroundAndQuit) {
    EXPECT_TRUE(app(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_TRUE(AppFocus::current().isPaused());
    EXPECT_TRUE(app(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_FALSE(translator.quitRequested());
    EXPECT_TRUE(app(SDL_QUIT));
    EXPECT_TRUE(translator.quitRequested());
    // Android may follow with terminating: the game hears of quitting once.
    EXPECT_TRUE(app(SDL_APP_TERMINATING));
    EXPECT_EQ(seen,
              (Changes{AppFocusChange::Paused, AppFocusChange::Resumed, AppFocusChange::Quitting}));
}

TEST_F(AppFocusTest, HandlersRunInOrderAndMayUnsubscribeDuringANotice) {
    AppFocus& focus = AppFocus::current();
    std::vector<std::string> order;
    // Declared ahead of the first handler, which captures it by reference; it gets its real value
    // before the first report.
    AppFocus::Id second = 0;
    const AppFocus::Id first = focus.subscribe([&](AppFocusChange) {
        order.emplace_back("first");
        // Removes the next one before its turn, and adds one for the next notice.
        focus.unsubscribe(second);
        focus.subscribe([&](AppFocusChange) { order.emplace_back("added"); });
    });
    second = focus.subscribe([&](AppFocusChange) { order.emplace_back("second"); });

    focus.report(AppFocusChange::FocusGained);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    // The first handler has to go before the next report, or it would run again and subscribe
    // another "added". Removing the same id twice returns false.
    EXPECT_TRUE(focus.unsubscribe(first));
    EXPECT_FALSE(focus.unsubscribe(first));
    order.clear();
    focus.report(AppFocusChange::FocusLost);
    EXPECT_EQ(order, std::vector<std::string>{"added"});
    EXPECT_THROW(focus.subscribe(nullptr), GameError);
}

TEST_F(AppFocusTest, EachProcessHasItsOwn) {
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    {
        // Becomes the current process for this block only; the fixture's process, with its focus
        // still gained, is current again after it.
        const Process fresh;
        EXPECT_FALSE(AppFocus::current().hasFocus());
        EXPECT_EQ(AppFocus::current().subscriberCount(), 0U);
    }
    EXPECT_TRUE(AppFocus::current().hasFocus());
}

}  // namespace
}  // namespace inkvale::test
