#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "SdlInputTest.h"

namespace inkvale::test {
namespace {

using Strings = std::vector<std::string>;

// Nick (canvas 100..700 x 1000..1120) is the window points (50, 400) 300 x 60.
class SdlTextInputTest : public SdlInputTest {
protected:
    void focusNick() {
        click(300.0F, 1060.0F);
        ASSERT_EQ(input.focusedField(), nick);
    }
};

TEST_F(SdlTextInputTest, TextInputIsOffUntilAFieldIsFocusedAndThenSitsAtIt) {
    // SDL starts text input on desktop by itself; the translator turns it off at once.
    EXPECT_EQ(textInputCalls, Strings{"stop"});
    click(300.0F, 1600.0F);
    EXPECT_EQ(textInputCalls, Strings{"stop"});
    focusNick();
    EXPECT_EQ(textInputCalls, (Strings{"stop", "start", "rect 50 400 300 60"}));
}

TEST_F(SdlTextInputTest, RussianIsTypedAndBackspaceTakesOneLetter) {
    focusNick();
    EXPECT_TRUE(text("Привет"));
    EXPECT_EQ(nick->text, "Привет");
    EXPECT_TRUE(text(", мир"));
    EXPECT_TRUE(key(SDLK_BACKSPACE));
    EXPECT_EQ(nick->text, "Привет, ми");
    // Held down, Backspace repeats, and each repeat takes a letter.
    EXPECT_TRUE(key(SDLK_BACKSPACE, 1));
    EXPECT_TRUE(key(SDLK_BACKSPACE, 1));
    EXPECT_TRUE(key(SDLK_BACKSPACE, 1));
    EXPECT_TRUE(key(SDLK_BACKSPACE, 1));
    EXPECT_EQ(nick->text, "Привет");
}

TEST_F(SdlTextInputTest, EnterEndsEditingAndTurnsTextInputOff) {
    focusNick();
    text("Оля");
    textInputCalls.clear();
    EXPECT_TRUE(key(SDLK_RETURN));
    EXPECT_FALSE(nick->focused);
    EXPECT_EQ(textInputCalls, Strings{"stop"});
    text("!");
    EXPECT_EQ(nick->text, "Оля");
}

TEST_F(SdlTextInputTest, PressingElsewhereEndsEditingAndTurnsTextInputOff) {
    focusNick();
    textInputCalls.clear();
    click(300.0F, 1600.0F);
    EXPECT_EQ(input.focusedField(), nullptr);
    EXPECT_EQ(textInputCalls, Strings{"stop"});
}

TEST_F(SdlTextInputTest, CompositionIsKeptAsideUntilTheInputMethodCommits) {
    focusNick();
    text("Ан");
    // The input method shows its growing composition; the field's own text is untouched.
    EXPECT_TRUE(editing("п"));
    EXPECT_TRUE(editing("пр"));
    EXPECT_EQ(translator.composition(), "пр");
    EXPECT_EQ(translator.compositionField(), nick);
    EXPECT_EQ(nick->text, "Ан");
    // Backspace and Enter edit the composition, not the field.
    EXPECT_FALSE(key(SDLK_BACKSPACE));
    EXPECT_FALSE(key(SDLK_RETURN));
    EXPECT_EQ(nick->text, "Ан");
    EXPECT_TRUE(nick->focused);
    // Committed: the text arrives once and the composition is gone.
    EXPECT_TRUE(text("на"));
    EXPECT_EQ(nick->text, "Анна");
    EXPECT_EQ(translator.composition(), "");
    EXPECT_EQ(translator.compositionField(), nullptr);
    EXPECT_TRUE(key(SDLK_BACKSPACE));
    EXPECT_EQ(nick->text, "Анн");
}

TEST_F(SdlTextInputTest, CompositionIsDroppedWhenTheFieldLosesTheFocus) {
    focusNick();
    editing("ла");
    click(300.0F, 1600.0F);
    EXPECT_EQ(translator.composition(), "");
    EXPECT_EQ(nick->text, "");
}

TEST_F(SdlTextInputTest, ABrokenByteIsLoggedAndDropped) {
    focusNick();
    text("Юля");
    EXPECT_FALSE(text("\xD0"));  // the first half of a two-byte letter
    EXPECT_EQ(nick->text, "Юля");
    ASSERT_EQ(log.errorLines().size(), 1U);
    EXPECT_NE(log.errorLines()[0].find("D0"), std::string::npos) << log.errorLines()[0];
}

TEST_F(SdlTextInputTest, GameCodeFocusingAFieldTurnsTextInputOnAtTheNextSync) {
    input.focus(nick);
    translator.syncTextInput();
    EXPECT_EQ(textInputCalls, (Strings{"stop", "start", "rect 50 400 300 60"}));
    // The field moves (a keyboard pushing the panel up): the rect follows, once.
    nick->element().editRectTransform().setOffsetMin({100.0F, 1200.0F});
    nick->element().editRectTransform().setOffsetMax({700.0F, 1320.0F});
    layout();
    translator.syncTextInput();
    translator.syncTextInput();
    EXPECT_EQ(textInputCalls,
              (Strings{"stop", "start", "rect 50 400 300 60", "rect 50 300 300 60"}));
}

TEST_F(SdlTextInputTest, TextWithNoFieldFocusedGoesNowhere) {
    text("Привет");
    EXPECT_FALSE(editing("при"));
    EXPECT_EQ(translator.composition(), "");
    EXPECT_EQ(nick->text, "");
}

// The host that calls SDL, on SDL's dummy video driver (no window needed for text input's
// on and off).
TEST_F(SdlTextInputTest, TheSystemHostTurnsSdlTextInputOnAndOff) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        SDL_StartTextInput();
        SdlEventTranslator system(input, log);
        system.setViewport(CanvasViewport::fit(540, 960));
        EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE);
        input.focus(nick);
        system.syncTextInput();
        EXPECT_EQ(SDL_IsTextInputActive(), SDL_TRUE);
        input.focus(nullptr);
        system.syncTextInput();
        EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace inkvale::test
