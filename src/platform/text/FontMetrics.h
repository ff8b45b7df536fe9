#pragma once

#include <string_view>

namespace inkvale {

// The two type families of the game: PT Serif for story text, PT Sans for the interface.
enum class FontFamily { Serif, Sans };

// One face of a family at a pixel size (reference pixels of the 1080 x 1920 canvas).
struct FontFace {
    FontFamily family = FontFamily::Serif;
    bool bold = false;
    int pixelSize = 0;

    friend bool operator==(const FontFace&, const FontFace&) = default;
};

// The vertical measures of a face: ascent above the baseline and descent below it (both
// positive), and the distance from one baseline to the next.
struct LineMetrics {
    float ascent = 0.0F;
    float descent = 0.0F;
    float lineSkip = 0.0F;

    friend bool operator==(const LineMetrics&, const LineMetrics&) = default;
};

// How wide text is in a face. The text layout measures through this, so the same layout
// runs on the real fonts and on hand-computable fake ones. Implementations may fail with a
// GameError naming the face when it cannot be loaded.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    // The advance width of a UTF-8 string, kerning within it included.
    virtual float textWidth(const FontFace& face, std::string_view utf8) = 0;

    virtual LineMetrics lineMetrics(const FontFace& face) = 0;
};

}  // namespace inkvale
