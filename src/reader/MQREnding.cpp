// MQR: the single answer of an end step. A success ends the run; a failing ending may go
// back to the last fork point for essence, for a rewarded video or through a purchase
// promotion, and essence bought while that offer is open brings the offer back.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "MQR.h"
#include "ReaderTexts.h"
#include "catalogue/GameControl.h"
#include "catalogue/PlacementEnum.h"
#include "catalogue/Quest.h"
#include "catalogue/Settings.h"
#include "catalogue/ValueTypeEnum.h"
#include "platform/GameError.h"
#include "platform/log/SimpleLogger.h"
#include "shop/AdsControl.h"
#include "ui/HelpingUtil.h"
#include "ui/MessageControl.h"

namespace inkvale {

void MQR::showContinueQuestOffer(bool success) {
    if (success) {
        endQuest(QuestEndState::PASSED);
        return;
    }
    if (!forkPoint_) {
        endQuest(QuestEndState::FAILED);
        return;
    }
    const std::int32_t cost = continuationCost();
    // The offer's answers may come after this screen is gone (an ad over a closed reader).
    const std::weak_ptr<const int> life = lifeToken();
    auto whileAlive = [this, life](auto action) {
        return [this, life, action] {
            if (!life.expired() && !isBehaviourDestroyed()) {
                action(*this);
            }
        };
    };
    auto endFailed = whileAlive([](MQR& reader) { reader.endQuest(QuestEndState::FAILED); });
    if (GameControl::getValue(ValueTypeEnum::MONEY) >= cost) {
        MessageControl::showDialog(ReaderTexts::OFFER_TITLE, offerEssenceText(cost),
                                   ReaderTexts::OFFER_ESSENCE_YES, ReaderTexts::OFFER_NO,
                                   whileAlive([cost](MQR& reader) {
                                       reader.loadForkPointWithPrice(cost, reader.forkPoint_);
                                   }),
                                   endFailed, DialogBoxImageEnum::MONEY, MessageAlignment::CENTER);
        return;
    }
    if (cost > Settings::AD_COST_LIMIT || !AdsControl::isRewardedAdReady()) {
        if (AdsControl::isTimeForShowPromo(PlacementEnum::NotEnoughMoneyOnFork)) {
            // A promotion that finishes or is skipped leaves the end step on screen; its
            // answer offers again.
            AdsControl::showPartnerIapPromo(PlacementEnum::NotEnoughMoneyOnFork, endFailed);
        } else {
            endQuest(QuestEndState::FAILED);
        }
        return;
    }
    auto watched =
        whileAlive([](MQR& reader) { reader.loadForkPointWithPrice(0, reader.forkPoint_); });
    auto adFailed = whileAlive([endFailed](MQR&) {
        MessageControl::showMessageBox(ReaderTexts::AD_FAILED_TITLE, ReaderTexts::AD_FAILED_TEXT,
                                       endFailed);
    });
    MessageControl::showDialog(
        ReaderTexts::OFFER_TITLE, ReaderTexts::OFFER_AD_TEXT, ReaderTexts::OFFER_AD_YES,
        ReaderTexts::OFFER_NO,
        [adFailed, watched] { AdsControl::showRewardedAds(adFailed, watched, true); }, endFailed,
        DialogBoxImageEnum::TIME, MessageAlignment::CENTER);
}

std::int32_t MQR::continuationCost() const {
    constexpr std::int32_t PASSED_QUEST_COST = 2;
    try {
        const Quest* quest = GameControl::getQuestByName(questName_);
        if (quest == nullptr) {
            throw GameError("The quest " + questName_ + " is not in the catalogue");
        }
        if (quest->getIsPassed() || !forkPoint_) {
            return PASSED_QUEST_COST;
        }
        const auto steps = static_cast<std::int32_t>(forkPoint_->passedStepIds().size());
        return std::min(steps, Settings::LOAD_LAST_FORK_COST_LIMIT);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during determining cost", failure);
        return PASSED_QUEST_COST;
    }
}

std::string MQR::offerEssenceText(std::int32_t cost) {
    return std::string(ReaderTexts::OFFER_ESSENCE_TEXT_BEFORE_COST) + std::to_string(cost) +
           std::string(ReaderTexts::OFFER_ESSENCE_TEXT_AFTER_COST) +
           HelpingUtil::getCorrectPostfix(cost, ReaderTexts::ESSENCE_ENDING_ONE,
                                          ReaderTexts::ESSENCE_ENDING_TWO_TO_FOUR,
                                          ReaderTexts::ESSENCE_ENDING_REST) +
           std::string(ReaderTexts::OFFER_ESSENCE_TEXT_END);
}

void MQR::callbackOnCompletePurchase(std::int32_t amount) {
    GameControl::addMoney(amount, true, PURCHASE_CONTEXT, questName_, std::nullopt);
    showContinueQuestOffer(false);
}

}  // namespace inkvale
