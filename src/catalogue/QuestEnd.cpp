#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Quest.h"
#include "platform/GameError.h"

namespace inkvale {

namespace {

[[noreturn]] void notBuilt(std::string_view what) {
    throw GameError(std::string(what) + " is not built yet");
}

}  // namespace

void Quest::questEndCallback(const QuestDataControl::Parameters& /*parameters*/,
                             const std::vector<ChangedItemObj>& /*resultItems*/,
                             const std::vector<ItemObj>& /*itemDescriptions*/,
                             const std::vector<std::int32_t>& /*passedSteps*/) {
    notBuilt("Quest::questEndCallback");
}

void Quest::generateNewItemText(const std::vector<ItemObj>& /*itemDescriptions*/) {
    notBuilt("Quest::generateNewItemText");
}

void Quest::actionOnPastFirstTime(const std::vector<std::int32_t>& /*passedSteps*/) {
    notBuilt("Quest::actionOnPastFirstTime");
}

void Quest::tryToAddSuccessfulEnd(const std::vector<std::int32_t>& /*passedSteps*/) {
    notBuilt("Quest::tryToAddSuccessfulEnd");
}

void Quest::actionOnErrorWhenNotPassed(const std::vector<std::int32_t>& /*passedSteps*/) {
    notBuilt("Quest::actionOnErrorWhenNotPassed");
}

void Quest::actionOnErrorWhenPassed(const std::vector<std::int32_t>& /*passedSteps*/) {
    notBuilt("Quest::actionOnErrorWhenPassed");
}

void Quest::actionOnCloseScoreMessage() {
    notBuilt("Quest::actionOnCloseScoreMessage");
}

void Quest::afterQuestBeenPassed(int /*rating*/) {
    notBuilt("Quest::afterQuestBeenPassed");
}

void Quest::sendRateEvent(int /*rating*/) {
    notBuilt("Quest::sendRateEvent");
}

void Quest::giveQuestPassAward() {
    notBuilt("Quest::giveQuestPassAward");
}

void Quest::showContinuationMessageIfExists() {
    notBuilt("Quest::showContinuationMessageIfExists");
}

}  // namespace inkvale
