#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include <SDL.h>

#include "platform/sdl/ImageDecoder.h"

namespace inkvale {

// Textures of sprites for one SDL renderer. A sprite's file comes from Resources::current()
// by resource path and is decoded through the ImageDecoder: a bitmap once, a vector sprite
// once per size it is drawn at (so it stays sharp at every window size), each kept by file
// and size. Textures not drawn for a while are let go once the cache is large.
class SpriteCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // The sprite's own size (an SVG's width and height), in reference pixels.
        int naturalWidth = 0;
        int naturalHeight = 0;
        // Every pixel fully covered: drawn at full alpha it needs no blending.
        bool opaque = false;
        // The same for each third of the picture (row by row from the top, as a nine-slice
        // cuts it), each with a texel's margin for the smoothing at its edges: the middle
        // of a panel with rounded corners is opaque although the corners are not.
        std::array<bool, 9> opaqueThirds{};
    };

    // A failure to find or decode a sprite goes here once per resource path (and the
    // sprite is drawn as its tint).
    using ErrorHandler = std::function<void(const std::string&)>;

    SpriteCache(SDL_Renderer& renderer, ImageDecoder& decoder);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    void setErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

    // The texture of the sprite for drawing at width x height output pixels (a bitmap
    // ignores the size; zero asks for the natural size). Null when the sprite cannot be
    // had; that is reported once.
    const Texture* texture(const std::string& resourcePath, int width, int height);
    // The sprite's natural size; null as above.
    const Texture* natural(const std::string& resourcePath);

    // Marks the end of a drawn frame: textures unused for many frames go when there are
    // many.
    void endFrame();
    [[nodiscard]] std::size_t size() const { return textures_.size(); }
    // How many decodes were made so far.
    [[nodiscard]] int decodes() const { return decodes_; }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    struct Entry {
        std::unique_ptr<SDL_Texture, TextureDeleter> owned;
        Texture texture;
        std::uint64_t lastUsed = 0;
    };

    void fail(const std::string& resourcePath, const std::string& message);
    // The renderer's preferred 32-bit texture format (RGBA32 when it names none).
    Uint32 nativeFormat();

    SDL_Renderer& renderer_;
    ImageDecoder& decoder_;
    ErrorHandler onError_;
    std::map<std::tuple<std::string, int, int>, Entry> textures_;
    std::set<std::string, std::less<>> failed_;
    Uint32 nativeFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    std::uint64_t frame_ = 0;
    int decodes_ = 0;
};

}  // namespace inkvale
