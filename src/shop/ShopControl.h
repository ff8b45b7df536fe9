#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Promotion.h"
#include "catalogue/Settings.h"
#include "platform/HookBinding.h"
#include "platform/scenes/Behaviour.h"
#include "shop/GameItems.h"
#include "shop/ShopPanel.h"

namespace inkvale {

class Element;
class PageControl;

// The shop screen (layout type "ShopControl", on the canvas "Shop" of "ShopScene"), laid
// over the paused main screen. It builds three pages when the screen opens: rewarded
// advertising, ad removal, the bundle and the ink upgrades ("AdControl"/"AdPanel"); ink,
// bookmarks, eyes and their gold variants ("InkControl"/"InkPanel"); and the store's essence
// packs ("MoneyControl"/"MoneyPanel"). Upgrade prices come from the player's current level;
// each good's effect goes through GameControl and the preferences; the essence balance
// ("ShopMoneyText") and the two upgrade bars ("BottleProgress", "TimeProgress") follow it.
//
// The page the shop opens at and the tutorial hook are process-wide; the controller of the
// open shop is reached through the static operations while its scene is loaded.
class ShopControl final : public Behaviour {
public:
    static constexpr std::string_view TYPE = "ShopControl";

    static constexpr std::int32_t COST_3_INKS = Settings::COST_3_INKS;
    static constexpr std::int32_t COST_6_INKS = 120;
    static constexpr std::int32_t COST_2_BOOKMARKS = Settings::COST_2_BOOKMARKS;
    static constexpr std::int32_t COST_3_EYES = Settings::COST_3_EYES;
    static constexpr std::int32_t AD_BLOCK_COST = 1000;
    static constexpr std::int32_t MEGA_BUNDLE_COST = 2300;
    static constexpr std::int32_t GOLD_EYE_COST = 5000;
    static constexpr std::int32_t GOLD_BOOKMARK_COST = 4000;
    static constexpr std::int32_t GOLD_INK_COST = 2500;
    static constexpr std::int32_t TIME_CUT_STEP_SECONDS = 60;
    static constexpr std::int32_t REWARDED_AD_ESSENCE = 10;

    static constexpr std::int32_t AD_PAGE = 1;
    static constexpr std::int32_t INK_PAGE = 2;
    static constexpr std::int32_t MONEY_PAGE = 3;

    static constexpr std::string_view SHOP = "Shop";
    static constexpr std::string_view AD_CONTROL = "AdControl";
    static constexpr std::string_view AD_PANEL = "AdPanel";
    static constexpr std::string_view INK_CONTROL = "InkControl";
    static constexpr std::string_view INK_PANEL = "InkPanel";
    static constexpr std::string_view MONEY_CONTROL = "MoneyControl";
    static constexpr std::string_view MONEY_PANEL = "MoneyPanel";
    static constexpr std::string_view TIME_PROGRESS = "TimeProgress";
    static constexpr std::string_view BOTTLE_PROGRESS = "BottleProgress";
    static constexpr std::string_view BUTTON_BACK = "ButtonBack";
    static constexpr std::string_view SHOP_MONEY_TEXT = "ShopMoneyText";
    static constexpr std::string_view GAME_ITEM_SPRITE = "Images/Interface/Shop/button_buy_yellow";
    static constexpr std::string_view PURCHASE_SPRITE = "Images/Interface/Shop/button_buy_green";
    // A row's height as a share of the shop's height.
    static constexpr float ITEM_HEIGHT_SHARE = 0.119925F;

    static constexpr std::string_view GAME_ITEM_BUY_CONTEXT = "GameItemBuy";
    static constexpr std::string_view MEGA_BUNDLE_CONTEXT = "MegaBundleBought";
    static constexpr std::array<std::string_view, 6> SELLING_IN_THE_SHOP_PRODUCT_IDS{
        "money1", "money2", "money3", "money4", "money5", "money6"};

    // The shop tutorial sits in a folder above this one: app/ binds it, and the shop starts
    // it the first time the player comes in (NEED_SHOP_LEARNING). With none bound the player
    // just shops.
    struct ShopLearning {
        std::function<void()> startLearning;
    };
    using ShopLearningBinding = HookBinding<ShopLearning>;

    // The opening, in order: the open event and the main camera off; the dialogs and toasts
    // of the shop scene; the bars and the balance; the three pages; the tutorial for a new
    // player; the start page; an ad-network promotion at ShopOpen.
    void start() override;
    void onDestroy() override;

    // The page the next opening shows (3, the essence packs, at start).
    static void setStartPageIdx(std::int32_t page);
    [[nodiscard]] static std::int32_t startPageIdx();

    // The controller of the open shop, or null.
    [[nodiscard]] static ShopControl* instance();

    // --- What the items and the tutorial ask of the open shop (nothing when none is open) --
    // Selects page 3, 2 or 1 as a tap on its tab would; other numbers do nothing.
    static void openPage(std::int32_t idx);
    // "ShopMoneyText" shows "x " + essence.
    static void updateMoneyText();
    // 1: the bottle bar's toast; 2: the refill time's.
    static void showMessageClick(std::int32_t idx);
    // Closes the shop and resumes the main screen.
    static void buttonBackClicked();

    // "₽" for RUB and BYN, "$", "€", "zł", "₴"; any other code unchanged.
    [[nodiscard]] static std::string getCurrency(std::string_view isoCode);
    // The part before "шт" when the title has it, else the title without the store's
    // "(Inkvale - Текстовые Квесты)".
    [[nodiscard]] static std::string getProductTitle(std::string_view title);

    // The upgrade prices at the current running settings.
    [[nodiscard]] static std::int32_t timeCutPrice();
    [[nodiscard]] static std::int32_t bottleSizePrice();
    // The bars' fills, 0 to 1.
    [[nodiscard]] static float bottleProgress();
    [[nodiscard]] static float timeProgress();

    // --- Conditions (each takes the item's step value) --------------------------------
    [[nodiscard]] static bool addBlocked(std::int32_t value);
    [[nodiscard]] static bool isOwnGoldInk(std::int32_t value);
    [[nodiscard]] static bool isOwnGoldBookmark(std::int32_t value);
    [[nodiscard]] static bool isOwnGoldEye(std::int32_t value);
    [[nodiscard]] static bool canAddToInkMax(std::int32_t value);
    [[nodiscard]] static bool canCutTimeOn(std::int32_t value);
    [[nodiscard]] static bool bundleCheck(std::int32_t value);

    // --- The buy actions (step value, transaction id) ---------------------------------
    void inkBought(std::int32_t value, const std::string& transactionId);
    void buyGoldenInk(std::int32_t value, const std::string& transactionId);
    void eyesBought(std::int32_t value, const std::string& transactionId);
    void goldEyeBought(std::int32_t value, const std::string& transactionId);
    void bookmarksBought(std::int32_t value, const std::string& transactionId);
    void goldBookmarkBought(std::int32_t value, const std::string& transactionId);
    void timeCutBought(std::int32_t value, const std::string& transactionId);
    void bottleExpandBought(std::int32_t value, const std::string& transactionId);
    void megaBundleBought(std::int32_t value, const std::string& transactionId);
    void adBlockBought(std::int32_t value, const std::string& transactionId);
    void adWatch(std::int32_t value, const std::string& transactionId);

    // --- The pages (rebuilt on each opening and when an upgrade changes the offer) -------
    void buildAdPage();
    void buildInkPage();
    void buildMoneyPage();
    // Gives the running promotions to the essence packs.
    void applyPromotions(const std::optional<std::vector<Promotion>>& promotions);

    [[nodiscard]] ShopPanel<std::int32_t>* adPanel() const { return adPanel_.get(); }
    [[nodiscard]] ShopPanel<std::int32_t>* inkPanel() const { return inkPanel_.get(); }
    [[nodiscard]] ShopPanel<float>* purchasesPanel() const { return purchasesPanel_.get(); }
    [[nodiscard]] float itemHeight() const { return itemHeight_; }

private:
    using Action = void (ShopControl::*)(std::int32_t, const std::string&);
    // One good of a page, in the order of the page's table.
    struct GoodRow {
        GameItems good;
        std::string_view title;
        std::string_view subtitle;
        std::string_view question;
        std::int32_t cost;
        std::int32_t step;
        Action action;
        bool (*checking)(std::int32_t);
    };
    void addGood(ShopPanel<std::int32_t>& panel, const GoodRow& row);
    void updateProgressBars();
    void askForPromotions();
    [[nodiscard]] Element& require(std::string_view name) const;
    template <class T>
    ShopPanel<T>& preparePanel(std::unique_ptr<ShopPanel<T>>& panel, std::string_view listName);

    std::unique_ptr<ShopPanel<std::int32_t>> adPanel_;
    std::unique_ptr<ShopPanel<std::int32_t>> inkPanel_;
    std::unique_ptr<ShopPanel<float>> purchasesPanel_;
    float itemHeight_ = 0.0F;
};

}  // namespace inkvale
