/*
 * Starts store purchases and turns completed ones into essence, bookmarks, ink, eyes or ad
 * removal. purchaseConsumable stores a callback and a flag in the per-process PurchaserState and
 * asks the service; the result comes back through the handlers that subscribe registers, so
 * subscribe has to run first. A completed essence pack goes to giveMoney, which hands the amount
 * to the callback or to AwardControl. A bundle goes to giveBundleReward, which reads its contents
 * from the store's product description. checkOwnership enters giveMoney as well, for packs the
 * store reports as owned.
 */
#include "shop/EMPurchaser.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "catalogue/AwardControl.h"
#include "catalogue/GameControl.h"
#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/TextUtil.h"
#include "platform/analytics/EventParameters.h"
#include "platform/analytics/ItemEvent.h"
#include "platform/analytics/ItemEventSender.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/TransactionId.h"
#include "platform/purchases/PurchaseService.h"
#include "platform/purchases/PurchaseServices.h"
#include "server/AnalyticsClient.h"
#include "ui/HelpingUtil.h"
#include "ui/MessageControl.h"

namespace inkvale {

namespace {

// The callback receives the essence amount in giveMoney; the flag tells a purchase started by
// purchaseConsumable from a grant that came without one, such as a promo code.
struct PurchaserState {
    EMPurchaser::Callback callBackOnComplete;
    bool purchaseInitiatedByUser = false;
    // The service the handlers are subscribed to; observed only, to subscribe once each.
    PurchaseService* subscribedTo = nullptr;
};

PurchaserState& state() {
    return Process::current().state<PurchaserState>();
}

struct ProductEssence {
    std::string_view name;
    std::int32_t essence;
};

// A name missing here is not an essence pack for essenceOf. Names from allPurchaseItems() must be
// present, as checkOwnership reads the result without testing it.
constexpr std::array<ProductEssence, 8> ESSENCE{{
    {"money1", Settings::MIN_BUY_ESSENCE_AMOUNT},
    {"money2", Settings::MIN_BUY_ESSENCE_FOR_EYES},
    {"money3", 550},
    {"money4", 1200},
    {"money5", 2500},
    {"money6", 5000},
    {"code_award_1", 25},
    {"code_award_2", 50},
}};

// Keep these apart from the names in ESSENCE: PurchaseCompletedHandler looks there first, and a
// name in both would be granted as essence.
constexpr std::array<std::string_view, 4> BUNDLES{"tiny_bundle", "small_bundle", "middle_bundle",
                                                  "big_bundle"};

// What one bundle piece gives: its grant and the text for the toast.
std::string grantPiece(char letter, std::int32_t n, const std::string& transactionId) {
    const std::string number = std::to_string(n);
    switch (letter) {
        // The number is not used: "a1" and "a5" do the same, though pieceNumber still demands one.
        case 'a': {
            PrefsControl::savePlayerPref(PrefsEnum::ADD_BLOCK, true);
            Settings::running().adBlocked = true;
            ItemEvent event;
            event.acquisitionType = AcquisitionType::Premium;
            event.context = std::string(EMPurchaser::BUNDLE_CONTEXT);
            event.amount = 1;
            event.itemId = std::string(toString(PrefsEnum::ADD_BLOCK));
            event.balance = 1;
            event.itemType = "Item";
            event.transactionId = transactionId;
            try {
                ItemEventSender::itemAcquired(event);
            } catch (const std::exception& failure) {
                // Advertising is off already; only the report is lost.
                SimpleLogger::Error("Error during reporting the ad removal of a bundle", failure);
            }
            return "отключение рекламы";
        }
        case 'b':
            GameControl::addBookmark(n, EMPurchaser::BUNDLE_CONTEXT, std::nullopt, transactionId,
                                     AcquisitionType::Premium);
            return number + " заклад" + HelpingUtil::getCorrectPostfix(n, "ка", "ки", "ок");
        case 'e':
            GameControl::addMoney(n, true, EMPurchaser::BUNDLE_CONTEXT, std::nullopt, transactionId,
                                  false);
            return number + " эссенци" + HelpingUtil::getCorrectPostfix(n, "ю", "и", "й");
        case 'i':
            GameControl::addInk(n, true, EMPurchaser::BUNDLE_CONTEXT, std::nullopt, transactionId,
                                AcquisitionType::Premium);
            return number + " чернил" + HelpingUtil::getCorrectPostfix(n, "о", "а", "");
        case 'o':
            GameControl::addEyes(n, EMPurchaser::BUNDLE_CONTEXT, std::nullopt, transactionId,
                                 AcquisitionType::Premium);
            return number + " о" + HelpingUtil::getCorrectPostfix(n, "ко", "ка", "чей");
        default:
            // An unknown letter grants nothing; the empty text tells giveBundleReward to leave it
            // out of the toast.
            return "";
    }
}

// The number after a piece's letter; GameError naming the piece when there is none.
std::int32_t pieceNumber(std::string_view piece, std::string_view bundle) {
    // substr(1) on an empty view throws std::out_of_range, so an empty piece is handled before it.
    // "e550" gives "550" and so 550; a negative number is refused like a missing one.
    const std::optional<std::int32_t> n =
        piece.empty() ? std::nullopt : TextUtil::parseInt32(piece.substr(1));
    if (!n || *n < 0) {
        throw GameError("Piece '" + std::string(piece) + "' of bundle " + std::string(bundle) +
                        " is not a letter and a number of 0 or more");
    }
    return *n;
}

}  // namespace

void EMPurchaser::start() {
    // A scene looked at without a store (a test of another screen) has nothing to listen to.
    if (PurchaseServices::has()) {
        subscribe();
    }
    SimpleLogger::Log("EMPurchaser Start called");
}

void EMPurchaser::onEnable() {
    SimpleLogger::Log("EMPurchaser OnEnable called");
    checkOwnership();
}

void EMPurchaser::subscribe() {
    if (!PurchaseServices::has()) {
        SimpleLogger::Error(
            "EMPurchaser: no in-app purchase service is bound, purchases will "
            "not be granted");
        return;
    }
    PurchaseService& service = PurchaseServices::current();
    PurchaserState& s = state();
    // Registering twice with the same service could run each handler twice and grant a purchase
    // twice; another service object gets its own subscription.
    if (s.subscribedTo == &service) {
        return;
    }
    service.onPurchaseCompleted(&EMPurchaser::PurchaseCompletedHandler);
    service.onPurchaseFailed(&EMPurchaser::PurchaseFailedHandler);
    s.subscribedTo = &service;
}

void EMPurchaser::purchaseConsumable(PurchaseItems item, Callback callBack) {
    // An undefined item returns before the state is touched, so the callback of an earlier
    // purchase is not replaced.
    if (!isDefined(item)) {
        SimpleLogger::Error("Attempt tp buy undefined item: " + toString(item));
        return;
    }
    PurchaserState& s = state();
    // Stored before the service is asked, so a service that completes within purchase() already
    // finds the callback and the flag.
    s.callBackOnComplete = std::move(callBack);
    s.purchaseInitiatedByUser = true;
    try {
        PurchaseServices::current().purchase(toString(item));
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during starting the purchase of " + toString(item), failure);
    }
}

// A name that is neither pack nor bundle is logged and grants nothing. A std::exception ends here
// instead of passing into the service that called.
void EMPurchaser::PurchaseCompletedHandler(const StoreProduct& product) {
    const std::string& name = product.name;
    SimpleLogger::Log("PurchaseCompletedHandler called for product " + name);
    try {
        if (const std::optional<std::int32_t> essence = essenceOf(name)) {
            giveMoney(*essence);
            SimpleLogger::Log(name + " was purchased");
        } else if (isBundle(name)) {
            giveBundleReward(name);
        }
    } catch (const std::exception& failure) {
        // The store has charged already; what was granted before the failure stays.
        SimpleLogger::Error("Error during granting the purchase of " + name, failure);
    }
}

void EMPurchaser::PurchaseFailedHandler(const StoreProduct& product) {
    // Left set, the flag would make the next grant without a purchase count as the user's own, and
    // it would not be reported as a promo code.
    state().purchaseInitiatedByUser = false;
    SimpleLogger::Log("Purchase failed for product " + product.name);
    AnalyticsClient::sendEvent(
        EventEnum::purchase_error,
        EventParameters{
            {"error_message", "The purchase of product " + product.name + " has failed"}});
}

void EMPurchaser::checkOwnership() {
    if (!PurchaseServices::has()) {
        // A game without a store (a look at a layout, a test of another screen) owns nothing.
        SimpleLogger::Log(LogType::INFO, "No purchase service is bound: no ownership to check");
        return;
    }
    try {
        PurchaseService& service = PurchaseServices::current();
        for (const PurchaseItems item : allPurchaseItems()) {
            const std::string name = toString(item);
            if (service.isProductOwned(name)) {
                // The first owned product ends the search, so one call grants one pack at most.
                giveMoney(*essenceOf(name));
                return;
            }
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during checking the ownership of essence packs", failure);
    }
}

// The amount takes one of two ways: with a callback, that alone handles it; without one, it is
// stacked in AwardControl and given at once, unless the game is loading, when it stays stacked.
void EMPurchaser::giveMoney(std::int32_t num) {
    SimpleLogger::Log("GiveMoney called for amount " + std::to_string(num));
    PrefsControl::savePlayerPref(PrefsEnum::PURCHASING_PLAYER, true);
    PurchaserState& s = state();
    if (s.callBackOnComplete) {
        SimpleLogger::Log("Call back not null, calling");
        // A copy: the callback may start the next purchase, which replaces it.
        const Callback callBack = s.callBackOnComplete;
        callBack(num);
    } else {
        SimpleLogger::Log("Call back is null, stacking award");
        AwardControl::stackPlayerAward(num);
        if (!GameControl::isLoading()) {
            AwardControl::giveStackedAward(PROMO_CODE_CONTEXT, true);
        }
    }
    // "money3" bought through purchaseConsumable arrives with the flag set and sends nothing here;
    // the same pack found by checkOwnership without it sends promo_code_activated with "550".
    if (!s.purchaseInitiatedByUser) {
        AnalyticsClient::sendEvent(EventEnum::promo_code_activated,
                                   EventParameters{{"money", std::to_string(num)}});
    }
    s.purchaseInitiatedByUser = false;
}

// The description is a comma-separated list of pieces, each a letter and a number. "e550,x3,i20"
// gives 550 essence, skips the unknown x and gives 20 ink, and the toast joins the two granted
// texts with a comma.
void EMPurchaser::giveBundleReward(std::string_view name) {
    const std::string bundle(name);
    SimpleLogger::Log("Processing purchase of bundle: " + bundle);
    PrefsControl::savePlayerPref(PrefsEnum::PURCHASING_PLAYER, true);
    std::optional<StoreProduct> product;
    // Nothing is granted when the contents cannot be read: a product absent from the catalogue is
    // thrown into the same catch as a failing lookup, and both return before the first piece.
    try {
        product = PurchaseServices::current().product(bundle);
        if (!product) {
            throw GameError("the store's catalogue has no product " + bundle);
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during reading the contents of bundle " + bundle, failure);
        return;
    }
    const std::string description =
        TextUtil::replaceAll(product->localizedDescription, FILLING_SPACE, "");
    // Made once, so the pieces of one bundle share a transaction id.
    const std::string transactionId = transactionIdNow();
    std::string message(BUNDLE_MESSAGE_START);
    bool anyGranted = false;
    for (const std::string_view piece : TextUtil::split(description, ',')) {
        std::int32_t n = 0;
        // Only the number is guarded here: a bad piece is skipped and the rest go on. An exception
        // from grantPiece leaves the method, so later pieces, the toast and the event are dropped
        // and PurchaseCompletedHandler logs it.
        try {
            n = pieceNumber(piece, bundle);
        } catch (const std::exception& failure) {
            SimpleLogger::Error(BUNDLE_PIECE_ERROR, failure);
            continue;
        }
        // front() needs a character; pieceNumber has already thrown for an empty piece.
        const std::string text = grantPiece(piece.front(), n, transactionId);
        if (text.empty()) {
            continue;
        }
        // Separators only between what was granted, so the toast lists exactly that.
        message += (anyGranted ? ", " : "") + text;
        anyGranted = true;
    }
    MessageControl::showToastMessage(message + std::string(BUNDLE_MESSAGE_END));
    AnalyticsClient::sendEvent(EventEnum::promo_bundle_bought,
                               EventParameters{{"message", description}, {"item", bundle}});
    SimpleLogger::Log("Bundle successfully granted: " + bundle);
}

// An empty result is an answer, not an error: PurchaseCompletedHandler then tries the bundles.
std::optional<std::int32_t> EMPurchaser::essenceOf(std::string_view productName) {
    for (const ProductEssence& entry : ESSENCE) {
        if (entry.name == productName) {
            return entry.essence;
        }
    }
    return std::nullopt;
}

bool EMPurchaser::isBundle(std::string_view productName) {
    return std::find(BUNDLES.begin(), BUNDLES.end(), productName) != BUNDLES.end();
}

std::string EMPurchaser::transactionIdNow() {
    // The namespace is needed: the bare name would find this method and recurse without end.
    return inkvale::transactionIdNow();
}

bool EMPurchaser::purchaseInitiatedByUser() {
    return state().purchaseInitiatedByUser;
}

bool EMPurchaser::hasCallback() {
    return static_cast<bool>(state().callBackOnComplete);
}

}  // namespace inkvale
