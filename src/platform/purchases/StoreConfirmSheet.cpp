/*
 * Fills the sheet in show() and passes on one answer. The buttons and the back key go to confirm()
 * and cancel(), while destruction goes straight to finish(false); answered_ lets only the first
 * answer through finish().
 */
#include "platform/purchases/StoreConfirmSheet.h"

#include <utility>

#include "platform/DeviceCulture.h"
#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"

namespace inkvale {

namespace {

void setLabel(Element& element, const std::string& text) {
    Text* label = element.get<Text>();
    if (label == nullptr) {
        throw GameError("The store sheet's " + element.name() + " has no text");
    }
    label->text = text;
}

Button& buttonOf(Element& element) {
    Button* button = element.get<Button>();
    if (button == nullptr) {
        throw GameError("The store sheet's " + element.name() + " is no button");
    }
    return *button;
}

}  // namespace

std::string StoreConfirmSheet::priceText(const StoreProduct& product) {
    return DeviceCulture::current().formatN2(product.localizedPrice) + " " +
           product.isoCurrencyCode;
}

Element& StoreConfirmSheet::part(std::string_view setting) const {
    Element* found = settings().element(setting);
    if (found == nullptr) {
        throw GameError("The store sheet has no '" + std::string(setting) + "' part");
    }
    return *found;
}

// The answer is stored last. When a part is missing, the throw leaves it unset, and the caller
// must settle the purchase itself, as SandboxStore::openNextSheet() does.
void StoreConfirmSheet::show(const StoreProduct& product, Answer answer) {
    setLabel(part(PRODUCT_TITLE), product.localizedTitle);
    setLabel(part(DESCRIPTION), product.localizedDescription);
    setLabel(part(PRICE), priceText(product));
    Button& confirmButton = buttonOf(part(CONFIRM));
    Button& cancelButton = buttonOf(part(CANCEL));
    // Cleared first, so showing the sheet again does not leave two handlers on a button.
    confirmButton.removeAllClickHandlers();
    cancelButton.removeAllClickHandlers();
    // The handlers belong to the sheet's own buttons, so the sheet outlives every call.
    confirmButton.addClickHandler([this] { confirm(); });
    cancelButton.addClickHandler([this] { cancel(); });
    answer_ = std::move(answer);
    answered_ = false;
}

void StoreConfirmSheet::finish(bool confirmed) {
    if (answered_) {
        return;
    }
    // Set before destroy(), because onDestroy() calls finish(false) and must find the sheet
    // answered; otherwise a confirmed purchase would be cancelled on the way.
    answered_ = true;
    // Moved to a local so that the call at the end needs no member once the element is destroyed.
    Answer answer = std::move(answer_);
    answer_ = nullptr;
    if (!element().isDestroyed()) {
        element().destroy();
    }
    if (answer) {
        answer(confirmed);
    }
}

// The back key is held only while the sheet is enabled, and there it means cancel.
void StoreConfirmSheet::onEnable() {
    backKey_.hold([this] {
        cancel();
        return true;
    });
}

void StoreConfirmSheet::onDisable() {
    backKey_.release();
}

void StoreConfirmSheet::onDestroy() {
    // Lets go of the back key before the answer runs code outside the sheet.
    onDisable();
    // Gone without an answer: nothing was bought.
    finish(false);
}

}  // namespace inkvale
