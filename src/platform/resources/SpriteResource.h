#pragma once

#include <string>

namespace inkvale {

enum class SpriteFormat { Svg, Png };

// A sprite's file as found under the content folder. Decoding and rasterising belong to
// the drawing code; this is what it decodes.
struct SpriteResource {
    // The file relative to the content folder, spelled as on disk ("images/Shop/money.png").
    std::string file;
    SpriteFormat format = SpriteFormat::Png;
    std::string bytes;
};

}  // namespace inkvale
