/*
 * Hands out glyph atlases by family, weight and pixel size, opening a face when its key is first
 * asked for, and brackets their lifetime with SDL_ttf's start and stop.
 */
#include "platform/sdl/GlyphCache.h"

#include <string>
#include <utility>

#include <SDL_ttf.h>

#include "platform/GameError.h"
#include "platform/sdl/TtfFontMetrics.h"

namespace inkvale {

GlyphCache::GlyphCache(SDL_Renderer& renderer, std::filesystem::path fontFolder)
    : renderer_(renderer), folder_(std::move(fontFolder)) {
    if (TTF_Init() != 0) {
        throw GameError(std::string("Cannot start SDL_ttf for drawing text: ") + TTF_GetError());
    }
}

GlyphCache::~GlyphCache() {
    // The faces close before the library stops.
    atlases_.clear();
    TTF_Quit();
}

GlyphAtlas& GlyphCache::atlas(FontFamily family, bool bold, int pixelSize) {
    const auto key = std::make_tuple(family == FontFamily::Sans ? 1 : 0, bold, pixelSize);
    const auto found = atlases_.find(key);
    if (found != atlases_.end()) {
        return *found->second;
    }
    const std::filesystem::path file = folder_ / TtfFontMetrics::fileName(family, bold);
    auto made = std::make_unique<GlyphAtlas>(renderer_, file, pixelSize);
    GlyphAtlas& result = *made;
    // Stored after the constructor has succeeded, so a face that fails to open leaves no entry and
    // is tried again at the next request.
    atlases_.emplace(key, std::move(made));
    return result;
}

}  // namespace inkvale
