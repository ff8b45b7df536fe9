#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PurchaseGame.h"
#include "catalogue/InterfaceControl.h"
#include "platform/Binding.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/http/HttpFramePump.h"
#include "platform/purchases/PurchaseService.h"
#include "platform/purchases/ScriptedPurchaseService.h"
#include "platform/purchases/StoreProduct.h"
#include "platform/scenes/BehaviourRegistry.h"
#include "server/PromotionClient.h"
#include "shop/EMPurchaser.h"
#include "shop/ShopControl.h"
#include "ui/SceneControl.h"

namespace inkvale::test {

// The shop on the shipped layouts over the paused main scene, as the player opens it: the
// purchase run of PurchaseGame (the harness registers the shop's behaviours), a scripted store
// selling the six packs in rubles, the promotions client over the fake HTTP client (answering
// nothing until a test scripts it), and the main screen's shop start page bound as app/ binds it.
class ShopGame {
public:
    static constexpr const char* PROMOTIONS_URL = "http://127.0.0.1:8000/android/api/v1/promotion";
    static constexpr std::string_view AD_PANEL = "Shop/Pages/AdControl/Panel/Viewport/AdPanel";
    static constexpr std::string_view INK_PANEL = "Shop/Pages/InkControl/Panel/Viewport/InkPanel";
    static constexpr std::string_view MONEY_PANEL =
        "Shop/Pages/MoneyControl/Panel/Viewport/MoneyPanel";
    static constexpr std::string_view DIALOG_YES =
        "Shop/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes";

    ShopGame() {
        const std::vector<std::pair<std::string, double>> packs{
            {"money1", 79.0},  {"money2", 199.0},  {"money3", 349.0},
            {"money4", 699.0}, {"money5", 1290.0}, {"money6", 2290.0}};
        for (const auto& [name, price] : packs) {
            store.addProduct(StoreProduct{name,
                                          "Эссенция " + name + " (Inkvale - Текстовые Квесты)",
                                          "Пакет " + name, "RUB", price});
        }
        store.addProduct(StoreProduct{"code_award_1", "Подарок", "Промокод", "RUB", 0.0});
        store.setInitialized(true);
        EMPurchaser::subscribe();
    }

    // Opens the shop from the main screen at the page, and lets it start.
    void open(std::int32_t page) {
        InterfaceControl::openShop(page);
        run.game.frames(3);
    }
    void close() {
        ShopControl::buttonBackClicked();
        run.game.frames(2);
    }

    // The shown rows of a list: title and button text, in screen order.
    struct Row {
        std::string title;
        std::string subtitle;
        std::string price;
        bool operator==(const Row&) const = default;
    };
    [[nodiscard]] std::vector<Row> rows(std::string_view list) const {
        std::vector<Row> shown;
        const Element& panel = run.game.host().require(list, true);
        panel.forEachChild([&shown](const Element& row) {
            if (row.isDestroyed()) {
                return;
            }
            shown.push_back(Row{label(row, "MainText"), label(row, "SecondaryText"),
                                label(row, "BuyButton/Text")});
        });
        return shown;
    }
    // The shown row with that title, or null.
    [[nodiscard]] Element* row(std::string_view list, std::string_view title) const {
        Element* found = nullptr;
        run.game.host().require(list, true).forEachChild([&](Element& each) {
            if (found == nullptr && !each.isDestroyed() && label(each, "MainText") == title) {
                found = &each;
            }
        });
        return found;
    }
    // A tap on the row, then "Да" in the shop's dialog.
    void buy(std::string_view title) {
        run.game.tapText(title);
        run.game.frames(1);
        run.game.tap(DIALOG_YES);
        run.game.frames(1);
    }

    // The promotions the backend answers with, and a player old enough to be asked.
    void servePromotions(const std::string& body) {
        run.http.answer(PROMOTIONS_URL, 200, body);
        PrefsControl::savePlayerPref(PrefsEnum::ADS_COUNTER, Settings::running().SHOW_AD_AFTER);
    }

    [[nodiscard]] static std::string label(const Element& root, std::string_view path) {
        const Element* part = root.findPath(path);
        const Text* text = part != nullptr ? part->get<Text>() : nullptr;
        return text != nullptr ? text->text : "<no " + std::string(path) + ">";
    }

    PurchaseGame run;
    ScriptedPurchaseService store;
    Binding<PurchaseService> storeBinding{store};
    HttpFramePump pump{run.game.host().loop(), run.http};
    PromotionClient promotions{run.http, PROMOTIONS_URL, run.game.host().loop()};
    Binding<PromotionClient> promotionsBinding{promotions};
    InterfaceControl::ShopStartPageBinding startPageBinding{
        [](std::int32_t page) { ShopControl::setStartPageIdx(page); }};
};

}  // namespace inkvale::test
