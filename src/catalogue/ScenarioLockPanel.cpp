/*
 * Shows and hides the price badge, looking it up anew on each call instead of keeping a pointer;
 * the cost is written before the badge becomes visible.
 */
#include "ScenarioLockPanel.h"

#include <string>

#include "catalogue/ScreenElements.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"

namespace inkvale {

Element* ScenarioLockPanel::thisObject() {
    return ScreenElements::find(THIS_OBJECT);
}

void ScenarioLockPanel::show(std::int32_t cost) {
    Element* badge = thisObject();
    if (badge == nullptr) {
        return;
    }
    // A badge without this text is still shown, just without the cost.
    if (Element* textCost = badge->findPath(TEXT_COST)) {
        if (Text* label = textCost->get<Text>()) {
            label->text = std::to_string(cost);
        }
    }
    badge->setActive(true);
}

void ScenarioLockPanel::hide() {
    if (Element* badge = thisObject()) {
        badge->setActive(false);
    }
}

}  // namespace inkvale
