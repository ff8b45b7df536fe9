#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SdlInputTest.h"

namespace inkvale::test {
namespace {

using Strings = std::vector<std::string>;

using SdlPointerTest = SdlInputTest;

TEST_F(SdlPointerTest, LeftClickInWindowPointsClicksTheButtonUnderIt) {
    // Play's centre (300, 1600) is the window point (150, 160) at half scale.
    EXPECT_EQ(point(300.0F, 1600.0F), (Vec2{150.0F, 160.0F}));
    EXPECT_TRUE(mouseButton(SDL_MOUSEBUTTONDOWN, {150.0F, 160.0F}));
    EXPECT_TRUE(mouseButton(SDL_MOUSEBUTTONUP, {150.0F, 160.0F}));
    EXPECT_EQ(clicks, Strings{"Play"});
    // Just outside the button (canvas x 98): nothing.
    click(98.0F, 1600.0F);
    EXPECT_EQ(clicks, Strings{"Play"});
}

TEST_F(SdlPointerTest, OtherButtonsAndStrayUpsDoNothing) {
    EXPECT_FALSE(mouseButton(SDL_MOUSEBUTTONDOWN, point(300.0F, 1600.0F), 0, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(mouseButton(SDL_MOUSEBUTTONUP, point(300.0F, 1600.0F), 0, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(input.isPressed());
    // An up with no down before it (the press began outside the window).
    EXPECT_FALSE(mouseButton(SDL_MOUSEBUTTONUP, point(300.0F, 1600.0F)));
    // Motion without a press is hover, which the game does not use.
    EXPECT_FALSE(mouseMotion(point(300.0F, 1600.0F)));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(SdlPointerTest, TouchTapIsOneClickThoughSdlAlsoSendsItAsAMouse) {
    const Vec2 at = point(300.0F, 1600.0F);
    // SDL's order: the made-up mouse events come just before each finger event.
    EXPECT_FALSE(mouseMotion(at, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(mouseButton(SDL_MOUSEBUTTONDOWN, at, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(input.isPressed());
    EXPECT_TRUE(finger(SDL_FINGERDOWN, at));
    EXPECT_TRUE(input.isPressed());
    EXPECT_FALSE(mouseButton(SDL_MOUSEBUTTONUP, at, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(input.isPressed());
    EXPECT_TRUE(finger(SDL_FINGERUP, at));
    EXPECT_EQ(clicks, Strings{"Play"});
    EXPECT_FALSE(input.isPressed());
}

TEST_F(SdlPointerTest, MouseClickIsOneClickThoughSdlAlsoSendsItAsATouch) {
    const Vec2 at = point(300.0F, 1600.0F);
    mouseButton(SDL_MOUSEBUTTONDOWN, at);
    EXPECT_FALSE(finger(SDL_FINGERDOWN, at, SDL_MOUSE_TOUCHID));
    EXPECT_FALSE(finger(SDL_FINGERUP, at, SDL_MOUSE_TOUCHID));
    mouseButton(SDL_MOUSEBUTTONUP, at);
    EXPECT_EQ(clicks, Strings{"Play"});
}

TEST_F(SdlPointerTest, OnlyTheFirstFingerIsThePointer) {
    const Vec2 play = point(300.0F, 1600.0F);
    finger(SDL_FINGERDOWN, play, 7, 0);
    // A second finger lands elsewhere and lifts: ignored, the first one's press goes on.
    EXPECT_FALSE(finger(SDL_FINGERDOWN, point(500.0F, 300.0F), 7, 1));
    EXPECT_FALSE(finger(SDL_FINGERUP, point(500.0F, 300.0F), 7, 1));
    EXPECT_TRUE(input.isPressed());
    finger(SDL_FINGERUP, play, 7, 0);
    EXPECT_EQ(clicks, Strings{"Play"});
    // The mouse is ignored while a finger holds the pointer.
    finger(SDL_FINGERDOWN, point(500.0F, 300.0F), 7, 2);
    EXPECT_FALSE(mouseButton(SDL_MOUSEBUTTONDOWN, play));
    EXPECT_FALSE(mouseButton(SDL_MOUSEBUTTONUP, play));
    finger(SDL_FINGERUP, point(500.0F, 300.0F), 7, 2);
    EXPECT_EQ(clicks, Strings{"Play"});
}

TEST_F(SdlPointerTest, FingerDragScrollsTheListAndDoesNotClick) {
    ASSERT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0F);
    // Up the screen by 350 reference pixels: the content follows, showing what is below.
    finger(SDL_FINGERDOWN, point(500.0F, 200.0F));
    finger(SDL_FINGERMOTION, point(500.0F, 400.0F));
    finger(SDL_FINGERMOTION, point(500.0F, 550.0F));
    EXPECT_TRUE(input.isDragging());
    finger(SDL_FINGERUP, point(500.0F, 550.0F));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0F - 350.0F / 1400.0F, 1e-3F);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(SdlPointerTest, MouseDragScrollsInAWideWindowWithBars) {
    translator.setViewport(CanvasViewport::fit(1920, 1080));
    mouseButton(SDL_MOUSEBUTTONDOWN, point(500.0F, 200.0F));
    mouseMotion(point(500.0F, 480.0F));
    mouseButton(SDL_MOUSEBUTTONUP, point(500.0F, 480.0F));
    // Whole window points lose a little of the 280 pixels at this scale.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0F - 280.0F / 1400.0F, 0.003F);
}

TEST_F(SdlPointerTest, WheelScrollsWhatIsUnderTheMouseAndFlippedWheelsTurnBack) {
    const float step = input.wheelStep() / 1400.0F;
    scroll->setVerticalNormalizedPosition(0.5F);
    layout();
    // Towards the player (negative): down the list.
    EXPECT_TRUE(wheel(point(500.0F, 400.0F), -1.0F));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5F - step, 1e-4F);
    // A flipped (natural) wheel reports the same finger movement with the other sign.
    EXPECT_TRUE(wheel(point(500.0F, 400.0F), 1.0F, SDL_MOUSEWHEEL_FLIPPED));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5F - 2.0F * step, 1e-4F);
    // A touchpad's fraction of a notch.
    EXPECT_TRUE(wheel(point(500.0F, 400.0F), 0.25F));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5F - 1.75F * step, 1e-4F);
    // Over the button, not the list: the list stays.
    wheel(point(300.0F, 1600.0F), 3.0F);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5F - 1.75F * step, 1e-4F);
    // A sideways-only turn is no vertical notch.
    EXPECT_FALSE(wheel(point(500.0F, 400.0F), 0.0F));
}

TEST_F(SdlPointerTest, EscapeAndTheAndroidBackKeyPressBackOncePerPress) {
    int presses = 0;
    input.backKey().push([&presses] {
        ++presses;
        return true;
    });
    EXPECT_TRUE(key(SDLK_ESCAPE));
    EXPECT_TRUE(key(SDLK_AC_BACK));
    EXPECT_EQ(presses, 2);
    // Held down, the key repeats: still one back.
    EXPECT_FALSE(key(SDLK_ESCAPE, 1));
    EXPECT_FALSE(key(SDLK_a));
    EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace inkvale::test
