/*
 * Builds the default message palette from three packed RGB constants.
 */
#include "DialogTheme.h"

namespace inkvale {

namespace {

Color hex(unsigned rgb, unsigned alpha = 0xFFU) {
    // The mask keeps the lowest byte after the shift: 0x2B1D12 >> 16 is 0x2B, so red is 43/255,
    // about 0.17.
    const auto channel = [](unsigned value) { return static_cast<float>(value & 0xFFU) / 255.0F; };
    return Color{channel(rgb >> 16U), channel(rgb >> 8U), channel(rgb), channel(alpha)};
}

}  // namespace

DialogTheme DialogTheme::houseColors() {
    constexpr unsigned INK = 0x2B1D12U;
    constexpr unsigned PAPER = 0xFBF3E4U;
    constexpr unsigned WHITE = 0xFFFFFFU;
    // Values follow DialogTheme's field order; the shade's alpha is 153/255, or 0.6.
    return DialogTheme{hex(INK, 0x99U), hex(WHITE), hex(INK),   hex(INK),   hex(WHITE), hex(PAPER),
                       hex(WHITE),      hex(INK),   hex(WHITE), hex(PAPER), {}};
}

}  // namespace inkvale
