#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

namespace inkvale {

// The glyphs of one font file at one pixel size, rendered once each with SDL_ttf into one
// texture, so a label is drawn as quads cut from it rather than as a texture of its own.
// Glyphs are added on first use (packed in rows) and reach the texture when it is next
// asked for; the atlas grows downwards when a row no longer fits.
class GlyphAtlas {
public:
    struct Glyph {
        // Where the glyph's picture sits in the atlas, in pixels; empty for a blank glyph.
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        // From the pen position to the picture's left edge (negative for an overhang).
        int left = 0;
        // The picture's top is the line's top (the ascent above the baseline).
        int advance = 0;
        std::uint32_t index = 0;
    };

    static constexpr int WIDTH = 2048;
    static constexpr int MAX_HEIGHT = 4096;

    // Opens the face; SDL_ttf must be running (GlyphCache starts it). GameError naming the
    // file and size when the face cannot be opened.
    GlyphAtlas(SDL_Renderer& renderer, const std::filesystem::path& fontFile, int pixelSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of a code point, rendered into the atlas on first use. A code point the
    // face lacks draws the face's missing-glyph box. GameError when the atlas is full.
    const Glyph& glyph(std::uint32_t codePoint);
    // The kerning between two code points in pixels at this size.
    int kerning(std::uint32_t previous, std::uint32_t next);
    [[nodiscard]] int ascent() const { return ascent_; }
    [[nodiscard]] int pixelSize() const { return pixelSize_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] std::size_t glyphCount() const { return glyphs_.size(); }
    // How many times the texture was (re)filled from the rendered glyphs.
    [[nodiscard]] int uploads() const { return uploads_; }

    // Glyphs rendered since the texture was last filled: asking for the texture now updates
    // it, and may remake it (so draw what used the old one first).
    [[nodiscard]] bool hasPending() const { return pending_ || textureHeight_ != pixels_->h; }
    // The atlas texture with every glyph asked for so far. GameError when SDL cannot make it.
    SDL_Texture& texture();
    [[nodiscard]] int textureHeight() const { return textureHeight_; }

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };

    void grow(int neededBottom);

    SDL_Renderer& renderer_;
    std::string file_;
    int pixelSize_;
    TTF_Font* font_ = nullptr;
    int ascent_ = 0;
    int height_ = 0;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> pixels_;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
    int textureHeight_ = 0;
    bool pending_ = false;
    int uploads_ = 0;
    // The packing cursor: the current row's top, its height so far and the next free x.
    int rowTop_ = 0;
    int rowHeight_ = 0;
    int rowX_ = 0;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
};

}  // namespace inkvale
