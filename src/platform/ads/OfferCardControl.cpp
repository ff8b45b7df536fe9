/*
 * Fills an offer card from a PromotionOffer and turns its two buttons into one AdResult. begin()
 * hands the ended callback to the base, looks up the children by path, then wires the clicks.
 * Buying locks both buttons until the store answers: a purchase ends the card Finished, a refusal
 * unlocks it for another try. Closing ends it Skipped.
 */
#include "platform/ads/OfferCardControl.h"

#include <memory>
#include <string>

#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"

namespace inkvale {

Element& OfferCardControl::child(std::string_view path) const {
    Element* found = element().findPath(path);
    if (found == nullptr) {
        throw GameError("Offer card '" + element().name() + "' has no element " +
                        std::string(path));
    }
    return *found;
}

namespace {

Text& textOf(Element& element, std::string_view path) {
    // The path serves only to name the element in the error.
    Text* text = element.get<Text>();
    if (text == nullptr) {
        throw GameError("Offer card element '" + std::string(path) + "' has no text");
    }
    return *text;
}

Button& buttonOf(Element& element, std::string_view path) {
    Button* button = element.get<Button>();
    if (button == nullptr) {
        throw GameError("Offer card element '" + std::string(path) + "' has no button");
    }
    return *button;
}

}  // namespace

void OfferCardControl::begin(const PromotionOffer& offer, bool testMode, Buy buy, Ended ended) {
    buy_ = std::move(buy);
    startShow(std::move(ended));
    textOf(child(HEADER_PATH), HEADER_PATH).text = std::string(HEADER);
    textOf(child(TITLE_PATH), TITLE_PATH).text = offer.title;
    textOf(child(DESCRIPTION_PATH), DESCRIPTION_PATH).text = offer.description;
    textOf(child(PRICE_PATH), PRICE_PATH).text = offer.price;
    textOf(child(BUY_LABEL_PATH), BUY_LABEL_PATH).text = std::string(BUY_LABEL);
    textOf(child(CLOSE_LABEL_PATH), CLOSE_LABEL_PATH).text = std::string(CLOSE_LABEL);
    child(TEST_BADGE_PATH).setActive(testMode);
    buyButton_ = &buttonOf(child(BUY_PATH), BUY_PATH);
    closeButton_ = &buttonOf(child(CLOSE_PATH), CLOSE_PATH);

    // Handlers already on the button are dropped first, so one click cannot start two purchases.
    buyButton_->removeAllClickHandlers();
    buyButton_->addClickHandler([this] {
        if (hasEnded() || buying_ || !buy_) {
            return;
        }
        // Set before the store is called, so that an answer arriving inside the call can clear it
        // again.
        buying_ = true;
        setButtons(false);
        const std::weak_ptr<const int> alive = life_;
        buy_([this, alive](bool bought) {
            // The token is tested first: once the card is gone, hasEnded() would read a dead
            // object.
            if (alive.expired() || hasEnded()) {
                return;
            }
            buying_ = false;
            if (bought) {
                end(AdResult::Finished);
            } else {
                setButtons(true);
            }
        });
    });
    answerBackKeyWith(*closeButton_);
    closeButton_->removeAllClickHandlers();
    closeButton_->addClickHandler([this] {
        if (!hasEnded() && !buying_) {
            end(AdResult::Skipped);
        }
    });
    // setButtons dereferences both pointers, so it comes after both lookups.
    setButtons(true);
}

void OfferCardControl::setButtons(bool interactable) {
    buyButton_->interactable = interactable;
    closeButton_->interactable = interactable;
}

void OfferCardControl::onDestroy() {
    // From here on a late purchase answer returns without touching the card.
    life_.reset();
    AdShowBehaviour::onDestroy();
}

}  // namespace inkvale
