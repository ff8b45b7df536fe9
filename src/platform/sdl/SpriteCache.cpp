/*
 * Turns resource paths into SDL textures, decoding and uploading on the first request and
 * answering later ones from a map keyed by file and size. Each hit or new entry is stamped with
 * the current frame number, which endFrame() advances and compares to find textures no longer in
 * use. A path that fails once is remembered in failed_ and gives null from then on, without
 * another attempt. While uploading, the pixels are also scanned for opacity, so callers can tell
 * where blending is not needed.
 */
#include "platform/sdl/SpriteCache.h"

#include <algorithm>
#include <array>
#include <exception>
#include <iostream>
#include <utility>
#include <vector>

#include "platform/resources/Resources.h"

namespace inkvale {

namespace {

// Kept whatever their age: a screen rarely shows more sprites at once.
constexpr std::size_t KEPT_TEXTURES = 96;
// Frames a texture may go undrawn before it can be let go.
constexpr std::uint64_t UNUSED_FRAMES = 120;

// Whether every pixel of a block (clamped to the picture) has full alpha.
bool isOpaque(const DecodedImage& image, int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image.width);
    bottom = std::min(bottom, image.height);
    // An empty block, or a buffer too short for the stated size, counts as not opaque, so the
    // caller falls back to blending and the loop never reads past the end.
    if (left >= right || top >= bottom ||
        image.rgba.size() <
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4U) {
        return false;
    }
    for (int y = top; y < bottom; ++y) {
        // RGBA bytes: the fourth of each pixel is its alpha.
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
        for (int x = left; x < right; ++x) {
            if (image.rgba[(row + static_cast<std::size_t>(x)) * 4U + 3U] != 255) {
                return false;
            }
        }
    }
    return true;
}

// Each block reaches one pixel past its third on every side, and isOpaque() clamps the outer ones.
// For a width of 90, the middle column covers 29 up to but not including 61 instead of 30 to 60.
std::array<bool, 9> opaqueThirds(const DecodedImage& image) {
    std::array<bool, 9> thirds{};
    std::size_t slot = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            thirds.at(slot++) =
                isOpaque(image, column * image.width / 3 - 1, row * image.height / 3 - 1,
                         (column + 1) * image.width / 3 + 1, (row + 1) * image.height / 3 + 1);
        }
    }
    return thirds;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer& renderer, ImageDecoder& decoder)
    : renderer_(renderer), decoder_(decoder) {}

// The textures are destroyed with the map, so the SDL renderer must outlive the cache: SDL
// destroys a renderer's textures along with it, and they would be destroyed a second time here.
SpriteCache::~SpriteCache() = default;

void SpriteCache::fail(const std::string& resourcePath, const std::string& message) {
    // The insert both records the path, which makes texture() return null at once from now on, and
    // tells whether it was already reported.
    if (!failed_.insert(resourcePath).second) {
        return;
    }
    const std::string line = "Cannot draw the sprite \"" + resourcePath + "\": " + message;
    if (onError_) {
        onError_(line);
    } else {
        std::cerr << line << '\n';
    }
}

Uint32 SpriteCache::nativeFormat() {
    // Asked of SDL once. The fallback is stored first, so a failed query or an unsuitable format
    // leaves RGBA32 and is not tried again.
    if (nativeFormat_ == SDL_PIXELFORMAT_UNKNOWN) {
        nativeFormat_ = SDL_PIXELFORMAT_RGBA32;
        SDL_RendererInfo info{};
        // The renderer's first texture format is the one it draws fastest; a 32-bit one with
        // an alpha channel or padding holds what the decoder gives without loss.
        if (SDL_GetRendererInfo(&renderer_, &info) == 0 && info.num_texture_formats > 0 &&
            SDL_BYTESPERPIXEL(info.texture_formats[0]) == 4 &&
            !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[0])) {
            nativeFormat_ = info.texture_formats[0];
        }
    }
    return nativeFormat_;
}

const SpriteCache::Texture* SpriteCache::natural(const std::string& resourcePath) {
    return texture(resourcePath, 0, 0);
}

const SpriteCache::Texture* SpriteCache::texture(const std::string& resourcePath, int width,
                                                 int height) {
    if (failed_.find(resourcePath) != failed_.end()) {
        return nullptr;
    }
    try {
        const SpriteResource& sprite = Resources::current().sprite(resourcePath);
        // A bitmap has a single raster, so every requested size is folded into the one key with
        // zeros; otherwise each drawing size would decode and upload the same picture again.
        if (sprite.format == SpriteFormat::Png) {
            width = 0;
            height = 0;
        }
        // Keyed by the file rather than the resource path, so two paths that lead to one file
        // share a texture.
        const auto key = std::make_tuple(sprite.file, width, height);
        auto found = textures_.find(key);
        if (found == textures_.end()) {
            const ImageDecoder::Size naturalSize = decoder_.naturalSize(sprite);
            const DecodedImage image = decoder_.decode(sprite, width, height);
            ++decodes_;
            Entry entry;
            const bool opaque = isOpaque(image, 0, 0, image.width, image.height);
            // An opaque picture is copied, not blended: held in the renderer's own pixel
            // format, the copy is a plain one with no conversion of every pixel.
            const Uint32 format =
                opaque ? nativeFormat() : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
            entry.owned.reset(SDL_CreateTexture(&renderer_, format, SDL_TEXTUREACCESS_STATIC,
                                                image.width, image.height));
            if (entry.owned == nullptr) {
                fail(resourcePath, std::string("SDL cannot make its texture: ") + SDL_GetError());
                return nullptr;
            }
            if (format == SDL_PIXELFORMAT_RGBA32) {
                SDL_UpdateTexture(entry.owned.get(), nullptr, image.rgba.data(), image.width * 4);
            } else {
                // Both formats take four bytes a pixel, so the converted copy has the same length
                // and the same row pitch as the decoded one.
                std::vector<std::uint8_t> converted(image.rgba.size());
                SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32,
                                  image.rgba.data(), image.width * 4, format, converted.data(),
                                  image.width * 4);
                SDL_UpdateTexture(entry.owned.get(), nullptr, converted.data(), image.width * 4);
            }
            SDL_SetTextureBlendMode(entry.owned.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.owned.get(), SDL_ScaleModeLinear);
            // The plain pointer stays valid when the entry is moved into the map, because moving
            // the owner hands over the same SDL_Texture.
            entry.texture =
                Texture{entry.owned.get(),  image.width,
                        image.height,       naturalSize.width,
                        naturalSize.height, isOpaque(image, 0, 0, image.width, image.height),
                        opaqueThirds(image)};
            found = textures_.emplace(key, std::move(entry)).first;
        }
        found->second.lastUsed = frame_;
        // Map entries do not move when others are added, so the pointer holds until endFrame()
        // lets this entry go. Callers should ask again each frame instead of keeping it.
        return &found->second.texture;
    } catch (const std::exception& error) {
        fail(resourcePath, error.what());
        return nullptr;
    }
}

void SpriteCache::endFrame() {
    ++frame_;
    if (textures_.size() <= KEPT_TEXTURES) {
        return;
    }
    // A texture last used in frame 10 stays while frame_ is at most 130 and goes at 131. All that
    // are old enough go together, so the cache may shrink well below KEPT_TEXTURES, or stay above
    // it when everything is recent.
    std::erase_if(textures_, [this](const auto& entry) {
        return frame_ - entry.second.lastUsed > UNUSED_FRAMES;
    });
}

}  // namespace inkvale
