#pragma once

#include <functional>
#include <optional>

#include "platform/Color.h"
#include "platform/HandlerList.h"
#include "platform/elements/Component.h"

namespace inkvale {

// A clickable element with ordered click handlers. Behaviours add handlers at start;
// dialogs remove all of them and add new ones for each message.
class Button final : public Component {
public:
    using HandlerId = HandlerList<void()>::Id;

    bool interactable = true;
    // The tint of the element's image while the button takes no taps; unset, the image's
    // own tint is drawn dimmed. A screen sets it where the dimmed tint would vanish into
    // what lies behind (a disabled page arrow on its strip).
    std::optional<Color> disabledColor;

    // Adds a handler after the present ones; returns the id that removes it.
    HandlerId addClickHandler(std::function<void()> handler);
    // False when no handler has the id.
    bool removeClickHandler(HandlerId id);
    void removeAllClickHandlers();
    [[nodiscard]] std::size_t clickHandlerCount() const { return handlers_.size(); }

    // Runs the handlers in order (see HandlerList for changes made while they run). Does
    // not look at interactable: input checks isInteractable() before clicking.
    void click();

    // Long press: a press held on the button, not moved into a drag, for
    // LONG_PRESS_SECONDS. Input runs these handlers then and the release clicks nothing. A
    // button without long-press handlers only clicks, however long it is held.
    static constexpr double LONG_PRESS_SECONDS = 0.6;
    HandlerId addLongPressHandler(std::function<void()> handler);
    [[nodiscard]] std::size_t longPressHandlerCount() const { return longPressHandlers_.size(); }
    void longPress();

    // interactable, and no canvas group on the way up forbids interaction.
    [[nodiscard]] bool isInteractable() const;

private:
    HandlerList<void()> handlers_;
    HandlerList<void()> longPressHandlers_;
};

}  // namespace inkvale
