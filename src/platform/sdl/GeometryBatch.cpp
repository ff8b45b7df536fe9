#include "platform/sdl/GeometryBatch.h"

namespace inkvale {

void GeometryBatch::quad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners,
                         SDL_FRect uv, SDL_Color color) {
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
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
}

void GeometryBatch::flush() {
    if (vertices_.empty()) {
        return;
    }
    SDL_RenderGeometry(&renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace inkvale
