#pragma once

#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ElementRef.h"
#include "platform/loop/GameLoop.h"
#include "platform/purchases/PurchaseService.h"
#include "platform/purchases/StoreCatalogue.h"
#include "platform/purchases/StoreLedger.h"
#include "platform/purchases/StoreNotices.h"

namespace inkvale {

class ContentFiles;
class DataFolder;
class SceneManager;
class StoreConfirmSheet;

// The in-app purchase service of the desktop game: a sandbox store that charges nothing.
// Its catalogue is "store/catalogue.json" of the content; a purchase shows the store's own
// sheet ("Тестовая покупка", template "Prefabs/Store/ConfirmSheet") over the topmost
// loaded scene, and the player's answer becomes the purchase's one event: "Купить"
// completed, "Отмена" (or the back key) failed. Sheets are shown one at a time, in the
// order of the requests.
//
// Everything is a consumable. A confirmed purchase or a redeemed promo code is first
// written to the ledger in the data folder as owned (the charge), then handed over to the
// game, once: as a completed event on the next frame on which somebody listens, or as the
// answer "owned" when the game asks about it first. Handing over removes it from the
// ledger, and that removal is written before the game is given the purchase. So a purchase
// made while nobody listened, or one the run ended on before the game got it, reaches the
// game in a later run, and none is given twice.
//
// A write that fails (a full disk, a folder that takes no writes, a damaged file the ledger
// will not write over) never leaves the store: a purchase whose charge is not written fails,
// a code whose use is not written is not taken, and a purchase whose hand-over is not written
// stays owned and is not given. Hand-overs then wait until a charge is written again, or
// HAND_OVER_RETRY_SECONDS have passed (so a full disk is not tried at every frame; a ledger
// that refuses every write this run is not tried again), or the next run. The player is told, in a
// toast (the bound ToastPresenter), what did not happen and why (StoreNotices): at each refused
// purchase or code, and once for hand-overs held back until one goes through again. Each failure is
// logged.
//
// Events are raised from the loop's frames, never from inside a call of the game.
class SandboxStore final : public PurchaseService {
public:
    static constexpr std::string_view SHEET_TEMPLATE = "Prefabs/Store/ConfirmSheet";
    // Frame-time seconds between tries of a hand-over that could not be written.
    static constexpr double HAND_OVER_RETRY_SECONDS = 30.0;

    // `content`, `dataFolder` (where the ledger lives), `loop` and `scenes` are observed and
    // must outlive the store. Nothing is read before initialize().
    SandboxStore(const ContentFiles& content, DataFolder& dataFolder, GameLoop& loop,
                 SceneManager& scenes);
    ~SandboxStore() override;
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    // Reads the catalogue and the ledger. GameError naming the file and the fault; the store
    // then stays uninitialised, and a purchase asked of it fails with the player told.
    void initialize() override;
    [[nodiscard]] bool isInitialized() const override { return initialized_; }
    [[nodiscard]] std::vector<StoreProduct> allProducts() const override;
    [[nodiscard]] std::optional<StoreProduct> product(std::string_view name) const override;

    // A product the catalogue lacks, a store not initialised, or no scene to show the sheet
    // over fails on the next frame.
    void purchase(std::string_view name) override;
    // True for a purchase the ledger still holds and whose hand-over was written: that
    // purchase is handed over by this answer. False, with the player told, when the
    // hand-over cannot be written.
    [[nodiscard]] bool isProductOwned(std::string_view name) override;
    // Only catalogue products of kind "promo", each once per data folder. GameError naming
    // the code when it is not taken, a use that cannot be written included (the player is
    // then told why).
    void redeemPromoCode(std::string_view code) override;

    // --- The sheet, for the automation script and tests --------------------------------
    [[nodiscard]] bool hasOpenSheet() const;
    // Answer the sheet shown as the player would. GameError when none is shown.
    void confirmOpenPurchase();
    void cancelOpenPurchase();

    [[nodiscard]] const StoreCatalogue& catalogue() const { return catalogue_; }
    // Why the last confirmed purchase could not be charged (the ledger not written); empty
    // while none failed so.
    [[nodiscard]] const std::string& lastFault() const { return lastFault_; }
    [[nodiscard]] const StoreLedger& ledger() const { return ledger_; }
    // Whether hand-overs wait because the last one could not be written.
    [[nodiscard]] bool handOversHeld() const { return handOversHeld_; }

private:
    void frame();
    void handOverOwned();
    void openNextSheet();
    void answered(bool confirmed);
    void failLater(std::string_view name);
    // Written down; hand-overs held back by a failed write may go again.
    void wrote();
    void holdHandOvers(std::string_view product, const std::exception& failure);
    [[nodiscard]] StoreNotices::Reason reasonOf(const std::exception& failure) const;
    static void tell(const std::string& text);
    [[nodiscard]] StoreProduct productOrName(std::string_view name) const;
    [[nodiscard]] StoreConfirmSheet* openSheet() const;
    [[nodiscard]] Element* topCanvas() const;

    const ContentFiles& content_;
    GameLoop& loop_;
    SceneManager& scenes_;
    StoreCatalogue catalogue_;
    StoreLedger ledger_;
    // Purchases waiting for their sheet; the front one's sheet is shown when `sheet_` holds
    // it.
    std::deque<StoreProduct> requests_;
    std::deque<StoreProduct> failures_;
    ElementRef sheet_;
    std::string lastFault_;
    bool handOversHeld_ = false;
    // The loop's time when hand-overs were held back.
    double heldSince_ = 0.0;
    // The player has been told of held hand-overs since the last one went through.
    bool toldHeld_ = false;
    GameLoop::CallbackId frameCallback_ = 0;
    bool initialized_ = false;
};

}  // namespace inkvale
