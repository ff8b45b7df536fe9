#pragma once

#include <array>
#include <vector>

#include <SDL.h>

namespace inkvale {

// Quads gathered for SDL_RenderGeometry: consecutive quads of one texture (or none, for
// flat colour) go out in one call, so a label costs one call, not one per glyph.
class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer& renderer) : renderer_(renderer) {}

    // A quad with corners in output pixels (upper-left, upper-right, lower-right,
    // lower-left of the picture), its part of the texture in 0..1 and a colour the texture
    // is multiplied by. A null texture draws the colour. An `opaque` quad (an opaque
    // texture or colour, at full alpha) covers what is below, so it is copied without
    // blending: the same picture, for a fraction of the work in software.
    void quad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners, SDL_FRect uv,
              SDL_Color color, bool opaque = false);
    // Sends what is gathered.
    void flush();

    [[nodiscard]] int drawCalls() const { return drawCalls_; }
    [[nodiscard]] int quads() const { return quads_; }
    [[nodiscard]] int opaqueQuads() const { return opaqueQuads_; }
    void resetCounts() {
        drawCalls_ = 0;
        quads_ = 0;
        opaqueQuads_ = 0;
    }

private:
    SDL_Renderer& renderer_;
    SDL_Texture* texture_ = nullptr;
    bool opaque_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
    int quads_ = 0;
    int opaqueQuads_ = 0;
};

}  // namespace inkvale
