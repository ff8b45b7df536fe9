#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "extras/TipObject.h"

namespace inkvale {

class TipsPanel;

// The shop tutorial: the first time the player opens the shop (the shop starts it through
// its ShopLearningBinding, having cleared NEED_SHOP_LEARNING), a welcome gift of essence and
// nine tips on the shared tip panel, every one advanced with the next button; the fourth
// switches to the goods tab and the fifth buys six inks with the gift. The inks are bought
// once per run of the tutorial, also when the player skips it.
//
// One tutorial at a time, for the current Process; the panel lives in the shop's canvas, so
// closing the shop takes it away and the tutorial's operations then do nothing more.
class PlayerShopLearning {
public:
    static constexpr std::string_view TYPE = "shop";
    static constexpr std::string_view CANVAS = "Shop";
    static constexpr std::string_view CONTEXT = "ShopLearning";
    static constexpr std::string_view INKS_BOUGHT = "Поздравляем с покупкой чернил!";
    static constexpr std::string_view LAST_TIP_LABEL = "Закончить обучение!";
    static constexpr std::string_view NEXT_TIP = "ButtonNextTip";
    static constexpr std::string_view INK_PAGE = "InkControl";
    static constexpr std::string_view INK_TAB = "Tab";
    static constexpr std::int32_t INKS = 6;
    // The tip whose next button buys the inks.
    static constexpr std::size_t BUY_TIP = 4;

    // The tutorial of the open shop, or null.
    [[nodiscard]] static PlayerShopLearning* instance();

    // Reports its beginning, builds the panel over "Shop" and the tips, gives the gift
    // "За первый вход в магазин!" (150 essence, free), shows the balance and tip 0. A shop
    // without its canvas or a panel that cannot be built is logged and nothing starts.
    static void startLearning();

    // Once per run: 120 essence for six inks (above the bottle if need be), the balance
    // shown and "Поздравляем с покупкой чернил!".
    void buyInks();
    // LEARNING_PASSED, the inks bought (unless they were), the panel gone; no completion.
    void skipLearning();
    // Tip `index`, or past the last one the end: the panel gone and the completion reported.
    // A tip that cannot be shown is logged ("Problem in showing tip N. ...") and the next
    // one follows.
    void showTip(std::size_t index);

    [[nodiscard]] bool inksBought() const { return inksBought_; }
    [[nodiscard]] std::size_t tipsCount() const { return tips_.size(); }
    [[nodiscard]] bool isRunning() const;

    // Made by startLearning; a tutorial made otherwise has no panel and does nothing.
    PlayerShopLearning();
    PlayerShopLearning(const PlayerShopLearning&) = delete;
    PlayerShopLearning& operator=(const PlayerShopLearning&) = delete;
    ~PlayerShopLearning();

private:
    void buildTips();
    void stop();

    std::vector<TipObject> tips_;
    std::unique_ptr<TipsPanel> learnPanel_;
    bool inksBought_ = false;
};

}  // namespace inkvale
