/*
 * Draws the loaded scenes through SDL and tells whether a new frame would differ from the last
 * one. update walks the active elements, folds what they show into a hash and advances the
 * transition and particle clocks; draw then clears the output and paints the same tree, reading
 * those clocks without moving them, so update has to come first. Transform, opacity, clip and
 * cameras pass down the walk by value, so an element changes them just for itself and its
 * children. The quads meet in one batch, flushed before the clip changes or the glyph texture is
 * remade.
 */
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>

#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Camera.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/InputField.h"
#include "platform/elements/ParticleEmitter.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Text.h"
#include "platform/elements/Toggle.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "platform/textlayout/TextLayoutPass.h"

namespace inkvale {

namespace {

// The house palette for the parts the engine draws itself.
constexpr Color INK{0.169F, 0.114F, 0.071F, 1.0F};
constexpr Color TRACK{0.894F, 0.733F, 0.510F, 1.0F};
constexpr Color FILL{0.749F, 0.514F, 0.341F, 1.0F};
constexpr Color KNOB{0.545F, 0.310F, 0.184F, 1.0F};
constexpr Color PAPER{0.984F, 0.953F, 0.894F, 1.0F};
constexpr Color SWITCH_OFF{0.804F, 0.733F, 0.627F, 1.0F};
constexpr Color SPARK{1.0F, 0.769F, 0.475F, 1.0F};

// Sparks: how many a second, how long each lives.
constexpr double SPARK_RATE = 14.0;
constexpr double SPARK_LIFE = 1.4;

// The side of the disc textures in texels; disc stretches them, with linear filtering, to the
// radius it is given.
constexpr int DISC_SIZE = 128;

// FNV-1a over the bytes of what drawing reads.
void mix(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001B3ULL;
    }
}
// Hashes the object's raw bytes, so it suits plain values: a type with padding could hash
// differently for equal contents. Colours go through mixColor, channel by channel.
template <class T>
void mixValue(std::uint64_t& hash, const T& value) {
    mix(hash, &value, sizeof(value));
}
// The length goes in first so that neighbouring texts cannot run together: "ab" then "c" gives
// other bytes than "a" then "bc".
void mixText(std::uint64_t& hash, std::string_view text) {
    mixValue(hash, text.size());
    mix(hash, text.data(), text.size());
}
void mixColor(std::uint64_t& hash, const Color& color) {
    mixValue(hash, color.r);
    mixValue(hash, color.g);
    mixValue(hash, color.b);
    mixValue(hash, color.a);
}

// One code point from UTF-8 at `i` (advanced past it); U+FFFD for a broken sequence.
std::uint32_t nextCodePoint(std::string_view text, std::size_t& i) {
    // Needs i to be inside the text; the callers' loops test this before each call.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80U) {
        return lead;
    }
    int extra = 0;
    std::uint32_t value = 0;
    if ((lead & 0xE0U) == 0xC0U) {
        extra = 1;
        value = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
        extra = 2;
        value = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
        extra = 3;
        value = lead & 0x07U;
    } else {
        return 0xFFFD;
    }
    // Each continuation byte adds six bits. For "у", bytes D1 83, the lead leaves 0x11 and the
    // result is 0x11 * 64 + 3 = U+0443. On a byte that does not continue the sequence, i stays
    // where it is, so that byte is read next as a lead of its own.
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U) {
            return 0xFFFD;
        }
        value = (value << 6U) | (static_cast<unsigned char>(text[i++]) & 0x3FU);
    }
    return value;
}

SDL_Color toSdl(Color color, float alpha) {
    const auto channel = [](float value) {
        return static_cast<Uint8>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255.0F));
    };
    return SDL_Color{channel(color.r), channel(color.g), channel(color.b),
                     channel(color.a * alpha)};
}

// Deterministic noise in 0..1 from two integers.
float noise(std::uint64_t a, std::uint64_t b) {
    std::uint64_t x = a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL);
    x ^= x >> 31U;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27U;
    // The top 24 bits divided by 2^24: the result can be 0 but stays below 1, and 24 bits fit a
    // float without rounding.
    return static_cast<float>(x >> 40U) / static_cast<float>(1ULL << 24U);
}

// Cubic ease-out, quick at first and slow at the end: at t = 0.5, u is 0.5 and the result is 1 -
// 0.125 = 0.875.
float easeOut(float t) {
    const float u = 1.0F - std::clamp(t, 0.0F, 1.0F);
    return 1.0F - u * u * u;
}

// The pivot is a fraction of the rect, so (0.5, 0.5) on a rect at x 100 and 40 wide gives x 120.
Vec2 pivotPoint(const Element& element) {
    const Rect& rect = element.rect();
    const Vec2 pivot = element.rectTransform().pivot();
    return {rect.x + pivot.x * rect.width, rect.y + pivot.y * rect.height};
}

// A rect a without width means no clip so far, and b is taken whole. Rects that do not meet give a
// width of -1, on which drawElement leaves before its children; handed on to setClip it would read
// as no clip at all.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0) {
        return b;
    }
    SDL_Rect out{};
    if (SDL_IntersectRect(&a, &b, &out) == SDL_FALSE) {
        return SDL_Rect{0, 0, -1, -1};
    }
    return out;
}

// These two run for as long as their flag is set, so update keeps asking for frames after their
// progress has reached 1.
bool isLooping(std::string_view transition) {
    return transition == "pulse" || transition == "spin";
}

// Has to list the names effectOf draws. One missing here would not set moving_ while it eases; one
// that effectOf does not know changes nothing on screen.
bool isKnownTransition(std::string_view transition) {
    return transition == "fade" || transition == "fadeOut" || transition == "flash" ||
           transition == "slideIn" || transition == "pop" || isLooping(transition);
}

}  // namespace

std::filesystem::path SceneRenderer::defaultFontFolder() {
    return TtfFontMetrics::defaultFontFolder();
}

// Fails with a GameError when SDL_ttf cannot start, since building glyphs_ starts it. The SDL
// renderer has to outlive this object, because the atlases keep a reference to it.
SceneRenderer::SceneRenderer(SDL_Renderer& renderer, SceneManager& scenes, FontMetrics& metrics,
                             ImageDecoder& decoder, const std::filesystem::path& fontFolder)
    : renderer_(renderer),
      scenes_(scenes),
      metrics_(metrics),
      glyphs_(renderer, fontFolder),
      sprites_(renderer, decoder),
      batch_(renderer) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::setErrorHandler(SpriteCache::ErrorHandler handler) {
    sprites_.setErrorHandler(std::move(handler));
}

// --- Watching for changes ---------------------------------------------------------------

void SceneRenderer::update(double time) {
    // Numbers this walk. observe stamps the states it meets with it, and a state left with an
    // older number belongs to something the walk did not reach.
    ++updates_;
    // A negative lastTime_ gives no step, and a clock that runs backwards counts as standing still
    // instead of pushing transitions the wrong way.
    const double delta = lastTime_ < 0.0 ? 0.0 : std::max(0.0, time - lastTime_);
    lastTime_ = time;
    time_ = time;
    moving_ = false;

    std::uint64_t hash = 0xCBF29CE484222325ULL;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&renderer_, &width, &height);
    // The output size is part of the hash, so a resized window asks for a new drawing though no
    // element has changed.
    mixValue(hash, width);
    mixValue(hash, height);
    scenes_.forEachScene([this, &hash](Scene& scene) {
        mixText(hash, scene.name());
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            observe(scene.root(i), hash);
        }
    });

    // Transitions ease towards their flags.
    const auto step = static_cast<float>(delta / TRANSITION_SECONDS);
    for (auto it = transitions_.begin(); it != transitions_.end();) {
        // The key is a bare pointer to an Animator that may be gone, so an unseen entry is dropped
        // before the pointer is followed. This also makes an element that comes back start its
        // transitions afresh.
        if (it->second.seen != updates_) {
            it = transitions_.erase(it);
            continue;
        }
        const Animator& animator = *it->first;
        const auto& parameters = animator.parameters();
        for (std::size_t p = 0; p < parameters.size() && p < it->second.progress.size(); ++p) {
            float& progress = it->second.progress[p];
            const float target = parameters[p].value ? 1.0F : 0.0F;
            // Capped at the target, so progress lands on exactly 0 or 1 and the comparison that
            // sets moving_ can become false: with a step of 0.3, 0.9 goes to 1 and not to 1.2.
            if (progress < target) {
                progress = std::min(target, progress + step);
            } else if (progress > target) {
                progress = std::max(target, progress - step);
            }
            if (progress != target && isKnownTransition(parameters[p].transition)) {
                moving_ = true;
            }
            if (parameters[p].value && isLooping(parameters[p].transition)) {
                moving_ = true;
            }
            // Progress is hashed so that the frame in which it arrives is drawn too. By then
            // moving_ may already be false, and the changed hash is what asks for that last
            // drawing.
            mixValue(hash, progress);
        }
        ++it;
    }
    // An emitter that was not reached, or was not playing, loses its start and stop times, so when
    // it plays again it begins from its first spark.
    std::erase_if(emitters_, [this](const auto& entry) { return entry.second.seen != updates_; });

    hash_ = hash;
    // The clock itself is not in the hash, so looping effects and sparks need moving_ to be
    // redrawn; still content relies on the hash differing from that of the last frame drawn.
    needsRedraw_ = forceRedraw_ || moving_ || hash != drawnHash_;
}

// Mixes in what the drawing functions read from an element and its subtree. Anything newly read
// there has to be added here as well, or a change to it stays off the screen until something else
// causes a redraw.
void SceneRenderer::observe(const Element& element, std::uint64_t& hash) {
    // The same test as in drawElement: an inactive element hides its whole subtree, so changes
    // beneath it ask for no drawing.
    if (!element.activeSelf() || element.isDestroyed()) {
        return;
    }
    mixText(hash, element.name());
    mixText(hash, element.layer());
    const Rect& rect = element.rect();
    mixValue(hash, rect.x);
    mixValue(hash, rect.y);
    mixValue(hash, rect.width);
    mixValue(hash, rect.height);
    mixValue(hash, element.rectTransform().rotation());
    element.forEachComponent(
        [&hash](const Component& component) { mixValue(hash, component.enabled()); });
    if (const Image* image = element.get<Image>(); image != nullptr) {
        mixText(hash, image->sprite);
        mixColor(hash, image->color);
        mixValue(hash, image->sliced);
    }
    if (const Text* text = element.get<Text>(); text != nullptr) {
        mixText(hash, text->text);
        mixColor(hash, text->color);
        for (const Text::RunColor& mapped : text->runColors) {
            mixColor(hash, mapped.from);
            mixColor(hash, mapped.to);
        }
        mixValue(hash, text->shownPage);
        mixValue(hash, text->fontSize);
        mixValue(hash, text->bold);
        // A new layout of the same text (another page split, another best fit size).
        const TextLayoutResult* result = TextLayoutPass::result(*text);
        // The address stands for the layout's contents. Size and line count are added because a
        // new result may be placed at the address an old one has given up.
        mixValue(hash, reinterpret_cast<std::uintptr_t>(result));
        mixValue(hash, result != nullptr ? result->fontSize : 0);
        mixValue(hash, result != nullptr ? result->lines.size() : 0U);
    }
    if (const Button* button = element.get<Button>(); button != nullptr) {
        mixValue(hash, button->isInteractable());
        mixColor(hash, button->disabledColor.value_or(Color{}));
    }
    if (const InputField* field = element.get<InputField>(); field != nullptr) {
        // The uncommitted input-method text shows in one field alone, so it is mixed in just for
        // that one.
        if (field == compositionField_) {
            mixText(hash, composition_);
        }
        mixText(hash, field->text);
        mixText(hash, field->placeholder);
        mixValue(hash, field->focused);
        mixValue(hash, field->interactable);
    }
    if (const Slider* slider = element.get<Slider>(); slider != nullptr) {
        mixValue(hash, slider->normalizedValue());
    }
    if (const Toggle* toggle = element.get<Toggle>(); toggle != nullptr) {
        mixValue(hash, toggle->isOn());
        mixValue(hash, toggle->interactable);
    }
    if (const CanvasGroup* group = element.get<CanvasGroup>(); group != nullptr) {
        mixValue(hash, group->alpha());
        mixValue(hash, group->ignoreParentGroups);
    }
    if (const Camera* camera = element.get<Camera>(); camera != nullptr) {
        mixValue(hash, camera->isActive());
        for (const std::string& layer : camera->layerMask()) {
            mixText(hash, layer);
        }
    }
    if (const Animator* animator = element.get<Animator>(); animator != nullptr) {
        TransitionState& state = transitions_[animator];
        const auto& parameters = animator->parameters();
        if (state.progress.size() != parameters.size()) {
            // An element that appears (its scene loaded, it or a parent activated) starts
            // from the flags' off state, so one shown with a flag set plays its entrance.
            state.progress.resize(parameters.size(), 0.0F);
        }
        state.seen = updates_;
    }
    if (const ParticleEmitter* emitter = element.get<ParticleEmitter>();
        emitter != nullptr && emitter->enabled() && emitter->isPlaying()) {
        // fresh is true on the first update that finds this emitter playing. The start stays fixed
        // from then on, because drawParticles counts birth times from it and moving it would shift
        // the sparks already in the air.
        auto [it, fresh] = emitters_.try_emplace(emitter);
        EmitterState& state = it->second;
        if (fresh) {
            state.start = time_;
        }
        // A negative stop means still emitting. The time is taken once, on the first update that
        // finds emission ended, and is cleared if emission resumes.
        if (!emitter->isEmitting() && state.stop < 0.0) {
            state.stop = time_;
        }
        if (emitter->isEmitting()) {
            state.stop = -1.0;
        }
        state.seen = updates_;
        // After the stop, frames go on for one spark lifetime so the last sparks can fade: an
        // emitter stopped at 10.0 keeps moving_ set until 11.4.
        const bool alive = state.stop < 0.0 || time_ - state.stop < SPARK_LIFE;
        if (alive) {
            moving_ = true;
        }
    }
    element.forEachChild([this, &hash](const Element& child) { observe(child, hash); });
}

// --- Drawing ------------------------------------------------------------------------------

void SceneRenderer::draw() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&renderer_, &width, &height);
    viewport_ = CanvasViewport::fit(width, height);
    batch_.resetCounts();
    // Reset together with SDL's own clip below. setClip returns early when a rect equals this one,
    // so the two have to agree or a needed change would be skipped.
    currentClip_ = SDL_Rect{0, 0, 0, 0};
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    const SDL_Color bars = toSdl(LETTERBOX, 1.0F);
    SDL_SetRenderDrawColor(&renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(&renderer_);

    DrawState root;
    root.transform = DrawTransform::of(viewport_);
    // The whole output has just been cleared to the bar colour and this covers the canvas area
    // alone, so what stays visible of the first colour is the letterbox.
    fillRect(0.0F, 0.0F, CanvasViewport::CANVAS_WIDTH, CanvasViewport::CANVAS_HEIGHT, BACKGROUND,
             root);

    scenes_.forEachScene([this, &root](Scene& scene) {
        std::vector<const Camera*> cameras;
        bool hasCamera = false;
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            // Cameras are looked for on the scene's roots, not deeper. A scene that has cameras
            // but no active one is left out entirely, while one without cameras is drawn whole,
            // which a null state.cameras tells drawElement.
            if (const Camera* camera = scene.root(i).get<Camera>(); camera != nullptr) {
                hasCamera = true;
                if (camera->isActive()) {
                    cameras.push_back(camera);
                }
            }
        }
        if (hasCamera && cameras.empty()) {
            return;
        }
        DrawState state = root;
        state.cameras = hasCamera ? &cameras : nullptr;
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            drawElement(scene.root(i), state);
        }
    });
    // Flushed while the clip of the last quads is still set; clearing the clip first would let
    // them paint outside it.
    batch_.flush();
    SDL_RenderSetClipRect(&renderer_, nullptr);
    sprites_.endFrame();
    // This is the hash of the last update, not of the moment of drawing, so a change made between
    // the two still differs at the next update and is drawn then.
    drawnHash_ = hash_;
    needsRedraw_ = false;
    forceRedraw_ = false;
    ++drawCount_;
}

// Folds an Animator's flags into one Effect, so transitions running together combine: opacities
// and scales multiply, shifts and turns add up, and one hidden result hides the element.
SceneRenderer::Effect SceneRenderer::effectOf(const Animator& animator) const {
    Effect effect;
    const auto found = transitions_.find(&animator);
    const auto& parameters = animator.parameters();
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        float progress = parameters[p].value ? 1.0F : 0.0F;
        // A flag that update has not tracked yet falls back to its end state, 0 or 1, with no
        // easing.
        if (found != transitions_.end() && p < found->second.progress.size()) {
            progress = found->second.progress[p];
        }
        const std::string& transition = parameters[p].transition;
        const float eased = easeOut(progress);
        if (transition == "fade") {
            effect.alpha *= eased;
        } else if (transition == "fadeOut") {
            effect.alpha *= 1.0F - eased;
        } else if (transition == "flash") {
            // Thins out half-way through and comes back whole: a flash of what lies below.
            effect.alpha *= 1.0F - 0.7F * static_cast<float>(std::sin(std::numbers::pi * eased));
        } else if (transition == "slideIn") {
            // Up from just below the canvas' bottom edge.
            effect.shift.y -= (1.0F - eased) * CanvasViewport::CANVAS_HEIGHT;
            // At zero progress the element would lie a full canvas height below its place, so it
            // is skipped along with its children.
            effect.hidden = effect.hidden || progress <= 0.0F;
        } else if (transition == "pop") {
            // Grows from 0.8 of the size to the whole: an eased value of 0.5 gives 0.9.
            const float grow = 0.8F + 0.2F * eased;
            effect.scale = {effect.scale.x * grow, effect.scale.y * grow};
            effect.alpha *= eased;
        } else if (transition == "pulse" && parameters[p].value) {
            // One breath takes 1.2 seconds and swings the size between 0.95 and 1.05.
            const auto phase = static_cast<float>(std::sin(time_ * 2.0 * std::numbers::pi / 1.2));
            const float breathe = 1.0F + 0.05F * phase;
            effect.scale = {effect.scale.x * breathe, effect.scale.y * breathe};
        } else if (transition == "spin" && parameters[p].value) {
            // A quarter turn a second. fmod works in double and keeps the angle within one turn
            // before it becomes a float, so a long-running clock does not make the motion coarse.
            effect.degrees -= static_cast<float>(std::fmod(time_ * 90.0, 360.0));
        }
    }
    effect.hidden = effect.hidden || effect.alpha <= 0.0F;
    return effect;
}

// Paints own picture, then children, then sparks, so children cover their parent and sparks lie
// over both. A return before the walk of the children leaves out the whole subtree.
void SceneRenderer::drawElement(const Element& element, DrawState state) {
    if (!element.activeSelf() || element.isDestroyed()) {
        return;
    }
    if (const CanvasGroup* group = element.get<CanvasGroup>();
        group != nullptr && group->enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents
        // starts again from its own alpha, dropping what was gathered above it, the fades of
        // Animators higher up included.
        state.alpha = group->ignoreParentGroups ? group->alpha() : state.alpha * group->alpha();
    }
    const float rotation = element.rectTransform().rotation();
    if (rotation != 0.0F) {
        state.transform = state.transform.around(pivotPoint(element), rotation, {1.0F, 1.0F}, {});
    }
    if (const Animator* animator = element.get<Animator>(); animator != nullptr) {
        const Effect effect = effectOf(*animator);
        if (effect.hidden) {
            return;
        }
        state.alpha *= effect.alpha;
        if (effect.degrees != 0.0F || effect.scale != Vec2{1.0F, 1.0F} || effect.shift != Vec2{}) {
            state.transform = state.transform.around(pivotPoint(element), effect.degrees,
                                                     effect.scale, effect.shift);
        }
    }
    // The children are not visited either, so even a group with ignoreParentGroups stays unseen
    // beneath an ancestor of zero opacity.
    if (state.alpha <= 0.0F) {
        return;
    }
    // The cameras decide about this element's own picture and sparks. Children are walked whatever
    // the answer, since each is put to the cameras for itself.
    bool drawn = state.cameras == nullptr;
    if (!drawn) {
        for (const Camera* camera : *state.cameras) {
            drawn = drawn || camera->draws(element);
        }
    }
    if (drawn) {
        drawOwn(element, state);
    }

    DrawState inner = state;
    if (const ScrollRect* scroll = element.get<ScrollRect>();
        scroll != nullptr && scroll->enabled()) {
        // The clip applies to the children and not to this element's own picture, which is already
        // queued. Without a viewport the element's own rect bounds them.
        const Element& viewport = scroll->viewport() != nullptr ? *scroll->viewport() : element;
        const Rect& r = viewport.rect();
        // SDL clips to upright rects, so the clip is the box around the four transformed corners.
        // A turned viewport therefore lets through a little more than its own shape.
        const std::array<Vec2, 4> corners{
            state.transform.apply({r.x, r.y}), state.transform.apply({r.xMax(), r.y}),
            state.transform.apply({r.xMax(), r.yMax()}), state.transform.apply({r.x, r.yMax()})};
        float minX = corners[0].x;
        float maxX = corners[0].x;
        float minY = corners[0].y;
        float maxY = corners[0].y;
        for (const Vec2& corner : corners) {
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
            minY = std::min(minY, corner.y);
            maxY = std::max(maxY, corner.y);
        }
        const SDL_Rect box{static_cast<int>(std::lround(minX)), static_cast<int>(std::lround(minY)),
                           static_cast<int>(std::lround(maxX - minX)),
                           static_cast<int>(std::lround(maxY - minY))};
        inner.clip = intersect(state.clip, box);
        if (inner.clip.w <= 0 || inner.clip.h <= 0) {
            return;
        }
    }
    element.forEachChild([this, &inner](const Element& child) { drawElement(child, inner); });

    if (drawn) {
        if (const ParticleEmitter* emitter = element.get<ParticleEmitter>();
            emitter != nullptr && emitter->enabled() && emitter->isPlaying()) {
            // Given state and not inner, so a scroll area's clip on its children does not cut the
            // element's own sparks.
            drawParticles(element, *emitter, state);
        }
    }
}

// The order sets what covers what: an image lies under the text, and the controls' parts lie over
// both.
void SceneRenderer::drawOwn(const Element& element, const DrawState& state) {
    if (const Image* image = element.get<Image>(); image != nullptr && image->enabled()) {
        drawImage(element, state);
    }
    if (const Text* text = element.get<Text>(); text != nullptr && text->enabled()) {
        drawText(element, *text, state);
    }
    if (const InputField* field = element.get<InputField>(); field != nullptr && field->enabled()) {
        drawInputField(element, state);
    }
    if (const Slider* slider = element.get<Slider>(); slider != nullptr && slider->enabled()) {
        drawSlider(element, state);
    }
    if (const Toggle* toggle = element.get<Toggle>(); toggle != nullptr && toggle->enabled()) {
        drawToggle(element, state);
    }
}

void SceneRenderer::setClip(const SDL_Rect& clip) {
    // Compared first, because a change costs a flush and neighbouring elements often share a clip.
    if (clip.x == currentClip_.x && clip.y == currentClip_.y && clip.w == currentClip_.w &&
        clip.h == currentClip_.h) {
        return;
    }
    // The queued quads were meant for the old clip and have to be drawn before SDL is given the
    // new one.
    batch_.flush();
    currentClip_ = clip;
    SDL_RenderSetClipRect(&renderer_, clip.w > 0 ? &clip : nullptr);
}

// The way into the batch for each shape, picture and glyph drawn here: it sets the clip, maps the
// canvas rect to output corners, snaps them if asked and applies the opacity. A rect without width
// or height draws nothing, which callers such as the nine-slice loop rely on.
void SceneRenderer::texturedRect(SDL_Texture* texture, float x, float y, float width, float height,
                                 SDL_FRect uv, Color color, const DrawState& state, bool snap,
                                 bool opaqueTexture) {
    if (width <= 0.0F || height <= 0.0F) {
        return;
    }
    setClip(state.clip);
    std::array<SDL_FPoint, 4> corners{};
    // Canvas y runs up, so y + height is the top edge. The corners go top left, top right, bottom
    // right, bottom left, and the snapped ones below keep that order so the texture stays the
    // right way round.
    const std::array<Vec2, 4> points{Vec2{x, y + height}, Vec2{x + width, y + height},
                                     Vec2{x + width, y}, Vec2{x, y}};
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 out = state.transform.apply(points[i]);
        corners[i] = SDL_FPoint{out.x, out.y};
    }
    if (snap && state.transform.isAxisAligned()) {
        // Whole output pixels: glyphs and flat edges stay crisp. Each edge is rounded on its
        // own, so quads that share an edge (the nine slices) still share it, with no gap.
        const float left = std::round(std::min(corners[0].x, corners[2].x));
        // An edge at 10.4 becomes 10 for both quads that meet there, whereas rounding a position
        // and a size separately could leave them a pixel apart.
        const float top = std::round(std::min(corners[0].y, corners[2].y));
        const float right = std::round(std::max(corners[0].x, corners[2].x));
        const float bottom = std::round(std::max(corners[0].y, corners[2].y));
        corners = {SDL_FPoint{left, top}, SDL_FPoint{right, top}, SDL_FPoint{right, bottom},
                   SDL_FPoint{left, bottom}};
    }
    const SDL_Color drawn = toSdl(color, state.alpha);
    if (opaqueCopies_ && drawn.a == 0) {
        return;  // blended or added, a quad of no alpha leaves every pixel as it was
    }
    // Copying in place of blending gives the same pixels only when texture and colour are both
    // fully opaque, hence the test of the final alpha after rounding.
    batch_.quad(texture, corners, uv, drawn, opaqueCopies_ && opaqueTexture && drawn.a == 255);
}

void SceneRenderer::fillRect(float x, float y, float width, float height, Color color,
                             const DrawState& state) {
    texturedRect(nullptr, x, y, width, height, SDL_FRect{0, 0, 1, 1}, color, state, true, true);
}

SDL_Texture* SceneRenderer::makeDisc(bool glow) {
    // A white disc with a soft one-pixel rim (knobs, switches), or a soft glow fading from
    // its centre (sparks, added onto what is below).
    std::vector<Uint32> pixels(static_cast<std::size_t>(DISC_SIZE) * DISC_SIZE);
    const float radius = static_cast<float>(DISC_SIZE) / 2.0F;
    for (int y = 0; y < DISC_SIZE; ++y) {
        for (int x = 0; x < DISC_SIZE; ++x) {
            // Measured from texel centres, hence the half. Texel (63, 63) lies 0.5 from the middle
            // each way, a distance of about 0.71, and is fully covered; a texel further out than
            // the radius gets 0.
            const float dx = static_cast<float>(x) + 0.5F - radius;
            const float dy = static_cast<float>(y) + 0.5F - radius;
            const float distance = std::sqrt(dx * dx + dy * dy);
            float coverage = std::clamp(radius - distance, 0.0F, 1.0F);
            if (glow) {
                // Squared, so the light gathers at the centre: half-way out t is 0.5 and the
                // coverage 0.25.
                const float t = std::clamp(1.0F - distance / radius, 0.0F, 1.0F);
                coverage = t * t;
            }
            const auto alpha = static_cast<Uint32>(std::lround(coverage * 255.0F));
            // The shape is in the alpha byte alone and the colour is white, so the colour given to
            // the quad tints it. Alpha sits in the top byte, as ARGB8888 expects.
            pixels[static_cast<std::size_t>(y) * DISC_SIZE + static_cast<std::size_t>(x)] =
                (alpha << 24U) | 0x00FFFFFFU;
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, DISC_SIZE, DISC_SIZE);
    if (texture != nullptr) {
        SDL_UpdateTexture(texture, nullptr, pixels.data(), DISC_SIZE * 4);
        SDL_SetTextureBlendMode(texture, glow ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

void SceneRenderer::disc(float cx, float cy, float radius, Color color, const DrawState& state,
                         bool glow) {
    std::unique_ptr<SDL_Texture, TextureDeleter>& slot = glow ? glow_ : disc_;
    // Made on first use and kept. If SDL cannot make it the slot stays empty, so a later call
    // tries again and this one draws a square.
    if (slot == nullptr) {
        slot.reset(makeDisc(glow));
    }
    SDL_Texture* texture = slot.get();
    if (texture == nullptr) {
        fillRect(cx - radius, cy - radius, 2.0F * radius, 2.0F * radius, color, state);
        return;
    }
    // Not snapped: the rim is soft already, and whole-pixel rounding would make a slowly moving
    // spark or knob jump.
    texturedRect(texture, cx - radius, cy - radius, 2.0F * radius, 2.0F * radius,
                 SDL_FRect{0, 0, 1, 1}, color, state, false);
}

void SceneRenderer::drawImage(const Element& element, const DrawState& state) {
    const Image& image = *element.get<Image>();
    Color color = image.color;
    // A disabled button without a colour of its own dims its image: opaque white becomes 0.8 grey
    // at an alpha of 0.55.
    if (const Button* button = element.get<Button>();
        button != nullptr && button->enabled() && !button->isInteractable()) {
        color = button->disabledColor.value_or(
            Color{color.r * 0.8F, color.g * 0.8F, color.b * 0.8F, color.a * 0.55F});
    }
    const Rect& r = element.rect();
    if (image.sprite.empty()) {
        fillRect(r.x, r.y, r.width, r.height, color, state);
        return;
    }
    const float s = viewport_.scale;
    if (!image.sliced) {
        // Asked for in output pixels: 100 canvas units at a viewport scale of 1.5 ask for 150.
        // Scaling by transitions is left out, so a pulsing picture keeps one raster instead of
        // needing a new one each frame.
        const auto w = static_cast<int>(std::lround(r.width * s));
        const auto h = static_cast<int>(std::lround(r.height * s));
        const SpriteCache::Texture* texture = sprites_.texture(image.sprite, w, h);
        if (texture == nullptr) {
            fillRect(r.x, r.y, r.width, r.height, color, state);
            return;
        }
        texturedRect(texture->texture, r.x, r.y, r.width, r.height, SDL_FRect{0, 0, 1, 1}, color,
                     state, false, texture->opaque);
        return;
    }
    // Nine-slice: the sprite rasterised at its own size on the output, thirds kept.
    const SpriteCache::Texture* natural = sprites_.natural(image.sprite);
    // The natural size is needed to place the borders, so without it the sprite's area is filled
    // with plain colour.
    if (natural == nullptr) {
        fillRect(r.x, r.y, r.width, r.height, color, state);
        return;
    }
    // Whole thirds of texels, so no slice samples its neighbour's edge.
    const auto thirds = [s](int side) {
        // Rounding a third and multiplying back keeps the side divisible by three: 100 at a scale
        // of 0.5 is 16.7 a third, so 17, and 51 in all. The lower limit of 1 keeps a tiny sprite
        // at 3 texels.
        return 3 * std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * s / 3.0F)));
    };
    const SpriteCache::Texture* texture = sprites_.texture(
        image.sprite, thirds(natural->naturalWidth), thirds(natural->naturalHeight));
    if (texture == nullptr) {
        return;
    }
    // Corners keep a third of the sprite's natural size but give way in a small rect. A sprite 90
    // wide has borders of 30; in a rect 40 wide they shrink to 20, the middle column has no width
    // left and texturedRect skips it.
    const float borderX =
        std::min(static_cast<float>(natural->naturalWidth) / 3.0F, r.width / 2.0F);
    const float borderY =
        std::min(static_cast<float>(natural->naturalHeight) / 3.0F, r.height / 2.0F);
    // Columns and rows: canvas positions (y up, from the bottom) and texture fractions (from
    // the top).
    const std::array<float, 4> xs{r.x, r.x + borderX, r.xMax() - borderX, r.xMax()};
    const std::array<float, 4> ys{r.y, r.y + borderY, r.yMax() - borderY, r.yMax()};
    const std::array<float, 4> us{0.0F, 1.0F / 3.0F, 2.0F / 3.0F, 1.0F};
    const std::array<float, 4> vs{1.0F, 2.0F / 3.0F, 1.0F / 3.0F, 0.0F};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            // v runs against y. For row 0, at the bottom, v starts at vs[1] = 2/3 and spans a
            // third, down to the picture's lower edge.
            const SDL_FRect uv{us[column], vs[row + 1], us[column + 1] - us[column],
                               vs[row] - vs[row + 1]};
            // Rows run up from the bottom here, the picture's thirds down from its top.
            const bool opaque = texture->opaqueThirds[(2 - row) * 3 + column];
            texturedRect(texture->texture, xs[column], ys[row], xs[column + 1] - xs[column],
                         ys[row + 1] - ys[row], uv, color, state, true, opaque);
        }
    }
}

// Draws one line starting at x and returns its width in canvas units, spaces and pushes included.
// It works word by word: glyphs are set in output pixels, fitted to the measured width and placed,
// and quads are made once the whole line's glyphs are in the atlas.
float SceneRenderer::drawString(std::string_view utf8, FontFace face, float x, float baseline,
                                float sizeScale, Color color, const DrawState& state) {
    // Output pixels per canvas pixel, and per pixel of the face's reference size.
    const float vs = viewport_.scale;
    const float s = vs * sizeScale;
    // The face is opened at the size it has on the output, not enlarged or shrunk from another: 40
    // at a scale of 0.5 opens at 20. The lower limit keeps a tiny scale from asking for size 0.
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(face.pixelSize) * s)));
    GlyphAtlas& atlas = glyphs_.atlas(face.family, face.bold, pixelSize);
    const float spaceWidth = metrics_.textWidth(face, " ") * sizeScale;

    // First every glyph into the atlas, then the quads: the atlas texture may be remade
    // when it grows, and no quad may point at the old one.
    struct Placed {
        // Kept while more glyphs are added to the atlas. This relies on references into an
        // unordered_map staying valid when it grows.
        const GlyphAtlas::Glyph* glyph;
        // Canvas x of the glyph's pen position.
        float pen;
        // How much the glyph is drawn narrower than rasterised (1: as rasterised).
        float squeeze;
    };
    std::vector<Placed> placed;
    float pen = x;
    // The right edge of the last word's ink, and whether a space came after it.
    float inkRight = x;
    bool afterSpace = false;
    std::size_t i = 0;
    while (i < utf8.size()) {
        if (utf8[i] == ' ') {
            // Spaces make no quad; they move the pen by the layout's width for a space, not the
            // atlas's.
            pen += spaceWidth;
            afterSpace = true;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < utf8.size() && utf8[end] != ' ') {
            ++end;
        }
        const std::string_view word = utf8.substr(i, end - i);
        // The word's glyphs at the drawn size, spread to the width the layout measured for
        // it, so a line drawn is as wide as the line laid out.
        const float measured = metrics_.textWidth(face, word) * sizeScale;
        const std::size_t first = placed.size();
        // Whole output pixels from the word's start; they become canvas units once the fit is
        // known.
        int penX = 0;
        std::uint32_t previous = 0;
        for (std::size_t k = 0; k < word.size();) {
            const std::uint32_t code = nextCodePoint(word, k);
            // Zero stands for no glyph before this one. previous starts anew with each word, so
            // there is no kerning across a space.
            if (previous != 0) {
                penX += atlas.kerning(previous, code);
            }
            const GlyphAtlas::Glyph& glyph = atlas.glyph(code);
            placed.push_back(Placed{&glyph, static_cast<float>(penX), 1.0F});
            penX += glyph.advance;
            previous = code;
        }
        // penX / vs is the word's width in canvas units as the atlas would set it. With 50 pixels
        // at a scale of 0.5 that is 100, and a measured width of 95 gives a fit of 0.95. A word
        // without any advance skips the division.
        const float fit = penX > 0 ? measured / (static_cast<float>(penX) / vs) : 1.0F;
        // A face rasterised small advances wider than the layout's measure (hinting rounds
        // advances up). Spreading only the pens would leave each glyph its full width, so
        // the word's ink would run into the space after it ("миг у" drawn as "мигу" at
        // 360 x 640): a word drawn narrower is drawn narrower glyph by glyph as well.
        const float squeeze = std::min(fit, 1.0F);
        // Small faces are hinted: a glyph's ink may reach past its advance, and one that
        // overhangs to the left (the serif of "у") reaches back into the space before it,
        // so at 360 x 640 "миг у" drew as "мигу". A word keeps at least this much of a
        // space's width clear of the ink before it; the line grows by the push, a pixel
        // or so, and only at sizes where the hinting bites.
        float push = 0.0F;
        if (afterSpace && first < placed.size()) {
            const float inkLeft =
                pen + (placed[first].pen + static_cast<float>(placed[first].glyph->left)) / vs;
            const float clear = MIN_WORD_GAP * spaceWidth;
            // With the last ink ending at 100 and a clearance of 2, ink starting at 101 is pushed
            // by 1, while ink starting at 103 stays where it is.
            push = std::max(0.0F, inkRight + clear - inkLeft);
        }
        pen += push;
        for (std::size_t k = first; k < placed.size(); ++k) {
            // Pens follow fit in both directions, but glyph widths follow squeeze, which stops at
            // 1: a word wider in the layout gets more space between its glyphs, not wider glyphs.
            placed[k].pen = pen + placed[k].pen / vs * fit;
            placed[k].squeeze = squeeze;
            const GlyphAtlas::Glyph& glyph = *placed[k].glyph;
            if (glyph.width > 0) {
                // The largest edge is kept, since a narrow last glyph may end to the left of the
                // one before it.
                inkRight = std::max(
                    inkRight,
                    placed[k].pen + static_cast<float>(glyph.left + glyph.width) / vs * squeeze);
            }
        }
        // Moves by the measured width and not by the glyphs' own, so rounding in one word does not
        // add up along the line.
        pen += measured;
        afterSpace = false;
        i = end;
    }
    if (placed.empty()) {
        // Text made of spaces alone draws nothing but still returns its width.
        return pen - x;
    }
    // Quads queued earlier may use this atlas's present texture, which the call below can replace.
    if (atlas.hasPending()) {
        batch_.flush();
    }
    SDL_Texture& texture = atlas.texture();
    const auto textureWidth = static_cast<float>(GlyphAtlas::WIDTH);
    // Read after texture(), which may have made a taller one; with the old height the v fractions
    // would point at the wrong rows.
    const auto textureHeight = static_cast<float>(atlas.textureHeight());
    // Canvas y runs up, so the line's top is the baseline plus the ascent. Glyph pictures hang
    // from that line, which makes top - h the lower edge of the quad.
    const float top = baseline + static_cast<float>(atlas.ascent()) / vs;
    for (const Placed& each : placed) {
        const GlyphAtlas::Glyph& glyph = *each.glyph;
        if (glyph.width == 0) {
            continue;
        }
        const float w = static_cast<float>(glyph.width) / vs * each.squeeze;
        const float h = static_cast<float>(glyph.height) / vs;
        const SDL_FRect uv{static_cast<float>(glyph.x) / textureWidth,
                           static_cast<float>(glyph.y) / textureHeight,
                           static_cast<float>(glyph.width) / textureWidth,
                           static_cast<float>(glyph.height) / textureHeight};
        texturedRect(&texture, each.pen + static_cast<float>(glyph.left) / vs * each.squeeze,
                     top - h, w, h, uv, color, state, true);
    }
    return pen - x;
}

void SceneRenderer::drawText(const Element& element, const Text& text, const DrawState& state) {
    const TextLayoutResult* result = TextLayoutPass::result(text);
    // Text that has not been laid out yet, or has no pages, draws nothing.
    if (result == nullptr || result->pages.empty()) {
        return;
    }
    const Rect& r = element.rect();
    const Rect local = element.localRect();
    // The layout is in the element's own units; its rect carries the scales above it.
    const float sizeScale = local.height > 0.0F ? r.height / local.height : 1.0F;
    // A local size of 100 x 40 shown in a rect of 200 x 80 gives 2 for both scales. A local side
    // of zero falls back to 1 and avoids the division.
    const float xScale = local.width > 0.0F ? r.width / local.width : 1.0F;
    std::size_t pageIndex = 0;
    if (text.pageMode) {
        // shownPage counts from 1. Out-of-range numbers are clamped: of three pages, 0 shows the
        // first and 9 the last.
        pageIndex = static_cast<std::size_t>(
            std::clamp(text.shownPage - 1, 0, static_cast<int>(result->pages.size()) - 1));
    }
    const TextPage& page = result->pages[pageIndex];
    const FontFamily family =
        text.font == Text::FontFamily::Serif ? FontFamily::Serif : FontFamily::Sans;
    for (std::size_t l = page.firstLine; l < page.firstLine + page.lineCount; ++l) {
        const LaidOutLine& line = result->lines[l];
        // The layout measures baselines down from the top edge while canvas y runs up, hence the
        // subtraction from yMax.
        const float baseline = r.yMax() - line.baseline * sizeScale;
        for (const LaidOutRun& run : line.runs) {
            Color color = run.color.value_or(text.color);
            // A run's colour is swapped for the first mapping whose from equals it exactly. The
            // text's own alpha is multiplied in either way, so fading the Text fades its coloured
            // runs too.
            if (run.color) {
                for (const Text::RunColor& mapped : text.runColors) {
                    if (mapped.from == *run.color) {
                        color = mapped.to;
                        break;
                    }
                }
                color.a *= text.color.a;
            }
            drawString(run.text, FontFace{family, run.bold, result->fontSize}, r.x + run.x * xScale,
                       baseline, sizeScale, color, state);
        }
    }
}

void SceneRenderer::drawInputField(const Element& element, const DrawState& state) {
    const InputField& field = *element.get<InputField>();
    const Rect& r = element.rect();
    const float padding = std::min(24.0F, r.width / 8.0F);
    // The type follows the field's height within limits: 60 gives 25, 120 would give 50 and is
    // held at 45, and low fields stay at 16.
    const int size = std::clamp(static_cast<int>(std::lround(r.height * 0.42F)), 16, 45);
    const FontFace face{FontFamily::Sans, false, size};
    const LineMetrics lines = metrics_.lineMetrics(face);
    // Centres the line and then goes up from its bottom by the descent: a height of 60 with an
    // ascent of 20 and a descent of 5 puts the baseline (60 - 25) / 2 + 5 = 22.5 above r.y.
    const float baseline = r.y + (r.height - (lines.ascent + lines.descent)) / 2.0F + lines.descent;
    DrawState inner = state;
    if (!field.interactable) {
        inner.alpha *= 0.5F;
    }
    const bool composing = &field == compositionField_ && !composition_.empty();
    const std::string typed = composing ? field.text + composition_ : field.text;
    const bool empty = typed.empty();
    // Just a view into typed or the placeholder, so typed has to live until the text is drawn.
    std::string_view shown = empty ? std::string_view(field.placeholder) : std::string_view(typed);
    const float room = r.width - 2.0F * padding;
    // The end of a long text stays in view, as where typing goes.
    while (!shown.empty() && metrics_.textWidth(face, shown) > room) {
        std::size_t cut = 1;
        while (cut < shown.size() && (static_cast<unsigned char>(shown[cut]) & 0xC0U) == 0x80U) {
            ++cut;
        }
        shown.remove_prefix(cut);
    }
    Color color = INK;
    if (empty) {
        color.a = 0.45F;
    }
    const float width =
        shown.empty() ? 0.0F : drawString(shown, face, r.x + padding, baseline, 1.0F, color, inner);
    if (composing && !empty) {
        // The input method's text not yet committed is underlined at the end.
        const float composed = std::min(width, metrics_.textWidth(face, composition_));
        // The line ends where the text ends: with 200 drawn and 60 of it composed, it runs from
        // 140 to 200 after the padding. If the front of the composed text was cut away, it is no
        // longer than what is drawn.
        fillRect(r.x + padding + width - composed, baseline - lines.descent * 0.6F, composed, 3.0F,
                 INK, inner);
    }
    if (field.focused) {
        // With nothing typed the caret stands at the start, over the placeholder's beginning and
        // not after its end.
        const float caretX = r.x + padding + (empty ? 0.0F : width) + 2.0F;
        fillRect(caretX, baseline - lines.descent, 3.0F, lines.ascent + lines.descent, INK, inner);
    }
}

void SceneRenderer::drawSlider(const Element& element, const DrawState& state) {
    const Slider& slider = *element.get<Slider>();
    const Rect& r = element.rect();
    const float knob = std::min(r.height, 72.0F) / 2.0F;
    const float track = std::max(6.0F, std::min(r.height * 0.22F, 16.0F));
    const float cy = r.y + r.height / 2.0F;
    const float left = r.x + knob;
    const float right = r.xMax() - knob;
    // The ends are drawn in by the knob's radius so the knob stays inside the rect. A rect at x 0,
    // 300 wide and 60 high, has a radius of 30 and runs from 30 to 270; a value of 0.25 puts the
    // knob at 90.
    const float at = left + (right - left) * slider.normalizedValue();
    // Rounded ends: a half disc each side of the bar.
    disc(left, cy, track / 2.0F, FILL, state);
    disc(right, cy, track / 2.0F, TRACK, state);
    fillRect(at, cy - track / 2.0F, right - at, track, TRACK, state);
    fillRect(left, cy - track / 2.0F, at - left, track, FILL, state);
    // Drawn after the bars, so it hides the place where the two colours meet.
    disc(at, cy, knob, KNOB, state);
    disc(at, cy, knob * 0.45F, PAPER, state);
}

void SceneRenderer::drawToggle(const Element& element, const DrawState& state) {
    const Toggle& toggle = *element.get<Toggle>();
    const Rect& r = element.rect();
    // The switch is at most 80 high and sits against the right edge: a rect at x 0 of 400 x 100
    // gives a switch of 140 x 80 starting at x 260. In a narrow rect the width gives way first.
    const float height = std::min(r.height, 80.0F);
    const float width = std::min(r.width, height * 1.75F);
    const float x = r.xMax() - width;
    const float cy = r.y + r.height / 2.0F;
    const float radius = height / 2.0F;
    DrawState inner = state;
    if (!toggle.interactable) {
        inner.alpha *= 0.5F;
    }
    const Color track = toggle.isOn() ? FILL : SWITCH_OFF;
    disc(x + radius, cy, radius, track, inner);
    disc(x + width - radius, cy, radius, track, inner);
    fillRect(x + radius, cy - radius, width - 2.0F * radius, height, track, inner);
    // The knob shares its centre with the end disc beneath it, so the track shows as an even rim
    // around it.
    const float knobX = toggle.isOn() ? x + width - radius : x + radius;
    disc(knobX, cy, radius * 0.78F, PAPER, inner);
}

// Keeps no list of sparks: each one's place, size and brightness are worked out afresh from its
// number and the clock, so frames may be skipped without disturbing the motion.
void SceneRenderer::drawParticles(const Element& element, const ParticleEmitter& emitter,
                                  const DrawState& state) {
    const auto found = emitters_.find(&emitter);
    if (found == emitters_.end()) {
        return;
    }
    const EmitterState& emitting = found->second;
    const Rect& r = element.rect();
    const double end = emitting.stop >= 0.0 ? emitting.stop : time_;
    // Sparks born in the last lifetime (and before emitting stopped) are in the air.
    const auto firstBorn = static_cast<std::int64_t>(
        std::max(0.0, std::ceil((time_ - SPARK_LIFE - emitting.start) * SPARK_RATE)));
    // Sparks are numbered from the start. For an emitter started at 0 and still going at 5.0, the
    // first is ceil(3.6 x 14) = 51 and the last floor(5 x 14) = 70, so 20 sparks are considered.
    const auto lastBorn =
        static_cast<std::int64_t>(std::floor((end - emitting.start) * SPARK_RATE));
    // Emitters differ by name, and the same one looks the same on every run.
    const std::uint64_t seed = std::hash<std::string>{}(element.name());
    for (std::int64_t k = firstBorn; k <= lastBorn; ++k) {
        const double born = emitting.start + static_cast<double>(k) / SPARK_RATE;
        const auto age = static_cast<float>(time_ - born);
        // The numbers come from rounded doubles, so one at either end may be just unborn or just
        // expired.
        if (age < 0.0F || age >= static_cast<float>(SPARK_LIFE)) {
            continue;
        }
        // The name's hash shifts the numbering, so emitters started together do not move alike.
        // The unsigned sum may wrap, which merely picks other noise.
        const std::uint64_t index = static_cast<std::uint64_t>(k) + seed * 7919U;
        // Born over the upper half of the rect, rising and drifting, fading in and out.
        const float u = noise(index, 1);
        const float v = 0.5F + 0.5F * noise(index, 2);
        // The second argument of noise gives each property its own value for the same spark. In
        // canvas units a spark climbs 70 to 180 a second, drifts up to 35 a second either way and
        // has a radius of 10 to 20.
        const float rise = 70.0F + 110.0F * noise(index, 3);
        const float drift = (noise(index, 4) - 0.5F) * 70.0F;
        const float size = 10.0F + 10.0F * noise(index, 5);
        const float life = age / static_cast<float>(SPARK_LIFE);
        const float x = r.x + u * r.width + drift * age;
        const float y = r.y + v * r.height + rise * age;
        // Half a sine wave: nothing at birth, full at mid-life and nothing again at the end, so
        // sparks neither pop in nor vanish abruptly.
        const float fade = std::sin(life * static_cast<float>(std::numbers::pi));
        Color color = SPARK;
        color.a = fade;
        // Shrinks to 0.6 of its size over its life; the paler core below shrinks with it, at 0.3
        // of the radius.
        disc(x, y, size * (1.0F - 0.4F * life), color, state, true);
        Color core = PAPER;
        core.a = fade;
        disc(x, y, size * 0.3F * (1.0F - 0.4F * life), core, state, true);
    }
}

}  // namespace inkvale
