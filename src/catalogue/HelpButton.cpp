/*
 * Wires a scene button to one help message at start; the index is read once, then captured by
 * value, so later clicks need nothing from the behaviour.
 */
#include "HelpButton.h"

#include "catalogue/InterfaceControl.h"
#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"

namespace inkvale {

void HelpButton::start() {
    Button* button = element().get<Button>();
    if (button == nullptr) {
        throw GameError("HelpButton on '" + element().name() + "' has no button");
    }
    const int index = settings().integer("index", 0);
    button->addClickHandler([index] { InterfaceControl::showHelpMessage(index); });
}

}  // namespace inkvale
