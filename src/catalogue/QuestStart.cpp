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

void Quest::verifyMessage() {
    notBuilt("Quest::verifyMessage");
}

void Quest::showStartQuestMessageByInk() {
    notBuilt("Quest::showStartQuestMessageByInk");
}

void Quest::showNormalQuestStartOffer() {
    notBuilt("Quest::showNormalQuestStartOffer");
}

void Quest::showStartPassedQuestOffer() {
    notBuilt("Quest::showStartPassedQuestOffer");
}

void Quest::startQuest() {
    notBuilt("Quest::startQuest");
}

void Quest::loadQuest(bool /*blockAd*/, bool /*fromBookmark*/, bool /*useInkForStart*/) {
    notBuilt("Quest::loadQuest");
}

void Quest::openShop(std::int32_t /*page*/) {
    notBuilt("Quest::openShop");
}

void Quest::addInkShowAd() {
    notBuilt("Quest::addInkShowAd");
}

void Quest::buyQuest() {
    notBuilt("Quest::buyQuest");
}

}  // namespace inkvale
