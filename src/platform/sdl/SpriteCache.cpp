#include "platform/sdl/SpriteCache.h"

#include <exception>
#include <iostream>
#include <utility>

#include "platform/resources/Resources.h"

namespace inkvale {

namespace {

// Kept whatever their age: a screen rarely shows more sprites at once.
constexpr std::size_t KEPT_TEXTURES = 96;
// Frames a texture may go undrawn before it can be let go.
constexpr std::uint64_t UNUSED_FRAMES = 120;

bool isOpaque(const DecodedImage& image) {
    // RGBA bytes: every fourth is an alpha.
    for (std::size_t at = 3; at < image.rgba.size(); at += 4) {
        if (image.rgba[at] != 255) {
            return false;
        }
    }
    return !image.rgba.empty();
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer& renderer, ImageDecoder& decoder)
    : renderer_(renderer), decoder_(decoder) {}

SpriteCache::~SpriteCache() = default;

void SpriteCache::fail(const std::string& resourcePath, const std::string& message) {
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
        if (sprite.format == SpriteFormat::Png) {
            width = 0;
            height = 0;
        }
        const auto key = std::make_tuple(sprite.file, width, height);
        auto found = textures_.find(key);
        if (found == textures_.end()) {
            const ImageDecoder::Size naturalSize = decoder_.naturalSize(sprite);
            const DecodedImage image = decoder_.decode(sprite, width, height);
            ++decodes_;
            Entry entry;
            entry.owned.reset(SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGBA32,
                                                SDL_TEXTUREACCESS_STATIC, image.width,
                                                image.height));
            if (entry.owned == nullptr) {
                fail(resourcePath, std::string("SDL cannot make its texture: ") + SDL_GetError());
                return nullptr;
            }
            SDL_UpdateTexture(entry.owned.get(), nullptr, image.rgba.data(), image.width * 4);
            SDL_SetTextureBlendMode(entry.owned.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.owned.get(), SDL_ScaleModeLinear);
            entry.texture = Texture{entry.owned.get(), image.width,        image.height,
                                    naturalSize.width, naturalSize.height, isOpaque(image)};
            found = textures_.emplace(key, std::move(entry)).first;
        }
        found->second.lastUsed = frame_;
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
    std::erase_if(textures_, [this](const auto& entry) {
        return frame_ - entry.second.lastUsed > UNUSED_FRAMES;
    });
}

}  // namespace inkvale
