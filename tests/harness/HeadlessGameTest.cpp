/*
 * Tests the headless harness itself on a small fixture scene, where HarnessPanel turns each input
 * into a text that can be read back. Both sides are covered: actions that a player could make take
 * effect, and impossible ones throw a GameError whose message names the element. The last tests
 * check that virtual time moves by exact amounts and that a scene with its camera off does not
 * block taps.
 */
#include <chrono>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HarnessPanel.h"
#include "HeadlessGame.h"
#include "platform/GameError.h"
#include "platform/elements/Camera.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

// The message of the GameError that `action` throws; fails the test when none is thrown.
template <class F>
std::string failureOf(F&& action) {
    // Only GameError is caught; another exception type goes on to gtest and fails the test there.
    // When nothing is thrown, the empty return value makes the caller's message check fail too.
    try {
        action();
    } catch (const GameError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no GameError was thrown";
    return {};
}

class HeadlessGameTest : public ::testing::Test {
protected:
    HeadlessGameTest() {
        // Registered before the load, since the scene's layout attaches the panel by this name.
        game.registerBehaviour<HarnessPanel>("HarnessPanel");
        game.load("HarnessTest");
    }

    HeadlessGame game{std::string(INKVALE_HARNESS_FIXTURES) + "/content"};
};

TEST_F(HeadlessGameTest, TapByNameOrPathClicksTheButtonThroughInput) {
    EXPECT_TRUE(game.shows("Result", "Ready"));
    game.tap("CountButton");
    EXPECT_TRUE(game.shows("Result", "Clicked 1"));
    game.tap("CanvasMain/Buttons/CountButton");
    EXPECT_TRUE(game.shows("Result", "Clicked 2"));
    // A tap on the label reaches its button, as a finger on the word would.
    game.tap("CanvasMain/Buttons/CountButton/Text");
    EXPECT_TRUE(game.shows("Result", "Clicked 3"));
}

TEST_F(HeadlessGameTest, TapTextTakesTheFirstActiveButtonShowingTheLabel) {
    // HiddenCount also shows "Count" but is inactive.
    game.tapText("Count");
    EXPECT_TRUE(game.shows("Result", "Clicked 1"));
    // The message lists the labels of the active buttons. Locked is among them although it takes
    // no taps, and Count appears once because its hidden twin is left out.
    const std::string failure = failureOf([&] { game.tapText("Играть"); });
    EXPECT_THAT(failure, HasSubstr("No active button shows \"Играть\""));
    EXPECT_THAT(failure, HasSubstr("\"Count\", \"Later\", \"Show\", \"Locked\""));
    EXPECT_THAT(failure, HasSubstr("HarnessTest"));
}

TEST_F(HeadlessGameTest, TapsThatAPlayerCouldNotMakeFailNamingTheElement) {
    EXPECT_FALSE(game.isInteractable("LockedButton"));
    EXPECT_TRUE(game.isInteractable("CountButton"));
    // The tap does not stop at a button that is not interactable; it lands on what lies behind,
    // and the message names that element.
    EXPECT_THAT(failureOf([&] { game.tap("LockedButton"); }),
                HasSubstr("Cannot tap \"CanvasMain/Buttons/LockedButton\": a tap at its centre "
                          "reaches \"CanvasMain/Background\""));
    EXPECT_THAT(failureOf([&] { game.tap("HiddenCount"); }),
                HasSubstr("the element is inactive: \"HiddenCount\""));
    EXPECT_THAT(failureOf([&] { game.tap("NoSuchButton"); }),
                HasSubstr("no active element \"NoSuchButton\" (loaded scenes: HarnessTest)"));
    EXPECT_THAT(failureOf([&] { game.tap("CanvasMain/Nope"); }), HasSubstr("\"CanvasMain/Nope\""));
    // Still the starting text, so none of the refused taps reached a handler.
    EXPECT_TRUE(game.shows("Result", "Ready"));
}

TEST_F(HeadlessGameTest, TypingGoesToTheFieldTappedFirst) {
    EXPECT_THAT(failureOf([&] { game.type("Анна"); }),
                HasSubstr("Cannot type \"Анна\": no input field has the focus"));
    game.tap("NameField");
    game.type("Анна");
    game.type(" Ли");
    EXPECT_TRUE(game.shows("NameField", "Анна Ли"));
    // Backspace takes away one whole letter, although a Cyrillic letter is two bytes in UTF-8.
    game.host().key(Key::Backspace);
    EXPECT_EQ(game.text("NameField"), "Анна Л");
    // A tap elsewhere ends the editing.
    game.tap("CountButton");
    EXPECT_THROW(game.type("x"), GameError);
}

TEST_F(HeadlessGameTest, ToggleFlipsAndItsHandlerRuns) {
    game.tap("SoundToggle");
    EXPECT_TRUE(game.shows("ToggleState", "on"));
    EXPECT_TRUE(game.isInteractable("SoundToggle"));
    game.tap("SoundToggle");
    EXPECT_TRUE(game.shows("ToggleState", "off"));
}

TEST_F(HeadlessGameTest, BackKeyReachesTheScreensHandler) {
    EXPECT_TRUE(game.back());
    EXPECT_TRUE(game.shows("Result", "Back"));
}

TEST_F(HeadlessGameTest, AnimatorFlagsAreRead) {
    EXPECT_FALSE(game.animatorFlag("ShowButton", "isShowing"));
    game.tap("ShowButton");
    EXPECT_TRUE(game.animatorFlag("ShowButton", "isShowing"));
    EXPECT_THAT(failureOf([&] { (void)game.animatorFlag("CountButton", "isShowing"); }),
                HasSubstr("\"CanvasMain/Buttons/CountButton\" has no Animator"));
    // An animator that lacks the parameter is an error too, not a false flag.
    EXPECT_THROW((void)game.animatorFlag("ShowButton", "isHiding"), GameError);
}

TEST_F(HeadlessGameTest, ReadersSeeInactiveElementsAndNameWhatIsMissing) {
    EXPECT_FALSE(game.isActive("HiddenCount"));
    EXPECT_TRUE(game.isActive("CountButton"));
    EXPECT_EQ(game.text("HiddenCount"), "Count");
    EXPECT_THAT(failureOf([&] { (void)game.text("Background"); }),
                HasSubstr("\"CanvasMain/Background\" shows no text"));
    EXPECT_THAT(failureOf([&] { (void)game.isActive("Nobody"); }),
                HasSubstr("no element \"Nobody\""));
    // Kept as a value and not asserted, so that the failing result and its message can be
    // examined.
    const ::testing::AssertionResult wrong = game.shows("Result", "Clicked 1");
    EXPECT_FALSE(wrong);
    EXPECT_THAT(wrong.message(), HasSubstr("'Result' shows \"Ready\", expected \"Clicked 1\""));
}

TEST_F(HeadlessGameTest, FramesWaitAndClockMoveVirtualTimeExactly) {
    const double start = game.time();
    const auto frames = game.host().loop().frameCount();
    // Six frames make 0.1 s, so a frame lasts 1/60 s, and the 0.25 s wait below is 15 frames.
    game.frames(6);
    EXPECT_DOUBLE_EQ(game.time() - start, 0.1);
    EXPECT_EQ(game.host().loop().frameCount() - frames, 6U);
    game.wait(0.25);
    EXPECT_DOUBLE_EQ(game.time() - start, 0.35);

    // The routine waits 1.5 s from the frame of the click (the tap's release frame).
    game.tap("DelayButton");
    // 1.45 s after the tap the 1.5 s routine is still waiting; the next 0.1 s brings the total to
    // 1.55 s and lets it finish.
    game.wait(1.45);
    EXPECT_TRUE(game.shows("Result", "Ready"));
    game.wait(0.1);
    EXPECT_TRUE(game.shows("Result", "Delayed"));

    const auto wall = game.host().time().utcNow();
    const double frameTime = game.time();
    // Only the wall clock moves, by an hour; frame time stays put, so routines waiting on frames
    // are not advanced.
    game.clock(3600.0);
    EXPECT_EQ(game.host().time().utcNow() - wall, std::chrono::hours(1));
    EXPECT_DOUBLE_EQ(game.time(), frameTime);
    EXPECT_THROW(game.wait(-1.0), GameError);
}

TEST_F(HeadlessGameTest, AScenesWithItsCameraOffTakesNoTaps) {
    // Loaded on top of the harness scene, which stays loaded and keeps its click count.
    game.load("HarnessOverlay");
    // The full-screen blocker is on top but not drawn.
    game.tap("CountButton");
    EXPECT_TRUE(game.shows("Result", "Clicked 1"));
    EXPECT_THROW(game.tap("Blocker"), GameError);
    EXPECT_THAT(game.dump(), HasSubstr("scene HarnessOverlay (camera off)\n"));

    // With its camera on, the overlay is drawn and takes the taps: the same tap that worked above
    // now stops at the blocker's label.
    game.host().scenes().find("Overlay Camera")->get<Camera>()->setEnabled(true);
    EXPECT_THAT(failureOf([&] { game.tap("CountButton"); }),
                HasSubstr("reaches \"CanvasOverlay/Blocker/Text\""));
    game.tapText("Blocker");
    // The count is still 1, so the tap on the blocker did not pass through to the button beneath.
    EXPECT_TRUE(game.shows("Result", "Clicked 1"));
}

}  // namespace
}  // namespace inkvale::test
