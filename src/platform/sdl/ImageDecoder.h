#pragma once

#include <cstdint>
#include <vector>

#include "platform/resources/SpriteResource.h"

namespace inkvale {

// Pixels of a decoded sprite: RGBA, 8 bits a channel, rows from the top, not premultiplied.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Turns a sprite's file into pixels. The drawing code asks through this, so decoding can be
// replaced in tests; SdlImageDecoder is the real one.
class ImageDecoder {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    ImageDecoder() = default;
    virtual ~ImageDecoder() = default;
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // The picture's own size in pixels (an SVG's width and height).
    virtual Size naturalSize(const SpriteResource& sprite) = 0;
    // The picture for drawing at a size: a vector sprite is rasterised, keeping its aspect,
    // just large enough to cover width x height (the drawing stretches it to the rect); a
    // bitmap comes at its own size whatever is asked. Zero asks for the natural size. Fails
    // with a GameError naming the file when the bytes cannot be decoded.
    virtual DecodedImage decode(const SpriteResource& sprite, int width, int height) = 0;
};

}  // namespace inkvale
