#include "platform/purchases/SandboxStore.h"

#include <exception>
#include <utility>

#include "platform/ContentFiles.h"
#include "platform/GameError.h"
#include "platform/elements/Element.h"
#include "platform/purchases/StoreConfirmSheet.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale {

SandboxStore::SandboxStore(const ContentFiles& content, const std::filesystem::path& dataFolder,
                           GameLoop& loop, SceneManager& scenes)
    : content_(content),
      loop_(loop),
      scenes_(scenes),
      ledger_(dataFolder / std::string(StoreLedger::FILE_NAME)) {
    frameCallback_ = loop_.onFrame([this] { frame(); });
}

SandboxStore::~SandboxStore() {
    loop_.remove(frameCallback_);
    if (StoreConfirmSheet* sheet = openSheet(); sheet != nullptr) {
        sheet->forget();
        sheet->element().destroy();
    }
}

void SandboxStore::initialize() {
    initialized_ = false;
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

StoreProduct SandboxStore::productOrName(std::string_view name) const {
    if (std::optional<StoreProduct> found = product(name)) {
        return *found;
    }
    StoreProduct bare;
    bare.name = std::string(name);
    return bare;
}

void SandboxStore::purchase(std::string_view name) {
    const StoreCatalogue::Entry* entry = initialized_ ? catalogue_.find(name) : nullptr;
    if (entry == nullptr) {
        failLater(name);
        return;
    }
    requests_.push_back(entry->product);
}

void SandboxStore::failLater(std::string_view name) {
    failures_.push_back(productOrName(name));
}

bool SandboxStore::isProductOwned(std::string_view name) {
    return initialized_ && ledger_.removeOwned(name);
}

void SandboxStore::redeemPromoCode(std::string_view code) {
    const std::string quoted = "'" + std::string(code) + "'";
    if (!initialized_) {
        throw GameError("The sandbox store is not initialised: promo code " + quoted +
                        " not redeemed");
    }
    const StoreCatalogue::Entry* entry = catalogue_.find(code);
    if (entry == nullptr || entry->kind != StoreCatalogue::Kind::PromoCode) {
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
                        ledger_.file().string());
    }
    ledger_.addRedeemed(code);
    ledger_.addOwned(code);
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
        // a sheet going, where nobody could take the fault, so it is kept for reading.
        lastFault_ = fault.what();
        failures_.push_back(std::move(answeredProduct));
    }
}

void SandboxStore::frame() {
    // Failures first: they answer requests made before any sheet was answered.
    std::deque<StoreProduct> failures = std::move(failures_);
    failures_.clear();
    for (const StoreProduct& failed : failures) {
        raiseFailed(failed);
    }
    if (initialized_) {
        handOverOwned();
    }
    openNextSheet();
}

void SandboxStore::handOverOwned() {
    if (completedListenerCount() == 0) {
        return;
    }
    // A copy: a handler may buy again, redeem or ask about ownership.
    const std::vector<std::string> owned = ledger_.owned();
    for (const std::string& name : owned) {
        if (!ledger_.owns(name) || completedListenerCount() == 0) {
            continue;
        }
        std::exception_ptr failure;
        try {
            raiseCompleted(productOrName(name));
        } catch (...) {
            failure = std::current_exception();
        }
        // The handlers had it, even one that failed: it is not given again.
        ledger_.removeOwned(name);
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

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
            sheet_.reset(created);
            sheet->show(requests_.front(), [this](bool confirmed) { answered(confirmed); });
        } catch (...) {
            sheet_.reset();
            if (created != nullptr) {
                if (StoreConfirmSheet* sheet = created->get<StoreConfirmSheet>()) {
                    sheet->forget();
                }
                created->destroy();
            }
            failures_.push_back(std::move(requests_.front()));
            requests_.pop_front();
            throw;
        }
    }
}

}  // namespace inkvale
