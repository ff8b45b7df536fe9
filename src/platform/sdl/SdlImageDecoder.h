#pragma once

#include <map>
#include <string>

#include "platform/sdl/ImageDecoder.h"

namespace inkvale {

// PNG and SVG through SDL2_image (IMG_Load_RW; IMG_LoadSizedSVG_RW rasterises a vector
// sprite at the size asked). Natural sizes are kept per file.
class SdlImageDecoder final : public ImageDecoder {
public:
    Size naturalSize(const SpriteResource& sprite) override;
    DecodedImage decode(const SpriteResource& sprite, int width, int height) override;

private:
    std::map<std::string, Size, std::less<>> sizes_;
};

}  // namespace inkvale
