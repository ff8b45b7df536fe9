/*
 * Queues purchases and settles them on the loop's frames. purchase() only adds to requests_ or
 * failures_; frame() raises the failures, hands over what the ledger holds, then opens a sheet for
 * the front request. The sheet's answer comes back to answered(), which queues a failure or writes
 * the name to the ledger, and handOverOwned() or isProductOwned() takes it out again. Until
 * initialize() succeeds, purchases fail, nothing counts as owned and promo codes are refused. A
 * failed removal sets handOversHeld_, which stops both ways of handing over until wrote() or the
 * retry time clears it.
 */
#include "platform/purchases/SandboxStore.h"

#include <exception>
#include <utility>

#include "platform/Binding.h"
#include "platform/ContentFiles.h"
#include "platform/GameError.h"
#include "platform/elements/Element.h"
#include "platform/log/SimpleLogger.h"
#include "platform/log/ToastPresenter.h"
#include "platform/purchases/StoreConfirmSheet.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale {

SandboxStore::SandboxStore(const ContentFiles& content, DataFolder& dataFolder, GameLoop& loop,
                           SceneManager& scenes)
    : content_(content), loop_(loop), scenes_(scenes), ledger_(dataFolder) {
    // Registered before initialize(), so that a purchase asked of a store that did not open still
    // gets its failed event. The callback captures this, which is why the destructor removes it.
    frameCallback_ = loop_.onFrame([this] { frame(); });
}

SandboxStore::~SandboxStore() {
    loop_.remove(frameCallback_);
    if (StoreConfirmSheet* sheet = openSheet(); sheet != nullptr) {
        // forget() goes before destroy(): a sheet destroyed without an answer counts as cancelled
        // and would call back into a store that is being torn down.
        sheet->forget();
        sheet->element().destroy();
    }
}

void SandboxStore::initialize() {
    // Lowered first and raised last: when read() or load() throws, the store stays closed, even if
    // an earlier initialize() had succeeded.
    initialized_ = false;
    handOversHeld_ = false;
    toldHeld_ = false;
    catalogue_ = StoreCatalogue::read(content_);
    ledger_.load();
    initialized_ = true;
}

std::vector<StoreProduct> SandboxStore::allProducts() const {
    return initialized_ ? catalogue_.products() : std::vector<StoreProduct>{};
}

std::optional<StoreProduct> SandboxStore::product(std::string_view name) const {
    const StoreCatalogue::Entry* entry = initialized_ ? catalogue_.find(name) : nullptr;
    if (entry == nullptr) {
        return std::nullopt;
    }
    return entry->product;
}

// A name the catalogue lacks still gives a product with just that name, so that events can be
// raised for unknown requests and for names the ledger kept from an older catalogue.
StoreProduct SandboxStore::productOrName(std::string_view name) const {
    if (std::optional<StoreProduct> found = product(name)) {
        return *found;
    }
    StoreProduct bare;
    bare.name = std::string(name);
    return bare;
}

void SandboxStore::purchase(std::string_view name) {
    if (!initialized_) {
        SimpleLogger::Error("The sandbox store did not open: the purchase of " + std::string(name) +
                            " fails");
        tell(std::string(StoreNotices::STORE_CLOSED));
        failLater(name);
        return;
    }
    const StoreCatalogue::Entry* entry = catalogue_.find(name);
    if (entry == nullptr) {
        failLater(name);
        return;
    }
    // The queue holds a copy of the product, so a later initialize() that replaces catalogue_ does
    // not disturb requests already waiting.
    requests_.push_back(entry->product);
}

// Queued rather than raised, because a listener called from here would run inside the game's own
// purchase() call.
void SandboxStore::failLater(std::string_view name) {
    failures_.push_back(productOrName(name));
}

// Answering true is itself the hand-over, so this question changes the ledger: asked again, it
// gives true only if the ledger still holds the name. While hand-overs are held it answers false
// without trying a write.
bool SandboxStore::isProductOwned(std::string_view name) {
    if (!initialized_ || handOversHeld_ || !ledger_.owns(name)) {
        return false;
    }
    try {
        // The removal must succeed before true is returned. Were the order turned round, a failed
        // write would leave a purchase both given and still owned.
        ledger_.removeOwned(name);
    } catch (const std::exception& failure) {
        holdHandOvers(name, failure);
        return false;
    }
    // A hand-over went through, so the next one that fails is news to the player again.
    toldHeld_ = false;
    return true;
}

StoreNotices::Reason SandboxStore::reasonOf(const std::exception& failure) const {
    return StoreNotices::reasonOf(failure, !ledger_.refusal().empty());
}

// The text is logged before the toast is tried, so it is kept even with no presenter bound. A
// toast that throws is logged only, as the callers still have a purchase or code to settle after
// the notice.
void SandboxStore::tell(const std::string& text) {
    SimpleLogger::Log("The sandbox store tells the player: " + text);
    ToastPresenter* toasts = Binding<ToastPresenter>::bound();
    if (toasts == nullptr) {
        return;
    }
    try {
        toasts->showToastMessage(text);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The sandbox store could not show its notice", failure);
    }
}

// A charge or a redeemed code just reached the ledger, so writes work again and the retry time
// need not run out. toldHeld_ stays as it is, since no hand-over has gone through yet.
void SandboxStore::wrote() {
    handOversHeld_ = false;
}

void SandboxStore::holdHandOvers(std::string_view product, const std::exception& failure) {
    const std::string message = "The sandbox store could not write down handing over " +
                                std::string(product) +
                                ", so it is not given now and stays owned for a later try:";
    handOversHeld_ = true;
    // Every failure restarts the wait. With the first at loop time 100, frames try again from 130;
    // if that fails at 130, the next try is due at 160 and the player gets no second toast.
    heldSince_ = loop_.time();
    if (toldHeld_) {
        // A retry that failed as the first one did: logged, but not reported again.
        SimpleLogger::Log(LogType::ERRORS, message + " " + SimpleLogger::describeFailure(failure));
        return;
    }
    toldHeld_ = true;
    SimpleLogger::Error(message, failure);
    tell(StoreNotices::handOverHeld(reasonOf(failure)));
}

void SandboxStore::redeemPromoCode(std::string_view code) {
    const std::string quoted = "'" + std::string(code) + "'";
    if (!initialized_) {
        throw GameError("The sandbox store is not initialised: promo code " + quoted +
                        " not redeemed");
    }
    // The promo code is the product's id in the catalogue. Packs and bundles are refused here even
    // though find() knows them.
    const StoreCatalogue::Entry* entry = catalogue_.find(code);
    if (entry == nullptr || entry->kind != StoreCatalogue::Kind::PromoCode) {
        // Gathered for the error text only, as a list parted by commas, or "none" when the
        // catalogue has no promo codes.
        std::string known;
        for (const StoreCatalogue::Entry& e : catalogue_.entries()) {
            if (e.kind == StoreCatalogue::Kind::PromoCode) {
                known += (known.empty() ? "" : ", ") + e.product.name;
            }
        }
        throw GameError("The sandbox store has no promo code " + quoted + "; it takes " +
                        (known.empty() ? std::string("none") : known));
    }
    if (ledger_.wasRedeemed(code)) {
        throw GameError("The promo code " + quoted + " was redeemed already in " +
                        ledger_.shownPath());
    }
    try {
        // No event is raised here. The ledger entry is handed over like a purchase, by a later
        // frame or by isProductOwned().
        ledger_.redeem(code);
    } catch (const std::exception& failure) {
        tell(StoreNotices::promoCodeRefused(reasonOf(failure)));
        throw GameError("The sandbox store could not write down the promo code " + quoted +
                            ", so it is not redeemed",
                        std::current_exception());
    }
    wrote();
}

bool SandboxStore::hasOpenSheet() const {
    return openSheet() != nullptr;
}

void SandboxStore::confirmOpenPurchase() {
    StoreConfirmSheet* sheet = openSheet();
    if (sheet == nullptr) {
        throw GameError("The sandbox store shows no purchase to confirm");
    }
    sheet->confirm();
}

void SandboxStore::cancelOpenPurchase() {
    StoreConfirmSheet* sheet = openSheet();
    if (sheet == nullptr) {
        throw GameError("The sandbox store shows no purchase to cancel");
    }
    sheet->cancel();
}

StoreConfirmSheet* SandboxStore::openSheet() const {
    Element* element = sheet_.get();
    // An element on its way out, or a sheet already answered, does not count as open, so
    // confirmOpenPurchase() and cancelOpenPurchase() cannot answer it a second time.
    if (element == nullptr || element->isDestroyed()) {
        return nullptr;
    }
    StoreConfirmSheet* sheet = element->get<StoreConfirmSheet>();
    return sheet != nullptr && !sheet->isAnswered() ? sheet : nullptr;
}

Element* SandboxStore::topCanvas() const {
    return scenes_.topDrawnCanvas();
}

void SandboxStore::answered(bool confirmed) {
    if (requests_.empty()) {
        return;
    }
    // Taken out of the queue and the sheet let go before the ledger is touched, so that each way
    // out below leaves the next request free to get its sheet. The moved copy is needed afterwards
    // for the failure event and the messages.
    StoreProduct answeredProduct = std::move(requests_.front());
    requests_.pop_front();
    sheet_.reset();
    if (!confirmed) {
        failures_.push_back(std::move(answeredProduct));
        return;
    }
    try {
        // The charge: from here on the purchase belongs to the player until handed over.
        ledger_.addOwned(answeredProduct.name);
    } catch (const std::exception& fault) {
        // Not recorded, so not charged: the purchase fails. The answer comes from a tap or
        // a sheet going, where nobody could take the fault: it is logged, told and kept.
        lastFault_ = fault.what();
        SimpleLogger::Error("The sandbox store could not write down the purchase of " +
                                answeredProduct.name + ", so it fails:",
                            fault);
        tell(StoreNotices::purchaseRefused(reasonOf(fault)));
        failures_.push_back(std::move(answeredProduct));
        return;
    }
    wrote();
}

void SandboxStore::frame() {
    // Failures first: they answer requests made before any sheet was answered.
    std::deque<StoreProduct> failures = std::move(failures_);
    // A moved-from deque may hold anything, so it is emptied. Failures that handlers queue during
    // the loop below land in the member, not in the local being walked, and go out on the next
    // frame.
    failures_.clear();
    for (const StoreProduct& failed : failures) {
        raiseFailed(failed);
    }
    // A ledger that refuses every write this run is not tried again.
    if (handOversHeld_ && ledger_.refusal().empty() &&
        loop_.time() - heldSince_ >= HAND_OVER_RETRY_SECONDS) {
        handOversHeld_ = false;
    }
    if (initialized_) {
        handOverOwned();
    }
    openNextSheet();
}

void SandboxStore::handOverOwned() {
    // Without a listener the purchases stay in the ledger instead of being raised to nobody.
    if (completedListenerCount() == 0 || handOversHeld_) {
        return;
    }
    // A copy: a handler may buy again, redeem or ask about ownership.
    const std::vector<std::string> owned = ledger_.owned();
    for (const std::string& name : owned) {
        // Checked again for each name, because the handler of an earlier one may have taken this
        // one through isProductOwned(), stopped listening, or met a failed write that holds the
        // rest.
        if (!ledger_.owns(name) || completedListenerCount() == 0 || handOversHeld_) {
            continue;
        }
        // Written down first: a hand-over that cannot be is not made, so a purchase is never
        // given again in a later run.
        try {
            ledger_.removeOwned(name);
        } catch (const std::exception& failure) {
            holdHandOvers(name, failure);
            return;
        }
        toldHeld_ = false;
        // The handlers had it, even one that failed: it is not given again.
        raiseCompleted(productOrName(name));
    }
}

// Ends as soon as a sheet is held and goes round again only after dropping a request for want of a
// canvas. Three requests with no scene loaded thus all fail in this one call; their events follow
// on the next frame, as this one has raised its failures already.
void SandboxStore::openNextSheet() {
    while (sheet_.get() == nullptr && !requests_.empty()) {
        Element* canvas = topCanvas();
        if (canvas == nullptr) {
            failures_.push_back(std::move(requests_.front()));
            requests_.pop_front();
            continue;
        }
        Element* created = nullptr;
        try {
            created = &scenes_.instantiate(SHEET_TEMPLATE, *canvas);
            StoreConfirmSheet* sheet = created->get<StoreConfirmSheet>();
            if (sheet == nullptr) {
                throw GameError(std::string(SHEET_TEMPLATE) + " has no " +
                                std::string(StoreConfirmSheet::TYPE) + " behaviour");
            }
            // Held before show(), so the reference is in place by the time the player can answer.
            sheet_.reset(created);
            sheet->show(requests_.front(), [this](bool confirmed) { answered(confirmed); });
        } catch (...) {
            // The half-made sheet is let go and told to forget its answer before it is destroyed,
            // so that its end is not taken for a cancel: the request is failed just below.
            sheet_.reset();
            if (created != nullptr) {
                if (StoreConfirmSheet* sheet = created->get<StoreConfirmSheet>()) {
                    sheet->forget();
                }
                created->destroy();
            }
            failures_.push_back(std::move(requests_.front()));
            requests_.pop_front();
            // Thrown on only after the request has left the queue. Otherwise a broken template
            // would throw for the same request at every frame and block those behind it.
            throw;
        }
    }
}

}  // namespace inkvale
