#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/input/BackKeyHold.h"
#include "platform/purchases/StoreProduct.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

// The sandbox store's own purchase sheet ("Prefabs/Store/ConfirmSheet", layout type
// "StoreConfirmSheet"), shown over the game: the product's title, description and price,
// "Купить" and "Отмена". The store fills it with show(); the first answer wins and the
// sheet goes. The back key cancels, and so does the sheet going without an answer (its
// scene unloaded under it), so the store always learns one answer per sheet.
//
// Settings (element paths below the template's root): productTitle, description, price,
// confirm, cancel.
class StoreConfirmSheet final : public Behaviour {
public:
    static constexpr std::string_view TYPE = "StoreConfirmSheet";
    static constexpr std::string_view PRODUCT_TITLE = "productTitle";
    static constexpr std::string_view DESCRIPTION = "description";
    static constexpr std::string_view PRICE = "price";
    static constexpr std::string_view CONFIRM = "confirm";
    static constexpr std::string_view CANCEL = "cancel";

    // true: the player confirmed.
    using Answer = std::function<void(bool confirmed)>;

    // Writes the product into the sheet and wires its buttons. GameError naming the
    // setting when the template lacks one of its parts.
    void show(const StoreProduct& product, Answer answer);
    void confirm() { finish(true); }
    void cancel() { finish(false); }
    // The store is going: no answer is given any more.
    void forget() { answer_ = nullptr; }
    [[nodiscard]] bool isAnswered() const { return answered_; }

    // "79,00 RUB": two decimals in the device's number format, then the currency code.
    [[nodiscard]] static std::string priceText(const StoreProduct& product);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void finish(bool confirmed);
    [[nodiscard]] Element& part(std::string_view setting) const;

    Answer answer_;
    BackKeyHold backKey_;
    bool answered_ = false;
};

}  // namespace inkvale
