#include <string>

#include <gtest/gtest.h>

#include "InputScreenTest.h"
#include "platform/GameError.h"
#include "platform/elements/InputField.h"

namespace inkvale::test {
namespace {

// Two fields: Nick at (100..500, 100..200), Mail at (100..500, 300..400).
class TextInputTest : public InputScreenTest {
protected:
    TextInputTest() {
        Element& screen = addRoot("Screen");
        nick = &box(screen, "Nick", 100.0F, 100.0F, 400.0F, 100.0F).add<InputField>();
        mail = &box(screen, "Mail", 100.0F, 300.0F, 400.0F, 100.0F).add<InputField>();
    }

    InputField* nick = nullptr;
    InputField* mail = nullptr;
};

TEST_F(TextInputTest, CyrillicIsTypedAndBackspaceRemovesOneLetter) {
    tap(200.0F, 150.0F);
    ASSERT_EQ(input.focusedField(), nick);
    input.textInput("Иван");
    input.textInput("ов");
    EXPECT_EQ(nick->text, "Иванов");
    input.keyDown(Key::Backspace);
    EXPECT_EQ(nick->text, "Ивано");
    EXPECT_EQ(mail->text, "");
}

TEST_F(TextInputTest, BackspaceTakesWholeCharactersOfAnyLength) {
    nick->text = "aЖ€😀";  // 1, 2, 3 and 4 bytes
    tap(200.0F, 150.0F);
    input.keyDown(Key::Backspace);
    EXPECT_EQ(nick->text, "aЖ€");
    input.keyDown(Key::Backspace);
    EXPECT_EQ(nick->text, "aЖ");
    input.keyDown(Key::Backspace);
    EXPECT_EQ(nick->text, "a");
    input.keyDown(Key::Backspace);
    input.keyDown(Key::Backspace);
    EXPECT_EQ(nick->text, "");
}

TEST_F(TextInputTest, EnterEndsEditing) {
    tap(200.0F, 150.0F);
    input.textInput("Оля");
    input.keyDown(Key::Enter);
    EXPECT_FALSE(nick->focused);
    EXPECT_EQ(input.focusedField(), nullptr);
    input.textInput("!");
    input.keyDown(Key::Backspace);
    EXPECT_EQ(nick->text, "Оля");
}

TEST_F(TextInputTest, FocusMovesBetweenFieldsAndAPressElsewhereEndsIt) {
    tap(200.0F, 150.0F);
    input.textInput("Ника");
    tap(200.0F, 350.0F);
    EXPECT_FALSE(nick->focused);
    EXPECT_TRUE(mail->focused);
    input.textInput("ника@почта");
    EXPECT_EQ(nick->text, "Ника");
    EXPECT_EQ(mail->text, "ника@почта");

    // Pressing the focused field again keeps it.
    tap(300.0F, 350.0F);
    EXPECT_TRUE(mail->focused);
    tap(800.0F, 800.0F);  // empty space
    EXPECT_FALSE(mail->focused);
    EXPECT_EQ(input.focusedField(), nullptr);
}

TEST_F(TextInputTest, GameMayFocusAFieldItself) {
    mail->focused = true;
    input.textInput("x");
    EXPECT_EQ(mail->text, "x");
    input.focus(nick);
    EXPECT_FALSE(mail->focused);
    input.textInput("y");
    EXPECT_EQ(nick->text, "y");
}

TEST_F(TextInputTest, HiddenOrLockedFieldTakesNoText) {
    tap(200.0F, 150.0F);
    nick->element().setActive(false);
    input.textInput("a");
    nick->element().setActive(true);
    nick->interactable = false;
    input.textInput("b");
    EXPECT_EQ(nick->text, "");
    // A locked field is not focused by a tap either.
    tap(200.0F, 150.0F);
    nick->interactable = true;
    EXPECT_FALSE(nick->focused);
}

TEST_F(TextInputTest, LineBreaksAreDroppedAndBrokenUtf8Fails) {
    tap(200.0F, 150.0F);
    input.textInput("два\r\nслова");
    EXPECT_EQ(nick->text, "дваслова");
    try {
        input.textInput("\xD0");
        FAIL() << "a lone lead byte was accepted";
    } catch (const GameError& error) {
        EXPECT_NE(std::string(error.what()).find("D0"), std::string::npos) << error.what();
    }
    EXPECT_THROW(input.textInput("a\x80"), GameError);
    EXPECT_THROW(input.textInput("\xC0\xAF"), GameError);  // overlong '/'
    EXPECT_EQ(nick->text, "дваслова");
}

}  // namespace
}  // namespace inkvale::test
