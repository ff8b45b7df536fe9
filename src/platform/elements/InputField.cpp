/*
 * Edits the text of a one-line field and tells the handlers about it. Typed, composed and erased
 * text all end in replaceTyped, which stores the new value before reporting it. Added text first
 * loses its line breaks and is then cut to the character limit. Ending an edit is separate: it
 * reports the text to its own handlers even when nothing changed.
 */
#include "platform/elements/InputField.h"

#include <utility>

#include "platform/GameError.h"
#include "platform/TextUtil.h"

namespace inkvale {
namespace {

// Working byte by byte is sound in UTF-8: the bytes of a multi-byte character are all 0x80 or
// above, so none can equal a line break.
std::string withoutLineBreaks(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        if (c != '\n' && c != '\r') {
            out += c;
        }
    }
    return out;
}

// UTF-8 continuation bytes have the form 10xxxxxx.
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

}  // namespace

void InputField::setCharacterLimit(int limit) {
    if (limit < 0) {
        throw GameError("Input field '" + elementName() + "': character limit " +
                        std::to_string(limit) + " is negative (0 means no limit)");
    }
    characterLimit_ = limit;
}

std::string InputField::limited(std::string value) const {
    if (characterLimit_ > 0 &&
        TextUtil::characterCount(value) > static_cast<std::size_t>(characterLimit_)) {
        value = std::string(
            TextUtil::firstCharacters(value, static_cast<std::size_t>(characterLimit_)));
    }
    return value;
}

bool InputField::replaceTyped(std::string value) {
    // Equal text is no change, so the handlers stay silent.
    if (value == text) {
        return false;
    }
    text = std::move(value);
    valueChanged_.invoke(text);
    return true;
}

bool InputField::type(std::string_view utf8) {
    const std::string added = withoutLineBreaks(utf8);
    if (added.empty()) {
        return false;
    }
    // Text longer than the limit (assigned by code) is not cut by typing more: the typed
    // characters are simply refused.
    if (characterLimit_ > 0 &&
        TextUtil::characterCount(text) >= static_cast<std::size_t>(characterLimit_)) {
        return false;
    }
    return replaceTyped(limited(text + added));
}

bool InputField::setTextAsTyped(std::string_view utf8) {
    // Line breaks go first, so they do not use up the limit.
    return replaceTyped(limited(withoutLineBreaks(utf8)));
}

bool InputField::eraseLastCharacter() {
    if (text.empty()) {
        return false;
    }
    // Back over continuation bytes to the start of the last character.
    std::size_t start = text.size() - 1;
    // For "aé" (3 bytes) start goes from 2 to 1, so both bytes of the last letter go and "a"
    // stays.
    while (start > 0 && isContinuation(text[start])) {
        --start;
    }
    return replaceTyped(text.substr(0, start));
}

void InputField::endEdit() {
    // Cleared before the handlers run, so they find the field unfocused and may focus it again.
    focused = false;
    // A copy: a handler may change the field's text or free nothing but its own handlers.
    const std::string entered = text;
    endEdit_.invoke(entered);
}

InputField::HandlerId InputField::addValueChangedHandler(Handler handler) {
    return valueChanged_.add(std::move(handler));
}

bool InputField::removeValueChangedHandler(HandlerId id) {
    return valueChanged_.remove(id);
}

void InputField::removeAllValueChangedHandlers() {
    valueChanged_.clear();
}

InputField::HandlerId InputField::addEndEditHandler(Handler handler) {
    return endEdit_.add(std::move(handler));
}

bool InputField::removeEndEditHandler(HandlerId id) {
    return endEdit_.remove(id);
}

void InputField::removeAllEndEditHandlers() {
    endEdit_.clear();
}

}  // namespace inkvale
