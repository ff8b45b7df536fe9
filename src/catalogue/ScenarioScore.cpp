/*
 * Keeps the scenario's score and the text that shows it in step: a recalculation rebuilds the
 * score from the quests, while a new ending or a passed quest adds to it and hands the same amount
 * to GameControl.
 */
#include <cstdint>

#include "Scenario.h"
#include "catalogue/GameControl.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/PromotionOffers.h"
#include "catalogue/ScoreCalculator.h"

namespace inkvale {

void Scenario::recalcScenarioScore() {
    std::int32_t sum = 0;
    for (const auto& quest : quests_) {
        sum += quest->getQuestScore();
    }
    score_ = sum;
    InterfaceControl::updateScenarioScoreText(score_);
}

void Scenario::newSuccessfulEndFound() {
    score_ += ScoreCalculator::SCORE_FOR_NEW_SUCCESS_END;
    GameControl::addScore(ScoreCalculator::SCORE_FOR_NEW_SUCCESS_END);
    InterfaceControl::updateScenarioScoreText(score_);
}

void Scenario::questPassed(std::int32_t id, std::int32_t score) {
    GameControl::addScore(score);
    score_ += score;
    InterfaceControl::updateScenarioScoreText(score_);
    for (const auto& next : quests_) {
        // The next quest is matched by id, not by position: passing quest 3 unlocks quest 4. The
        // return limits this to one unlock and one offer; after the last quest there is neither.
        if (next->getId() == id + 1) {
            next->unlock();
            PromotionOffers::consider(next->getPrice() > 0 ? PlacementEnum::QuestPassedAndNextPaid
                                                           : PlacementEnum::QuestPassed);
            return;
        }
    }
    // The last chapter: nothing opens after it.
}

}  // namespace inkvale
