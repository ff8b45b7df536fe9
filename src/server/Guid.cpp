#include "Guid.h"

#include <array>
#include <cstdint>
#include <random>

namespace inkvale {

std::string Guid::newGuidText() {
    // The operating system's generator: identifiers from two runs must not repeat, so no
    // seeded engine is kept between calls.
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(device() & 0xFFU);
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0FU) | 0x40U);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3FU) | 0x80U);

    static constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += DIGITS[bytes[i] >> 4U];
        text += DIGITS[bytes[i] & 0x0FU];
    }
    return text;
}

}  // namespace inkvale
