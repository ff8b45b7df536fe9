/*
 * Renders a font's glyphs on first use into one CPU-side surface, packed in rows from the top, and
 * mirrors that surface in a texture. glyph() places the picture and marks the surface as pending;
 * texture() uploads pending pixels, remaking the texture when the surface has grown. Callers
 * therefore ask for the glyphs they need first and for the texture afterwards: a glyph added later
 * is absent from the texture until the next texture() call.
 */
#include "platform/sdl/GlyphAtlas.h"

#include <algorithm>

#include "platform/GameError.h"

namespace inkvale {

namespace {

// Blank space between glyphs, so linear filtering never reads a neighbour.
constexpr int GAP = 2;

std::string sizeText(const std::string& file, int pixelSize) {
    return file + " at " + std::to_string(pixelSize) + " px";
}

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer& renderer, const std::filesystem::path& fontFile, int pixelSize)
    : renderer_(renderer), file_(fontFile.string()), pixelSize_(pixelSize) {
    if (pixelSize < 1) {
        throw GameError("Cannot open the font " + sizeText(file_, pixelSize) +
                        ": the size must be at least 1");
    }
    font_ = TTF_OpenFont(file_.c_str(), pixelSize);
    if (font_ == nullptr) {
        throw GameError("Cannot open the font " + sizeText(file_, pixelSize) + ": " +
                        TTF_GetError());
    }
    ascent_ = TTF_FontAscent(font_);
    height_ = TTF_FontHeight(font_);
    // Room for about four rows, but at least 256 pixels and at most MAX_HEIGHT: a font 30 pixels
    // high needs 128 and gets 256, one 100 high gets 408.
    const int initialHeight = std::min(MAX_HEIGHT, std::max(256, (height_ + GAP) * 4));
    pixels_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, WIDTH, initialHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (pixels_ == nullptr) {
        // The destructor does not run when the constructor throws, so the font is closed by hand
        // here.
        TTF_CloseFont(font_);
        throw GameError("Cannot make the glyph atlas of " + sizeText(file_, pixelSize) + ": " +
                        SDL_GetError());
    }
    SDL_FillRect(pixels_.get(), nullptr, 0);
}

GlyphAtlas::~GlyphAtlas() {
    TTF_CloseFont(font_);
}

// Looks the glyph up, or measures, renders and packs it once. Blank glyphs and those that fail to
// render are kept too, without a picture, so they are not tried again on each use.
const GlyphAtlas::Glyph& GlyphAtlas::glyph(std::uint32_t codePoint) {
    const auto found = glyphs_.find(codePoint);
    if (found != glyphs_.end()) {
        return found->second;
    }
    Glyph glyph;
    glyph.index = codePoint;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(font_, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        glyph.advance = advance;
    }
    // Spaces, the no-break space (0xA0) and glyphs without ink width take no room in the atlas;
    // their advance still moves the pen.
    const bool blank = codePoint == ' ' || codePoint == 0xA0 || maxX <= minX;
    if (!blank) {
        const SDL_Color white{255, 255, 255, 255};
        std::unique_ptr<SDL_Surface, SurfaceDeleter> rendered(
            TTF_RenderGlyph32_Blended(font_, codePoint, white));
        if (rendered != nullptr) {
            // The row is full: the next one starts below the tallest glyph of this one, plus the
            // gap.
            if (rowX_ + rendered->w + GAP > WIDTH) {
                rowTop_ += rowHeight_ + GAP;
                rowHeight_ = 0;
                rowX_ = 0;
            }
            if (rowTop_ + rendered->h > pixels_->h) {
                grow(rowTop_ + rendered->h);
            }
            // Copies colour and alpha as they are; blending onto the transparent surface would
            // alter the soft edges.
            SDL_SetSurfaceBlendMode(rendered.get(), SDL_BLENDMODE_NONE);
            SDL_Rect target{rowX_, rowTop_, rendered->w, rendered->h};
            SDL_BlitSurface(rendered.get(), nullptr, pixels_.get(), &target);
            glyph.x = rowX_;
            glyph.y = rowTop_;
            glyph.width = rendered->w;
            glyph.height = rendered->h;
            // SDL_ttf starts the picture at the leftmost ink when the glyph overhangs its
            // pen position, else at the pen.
            glyph.left = std::min(0, minX);
            rowX_ += rendered->w + GAP;
            // The tallest glyph so far sets where the next row starts and how many rows texture()
            // uploads.
            rowHeight_ = std::max(rowHeight_, rendered->h);
            pending_ = true;
        }
    }
    return glyphs_.emplace(codePoint, glyph).first->second;
}

int GlyphAtlas::kerning(std::uint32_t previous, std::uint32_t next) {
    return TTF_GetFontKerningSizeGlyphs32(font_, previous, next);
}

// Doubles the height until the needed bottom fits, so growing stays rare: from 256, a bottom at
// 600 gives 1024. Existing glyphs keep their pixel positions, but coordinates given as a fraction
// of the height change. The old surface is replaced only once the new one is filled, so a throw
// leaves it intact.
void GlyphAtlas::grow(int neededBottom) {
    int height = pixels_->h;
    while (height < neededBottom) {
        height *= 2;
    }
    if (height > MAX_HEIGHT) {
        throw GameError("The glyph atlas of " + sizeText(file_, pixelSize_) + " is full (" +
                        std::to_string(glyphs_.size()) + " glyphs)");
    }
    std::unique_ptr<SDL_Surface, SurfaceDeleter> larger(
        SDL_CreateRGBSurfaceWithFormat(0, WIDTH, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (larger == nullptr) {
        throw GameError("Cannot grow the glyph atlas of " + sizeText(file_, pixelSize_) + ": " +
                        SDL_GetError());
    }
    SDL_FillRect(larger.get(), nullptr, 0);
    SDL_SetSurfaceBlendMode(pixels_.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(pixels_.get(), nullptr, larger.get(), nullptr);
    pixels_ = std::move(larger);
}

SDL_Texture& GlyphAtlas::texture() {
    // A texture cannot be resized, so a grown surface needs a new one. That destroys the old
    // texture, and references returned earlier must not be used afterwards.
    if (texture_ == nullptr || textureHeight_ != pixels_->h) {
        texture_.reset(SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, WIDTH, pixels_->h));
        if (texture_ == nullptr) {
            throw GameError("Cannot make the glyph texture of " + sizeText(file_, pixelSize_) +
                            ": " + SDL_GetError());
        }
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
        textureHeight_ = pixels_->h;
        // A new texture holds none of the glyphs yet, so everything is uploaded even if no glyph
        // was added.
        pending_ = true;
    }
    if (pending_) {
        // Only the rows in use carry glyphs.
        const int used = std::min(pixels_->h, rowTop_ + rowHeight_);
        // Until a glyph has been packed there are no rows to send.
        if (used > 0) {
            const SDL_Rect rows{0, 0, WIDTH, used};
            SDL_UpdateTexture(texture_.get(), &rows, pixels_->pixels, pixels_->pitch);
        }
        pending_ = false;
        ++uploads_;
    }
    return *texture_;
}

}  // namespace inkvale
