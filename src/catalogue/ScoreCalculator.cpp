#include "ScoreCalculator.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameError.h"

namespace inkvale {

namespace {

[[noreturn]] void notBuilt(std::string_view what) {
    throw GameError(std::string(what) + " is not built yet");
}

}  // namespace

std::int32_t ScoreCalculator::getMaxScore(std::int32_t /*difficulty*/) {
    notBuilt("ScoreCalculator::getMaxScore");
}

std::int32_t ScoreCalculator::getScore(std::int32_t /*attempts*/, std::int32_t /*difficulty*/) {
    notBuilt("ScoreCalculator::getScore");
}

}  // namespace inkvale
