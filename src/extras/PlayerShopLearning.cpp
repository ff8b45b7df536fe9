/*
 * Runs the shop tutorial: each run is a new PlayerShopLearning held in the process state, showing
 * its tips on a TipsPanel. startLearning prepares the panel and the tips, gives the first-entry
 * award and shows tip 0. From then on a tap on the next button clicks the tip, buys the inks if it
 * is the buying tip, clears the handlers and calls showTip with the next index. The purchase is
 * made at most once per run, at that tip or on a skip. Once the panel is no longer alive, showTip
 * does nothing.
 */
#include "extras/PlayerShopLearning.h"

#include <array>
#include <exception>
#include <string>
#include <utility>

#include "catalogue/AwardControl.h"
#include "catalogue/AwardOccasion.h"
#include "catalogue/GameControl.h"
#include "extras/TipsPanel.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/analytics/BeaconEventControl.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/TransactionId.h"
#include "platform/scenes/SceneManager.h"
#include "shop/ShopControl.h"
#include "ui/MessageControl.h"

namespace inkvale {

namespace {

struct ShopTip {
    std::string_view text;
    std::string_view highlighted;
    SmileEnum face;
};

// The tips in order; all advance with the next button. Tip 3 also presses the goods tab.
constexpr std::array<ShopTip, 9> TIPS{{
    {"Приветствуем Вас в нашем скромном магазине!", PlayerShopLearning::NEXT_TIP,
     SmileEnum::full_smile},
    {"Здесь можно покупать различные предметы, которые помогут получить максимальное "
     "удовольствие от игры!",
     PlayerShopLearning::NEXT_TIP, SmileEnum::smile_blink},
    {"Для покупок Вам нужна Эссенция - основа самой материи!", "ShopMoneyImage",
     SmileEnum::full_smile},
    {"Давайте попробуйем преобразовать её в чернила! Для этого зайдите на вкладку \"Предметы\"",
     PlayerShopLearning::NEXT_TIP, SmileEnum::bigEyes},
    {"Нажмите \"Далее\" и мы с Вами купим чернила! Они добавятся к тем, что у вас уже есть.",
     PlayerShopLearning::NEXT_TIP, SmileEnum::pokerFace},
    {"Поздравляем с первым приобретением! Вы можете посмотреть количество чернил в главном "
     "меню.",
     PlayerShopLearning::NEXT_TIP, SmileEnum::teethSmile},
    {"Чтобы посмотреть подробности покупки, просто кликните на предмет!",
     PlayerShopLearning::NEXT_TIP, SmileEnum::smile_blink},
    {"Рекомендуем Вам изучить магазин - это пригодится в игре!", PlayerShopLearning::NEXT_TIP,
     SmileEnum::smile},
    {"На этом обучение заканчивается, желаем приятной игры!", PlayerShopLearning::NEXT_TIP,
     SmileEnum::full_smile},
}};
// Counted from 0, so this is the fourth entry, whose text sends the player to the goods tab.
constexpr std::size_t TAB_TIP = 3;

struct LearningState {
    std::unique_ptr<PlayerShopLearning> learning;
};

LearningState& state() {
    return Process::current().state<LearningState>();
}

}  // namespace

PlayerShopLearning::PlayerShopLearning() = default;
PlayerShopLearning::~PlayerShopLearning() = default;

PlayerShopLearning* PlayerShopLearning::instance() {
    return state().learning.get();
}

// stop() destroys the panel but keeps the pointer, so a pointer that is set does not yet mean a
// running tutorial; isAlive tells the two apart.
bool PlayerShopLearning::isRunning() const {
    return learnPanel_ != nullptr && learnPanel_->isAlive();
}

void PlayerShopLearning::startLearning() {
    BeaconEventControl::tutorialBegin(TYPE)();
    // A new run replaces the one before (its panel went with its shop).
    state().learning = std::make_unique<PlayerShopLearning>();
    PlayerShopLearning& learning = *state().learning;
    try {
        Element* canvas = SceneManager::current().find(CANVAS);
        if (canvas == nullptr) {
            throw GameError("Shop tutorial: no canvas " + std::string(CANVAS) +
                            " in the open scenes");
        }
        // The callback holds no object and asks instance() at tap time, so it reaches the run that
        // is current then and does nothing when there is none.
        learning.learnPanel_ = TipsPanel::build(*canvas, [] {
            if (PlayerShopLearning* running = instance()) {
                running->skipLearning();
            }
        });
        learning.buildTips();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during starting the shop tutorial", failure);
        return;
    }
    // Given only once the panel and the tips are ready, so a start that failed above awards
    // nothing.
    AwardControl::awardPlayer(AwardOccasions::FIRST_SHOP_ENTRY);
    ShopControl::updateMoneyText();
    learning.showTip(0);
}

void PlayerShopLearning::buildTips() {
    tips_.clear();
    for (std::size_t index = 0; index < TIPS.size(); ++index) {
        const ShopTip& tip = TIPS.at(index);
        if (index == TAB_TIP) {
            // The tab is looked up while the list is built, so a missing one throws into
            // startLearning and the tutorial ends before its first tip.
            Element* page = SceneManager::current().find(INK_PAGE);
            Element* tab = page != nullptr ? page->findChild(INK_TAB) : nullptr;
            if (tab == nullptr) {
                throw GameError("Shop tutorial: no goods tab " + std::string(INK_PAGE) + "/" +
                                std::string(INK_TAB));
            }
            tips_.emplace_back(std::string(tip.text), *tab, std::string(tip.highlighted), 0.0F,
                               false, tip.face);
            continue;
        }
        tips_.emplace_back(std::string(tip.text), std::nullopt, std::string(tip.highlighted), 0.0F,
                           false, tip.face);
    }
}

void PlayerShopLearning::showTip(std::size_t index) {
    if (!isRunning()) {
        return;
    }
    if (index >= tips_.size()) {
        // The panel is taken down before the report, so it is gone even if the report throws.
        stop();
        BeaconEventControl::tutorialComplete(TYPE)();
        return;
    }
    try {
        const TipObject& tip = tips_.at(index);
        learnPanel_->present(tip, true);
        if (index + 1 == tips_.size()) {
            learnPanel_->setNextLabel(LAST_TIP_LABEL);
        }
        // Worked out now and captured by value, so the handler can still tell the buying tip after
        // the list has been cleared.
        const bool buys = tip.getText() == TIPS.at(BUY_TIP).text;
        learnPanel_->nextButton().addClickHandler([this, index, buys] {
            // The tip is read again: the list may have been cleared by a skip meanwhile.
            if (index < tips_.size()) {
                tips_.at(index).click();
            }
            if (buys) {
                buyInks();
            }
            // Checked again after the click and the purchase, since the panel may be gone by then.
            if (!isRunning()) {
                return;
            }
            // The tips share one next button, so this handler has to go before the next tip adds
            // its own; otherwise one tap would run both.
            learnPanel_->clearTapHandlers();
            showTip(index + 1);
        });
    } catch (const std::exception& failure) {
        SimpleLogger::Log("Problem in showing tip " + std::to_string(index) + ". " +
                          failure.what());
        // A failed tip is passed over. If the last of the 9 fails, index 8 leads to 9 and the
        // tutorial ends as completed.
        showTip(index + 1);
    }
}

void PlayerShopLearning::buyInks() {
    if (inksBought_) {
        return;
    }
    // The payment and the ink carry the same id, which ties the two together as one purchase.
    const std::string transactionId = transactionIdNow();
    GameControl::addMoney(-ShopControl::COST_6_INKS, true, CONTEXT, std::nullopt, transactionId,
                          true);
    ShopControl::updateMoneyText();
    MessageControl::showToastMessage(INKS_BOUGHT);
    GameControl::addInk(INKS, true, CONTEXT, std::nullopt, transactionId, AcquisitionType::Soft);
    inksBought_ = true;
}

void PlayerShopLearning::skipLearning() {
    PrefsControl::savePlayerPref(PrefsEnum::LEARNING_PASSED, true);
    // A skip before the buying tip still makes the purchase; after it, inksBought_ makes this call
    // do nothing.
    buyInks();
    stop();
}

void PlayerShopLearning::stop() {
    if (learnPanel_) {
        learnPanel_->destroy();
    }
    tips_.clear();
}

}  // namespace inkvale
