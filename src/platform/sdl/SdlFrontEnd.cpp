/*
 * Ties a window, an event translator and the host's loop together in one Impl. Window events go to
 * the translator, and viewport changes go to both the translator and the input's density. Once per
 * frame a late callback syncs text input and hands the composition to the renderer. These handlers
 * hold references into Impl, so the destructor unhooks the window and the callback before Impl is
 * freed.
 */
#include "platform/sdl/SdlFrontEnd.h"

#include <string>

#include "platform/LogSink.h"
#include "platform/engine/EngineHost.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/RasterCacheDecoder.h"
#include "platform/sdl/SdlEventTranslator.h"
#include "platform/sdl/SdlImageDecoder.h"

namespace inkvale {

// Member order matters: the cache wraps the decoder and the window is given one of the two, so
// both are built before the window and destroyed after it. The error handler captures this, which
// holds because Impl stays at one heap address.
struct SdlFrontEnd::Impl {
    Impl(EngineHost& engine, FontMetrics& metrics, LogSink& logSink, const Options& options)
        : host(engine),
          log(logSink),
          cache(options.rasterCache.empty()
                    ? nullptr
                    : std::make_unique<RasterCacheDecoder>(decoder, options.rasterCache)),
          window(
              engine.scenes(), metrics, cache ? static_cast<ImageDecoder&>(*cache) : decoder,
              GameWindow::Options{options.width, options.height, options.title, options.software}) {
        if (cache) {
            cache->setErrorHandler([this](const std::string& line) { log.error(line); });
        }
    }

    EngineHost& host;
    LogSink& log;
    SdlImageDecoder decoder;
    std::unique_ptr<RasterCacheDecoder> cache;
    GameWindow window;
    std::unique_ptr<SdlEventTranslator> input;
    GameLoop::CallbackId textInputSync = 0;
};

namespace {

// Reference pixels per window point (taken as the density-independent unit), so a drag
// starts after the same distance under the finger at every window size and density.
void setDensity(EngineHost& host, const CanvasViewport& viewport) {
    // With 3 pixels per point and a scale of 1.5 the density is 2. A scale of zero would divide by
    // zero, so the earlier density is kept.
    if (viewport.scale > 0.0F) {
        host.input().setDensity(viewport.pixelsPerPoint / viewport.scale);
    }
}

}  // namespace

// SDL counts subsystem starts, so the quit below undoes only this probe's own start and leaves
// video running for others.
bool SdlFrontEnd::hasDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver != nullptr ? driver : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool headlessDriver = name == "offscreen" || name == "dummy" || name == "evdev";
    const bool askedFor = asked != nullptr && name == asked;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // With the "dummy" driver this is false, but true when SDL_VIDEODRIVER is "dummy" too. No
    // driver name at all gives false.
    return !name.empty() && (!headlessDriver || askedFor);
}

SdlFrontEnd::SdlFrontEnd(EngineHost& host, FontMetrics& metrics, LogSink& log,
                         const Options& options)
    : impl_(std::make_unique<Impl>(host, metrics, log, options)) {
    Impl& impl = *impl_;
    impl.window.renderer().setErrorHandler([&log](const std::string& line) { log.error(line); });
    // Made after Impl has built the window, because the default text input host needs SDL's video.
    // The handlers below capture it, so it must exist before them.
    impl.input = std::make_unique<SdlEventTranslator>(host.input(), log);
    SdlEventTranslator& input = *impl.input;
    impl.window.setViewportHandler([&host, &input](const CanvasViewport& viewport) {
        input.setViewport(viewport);
        setDensity(host, viewport);
    });
    impl.window.setEventHandler([&input](const SDL_Event& event) { input.handle(event); });
    // After the layout of the frame, before the drawing (registered before the window's).
    impl.textInputSync = host.loop().onLateFrame([&impl, &input] {
        input.syncTextInput();
        impl.window.renderer().setComposition(input.compositionField(), input.composition());
    });
    // Attached once the handlers are in place, so none of them is missing when the loop starts
    // driving the window.
    impl.window.attach(host.loop());
    const CanvasViewport& viewport = impl.window.viewport();
    log.info("inkvale: window " + std::to_string(options.width) + "x" +
             std::to_string(options.height) + " points, drawn at " +
             std::to_string(viewport.outputWidth) + "x" + std::to_string(viewport.outputHeight) +
             " pixels with the " + impl.window.rendererName() + " renderer (video driver " +
             SDL_GetCurrentVideoDriver() + ")");
}

// The late-frame callback refers to Impl and the translator, and the host's loop outlives both, so
// it must be removed here. An id of 0 means none was registered.
SdlFrontEnd::~SdlFrontEnd() {
    impl_->window.detach();
    if (impl_->textInputSync != 0) {
        impl_->host.loop().remove(impl_->textInputSync);
    }
}

void SdlFrontEnd::run() {
    impl_->host.loop().run();
}

GameWindow& SdlFrontEnd::window() {
    return impl_->window;
}

// The reference is to the window inside Impl, so it is valid only as long as the front end.
MinimizableWindow& SdlFrontEnd::minimizableWindow() {
    return impl_->window;
}

const std::string& SdlFrontEnd::rendererName() const {
    return impl_->window.rendererName();
}

}  // namespace inkvale
