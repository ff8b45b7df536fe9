#include <string>
#include <vector>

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

    // Notes "Field:value" for each value change and "Field=value" for each end of editing.
    void watch(InputField& field) {
        const std::string name = field.element().name();
        field.addValueChangedHandler(
            [this, name](const std::string& value) { events.push_back(name + ":" + value); });
        field.addEndEditHandler(
            [this, name](const std::string& value) { events.push_back(name + "=" + value); });
    }

    InputField* nick = nullptr;
    InputField* mail = nullptr;
    std::vector<std::string> events;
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

TEST_F(TextInputTest, TypingKeepsTheCharacterLimitInCodePoints) {
    nick->setCharacterLimit(5);
    watch(*nick);
    tap(200.0F, 150.0F);
    input.textInput("Ёж");
    // Only the characters that fit are taken, whole: "ик" of "ики" fits, "и" does not.
    input.textInput("ики");
    input.textInput("!");  // full: refused, nothing changes
    EXPECT_EQ(nick->text, "Ёжики");
    input.keyDown(Key::Backspace);
    input.textInput("😀😀");
    EXPECT_EQ(nick->text, "Ёжик😀");
    EXPECT_EQ(events,
              (std::vector<std::string>{"Nick:Ёж", "Nick:Ёжики", "Nick:Ёжик", "Nick:Ёжик😀"}));
}

TEST_F(TextInputTest, EditingEndsOnEnterOrATapElsewhereOnly) {
    watch(*nick);
    watch(*mail);
    tap(200.0F, 150.0F);
    input.textInput("Ника");
    input.keyDown(Key::Enter);
    // Enter with no field focused ends nothing more.
    input.keyDown(Key::Enter);
    EXPECT_EQ(events, (std::vector<std::string>{"Nick:Ника", "Nick=Ника"}));
    events.clear();

    tap(200.0F, 150.0F);
    tap(300.0F, 150.0F);  // the focused field again: still editing
    EXPECT_TRUE(events.empty());
    tap(200.0F, 350.0F);  // the other field takes the focus: Nick ends, unchanged
    EXPECT_EQ(events, (std::vector<std::string>{"Nick=Ника"}));
    events.clear();
    input.textInput("@");
    tap(800.0F, 800.0F);  // empty space
    EXPECT_EQ(events, (std::vector<std::string>{"Mail:@", "Mail=@"}));
    events.clear();
    // Backspace on an empty field and a press with nothing focused change nothing.
    tap(800.0F, 800.0F);
    mail->text.clear();
    input.focus(mail);
    input.keyDown(Key::Backspace);
    EXPECT_TRUE(events.empty());
}

TEST_F(TextInputTest, AnEndEditHandlerMayCloseTheScreen) {
    // The nick panel saves and closes itself when editing ends; the press that ended it
    // lands on a button on another screen and still clicks.
    std::vector<std::string> clicks;
    Element& other = addRoot("Other");
    button(other, "Ok", 600.0F, 600.0F, 100.0F, 100.0F, clicks);
    nick->addEndEditHandler([this](const std::string&) { roots_.front()->destroy(); });
    tap(200.0F, 150.0F);
    input.textInput("Оля");
    tap(650.0F, 650.0F);
    EXPECT_TRUE(roots_.front()->isDestroyed());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
    EXPECT_EQ(input.focusedField(), nullptr);
}

}  // namespace
}  // namespace inkvale::test
