#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scenes/Behaviour.h"
#include "shop/PurchaseItems.h"

namespace inkvale {

struct StoreProduct;

// The game's adapter to the platform's in-app purchase service (layout type "EMPurchaser",
// for the shop's scene). It starts purchases of essence packs, turns every
// completed purchase into its reward (essence, or the contents of a bundle), marks the
// player as a paying player and reports purchases and failures. Completions also arrive
// for purchases the game did not start: promo codes, bundles sold through ad-network
// promotions, products still owned from an earlier run.
//
// What matters is process-wide (the current Process): the registered completion callback,
// the flag of a purchase started by the game, and the subscription to the service, made
// once per service however many adapters start. The game subscribes when it binds its
// services, so the reader buys through the static operations without an adapter on its
// scene.
class EMPurchaser final : public Behaviour {
public:
    static constexpr std::string_view TYPE = "EMPurchaser";

    static constexpr std::string_view PROMO_CODE_CONTEXT = "PromoCodeUsed";
    static constexpr std::string_view BUNDLE_CONTEXT = "PromotionItemPurchase";
    static constexpr std::string_view FILLING_SPACE = "[filling_space]";
    static constexpr std::string_view BUNDLE_MESSAGE_START = "Вы получили: ";
    static constexpr std::string_view BUNDLE_MESSAGE_END = ". Поздравляем с покупкой!";
    static constexpr std::string_view BUNDLE_PIECE_ERROR = "Error during giving bundle award";

    // Takes the granted amount.
    using Callback = std::function<void(std::int32_t amount)>;

    // Subscribes the handlers to the bound service (once; nothing when none is bound) and
    // logs "EMPurchaser Start called".
    void start() override;
    // Logs "EMPurchaser OnEnable called" and checks ownership.
    void onEnable() override;

    // Registers the callback, marks the purchase as the game's own and asks the service
    // for the product of the same name. A value outside the enum logs the error "Attempt tp
    // buy undefined item: " + its number and starts nothing.
    static void purchaseConsumable(PurchaseItems item, Callback callBack);

    // Subscribes PurchaseCompletedHandler and PurchaseFailedHandler to the bound service
    // unless they are subscribed to it already. The error is logged when none is bound.
    static void subscribe();

    // A completed purchase: essence packs and promo codes grant their essence (giveMoney)
    // and log "<name> was purchased"; bundles grant their contents; other products nothing.
    static void PurchaseCompletedHandler(const StoreProduct& product);
    // Clears the flag, logs and reports purchase_error; the callback is not called.
    static void PurchaseFailedHandler(const StoreProduct& product);

    // "money1" to "money6" are asked in order; the first one owned grants its essence and
    // ends the check.
    static void checkOwnership();

    // Marks the paying player and hands the amount to the registered callback, or stacks it
    // as an award given at once unless the save is loading; a purchase the game did not
    // start is reported as promo_code_activated.
    static void giveMoney(std::int32_t num);

    // Grants the pieces of the bundle's store description ("e500,i10,b2,o1": essence, ink,
    // bookmarks, eyes; "a…" advertising off) and shows "Вы получили: …. Поздравляем с
    // покупкой!". A piece that does not read is skipped with the error
    // "Error during giving bundle award".
    static void giveBundleReward(std::string_view name);

    // The essence a product grants: the six packs and the two promo codes; absent for any
    // other name.
    [[nodiscard]] static std::optional<std::int32_t> essenceOf(std::string_view productName);
    [[nodiscard]] static bool isBundle(std::string_view productName);

    // The current local date and time in 100-nanosecond ticks since the start of year 1.
    [[nodiscard]] static std::string transactionIdNow();

    // --- Reading (tests, tools) -------------------------------------------------------
    [[nodiscard]] static bool purchaseInitiatedByUser();
    [[nodiscard]] static bool hasCallback();
};

}  // namespace inkvale
