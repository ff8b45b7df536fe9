#pragma once

#include <cstdint>

namespace inkvale {

// The mascot's face on a tip. The numbers are the faces' stored values, so they never move.
enum class SmileEnum : std::int32_t {
    wide_smile = 0,
    smile = 1,
    smile_blink = 2,
    full_smile = 3,
    shock = 4,
    pokerFace = 5,
    upset = 6,
    dontKnow = 7,
    disgusting = 8,
    boring = 9,
    bigEyes = 10,
    teethSmile = 11,
    mad = 12,
    defaultValue = 13,
};

}  // namespace inkvale
