#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/Color.h"
#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/DrawTransform.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/text/FontMetrics.h"

namespace inkvale {

class Animator;
class Camera;
class Element;
class ImageDecoder;
class InputField;
class ParticleEmitter;
class SceneManager;
class Text;

// Draws the loaded scenes into an SDL renderer: scene by scene in load order, each scene's
// top-level elements in order, depth first, the reference canvas scaled to fit the output
// and letterboxed. A scene with cameras among its top-level elements and none active is not
// drawn; with active cameras, an element is drawn when one of them has its layer.
//
// What each component looks like:
// - Image: its sprite stretched over the rect (an SVG rasterised at the drawn size), or its
//   colour as a flat rect; the colour tints the sprite; sliced keeps the outer thirds of
//   the sprite at their own size and stretches the middle. A button that does not take
//   input dims its image.
// - Text: the lines the text layout pass left on it (TextLayoutPass::result), the shown
//   page in page mode, run colours and bold from the rich text; glyphs come from one atlas
//   per face and pixel size, each word spread to the width the layout measured for it.
// - InputField: its text (the placeholder, paler, when empty) in PT Sans on one line, the
//   end kept in view, a caret while focused. Slider: a track with the filled part and a
//   knob across its rect. Toggle: a switch at the right end of its rect.
// - ScrollRect clips its subtree to its viewport. CanvasGroup alpha multiplies down the
//   tree. Rect rotation turns the element and its subtree about its pivot.
// - Animator: each parameter's transition eases in over TRANSITION_SECONDS while the flag
//   is true and out when false: "fade" (alpha), "slideIn" (up from below the canvas),
//   "pop" (grows from 80% and fades in), "pulse" (breathes while true), "spin" (turns
//   while true). An element that appears (scene loaded, activated) starts from the off
//   state, so a flag already set plays its entrance. Unknown transitions draw nothing.
// - ParticleEmitter: gold sparks rising from the rect while it emits; deterministic in
//   frame time (the same times give the same picture).
//
// Nothing is drawn when nothing changed: update() compares a fingerprint of everything
// drawing reads (rects, components, texts, laid-out pages, output size) with the last
// drawn one, and animations or particles in motion keep the redraw flag set.
class SceneRenderer {
public:
    static constexpr double TRANSITION_SECONDS = 0.25;
    // The share of a space's width a word keeps clear of the ink of the word before it,
    // however its glyphs are hinted at the size drawn.
    static constexpr float MIN_WORD_GAP = 0.75F;
    // Drawn around the canvas.
    static constexpr Color LETTERBOX{0.063F, 0.043F, 0.027F, 1.0F};
    // Under the scenes, inside the canvas.
    static constexpr Color BACKGROUND{0.169F, 0.114F, 0.071F, 1.0F};

    // All references are observed and must outlive the renderer. `metrics` is the one the
    // text layout measured with (words are drawn at the widths it gives).
    SceneRenderer(SDL_Renderer& renderer, SceneManager& scenes, FontMetrics& metrics,
                  ImageDecoder& decoder,
                  const std::filesystem::path& fontFolder = defaultFontFolder());
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    static std::filesystem::path defaultFontFolder();

    // Problems met while drawing (a sprite that cannot be loaded) go here, once each.
    void setErrorHandler(SpriteCache::ErrorHandler handler);

    // Looks at the scenes at a frame time (seconds): advances transitions and particles
    // and sets the redraw flag when what would be drawn differs from the last drawing.
    void update(double time);
    [[nodiscard]] bool needsRedraw() const { return needsRedraw_; }
    // A transition, a looping animation or sparks were in motion at the last update: the
    // next frame will differ even if nothing else changes.
    [[nodiscard]] bool isMoving() const { return moving_; }
    // The next update asks for a redraw whatever changed (the window was exposed).
    void invalidate() { forceRedraw_ = true; }

    // Draws the whole frame at the renderer's output size and clears the redraw flag. The
    // caller presents it (or reads it back).
    void draw();

    // Text an input method is composing for a field, drawn underlined after its text
    // (empty: none). The field is compared, never followed.
    void setComposition(const InputField* field, std::string text) {
        compositionField_ = field;
        composition_ = std::move(text);
    }

    [[nodiscard]] CanvasViewport viewport() const { return viewport_; }
    // Frames drawn so far.
    [[nodiscard]] std::uint64_t drawCount() const { return drawCount_; }
    [[nodiscard]] const GeometryBatch& batch() const { return batch_; }

    // Opaque quads at full alpha are copied without blending and quads of no alpha are
    // left out (the default); off, every quad is blended as it once was, for comparing the
    // two pictures.
    void setOpaqueCopies(bool on) { opaqueCopies_ = on; }
    [[nodiscard]] const GlyphCache& glyphs() const { return glyphs_; }
    [[nodiscard]] const SpriteCache& sprites() const { return sprites_; }

private:
    struct DrawState {
        DrawTransform transform;
        float alpha = 1.0F;
        // Output-pixel clip; empty w means none.
        SDL_Rect clip{0, 0, 0, 0};
        const std::vector<const Camera*>* cameras = nullptr;
    };
    struct TransitionState {
        std::vector<float> progress;
        std::uint64_t seen = 0;
    };
    struct EmitterState {
        double start = 0.0;
        double stop = -1.0;
        std::uint64_t seen = 0;
    };
    struct Effect {
        float alpha = 1.0F;
        Vec2 shift;
        Vec2 scale{1.0F, 1.0F};
        float degrees = 0.0F;
        bool hidden = false;
    };

    void observe(const Element& element, std::uint64_t& hash);
    void drawElement(const Element& element, DrawState state);
    void drawOwn(const Element& element, const DrawState& state);
    void drawImage(const Element& element, const DrawState& state);
    void drawText(const Element& element, const Text& text, const DrawState& state);
    void drawInputField(const Element& element, const DrawState& state);
    void drawSlider(const Element& element, const DrawState& state);
    void drawToggle(const Element& element, const DrawState& state);
    void drawParticles(const Element& element, const ParticleEmitter& emitter,
                       const DrawState& state);
    Effect effectOf(const Animator& animator) const;

    // Draws a string from `x` on a baseline (canvas space) in a face at a reference size,
    // each word at the width the metrics give it. Returns the width drawn.
    float drawString(std::string_view utf8, FontFace face, float x, float baseline, float sizeScale,
                     Color color, const DrawState& state);
    void fillRect(float x, float y, float width, float height, Color color, const DrawState& state);
    void disc(float cx, float cy, float radius, Color color, const DrawState& state,
              bool glow = false);
    // `opaqueTexture`: every texel is fully covered (true for flat colour, a null texture).
    void texturedRect(SDL_Texture* texture, float x, float y, float width, float height,
                      SDL_FRect uv, Color color, const DrawState& state, bool snap,
                      bool opaqueTexture = false);
    void setClip(const SDL_Rect& clip);
    SDL_Texture* makeDisc(bool glow);

    SDL_Renderer& renderer_;
    SceneManager& scenes_;
    FontMetrics& metrics_;
    GlyphCache glyphs_;
    SpriteCache sprites_;
    GeometryBatch batch_;
    CanvasViewport viewport_;

    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    std::unique_ptr<SDL_Texture, TextureDeleter> disc_;
    std::unique_ptr<SDL_Texture, TextureDeleter> glow_;

    std::unordered_map<const Animator*, TransitionState> transitions_;
    std::unordered_map<const ParticleEmitter*, EmitterState> emitters_;
    std::uint64_t updates_ = 0;
    double time_ = 0.0;
    double lastTime_ = -1.0;
    bool moving_ = false;
    std::uint64_t drawnHash_ = 0;
    std::uint64_t hash_ = 0;
    bool needsRedraw_ = true;
    bool forceRedraw_ = true;
    std::uint64_t drawCount_ = 0;
    SDL_Rect currentClip_{0, 0, 0, 0};
    bool opaqueCopies_ = true;
    const InputField* compositionField_ = nullptr;
    std::string composition_;
};

}  // namespace inkvale
