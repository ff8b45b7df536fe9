/*
 * Gathers quads as indexed triangles and sends them to SDL in one call per run of equal texture
 * and opacity. quad() flushes by itself when either changes, which keeps the drawing order. The
 * last run stays gathered until flush() is called, so its texture must live until then, and
 * anything drawn directly on the renderer before that call ends up beneath it.
 */
#include "platform/sdl/GeometryBatch.h"

namespace inkvale {

void GeometryBatch::quad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners,
                         SDL_FRect uv, SDL_Color color, bool opaque) {
    if (texture != texture_ || opaque != opaque_) {
        flush();
        texture_ = texture;
        opaque_ = opaque;
    }
    // Indices count from the start of the batch: the second quad has base 4 and adds 4, 5, 6 and
    // 4, 6, 7, two triangles sharing the diagonal from upper-left to lower-right.
    const int base = static_cast<int>(vertices_.size());
    const std::array<SDL_FPoint, 4> uvs{SDL_FPoint{uv.x, uv.y}, SDL_FPoint{uv.x + uv.w, uv.y},
                                        SDL_FPoint{uv.x + uv.w, uv.y + uv.h},
                                        SDL_FPoint{uv.x, uv.y + uv.h}};
    for (std::size_t i = 0; i < 4; ++i) {
        vertices_.push_back(SDL_Vertex{corners[i], color, uvs[i]});
    }
    for (const int offset : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(base + offset);
    }
    ++quads_;
    if (opaque) {
        ++opaqueQuads_;
    }
}

void GeometryBatch::flush() {
    // An empty batch makes no call and is not counted, as on the very first quad.
    if (vertices_.empty()) {
        return;
    }
    // The blend mode is the texture's (or, for colour, the renderer's) when the geometry
    // goes out; it is put back at once, so the texture is blended wherever it is not opaque.
    SDL_BlendMode previous = SDL_BLENDMODE_BLEND;
    if (opaque_) {
        if (texture_ != nullptr) {
            SDL_GetTextureBlendMode(texture_, &previous);
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        } else {
            SDL_GetRenderDrawBlendMode(&renderer_, &previous);
            SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
        }
    }
    SDL_RenderGeometry(&renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    if (opaque_) {
        if (texture_ != nullptr) {
            SDL_SetTextureBlendMode(texture_, previous);
        } else {
            SDL_SetRenderDrawBlendMode(&renderer_, previous);
        }
    }
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace inkvale
