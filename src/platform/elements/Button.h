#pragma once

#include <functional>

#include "platform/HandlerList.h"
#include "platform/elements/Component.h"

namespace inkvale {

// A clickable element with ordered click handlers. Behaviours add handlers at start;
// dialogs remove all of them and add new ones for each message.
class Button final : public Component {
public:
    using HandlerId = HandlerList<void()>::Id;

    bool interactable = true;

    // Adds a handler after the present ones; returns the id that removes it.
    HandlerId addClickHandler(std::function<void()> handler);
    // False when no handler has the id.
    bool removeClickHandler(HandlerId id);
    void removeAllClickHandlers();
    [[nodiscard]] std::size_t clickHandlerCount() const { return handlers_.size(); }

    // Runs the handlers in order (see HandlerList for changes made while they run). Does
    // not look at interactable: input checks isInteractable() before clicking.
    void click();

    // interactable, and no canvas group on the way up forbids interaction.
    [[nodiscard]] bool isInteractable() const;

private:
    HandlerList<void()> handlers_;
};

}  // namespace inkvale
