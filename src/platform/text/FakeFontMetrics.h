#pragma once

#include <cstddef>

#include "platform/text/FontMetrics.h"

namespace inkvale {

// Metrics that tests can work out by hand: every code point advances a fixed fraction of
// the pixel size (by default 0.5 regular and 0.6 bold), a line skips 1.2 x size with
// ascent 0.9 x size and descent 0.3 x size. Counts its width queries, so a test can tell a
// cached layout from a fresh one.
class FakeFontMetrics final : public FontMetrics {
public:
    FakeFontMetrics() = default;
    FakeFontMetrics(float regularAdvance, float boldAdvance);

    float textWidth(const FontFace& face, std::string_view utf8) override;
    LineMetrics lineMetrics(const FontFace& face) override;

    [[nodiscard]] std::size_t widthQueries() const { return widthQueries_; }

private:
    float regularAdvance_ = 0.5F;
    float boldAdvance_ = 0.6F;
    std::size_t widthQueries_ = 0;
};

}  // namespace inkvale
