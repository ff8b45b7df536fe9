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

Quest::~Quest() = default;

std::int32_t Quest::getPassScore() const {
    notBuilt("Quest::getPassScore");
}

std::int32_t Quest::getFoundEndsScore() const {
    notBuilt("Quest::getFoundEndsScore");
}

std::int32_t Quest::getQuestScore() const {
    notBuilt("Quest::getQuestScore");
}

void Quest::load(Element& /*parent*/, float /*height*/, bool /*prevPassed*/) {
    notBuilt("Quest::load");
}

void Quest::dispose() {
    notBuilt("Quest::dispose");
}

void Quest::setScore(std::int32_t /*score*/) {
    notBuilt("Quest::setScore");
}

void Quest::unlock() {
    notBuilt("Quest::unlock");
}

void Quest::updateQuestColor() {
    notBuilt("Quest::updateQuestColor");
}

void Quest::updateExistingSaveImageState() {
    notBuilt("Quest::updateExistingSaveImageState");
}

void Quest::setPaymentLockPanel() {
    notBuilt("Quest::setPaymentLockPanel");
}

void Quest::updateQuestStats(float /*height*/) {
    notBuilt("Quest::updateQuestStats");
}

void Quest::toggleStats() {
    notBuilt("Quest::toggleStats");
}

bool Quest::isStatsOpen() const {
    notBuilt("Quest::isStatsOpen");
}

void Quest::showScoreInfo() const {
    notBuilt("Quest::showScoreInfo");
}

void Quest::showItems() const {
    notBuilt("Quest::showItems");
}

void Quest::bindStatsButton() {
    notBuilt("Quest::bindStatsButton");
}

}  // namespace inkvale
