#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include <SDL.h>

#include "platform/sdl/GlyphAtlas.h"
#include "platform/text/FontMetrics.h"

namespace inkvale {

// One GlyphAtlas per font file and pixel size, made on first use and kept for the life of
// the cache (the renderer's life: atlases are textures of one SDL renderer). Reads the same
// files as TtfFontMetrics, so what is drawn is what the layout measured.
class GlyphCache {
public:
    // Starts SDL_ttf (paired with its stop when the cache goes). GameError when it cannot.
    GlyphCache(SDL_Renderer& renderer, std::filesystem::path fontFolder);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The atlas of a face at a pixel size. GameError naming the file when it cannot open.
    GlyphAtlas& atlas(FontFamily family, bool bold, int pixelSize);
    [[nodiscard]] std::size_t atlasCount() const { return atlases_.size(); }

private:
    SDL_Renderer& renderer_;
    std::filesystem::path folder_;
    std::map<std::tuple<int, bool, int>, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace inkvale
