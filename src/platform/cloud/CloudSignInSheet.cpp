/*
 * Runs the sign-in sheet from show() to its single answer. The buttons, the back key and the
 * destruction of the sheet all lead to finish(), where answered_ lets the first one through and
 * drops the rest. show() wires the buttons and stores the callback, so a sheet that goes without
 * it has nobody to tell.
 */
#include "platform/cloud/CloudSignInSheet.h"

#include <utility>

#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/InputField.h"

namespace inkvale {

namespace {

Button& buttonOf(Element& element) {
    Button* button = element.get<Button>();
    if (button == nullptr) {
        throw GameError("The cloud sign-in sheet's " + element.name() + " is no button");
    }
    return *button;
}

InputField& fieldOf(Element& element) {
    InputField* field = element.get<InputField>();
    if (field == nullptr) {
        throw GameError("The cloud sign-in sheet's " + element.name() + " is no input field");
    }
    return *field;
}

}  // namespace

Element& CloudSignInSheet::part(std::string_view setting) const {
    Element* found = settings().element(setting);
    if (found == nullptr) {
        throw GameError("The cloud sign-in sheet has no '" + std::string(setting) + "' part");
    }
    return *found;
}

void CloudSignInSheet::show(Answer answer) {
    // All three parts are looked up before this call changes anything, so a faulty template throws
    // with no handler touched.
    InputField& field = fieldOf(part(NAME_FIELD));
    Button& signInButton = buttonOf(part(SIGN_IN));
    Button& cancelButton = buttonOf(part(CANCEL));
    field.text.clear();
    // The player types at once, without a tap on the field first.
    field.focused = true;
    signInButton.removeAllClickHandlers();
    cancelButton.removeAllClickHandlers();
    // The handlers belong to the sheet's own buttons, so the sheet outlives every call.
    signInButton.addClickHandler([this] { confirm(); });
    cancelButton.addClickHandler([this] { cancel(); });
    answer_ = std::move(answer);
    answered_ = false;
}

void CloudSignInSheet::confirm() {
    // The text is copied into a temporary optional here, so the name stays valid while finish()
    // destroys the field it came from.
    finish(fieldOf(part(NAME_FIELD)).text);
}

void CloudSignInSheet::finish(const std::optional<std::string>& name) {
    if (answered_) {
        return;
    }
    // Set before destroy(), since onDestroy() calls finish() again and must find the sheet
    // answered.
    answered_ = true;
    // Moved to a local so that the callback outlives the sheet; nothing after destroy() touches a
    // member.
    Answer answer = std::move(answer_);
    answer_ = nullptr;
    if (!element().isDestroyed()) {
        element().destroy();
    }
    if (answer) {
        answer(name);
    }
}

void CloudSignInSheet::onEnable() {
    backKey_.hold([this] {
        cancel();
        return true;
    });
}

void CloudSignInSheet::onDisable() {
    backKey_.release();
}

void CloudSignInSheet::onDestroy() {
    onDisable();
    // Gone without an answer: nobody signed in.
    finish(std::nullopt);
}

}  // namespace inkvale
