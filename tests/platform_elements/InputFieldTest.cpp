/*
 * Covers how an InputField takes text and tells its handlers about it. Typed input obeys the
 * character limit and is reported when the text changes, while assigning the text field directly
 * is neither cut nor reported. Ending an edit clears the focus and calls the end-edit handlers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/elements/Element.h"
#include "platform/elements/InputField.h"

namespace inkvale::test {
namespace {

class InputFieldTest : public ::testing::Test {
protected:
    InputFieldTest() {
        field.addValueChangedHandler([this](const std::string& v) { changes.push_back(v); });
    }

    Element element{"Nick"};
    InputField& field = element.add<InputField>();
    std::vector<std::string> changes;
};

// The limit counts letters, not bytes: three Cyrillic letters take six bytes in UTF-8 and still
// fit. A limit of 0 means no limit, so the last typing goes through. The refused -1 leaves the
// limit at 0.
TEST_F(InputFieldTest, TextSetAsTypedIsCutToTheLimitAndReportedOnlyWhenItChanges) {
    field.setCharacterLimit(3);
    EXPECT_TRUE(field.setTextAsTyped("Аня\nКатя"));
    EXPECT_EQ(field.text, "Аня");
    EXPECT_FALSE(field.setTextAsTyped("Аняша"));  // cut, it is the same text
    // Code may assign a longer text; typing more is refused, erasing works on it.
    field.text = "Алевтина";
    EXPECT_FALSE(field.type("!"));
    EXPECT_TRUE(field.eraseLastCharacter());
    EXPECT_EQ(field.text, "Алевтин");
    field.setCharacterLimit(0);
    EXPECT_TRUE(field.type("а!"));
    EXPECT_EQ(changes, (std::vector<std::string>{"Аня", "Алевтин", "Алевтина!"}));
    EXPECT_THROW(field.setCharacterLimit(-1), GameError);
    EXPECT_EQ(field.characterLimit(), 0);
}

TEST_F(InputFieldTest, EndEditUnfocusesAndHandlersMayRemoveThemselves) {
    std::vector<std::string> ends;
    InputField::HandlerId first = 0;
    // The handler needs its own id, which exists only after this call returns, so it captures the
    // variable by reference. Removing itself must not make the running pass skip the second
    // handler. The second endEdit() shows that handlers run without focus too.
    first = field.addEndEditHandler([&](const std::string& v) {
        ends.push_back("first " + v);
        field.removeEndEditHandler(first);
    });
    field.addEndEditHandler([&](const std::string& v) { ends.push_back("second " + v); });
    field.focused = true;
    field.text = "Оля";
    field.endEdit();
    EXPECT_FALSE(field.focused);
    field.endEdit();
    EXPECT_EQ(ends, (std::vector<std::string>{"first Оля", "second Оля", "second Оля"}));
    field.removeAllEndEditHandlers();
    field.removeAllValueChangedHandlers();
    field.endEdit();
    field.type("x");
    EXPECT_EQ(ends.size(), 3U);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace inkvale::test
