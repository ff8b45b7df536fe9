#pragma once

#include <cstdint>

namespace inkvale {

// The score formulas the whole game uses: a quest's pass score from its difficulty and the
// paid attempts it took, and the bonus of every distinct successful ending found.
class ScoreCalculator {
public:
    ScoreCalculator() = delete;

    static constexpr std::int32_t SCORE_FOR_NEW_SUCCESS_END = 25;

    // difficulty x 100 for 1 to 5; other values fail with "Wrong diffuculty value " + value +
    // ", should be 1-5".
    [[nodiscard]] static std::int32_t getMaxScore(std::int32_t difficulty);
    // ((11 - min(attempts, 10)) / 10) x getMaxScore, in single precision, rounded to the
    // nearest integer with halves to even.
    [[nodiscard]] static std::int32_t getScore(std::int32_t attempts, std::int32_t difficulty);
};

}  // namespace inkvale
