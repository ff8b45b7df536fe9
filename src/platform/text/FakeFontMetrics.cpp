/*
 * Computes measures by arithmetic, without loading a font: four regular characters at size 10 with
 * the default advance are 4 x 0.5 x 10 = 20 wide. The family plays no part.
 */
#include "FakeFontMetrics.h"

#include "platform/TextUtil.h"

namespace inkvale {

FakeFontMetrics::FakeFontMetrics(float regularAdvance, float boldAdvance)
    : regularAdvance_(regularAdvance), boldAdvance_(boldAdvance) {}

float FakeFontMetrics::textWidth(const FontFace& face, std::string_view utf8) {
    ++widthQueries_;
    const float advance = face.bold ? boldAdvance_ : regularAdvance_;
    return static_cast<float>(TextUtil::characterCount(utf8)) * advance *
           static_cast<float>(face.pixelSize);
}

// Ascent and descent add up to the line skip, leaving no extra gap between lines.
LineMetrics FakeFontMetrics::lineMetrics(const FontFace& face) {
    const auto size = static_cast<float>(face.pixelSize);
    return LineMetrics{0.9F * size, 0.3F * size, 1.2F * size};
}

}  // namespace inkvale
