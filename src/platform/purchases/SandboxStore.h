#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ElementRef.h"
#include "platform/loop/GameLoop.h"
#include "platform/purchases/PurchaseService.h"
#include "platform/purchases/StoreCatalogue.h"
#include "platform/purchases/StoreLedger.h"

namespace inkvale {

class ContentFiles;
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
// ledger. So a purchase made while nobody listened, or one the run ended on before the
// game got it, reaches the game in a later run, and none is given twice.
//
// Events are raised from the loop's frames, never from inside a call of the game.
class SandboxStore final : public PurchaseService {
public:
    static constexpr std::string_view SHEET_TEMPLATE = "Prefabs/Store/ConfirmSheet";

    // `content`, `loop` and `scenes` are observed and must outlive the store. Nothing is
    // read before initialize().
    SandboxStore(const ContentFiles& content, const std::filesystem::path& dataFolder,
                 GameLoop& loop, SceneManager& scenes);
    ~SandboxStore() override;
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    // Reads the catalogue and the ledger. GameError naming the file and the fault.
    void initialize() override;
    [[nodiscard]] bool isInitialized() const override { return initialized_; }
    [[nodiscard]] std::vector<StoreProduct> allProducts() const override;
    [[nodiscard]] std::optional<StoreProduct> product(std::string_view name) const override;

    // A product the catalogue lacks, a store not initialised, or no scene to show the sheet
    // over fails on the next frame.
    void purchase(std::string_view name) override;
    // True for a purchase the ledger still holds; that purchase is handed over by this
    // answer and leaves the ledger.
    [[nodiscard]] bool isProductOwned(std::string_view name) override;
    // Only catalogue products of kind "promo", each once per data folder.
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

private:
    void frame();
    void handOverOwned();
    void openNextSheet();
    void answered(bool confirmed);
    void failLater(std::string_view name);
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
    GameLoop::CallbackId frameCallback_ = 0;
    bool initialized_ = false;
};

}  // namespace inkvale
