#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/HandlerList.h"
#include "platform/elements/Component.h"

namespace inkvale {

// A one-line text entry. Input types UTF-8 text into the focused field; the placeholder
// shows while the text is empty.
//
// Typing goes through type() and eraseLastCharacter(), which keep the character limit and
// tell the value-changed handlers; endEdit() (Enter, or the focus lost to a tap elsewhere)
// tells the end-edit handlers, where the game saves what was entered. Game code may assign
// `text` directly: that is not typing, so no limit is applied and no handler runs.
class InputField final : public Component {
public:
    using Handler = std::function<void(const std::string&)>;
    using HandlerId = HandlerList<void(const std::string&)>::Id;

    std::string text;
    std::string placeholder;
    bool focused = false;
    bool interactable = true;

    // The most characters (code points) typing may leave in the field; 0 means no limit.
    [[nodiscard]] int characterLimit() const { return characterLimit_; }
    // Fails on a negative limit. Text already longer stays until it is typed into.
    void setCharacterLimit(int limit);

    // Appends typed text, dropping line breaks and whatever would go past the limit (whole
    // characters). Runs the value-changed handlers with the new text when it changed.
    // Returns whether it did. The text must be UTF-8 (the input system checks it).
    bool type(std::string_view utf8);
    // Replaces the text as typing would (an input method's composed text): line breaks
    // dropped, cut to the limit, value-changed handlers run when it changed.
    bool setTextAsTyped(std::string_view utf8);
    // Removes the last character; runs the value-changed handlers when there was one.
    bool eraseLastCharacter();
    // Ends editing: the field loses the focus and the end-edit handlers run with the text
    // (even when it did not change, as the player confirmed it).
    void endEdit();

    // Ordered, removable handlers, as a Button's click handlers are.
    HandlerId addValueChangedHandler(Handler handler);
    bool removeValueChangedHandler(HandlerId id);
    void removeAllValueChangedHandlers();
    HandlerId addEndEditHandler(Handler handler);
    bool removeEndEditHandler(HandlerId id);
    void removeAllEndEditHandlers();

private:
    // The text cut to the limit.
    [[nodiscard]] std::string limited(std::string value) const;
    bool replaceTyped(std::string value);

    int characterLimit_ = 0;
    HandlerList<void(const std::string&)> valueChanged_;
    HandlerList<void(const std::string&)> endEdit_;
};

}  // namespace inkvale
