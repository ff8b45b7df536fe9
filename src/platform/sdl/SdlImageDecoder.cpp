/*
 * Decodes sprite bytes held in memory into tightly packed RGBA pixels and remembers the natural
 * size of each file. Both public methods go through load(), which turns the bytes into an RGBA32
 * surface or throws a GameError. For a vector sprite wanted at a given size, decode() first asks
 * naturalSize() for the proportions, which costs a second load when the file is not yet in sizes_.
 */
#include "platform/sdl/SdlImageDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/GameError.h"

namespace inkvale {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr load(const SpriteResource& sprite, int width, int height) {
    SDL_RWops* source =
        SDL_RWFromConstMem(sprite.bytes.data(), static_cast<int>(sprite.bytes.size()));
    if (source == nullptr) {
        throw GameError("Cannot read the sprite " + sprite.file + ": " + SDL_GetError());
    }
    SDL_Surface* loaded = nullptr;
    // IMG_LoadSizedSVG_RW leaves the source open, so it is closed by hand; the 1 given to
    // IMG_Load_RW makes that call close it itself, even when decoding fails.
    if (sprite.format == SpriteFormat::Svg) {
        loaded = IMG_LoadSizedSVG_RW(source, width, height);
        SDL_RWclose(source);
    } else {
        loaded = IMG_Load_RW(source, 1);
    }
    if (loaded == nullptr) {
        throw GameError("Cannot decode the sprite " + sprite.file + ": " + IMG_GetError());
    }
    SurfacePtr owned(loaded);
    SurfacePtr converted(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (converted == nullptr) {
        throw GameError("Cannot convert the sprite " + sprite.file + " to RGBA: " + SDL_GetError());
    }
    return converted;
}

}  // namespace

ImageDecoder::Size SdlImageDecoder::naturalSize(const SpriteResource& sprite) {
    const auto found = sizes_.find(sprite.file);
    if (found != sizes_.end()) {
        return found->second;
    }
    // Zero for both sides rasterises a vector sprite at its own size. If load() throws, nothing is
    // stored and the next call tries again.
    const SurfacePtr surface = load(sprite, 0, 0);
    const Size size{surface->w, surface->h};
    sizes_.emplace(sprite.file, size);
    return size;
}

DecodedImage SdlImageDecoder::decode(const SpriteResource& sprite, int width, int height) {
    int rasterWidth = 0;
    if (sprite.format == SpriteFormat::Svg && width > 0 && height > 0) {
        // SDL_image fits the picture inside the box asked; asking by width alone at the
        // scale that covers both sides keeps it sharp once stretched to the rect.
        const Size natural = naturalSize(sprite);
        if (natural.width > 0 && natural.height > 0) {
            // A 200x50 picture asked at 100x100 gives max(0.5, 2) = 2, so it is rasterised 400
            // wide and comes out 400x100, covering both sides.
            const double scale = std::max(static_cast<double>(width) / natural.width,
                                          static_cast<double>(height) / natural.height);
            rasterWidth = static_cast<int>(std::ceil(scale * natural.width));
        }
    }
    const SurfacePtr surface = load(sprite, rasterWidth, 0);
    DecodedImage image;
    image.width = surface->w;
    image.height = surface->h;
    const auto rowBytes = static_cast<std::size_t>(image.width) * 4U;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(image.height));
    if (SDL_MUSTLOCK(surface.get())) {
        SDL_LockSurface(surface.get());
    }
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    // Copied row by row because the surface's pitch may be wider than the pixels of a row, while
    // image.rgba has no padding.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                    pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch, rowBytes);
    }
    if (SDL_MUSTLOCK(surface.get())) {
        SDL_UnlockSurface(surface.get());
    }
    // This raster has the natural size, so keeping it spares a later naturalSize() its own load.
    if (sprite.format == SpriteFormat::Svg && width == 0 && height == 0) {
        sizes_.emplace(sprite.file, ImageDecoder::Size{image.width, image.height});
    }
    return image;
}

}  // namespace inkvale
