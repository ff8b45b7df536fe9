#include "ScoreCalculator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/GameError.h"

namespace inkvale {

namespace {

// Attempts past the tenth cost nothing more: the score bottoms out at a tenth of the
// maximum.
constexpr std::int32_t ATTEMPTS_FLOOR = 10;

// Halves go to the even neighbour, whatever the process's rounding mode is.
std::int32_t roundHalfToEven(float value) {
    const float lower = std::floor(value);
    const float fraction = value - lower;
    auto result = static_cast<std::int32_t>(lower);
    if (fraction > 0.5F || (fraction == 0.5F && result % 2 != 0)) {
        ++result;
    }
    return result;
}

}  // namespace

std::int32_t ScoreCalculator::getMaxScore(std::int32_t difficulty) {
    if (difficulty < 1 || difficulty > 5) {
        throw GameError("Wrong diffuculty value " + std::to_string(difficulty) + ", should be 1-5");
    }
    return difficulty * 100;
}

std::int32_t ScoreCalculator::getScore(std::int32_t attempts, std::int32_t difficulty) {
    const std::int32_t counted = std::min(attempts, ATTEMPTS_FLOOR);
    // Single precision on purpose: the scores players already hold were computed this way.
    const float share = static_cast<float>(11 - counted) / 10.0F;
    return roundHalfToEven(share * static_cast<float>(getMaxScore(difficulty)));
}

}  // namespace inkvale
